/*
 * Runs the handlers that keep linked monster controls in step, on fake controls. StateOf turns a
 * case's Shown into the state FakeControls starts from; Perform makes one user change, whose
 * handler may change further controls and so set off more handlers; ShownOf reads the outcome back
 * for comparison. Three groups are linked: level to hurt with its component and Poison, more
 * attack with Paralysis, Curse and Stone, and the factor with the actual amount. Besides the
 * outcomes, the tests limit how deep the handlers nest.
 */
#include "monsters/MonsterLinkedFields.h"
#include "tests/support/FakeLinkedControls.h"
#include "tests/support/LinkedState.h"

#include <QString>

#include <gtest/gtest.h>

#include <array>
#include <ostream>
#include <set>
#include <string>

namespace {

using Text = LinkedControls::Text;
using Box = LinkedControls::Box;

// What the handlers can see and change. The defaults are a consistent starting point: level
// 0x1C without Poison, no ailments, factor and amount 0x10.
struct Shown {
    // Member order matters: the cases name members in this order, as designated initializers must,
    // and EveryChainEnds fills them by position, five texts and then four boxes.
    QString levelToHurt = "1C";
    QString levelComponent = "1C";
    QString moreAttack = "0";
    QString factor = "10";
    QString actual = "10";
    bool poison = false;
    bool paralysis = false;
    bool curse = false;
    bool stone = false;

    // Compares all nine members, so a case also fails when a control outside its group changes.
    bool operator==(const Shown&) const = default;
};

// GoogleTest finds this by its argument's type and prints both states with it when a comparison
// fails.
void PrintTo(const Shown& s, std::ostream* out) {
    *out << "{level \"" << s.levelToHurt.toStdString() << "\", component \""
         << s.levelComponent.toStdString() << "\", more \"" << s.moreAttack.toStdString()
         << "\", factor \"" << s.factor.toStdString() << "\", actual \"" << s.actual.toStdString()
         << "\", poison " << s.poison << ", paralysis " << s.paralysis << ", curse " << s.curse
         << ", stone " << s.stone << "}";
}

// The member of `s` that a control shows, for reading or writing.
template <typename S>
auto& TextOf(S& s, Text text) {
    // The return type follows S: a const Shown gives a const reference, which StateOf reads, and a
    // plain one a reference that ShownOf writes through.
    switch (text) {
        case Text::LevelToHurt:
            return s.levelToHurt;
        case Text::LevelComponent:
            return s.levelComponent;
        case Text::MoreAttack:
            return s.moreAttack;
        case Text::ExperienceFactor:
            return s.factor;
        case Text::ActualExperience:
            return s.actual;
    }
    return s.actual;
}

template <typename S>
auto& BoxOf(S& s, Box box) {
    // All returns must have one type for auto& to be deduced, here bool, so the boxes cannot share
    // a function with the texts.
    switch (box) {
        case Box::Poison:
            return s.poison;
        case Box::Paralysis:
            return s.paralysis;
        case Box::Curse:
            return s.curse;
        case Box::Stone:
            return s.stone;
    }
    return s.stone;
}

// StateOf and ShownOf walk these two lists. A control missing here would not be carried over, and
// shown() would report its default whatever the handlers did.
constexpr Text kTexts[] = {Text::LevelToHurt, Text::LevelComponent, Text::MoreAttack,
                           Text::ExperienceFactor, Text::ActualExperience};
constexpr Box kBoxes[] = {Box::Poison, Box::Paralysis, Box::Curse, Box::Stone};

LinkedState StateOf(const Shown& shown) {
    LinkedState state;
    for (const Text text : kTexts) {
        state.TextOf(text) = TextOf(shown, text);
    }
    for (const Box box : kBoxes) {
        state.BoxOf(box) = BoxOf(shown, box);
    }
    return state;
}

Shown ShownOf(const LinkedState& state) {
    Shown shown;
    for (const Text text : kTexts) {
        TextOf(shown, text) = state.TextOf(text);
    }
    for (const Box box : kBoxes) {
        BoxOf(shown, box) = state.BoxOf(box);
    }
    return shown;
}

// The shared fake controls, set up from and read back as Shown; `fields` are the linked fields
// the selected entry's record has.
class FakeControls : public FakeLinkedControls {
public:
    // The handlers learn of the record through three flags: an entry is selected, it has the level
    // field, it has the more attack field.
    FakeControls(const Shown& shown, bool selected, const std::set<int>& fields)
        : FakeLinkedControls(StateOf(shown), {selected, fields.count(kLevelField) != 0,
                                              fields.count(kMoreAttackField) != 0}) {}

    [[nodiscard]] Shown shown() const { return ShownOf(state()); }
};

// Only the level and more attack fields are looked up in such a set. The factor and actual
// handlers need neither a field nor a selection, as the last two chains show.
const std::set<int> kAllLinkedFields = {12, 18, 21};

// One user action: typing a whole text into a control, or clicking a box.
struct Action {
    // Tells which members count: text and value when false, box when true. Perform does not read
    // the others.
    bool isClick;
    Text text;
    QString value;
    Box box;
};

Action Type(Text text, const char* value) {
    return {false, text, QString::fromLatin1(value), {}};
}
Action Click(Box box) {
    return {true, {}, {}, box};
}

void Perform(FakeControls& controls, const Action& action) {
    if (action.isClick) {
        controls.Click(action.box);
    } else {
        controls.SetText(action.text, action.value);
    }
}

struct ChainCase {
    const char* what;
    Shown before;
    Action action;
    Shown after;
    // A case that names neither this nor the fields has an entry selected whose record has all
    // linked fields.
    bool selected = true;
    std::set<int> fields = kAllLinkedFields;
};

// Level to hurt holds the level in its low five bits and Poison in bit 7. "1E5Z" is cut to 1E5,
// then to the byte E5: level 5, Poison checked. Typing component 25 over 9C limits it to 1F, keeps
// bits 5 to 7 and makes 9F, after which the component is rewritten as "1F". "01C" leaves the byte
// at 1C, so nothing is rewritten.
TEST(MonsterLinkedFieldsTest, ChainsOfNestedHandlers) {
    // An empty before or after means Shown's defaults. Unchecking Curse on FC keeps F8 and takes
    // the low three bits from the boxes, where Stone alone gives 2: FA. A factor from 80 up stands
    // for its excess over 80 times 10, in hexadecimal: 90 shows 100, FF shows 7F0. Actual 105
    // rounds down to factor 90 and is rewritten as 100, while 800 stays if the factor is FF
    // already, since that text does not change and sets off nothing.
    const ChainCase cases[] = {
        {"level to hurt 9C sets the level and Poison",
         {},
         Type(Text::LevelToHurt, "9C"),
         {.levelToHurt = "9C", .poison = true}},
        {"level to hurt 1C clears Poison",
         {.levelToHurt = "9C", .poison = true},
         Type(Text::LevelToHurt, "1C"),
         {}},
        {"level to hurt cut to three characters, then to a byte",
         {},
         Type(Text::LevelToHurt, "1E5Z"),
         {.levelToHurt = "1E5Z", .levelComponent = "5", .poison = true}},
        {"level component 25 is clamped and shown in canonical form",
         {.levelToHurt = "9C", .poison = true},
         Type(Text::LevelComponent, "25"),
         {.levelToHurt = "9F", .levelComponent = "1F", .poison = true}},
        {"level component that leaves the byte alone stays as typed",
         {},
         Type(Text::LevelComponent, "01C"),
         {.levelComponent = "01C"}},
        {"emptying the level component changes nothing",
         {},
         Type(Text::LevelComponent, ""),
         {.levelComponent = ""}},
        {"level component keeps bits 5 to 7",
         {.levelToHurt = "E0", .levelComponent = "0", .poison = true},
         Type(Text::LevelComponent, "3"),
         {.levelToHurt = "E3", .levelComponent = "3", .poison = true}},
        {"checking Poison on 1C", {}, Click(Box::Poison), {.levelToHurt = "9C", .poison = true}},
        {"unchecking Poison on 9C", {.levelToHurt = "9C", .poison = true}, Click(Box::Poison), {}},
        {"Poison with no number in level to hurt",
         {.levelToHurt = "x"},
         Click(Box::Poison),
         {.levelToHurt = "x", .poison = true}},
        {"more attack 5 checks Paralysis and Curse",
         {.stone = true},
         Type(Text::MoreAttack, "5"),
         {.moreAttack = "5", .paralysis = true, .curse = true}},
        {"more attack FF leaves the boxes",
         {.moreAttack = "5", .paralysis = true, .curse = true},
         Type(Text::MoreAttack, "FF"),
         {.moreAttack = "FF", .paralysis = true, .curse = true}},
        {"more attack 1FF counts as FF",
         {.stone = true},
         Type(Text::MoreAttack, "1FF"),
         {.moreAttack = "1FF", .stone = true}},
        {"checking Stone with 5",
         {.moreAttack = "5", .paralysis = true, .curse = true},
         Click(Box::Stone),
         {.moreAttack = "7", .paralysis = true, .curse = true, .stone = true}},
        {"unchecking Curse keeps the unnamed bits",
         {.moreAttack = "FC", .curse = true, .stone = true},
         Click(Box::Curse),
         {.moreAttack = "FA", .stone = true}},
        {"factor 90", {}, Type(Text::ExperienceFactor, "90"), {.factor = "90", .actual = "100"}},
        {"factor 7F", {}, Type(Text::ExperienceFactor, "7F"), {.factor = "7F", .actual = "7F"}},
        {"factor 100 becomes FF",
         {},
         Type(Text::ExperienceFactor, "100"),
         {.factor = "FF", .actual = "7F0"}},
        {"emptying the factor changes nothing",
         {},
         Type(Text::ExperienceFactor, ""),
         {.factor = ""}},
        {"actual 105 rounds down",
         {},
         Type(Text::ActualExperience, "105"),
         {.factor = "90", .actual = "100"}},
        {"actual 800 is limited",
         {},
         Type(Text::ActualExperience, "800"),
         {.factor = "FF", .actual = "7F0"}},
        {"actual 800 with factor already FF stays",
         {.factor = "FF", .actual = "7F0"},
         Type(Text::ActualExperience, "800"),
         {.factor = "FF", .actual = "800"}},
        {"actual is scanned whole",
         {},
         Type(Text::ActualExperience, "0x7F0"),
         {.factor = "FF", .actual = "0x7F0"}},
        {"emptying the actual changes nothing",
         {},
         Type(Text::ActualExperience, ""),
         {.actual = ""}},
        {"factor 85 after another amount turns direct",
         {.actual = "7F0"},
         Type(Text::ExperienceFactor, "85"),
         {.factor = "50", .actual = "50"}},
        {"factor 85 after amount 50 stays",
         {.actual = "50"},
         Type(Text::ExperienceFactor, "85"),
         {.factor = "85", .actual = "50"}},
        {"factor with nothing selected",
         {},
         Type(Text::ExperienceFactor, "90"),
         {.factor = "90", .actual = "100"},
         false,
         {}},
        {"actual with nothing selected",
         {},
         Type(Text::ActualExperience, "105"),
         {.factor = "90", .actual = "100"},
         false,
         {}},
    };
    for (const ChainCase& c : cases) {
        SCOPED_TRACE(c.what);
        FakeControls controls(c.before, c.selected, c.fields);
        Perform(controls, c.action);
        EXPECT_EQ(controls.shown(), c.after);
        EXPECT_FALSE(controls.cutOff());
        // Typing factor 85 over amount 7F0 reaches three: the factor sets the actual to 50, and
        // that sets the factor to 50. The last handler finds the amount already at 50 and ends the
        // chain.
        EXPECT_LE(controls.deepest(), 3);
    }
}

TEST(MonsterLinkedFieldsTest, LevelAndAilmentHandlersNeedTheirField) {
    // The cases take away either the selection or the field, not both, so each condition is shown
    // to be enough by itself to keep the handlers from acting.
    const std::set<int> noField12 = {18, 21};
    const std::set<int> noField18 = {12, 21};
    // In every case only the user's own change shows: the typed text or the toggled box.
    const ChainCase cases[] = {
        {"level to hurt, nothing selected",
         {},
         Type(Text::LevelToHurt, "9C"),
         {.levelToHurt = "9C"},
         false},
        {"level to hurt, no field 12",
         {},
         Type(Text::LevelToHurt, "9C"),
         {.levelToHurt = "9C"},
         true,
         noField12},
        {"level component, nothing selected",
         {},
         Type(Text::LevelComponent, "3"),
         {.levelComponent = "3"},
         false},
        {"level component, no field 12",
         {},
         Type(Text::LevelComponent, "3"),
         {.levelComponent = "3"},
         true,
         noField12},
        {"Poison, nothing selected", {}, Click(Box::Poison), {.poison = true}, false},
        {"Poison, no field 12", {}, Click(Box::Poison), {.poison = true}, true, noField12},
        {"more attack, nothing selected",
         {},
         Type(Text::MoreAttack, "7"),
         {.moreAttack = "7"},
         false},
        {"more attack, no field 18",
         {},
         Type(Text::MoreAttack, "7"),
         {.moreAttack = "7"},
         true,
         noField18},
        {"Paralysis, nothing selected", {}, Click(Box::Paralysis), {.paralysis = true}, false},
        {"Stone, no field 18", {}, Click(Box::Stone), {.stone = true}, true, noField18},
        {"Curse, no field 18", {}, Click(Box::Curse), {.curse = true}, true, noField18},
    };
    for (const ChainCase& c : cases) {
        SCOPED_TRACE(c.what);
        FakeControls controls(c.before, c.selected, c.fields);
        Perform(controls, c.action);
        EXPECT_EQ(controls.shown(), c.after);
    }
}

TEST(MonsterLinkedFieldsTest, EveryChainEnds) {
    // Values around the limits 7F/80, FF/100 and 7F0/800, with a sign, a prefix, a space, no
    // digits, and one number too long for 32 bits.
    const char* const samples[] = {"",   "0",   "1F",  "20",  "7F",  "80",  "85",  "9C",
                                   "FF", "100", "1FF", "7F0", "800", "-1",  "0x5", " 7",
                                   "G",  "FFF", "0x",  "E0",  "87",  "7EF", "10",  "FFFFFFFF1"};
    for (const char* start : samples) {
        for (const Text text : kTexts) {
            for (const char* typed : samples) {
                const QString s = QString::fromLatin1(start);
                // One text in all five controls is mostly a state the handlers would not leave
                // behind; a chain must end from there as well.
                FakeControls controls({s, s, s, s, s, true, false, true, false}, true,
                                      kAllLinkedFields);
                controls.SetText(text, QString::fromLatin1(typed));
                // Asserts, so the first chain that fails to end stops the test and names its start
                // and typed text.
                ASSERT_FALSE(controls.cutOff()) << start << " / " << typed;
                ASSERT_LE(controls.deepest(), 3) << start << " / " << typed;
            }
        }
        for (const Box box : kBoxes) {
            const QString s = QString::fromLatin1(start);
            // Paralysis and Stone start checked, so the clicks cover both directions: those two
            // are cleared, Poison and Curse set.
            FakeControls controls({s, s, s, s, s, false, true, false, true}, true,
                                  kAllLinkedFields);
            controls.Click(box);
            ASSERT_FALSE(controls.cutOff()) << start;
            ASSERT_LE(controls.deepest(), 3) << start;
        }
    }
}

}  // namespace
