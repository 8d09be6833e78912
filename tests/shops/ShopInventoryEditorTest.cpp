/*
 * Drives the shop inventory dialog through its controls and compares what they show, and which ROM
 * bytes change, with known values. SetUp writes five shops into a patterned image, loads it into
 * the store and creates the dialog, which edits g_rom in place. A test selects a row, types, picks
 * or clicks, and then compares SlotState values or raw bytes. Edits stay in the controls until
 * Save, OK or, with auto save on, a change of selection writes them. The untouched copy in start_
 * is the reference for finding changed bytes.
 */
#include "rom/RomStore.h"
#include "shops/ShopInventoryEditor.h"
#include "tests/support/DialogDriver.h"
#include "tests/support/RomFixture.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <ostream>
#include <vector>

// Everything a user sees of one slot's controls.
struct SlotState {
    // The defaults describe a slot before a shop has been shown, so the helpers below name only
    // the fields that differ.
    bool empty = false;
    bool force = false;
    bool forceEnabled = true;
    QString forcedText{};
    bool forcedEnabled = true;
    // The drop list reports -1 when nothing is selected; 0 is a real item, "Sword of Wind".
    int selection = -1;
    bool selectorEnabled = true;
    QString priceText{};
    bool priceEnabled = true;

    // The defaulted comparison takes in each member, so a field added here is compared at once,
    // but StateOf has to fill it too.
    bool operator==(const SlotState&) const = default;
};

// GoogleTest finds this function by argument-dependent lookup, so it must stay in the same
// namespace as SlotState. Without it a failed comparison would print raw bytes.
void PrintTo(const SlotState& s, std::ostream* os) {
    *os << "{empty " << s.empty << ", force " << s.force << (s.forceEnabled ? "" : " gray")
        << ", forced \"" << s.forcedText.toStdString() << '"' << (s.forcedEnabled ? "" : " gray")
        << ", selection " << s.selection << (s.selectorEnabled ? "" : " gray") << ", price \""
        << s.priceText.toStdString() << '"' << (s.priceEnabled ? "" : " gray") << '}';
}

namespace {

constexpr int kList = 1068, kAutoSave = 1069, kSave = 1070, kReset = 1071, kOk = 1;

struct SlotIds {
    int item, price, force, forced, empty;
};
// The numbers follow no single step, so they are listed rather than computed: the Empty boxes of
// slots 2 to 4 are three apart, but 1086 - 3 would give 1083 for slot 1, whose box is 1080.
constexpr SlotIds kSlotIds[4] = {
    {1072, 1073, 1084, 1085, 1080},
    {1074, 1075, 1087, 1088, 1086},
    {1076, 1077, 1090, 1091, 1089},
    {1078, 1079, 1093, 1094, 1092},
};

// A shop of the fixture image: where its bytes lie and what they hold.
struct FixtureShop {
    int row;
    // The four slot bytes lie in a row from here. The prices lie elsewhere, two bytes for each
    // slot, so a shop owns twelve bytes in two separate runs.
    std::uint32_t slotOffset;
    std::uint32_t priceOffset;
    std::array<std::uint8_t, 4> items;
    std::array<std::uint16_t, 4> prices;
};

// "Leaf - Items": one slot of each kind, and the prices 0, 1234 and FFFF.
constexpr FixtureShop kLeafItems{
    0, 0x21E38, 0x21E64, {0x04, 0x48, 0x49, 0xFF}, {0x0000, 0x1234, 0xFFFF, 0xABCD}};
// "Brynmaer - Items": four catalogue items.
constexpr FixtureShop kBrynmaerItems{
    1, 0x21E3C, 0x21E6C, {0x07, 0x1D, 0x00, 0x41}, {0x0010, 0x0020, 0x0030, 0x0040}};
// "Oak - Items" and "Swan - Armor", the neighbours Reset Selection passes through: catalogue items
// only, which leave the forced index texts as they are.
constexpr FixtureShop kOakItems{
    2, 0x21E40, 0x21E74, {0x1D, 0x1E, 0x1F, 0x20}, {0x0001, 0x0002, 0x0003, 0x0004}};
constexpr FixtureShop kSwanArmor{
    15, 0x21DD0, 0x21E18, {0x15, 0x16, 0x17, 0x18}, {0x0005, 0x0006, 0x0007, 0x0008}};
// "Shyron - Armor", the last entry.
constexpr FixtureShop kShyronArmor{
    16, 0x21DD8, 0x21E28, {0x16, 0x80, 0xFF, 0x0E}, {0x0100, 0x0200, 0x0300, 0x0400}};

void Put(RomImage& image, const FixtureShop& shop) {
    for (std::size_t slot = 0; slot < 4; ++slot) {
        image[shop.slotOffset + slot] = shop.items[slot];
        // Prices are stored low byte first. For "Leaf - Items", slot index 1 with 0x1234 puts 0x34
        // at 0x21E66 and 0x12 at 0x21E67.
        image[shop.priceOffset + 2 * slot] = shop.prices[slot] & 0xFF;
        image[shop.priceOffset + 2 * slot + 1] = shop.prices[slot] >> 8;
    }
}

// The state of a slot that uses the picker. The selection equals the item index, or is -1 when the
// picker is enabled without a pick. The price is hexadecimal without leading zeros, so 0x0010
// reads "10". The forced text is whatever an earlier state left in the grayed field.
SlotState CatalogueItem(int selection, const QString& price, const QString& forcedText = "") {
    return {.forceEnabled = true,
            .forcedText = forcedText,
            .forcedEnabled = false,
            .selection = selection,
            .priceText = price};
}

// The state of a slot with Force Override checked: the index field is open for typing, while the
// picker is grayed and has no selection.
SlotState ForcedIndex(const QString& index, const QString& price) {
    return {.force = true,
            .forcedText = index,
            .selection = -1,
            .selectorEnabled = false,
            .priceText = price};
}

// With Empty checked, that box is the only control left enabled, and both texts are blank even
// though the price bytes in the ROM are kept.
const SlotState kEmptySlot{.empty = true,
                           .forceEnabled = false,
                           .forcedEnabled = false,
                           .selectorEnabled = false,
                           .priceEnabled = false};

const SlotState kUntouched{};  // enabled, unchecked, empty, no selection

class ShopInventoryEditorTest : public ::testing::Test {
protected:
    void SetUp() override {
        start_ = fixture::PatternedImage(0x5409);
        Put(start_, kLeafItems);
        Put(start_, kBrynmaerItems);
        Put(start_, kOakItems);
        Put(start_, kSwanArmor);
        Put(start_, kShyronArmor);
        // The store is filled only once all shops are in start_, and before the dialog is created,
        // so both hold the same bytes and Changed begins with an empty list.
        fixture::LoadIntoStore(start_);
        dialog_.Create();
    }
    // The store is global and outlives the fixture, so it is reset to keep one test's image from
    // reaching the next.
    void TearDown() override { fixture::ResetStore(); }

    TreeList* List() const { return dialog_.Control<TreeList>(kList); }
    DropList* Item(int slot) const { return dialog_.Control<DropList>(kSlotIds[slot].item); }
    EditControl* Price(int slot) const {
        return dialog_.Control<EditControl>(kSlotIds[slot].price);
    }
    EditControl* Forced(int slot) const {
        return dialog_.Control<EditControl>(kSlotIds[slot].forced);
    }
    CheckBox* Box(int id) const { return dialog_.Control<CheckBox>(id); }

    void Select(int row) { driver::Select(List(), row); }
    void Click(int id) { driver::ClickControl(dialog_, id); }
    void ClickEmpty(int slot) { Click(kSlotIds[slot].empty); }
    void ClickForce(int slot) { Click(kSlotIds[slot].force); }

    SlotState StateOf(int slot) const {
        const CheckBox* force = Box(kSlotIds[slot].force);
        return {.empty = Box(kSlotIds[slot].empty)->IsChecked(),
                .force = force->IsChecked(),
                .forceEnabled = force->isEnabled(),
                .forcedText = Forced(slot)->Text(),
                .forcedEnabled = Forced(slot)->isEnabled(),
                .selection = Item(slot)->GetCurSel(),
                .selectorEnabled = Item(slot)->isEnabled(),
                .priceText = Price(slot)->Text(),
                .priceEnabled = Price(slot)->isEnabled()};
    }
    // Taken as a snapshot of all four slots, so that a test can also catch a change in a slot it
    // did not touch.
    std::array<SlotState, 4> States() const {
        return {StateOf(0), StateOf(1), StateOf(2), StateOf(3)};
    }

    std::vector<std::uint8_t> SlotBytes(const FixtureShop& shop) const {
        return {g_rom.begin() + shop.slotOffset, g_rom.begin() + shop.slotOffset + 4};
    }
    std::vector<std::uint8_t> PriceBytes(const FixtureShop& shop) const {
        return {g_rom.begin() + shop.priceOffset, g_rom.begin() + shop.priceOffset + 8};
    }
    // Compares with start_, so it only fits tests that loaded start_ unchanged. A test that loads
    // another image has to compare with that one.
    std::vector<std::size_t> Changed() const { return fixture::ChangedOffsets(start_, g_rom); }

    RomImage start_{};
    // Constructed before SetUp fills g_rom, so the dialog must refer to the store's image and not
    // hold a copy; the tests read its saves straight from g_rom.
    CShopInventoryEditor dialog_{g_rom};
};

using Bytes = std::vector<std::uint8_t>;
using Offsets = std::vector<std::size_t>;

TEST_F(ShopInventoryEditorTest, OpensWithTheShopsAndTheCatalogueAndNothingSelected) {
    EXPECT_EQ(dialog_.Window()->windowTitle(), "Shop Inventory Editor");
    EXPECT_FALSE(dialog_.Window()->windowIcon().isNull());

    const char* labels[] = {
        "Leaf - Items",     "Brynmaer - Items", "Oak - Items",      "Nadare's - Items",
        "Portoa - Items",   "Amazones - Items", "Joel - Items",     "Swan - Items",
        "Shyron - Items",   "Goa - Items",      "Sahara - Items",   "Leaf - Armor",
        "Brynmaer - Armor", "Portoa - Armor",   "Amazones - Armor", "Swan - Armor",
        "Shyron - Armor",
    };
    ASSERT_EQ(List()->topLevelItemCount(), 17);
    for (int row = 0; row < 17; ++row) {
        EXPECT_EQ(List()->topLevelItem(row)->text(0), labels[row]) << row;
    }
    // Each row carries the slot offset of its shop. Rows are not in offset order: the last row has
    // 0x21DD8, which is below the offset of the first.
    EXPECT_EQ(TreeList::ItemValue(List()->topLevelItem(0)), 0x21E38u);
    EXPECT_EQ(TreeList::ItemValue(List()->topLevelItem(3)), 0x21E48u);
    EXPECT_EQ(TreeList::ItemValue(List()->topLevelItem(16)), 0x21DD8u);
    EXPECT_EQ(List()->SelectedItem(), nullptr);
    EXPECT_FALSE(Box(kAutoSave)->IsChecked());

    for (int slot = 0; slot < 4; ++slot) {
        SCOPED_TRACE(slot);
        // The drop list holds the whole catalogue in index order, which is why a selection number
        // can be stored directly as an item index.
        ASSERT_EQ(Item(slot)->count(), 73);
        EXPECT_EQ(Item(slot)->itemText(0), "Sword of Wind");
        EXPECT_EQ(Item(slot)->itemText(1), "Sword of Fire");
        EXPECT_EQ(Item(slot)->itemText(72), "Flight");
        EXPECT_EQ(StateOf(slot), kUntouched);
    }
}

TEST_F(ShopInventoryEditorTest, ShowsEachSlotByTheKindOfItsIndex) {
    Select(kLeafItems.row);

    // The four bytes cover the three kinds: 0x04 selects entry 4, 0x48 selects entry 72, the last,
    // 0x49 is just past the catalogue and shows as forced, and 0xFF shows as empty with its price
    // ABCD hidden.
    EXPECT_EQ(StateOf(0), CatalogueItem(4, "0"));
    EXPECT_EQ(Item(0)->currentText(), "Valdrune");
    EXPECT_EQ(StateOf(1), CatalogueItem(72, "1234"));
    EXPECT_EQ(Item(1)->currentText(), "Flight");
    EXPECT_EQ(StateOf(2), ForcedIndex("49", "FFFF"));
    EXPECT_EQ(StateOf(3), kEmptySlot);
    // Showing a shop must not write to the image, not even the same values in another form.
    EXPECT_EQ(Changed(), Offsets{});
}

TEST_F(ShopInventoryEditorTest, AShopShownAfterAnotherKeepsNothingOfItsStates) {
    Select(kLeafItems.row);
    // Slot 3 goes from forced to picked and slot 4 from empty to picked, so controls grayed by the
    // first shop have to be enabled again.
    Select(kBrynmaerItems.row);

    // The forced index text stays behind, grayed, in the slot that now holds a catalogue item.
    const std::array<SlotState, 4> expected = {CatalogueItem(0x07, "10"), CatalogueItem(0x1D, "20"),
                                               CatalogueItem(0x00, "30", "49"),
                                               CatalogueItem(0x41, "40")};
    EXPECT_EQ(States(), expected);
}

TEST_F(ShopInventoryEditorTest, PricesAreReadFromAtMostFourCharacters) {
    Select(kLeafItems.row);
    // Only "1234" is read, giving bytes 34 12. Reading all five digits would give 0x12345, whose
    // low 16 bits are 0x2345.
    driver::Type(Price(0), "12345");
    // A minus sign is accepted and the result is cut to 16 bits, so -1 is stored as FF FF.
    driver::Type(Price(1), "-1");
    driver::Type(Price(2), "abc");
    Click(kSave);

    // The empty fourth slot keeps its price AB CD.
    EXPECT_EQ(PriceBytes(kLeafItems), (Bytes{0x34, 0x12, 0xFF, 0xFF, 0xBC, 0x0A, 0xCD, 0xAB}));
    EXPECT_EQ(SlotBytes(kLeafItems), (Bytes{0x04, 0x48, 0x49, 0xFF}));
    // The fields keep the text as typed.
    EXPECT_EQ(Price(0)->Text(), "12345");
}

TEST_F(ShopInventoryEditorTest, APriceWithoutADigitLeavesThePriceAsItWas) {
    Select(kBrynmaerItems.row);
    driver::Type(Price(0), "");
    // None of these letters is a hexadecimal digit, so the price stays 0x0020. The readable price
    // in the next slot must still be saved.
    driver::Type(Price(1), "xyz");
    driver::Type(Price(2), "77");
    Click(kSave);

    EXPECT_EQ(PriceBytes(kBrynmaerItems), (Bytes{0x10, 0x00, 0x20, 0x00, 0x77, 0x00, 0x40, 0x00}));
}

TEST_F(ShopInventoryEditorTest, ForcedIndexIsReadFromAtMostTwoCharacters) {
    struct Case {
        const char* typed;
        std::uint8_t stored;
        // The forced text expected here is the text as typed, not as stored: "1FF" stays in the
        // grayed field although only 1F was read.
        SlotState shownNext;
        QString itemShownNext;
    };
    // A forced index of 48 or less is shown next as the item it names, FF as an empty slot.
    const Case cases[] = {
        {"1FF", 0x1F, CatalogueItem(0x1F, "FFFF", "1FF"), "Lysis Plant"},
        {"7", 0x07, CatalogueItem(0x07, "FFFF", "7"), "Ball of Fire"},
        {"ff", 0xFF, kEmptySlot, ""},
        {"90", 0x90, ForcedIndex("90", "FFFF"), ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        // Puts back the bytes saved by the case before. The dialog keeps its selection meanwhile,
        // so selecting the same row again is not enough to show them.
        fixture::LoadIntoStore(start_);
        Select(kLeafItems.row);
        Click(kReset);  // shows the fixture shop afresh
        driver::Type(Forced(2), c.typed);
        Click(kSave);
        EXPECT_EQ(SlotBytes(kLeafItems), (Bytes{0x04, 0x48, c.stored, 0xFF}));

        // Shows the slot again from the saved byte, so the state now follows from the stored index
        // and no longer from the checked box.
        Click(kReset);
        EXPECT_EQ(StateOf(2), c.shownNext);
        EXPECT_EQ(Item(2)->currentText(), c.itemShownNext);
    }
}

TEST_F(ShopInventoryEditorTest, AForcedIndexWithoutADigitLeavesTheSlotByteAsItWas) {
    Select(kLeafItems.row);
    driver::Type(Forced(2), "");
    driver::Type(Price(2), "5");
    Click(kSave);
    EXPECT_EQ(SlotBytes(kLeafItems), (Bytes{0x04, 0x48, 0x49, 0xFF}));
    // Index and price are saved separately: the blank index leaves 0x49, while the price of slot
    // 3, at twice slot index 2, takes the typed 5.
    EXPECT_EQ(g_rom[kLeafItems.priceOffset + 4], 0x05);
}

TEST_F(ShopInventoryEditorTest, EmptySlotIsSavedAsEmptyAndKeepsItsPriceBytes) {
    Select(kBrynmaerItems.row);
    ClickEmpty(1);
    EXPECT_EQ(StateOf(1), kEmptySlot);
    // Checking Empty blanked the price text, and a blank price is not written, so 20 00 survives
    // next to the new 0xFF.
    Click(kSave);

    EXPECT_EQ(SlotBytes(kBrynmaerItems), (Bytes{0x07, 0xFF, 0x00, 0x41}));
    EXPECT_EQ(PriceBytes(kBrynmaerItems), (Bytes{0x10, 0x00, 0x20, 0x00, 0x30, 0x00, 0x40, 0x00}));
}

TEST_F(ShopInventoryEditorTest, ABoxCheckedAndUncheckedWithoutAPickLeavesTheSlotEmpty) {
    struct Case {
        const char* box;
        int id;
        SlotState afterTwoClicks;
    };
    const Case cases[] = {
        // Unchecking Empty enables everything again but leaves the texts emptied.
        {"Empty", kSlotIds[0].empty, kUntouched},
        {"Force Override", kSlotIds[0].force, CatalogueItem(-1, "10")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.box);
        fixture::LoadIntoStore(start_);
        Select(kBrynmaerItems.row);
        Click(kReset);
        Click(c.id);
        // The first click dropped the selection and the second does not bring item 0x07 back.
        // Saving a picker without a selection stores 0xFF.
        Click(c.id);
        EXPECT_EQ(StateOf(0), c.afterTwoClicks);
        Click(kSave);
        EXPECT_EQ(SlotBytes(kBrynmaerItems), (Bytes{0xFF, 0x1D, 0x00, 0x41}));
        EXPECT_EQ(PriceBytes(kBrynmaerItems),
                  (Bytes{0x10, 0x00, 0x20, 0x00, 0x30, 0x00, 0x40, 0x00}));
    }
}

TEST_F(ShopInventoryEditorTest, FourPickedItemsAreStoredAsFourIndexes) {
    Select(kBrynmaerItems.row);
    const int picks[] = {0x10, 0x21, 0x32, 0x48};
    for (int slot = 0; slot < 4; ++slot) {
        // The picks reach up to 0x48, the last entry, and each number must arrive unchanged as the
        // slot byte.
        driver::Pick(Item(slot), picks[slot]);
    }
    Click(kSave);
    EXPECT_EQ(SlotBytes(kBrynmaerItems), (Bytes{0x10, 0x21, 0x32, 0x48}));
}

TEST_F(ShopInventoryEditorTest, ABoxClickChangesItsOwnSlotAlone) {
    struct Case {
        int slot;
        bool empty;  // the Empty box, else Force Override
        SlotState after;
    };
    // Force Override first: Empty empties the forced index text, which showing does not restore.
    const Case cases[] = {
        {0, false, ForcedIndex("", "10")},
        {1, false, ForcedIndex("", "20")},
        {2, false, ForcedIndex("49", "30")},  // the text left from "Leaf - Items"
        {3, false, ForcedIndex("", "40")},
        {0, true, kEmptySlot},
        {1, true, kEmptySlot},
        {2, true, kEmptySlot},
        {3, true, kEmptySlot},
    };
    // Shown first only to leave "49" in the forced field of slot 3, which the third case expects
    // to find there.
    Select(kLeafItems.row);
    Select(kBrynmaerItems.row);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "slot " << c.slot + 1 << (c.empty ? " Empty" : " Force"));
        // Undoes the click of the case before by showing the shop again. Nothing was saved, so the
        // image still has its first bytes.
        Click(kReset);
        // Taken after the reset and changed in one slot only, so any effect of the click on the
        // other three slots makes the comparison fail.
        std::array<SlotState, 4> expected = States();
        expected[c.slot] = c.after;

        Click(c.empty ? kSlotIds[c.slot].empty : kSlotIds[c.slot].force);
        EXPECT_EQ(States(), expected);
    }
    EXPECT_EQ(Changed(), Offsets{});
}

TEST_F(ShopInventoryEditorTest, ForceOverrideUncheckedEnablesThePickerWithoutASelection) {
    Select(kLeafItems.row);
    // The slot starts as forced, so this click unchecks the box. The text "49" stays in the grayed
    // field, and the second click makes it count again.
    ClickForce(2);
    EXPECT_EQ(StateOf(2), CatalogueItem(-1, "FFFF", "49"));
    ClickForce(2);
    EXPECT_EQ(StateOf(2), ForcedIndex("49", "FFFF"));
}

TEST_F(ShopInventoryEditorTest, ResetSelectionOnTheLastEntryShowsItAgainAndWritesNothing) {
    Select(kShyronArmor.row);
    const std::array<SlotState, 4> shown = States();
    ASSERT_EQ(shown[0], CatalogueItem(0x16, "100"));
    ASSERT_EQ(shown[1], ForcedIndex("80", "200"));
    ASSERT_EQ(shown[2], kEmptySlot);

    // Auto save normally writes the edits when the selection changes. Reset Selection works by
    // changing the selection, so it has to hold that back or the edits below would be saved.
    Click(kAutoSave);
    driver::Pick(Item(0), 0x20);
    ClickEmpty(1);
    ClickEmpty(2);
    driver::Type(Price(3), "999");
    // Created after the edits, so it counts only the changes of selection made by the reset.
    QSignalSpy selections(List(), &TreeList::SelectionChanged);
    Click(kReset);

    EXPECT_EQ(States(), shown);
    EXPECT_EQ(Changed(), Offsets{});
    // One change leads away from the row and one back to it. The last row has no row below, so the
    // way goes through the one above, "Swan - Armor".
    ASSERT_EQ(selections.size(), 2);
    EXPECT_EQ(selections[0][1].value<TreeItem*>()->text(0), "Swan - Armor");
    EXPECT_EQ(List()->SelectedItem()->text(0), "Shyron - Armor");
    // Holding back auto save during the reset must not leave the box unchecked afterwards.
    EXPECT_TRUE(Box(kAutoSave)->IsChecked());
}

TEST_F(ShopInventoryEditorTest, BoxesClickedWithNothingSelectedOnlyChangeTheControls) {
    ClickEmpty(0);
    ClickForce(1);
    driver::Type(Forced(1), "90");
    EXPECT_EQ(StateOf(0), kEmptySlot);
    EXPECT_EQ(StateOf(1), ForcedIndex("90", ""));

    // With no row selected there is no shop offset to write to or read from, so both buttons must
    // leave the image and the controls as they are.
    Click(kSave);
    Click(kReset);
    EXPECT_EQ(Changed(), Offsets{});
    EXPECT_EQ(StateOf(0), kEmptySlot);
}

TEST_F(ShopInventoryEditorTest, AutoSaveSavesTheShopLeft) {
    Click(kAutoSave);
    Select(kLeafItems.row);
    driver::Pick(Item(0), 0x0D);
    driver::Type(Price(0), "1F4");
    // The change of selection triggers the save. It must go to the shop being left and happen
    // before the controls are filled with the new one, or its edits would be lost.
    Select(kBrynmaerItems.row);

    EXPECT_EQ(SlotBytes(kLeafItems), (Bytes{0x0D, 0x48, 0x49, 0xFF}));
    // "1F4" is 0x01F4 and is stored as F4 01. The last pair, CD AB, belongs to the empty slot and
    // stays.
    EXPECT_EQ(PriceBytes(kLeafItems), (Bytes{0xF4, 0x01, 0x34, 0x12, 0xFF, 0xFF, 0xCD, 0xAB}));
    EXPECT_EQ(SlotBytes(kBrynmaerItems), (Bytes{0x07, 0x1D, 0x00, 0x41}));
    EXPECT_EQ(StateOf(0), CatalogueItem(0x07, "10"));
}

TEST_F(ShopInventoryEditorTest, WithoutAutoSaveTheChangesAreDroppedOnSelectionChange) {
    Select(kLeafItems.row);
    driver::Pick(Item(0), 0x0D);
    ClickEmpty(1);
    // The edits existed only in the controls, which now show another shop.
    Select(kBrynmaerItems.row);
    EXPECT_EQ(Changed(), Offsets{});
}

TEST_F(ShopInventoryEditorTest, OkSavesTheSelectedShopAndCloses) {
    Select(kBrynmaerItems.row);
    driver::Pick(Item(3), 0x42);
    // OK saves the selected shop by itself, without auto save and without a click on Save before
    // it.
    Click(kOk);
    EXPECT_FALSE(dialog_.IsOpen());
    EXPECT_EQ(dialog_.Result(), kIdOk);
    EXPECT_EQ(SlotBytes(kBrynmaerItems), (Bytes{0x07, 0x1D, 0x00, 0x42}));
}

TEST_F(ShopInventoryEditorTest, SavingWritesOnlyTheShopsOwnTwelveBytes) {
    // Each shop holds a forced index, two catalogue items and an empty slot.
    constexpr std::array<std::uint8_t, 4> kItems{0xFE, 0x05, 0x06, 0xFF};
    constexpr std::array<std::uint16_t, 4> kPrices{0x1111, 0x2222, 0x3333, 0x4444};
    // These entries have neighbours that a write of the wrong length or offset would hit: the end
    // of the shop area, an unlisted position, and a row whose place in the list differs from its
    // place in the image.
    const FixtureShop shops[] = {
        {10, 0x21E60, 0x21EB4, kItems, kPrices},  // "Sahara - Items" ends the shop area
        {11, 0x21DB4, 0x21DE0, kItems, kPrices},  // "Leaf - Armor": unlisted position 2 follows
        {5, 0x21E44, 0x21E7C, kItems, kPrices},   // "Amazones - Items"
        {16, 0x21DD8, 0x21E28, kItems, kPrices},  // "Shyron - Armor"
    };
    for (const FixtureShop& shop : shops) {
        SCOPED_TRACE(shop.row);
        RomImage image = start_;
        Put(image, shop);
        fixture::LoadIntoStore(image);
        Select(shop.row);
        Click(kReset);

        ClickForce(0);  // slot 1 from forced to picked
        driver::Pick(Item(0), 0x2A);
        driver::Type(Price(0), "102");
        ClickForce(1);  // slot 2 from picked to forced
        driver::Type(Forced(1), "c3");
        driver::Type(Price(1), "fedc");
        ClickEmpty(2);  // slot 3 emptied, keeping its price
        // Slot 4 holds 0xFF, so its box is checked and this click clears it. Without a pick the
        // byte stays 0xFF, but the price field is open again and "0" is stored as 00 00.
        ClickEmpty(3);  // slot 4 no longer empty, nothing picked
        driver::Type(Price(3), "0");
        Click(kSave);

        // Built from the image loaded for this shop, not from start_, which does not hold the
        // shop's bytes.
        RomImage expected = image;
        const std::uint8_t items[] = {0x2A, 0xC3, 0xFF, 0xFF};
        std::copy(std::begin(items), std::end(items), expected.begin() + shop.slotOffset);
        // In order: "102" gives 02 01, "fedc" gives DC FE, the emptied slot keeps 33 33, and "0"
        // gives 00 00.
        const std::uint8_t prices[] = {0x02, 0x01, 0xDC, 0xFE, 0x33, 0x33, 0x00, 0x00};
        std::copy(std::begin(prices), std::end(prices), expected.begin() + shop.priceOffset);
        // The whole image is compared, so a write outside the shop's two runs shows up as well as
        // a wrong value inside them.
        EXPECT_EQ(fixture::ChangedOffsets(expected, g_rom), Offsets{});
    }
}

}  // namespace
