/*
 * Checks what a shop slot's controls are told to show, both when a stored index and price are
 * loaded and when one of the slot's two check boxes is clicked. Each result is a SlotChange with
 * optional members: a set member gives a control its new state, and an absent one leaves it alone.
 * The expected values therefore pin what must stay untouched as well as what must change.
 */
#include "shops/SlotShowRules.h"
#include "tests/support/QtPrinters.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

template <class T>
void PrintMember(const char* name, const std::optional<T>& value, std::ostream* os) {
    *os << name << '=';
    // A failure message has to tell an absent member from a false or empty one: "force=false"
    // unchecks the box, while "force=unchanged" leaves it as it is.
    if (value) {
        testing::internal::UniversalPrint(*value, os);
    } else {
        *os << "unchanged";
    }
    *os << ' ';
}

}  // namespace

// Stands between the two unnamed namespaces because GoogleTest looks PrintTo up in SlotChange's
// own namespace.
void PrintTo(const SlotChange& c, std::ostream* os) {
    PrintMember("empty", c.emptyChecked, os);
    PrintMember("force", c.forceChecked, os);
    PrintMember("forceEnabled", c.forceEnabled, os);
    PrintMember("forcedIndexText", c.forcedIndexText, os);
    PrintMember("forcedIndexEnabled", c.forcedIndexEnabled, os);
    PrintMember("selection", c.selection, os);
    PrintMember("selectorEnabled", c.selectorEnabled, os);
    PrintMember("priceText", c.priceText, os);
    PrintMember("priceEnabled", c.priceEnabled, os);
}

namespace {

// Sets each member that PrintTo lists, so nothing from the slot shown before can linger in the
// controls.
const SlotChange kEmptySlotShown{.emptyChecked = true,
                                 .forceChecked = false,
                                 .forceEnabled = false,
                                 .forcedIndexText = "",
                                 .forcedIndexEnabled = false,
                                 .selection = -1,
                                 .selectorEnabled = false,
                                 .priceText = "",
                                 .priceEnabled = false};

// Leaves forcedIndexText out: the edit is disabled, but whatever text it holds stays.
SlotChange CatalogueItemShown(int selection, const char* price) {
    return {.emptyChecked = false,
            .forceChecked = false,
            .forceEnabled = true,
            .forcedIndexEnabled = false,
            .selection = selection,
            .selectorEnabled = true,
            .priceText = price,
            .priceEnabled = true};
}

// A forced index has no catalogue entry to select, hence the selection of -1 and the disabled
// selector.
SlotChange ForcedIndexShown(const char* index, const char* price) {
    return {.emptyChecked = false,
            .forceChecked = true,
            .forceEnabled = true,
            .forcedIndexText = index,
            .forcedIndexEnabled = true,
            .selection = -1,
            .selectorEnabled = false,
            .priceText = price,
            .priceEnabled = true};
}

TEST(SlotShowRulesTest, ShowsEachSlotByItsIndexKind) {
    struct Case {
        std::uint8_t index;
        std::uint16_t price;
        SlotChange expected;
    };
    // The rows sit on the borders between the kinds: 0x00 to 0x48 is a catalogue item, 0x49 to
    // 0xFE a forced index, 0xFF an empty slot. Texts are upper-case hexadecimal without leading
    // zeros, so 0x0A0B shows as "A0B", while a selection is the index as a number, so 0x1D selects
    // 29.
    const Case cases[] = {
        {0x00, 0x0000, CatalogueItemShown(0, "0")},
        {0x04, 0x1234, CatalogueItemShown(4, "1234")},
        {0x48, 0xFFFF, CatalogueItemShown(72, "FFFF")},
        {0x1D, 0x00AB, CatalogueItemShown(29, "AB")},
        {0x49, 0x0000, ForcedIndexShown("49", "0")},
        {0x80, 0x0A0B, ForcedIndexShown("80", "A0B")},
        {0xFE, 0xFFFF, ForcedIndexShown("FE", "FFFF")},
        // An empty slot hides its price even though the record keeps one.
        {0xFF, 0x1234, kEmptySlotShown},
        {0xFF, 0x0000, kEmptySlotShown},
    };
    for (const Case& c : cases) {
        // Without the cast the index would print as a character. Both numbers appear in decimal,
        // so index 0x49 reads as 73.
        SCOPED_TRACE(testing::Message() << "index " << int(c.index) << " price " << c.price);
        EXPECT_EQ(ShowSlot(c.index, c.price), c.expected);
    }
}

TEST(SlotShowRulesTest, ClicksChangeOnlyWhatTheBoxGoverns) {
    struct Case {
        const char* what;
        SlotChange change;
        SlotChange expected;
    };
    // A member left out of an expected value must be absent from the result too. No row sets the
    // clicked box's own checked member. Unchecking Force Override enables the selector again but
    // does not bring back the selection that checking it cleared.
    const Case cases[] = {
        {"Empty checked",
         EmptyClicked(true),
         {.forceChecked = false,
          .forceEnabled = false,
          .forcedIndexText = "",
          .forcedIndexEnabled = false,
          .selection = -1,
          .selectorEnabled = false,
          .priceText = "",
          .priceEnabled = false}},
        // Unchecking keeps the emptied texts, the cleared selection and the unchecked box.
        {"Empty unchecked",
         EmptyClicked(false),
         {.forceEnabled = true,
          .forcedIndexEnabled = true,
          .selectorEnabled = true,
          .priceEnabled = true}},
        // The typed index is kept in both directions; the price is not the box's business.
        {"Force Override checked",
         ForceOverrideClicked(true),
         {.forcedIndexEnabled = true, .selection = -1, .selectorEnabled = false}},
        {"Force Override unchecked",
         ForceOverrideClicked(false),
         {.forcedIndexEnabled = false, .selectorEnabled = true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.change, c.expected);
    }
}

}  // namespace
