/*
 * Pins how linkref changes linked texts and check boxes after one edit. Each test builds a
 * LinkedState as it stands right after the typing or click, names the control that was changed and
 * checks the state returned. Three groups are covered: the level byte with its component and
 * Poison, the attack byte with its ailment boxes, and the experience factor with its amount.
 * Several cases expect the state back unchanged, because a text that already agrees with its
 * partner stays as typed.
 */
#include "fuzz/LinkedFieldsReference.h"

#include <gtest/gtest.h>

namespace {

using Text = LinkedControls::Text;
using Box = LinkedControls::Box;

constexpr Selection kEverything{true, true, true};

// The arguments are the five texts, in hex. The boxes keep LinkedState's defaults, so a test that
// needs one ticked sets it afterwards.
LinkedState State(const char* level, const char* component, const char* more, const char* factor,
                  const char* actual) {
    LinkedState s;
    s.TextOf(Text::LevelToHurt) = level;
    s.TextOf(Text::LevelComponent) = component;
    s.TextOf(Text::MoreAttack) = more;
    s.TextOf(Text::ExperienceFactor) = factor;
    s.TextOf(Text::ActualExperience) = actual;
    return s;
}

// 9C is 80 + 1C: bit 7 becomes the Poison box and 1C the component.
TEST(LinkedFieldsReferenceTest, LevelToHurtSetsTheLevelAndPoison) {
    const LinkedState after =
        linkref::AfterTyping(State("9C", "", "0", "0", "0"), Text::LevelToHurt, kEverything);
    EXPECT_EQ(after.TextOf(Text::LevelComponent), "1C");
    EXPECT_TRUE(after.BoxOf(Box::Poison));
}

TEST(LinkedFieldsReferenceTest, LevelComponentIsClampedAndShownCanonically) {
    // 25 is above the highest component, 1F, so it is cut to 1F; with Poison ticked the byte
    // becomes 80 + 1F = 9F.
    LinkedState before = State("9C", "25", "0", "0", "0");
    before.BoxOf(Box::Poison) = true;
    const LinkedState after = linkref::AfterTyping(before, Text::LevelComponent, kEverything);
    EXPECT_EQ(after.TextOf(Text::LevelToHurt), "9F");
    EXPECT_EQ(after.TextOf(Text::LevelComponent), "1F");
}

TEST(LinkedFieldsReferenceTest, LevelComponentThatKeepsTheByteStaysAsTyped) {
    // 01C means 1C, which the byte already holds, so nothing is rewritten and the leading zero
    // stays.
    const LinkedState before = State("1C", "01C", "0", "0", "0");
    EXPECT_EQ(linkref::AfterTyping(before, Text::LevelComponent, kEverything), before);
}

// The box is ticked before the call, as AfterClick takes the state the click has left; 1C + 80
// then gives 9C.
TEST(LinkedFieldsReferenceTest, PoisonClickSetsBit7) {
    LinkedState before = State("1C", "1C", "0", "0", "0");
    before.BoxOf(Box::Poison) = true;
    EXPECT_EQ(linkref::AfterClick(before, Box::Poison, kEverything).TextOf(Text::LevelToHurt),
              "9C");
}

// 5 is binary 101, which ticks Paralysis and Curse but not Stone, whose bit is bit 1. FF is a
// special case that leaves the boxes alone.
TEST(LinkedFieldsReferenceTest, MoreAttackSetsTheAilmentsUnlessFF) {
    const LinkedState after =
        linkref::AfterTyping(State("0", "0", "5", "0", "0"), Text::MoreAttack, kEverything);
    EXPECT_TRUE(after.BoxOf(Box::Paralysis));
    EXPECT_TRUE(after.BoxOf(Box::Curse));
    EXPECT_FALSE(after.BoxOf(Box::Stone));
    const LinkedState kept = State("0", "0", "FF", "0", "0");
    EXPECT_EQ(linkref::AfterTyping(kept, Text::MoreAttack, kEverything), kept);
}

// With all three boxes ticked the byte gains Stone's 2: 5 + 2 = 7.
TEST(LinkedFieldsReferenceTest, StoneClickSetsBit1) {
    LinkedState before = State("0", "0", "5", "0", "0");
    before.BoxOf(Box::Paralysis) = true;
    before.BoxOf(Box::Curse) = true;
    before.BoxOf(Box::Stone) = true;
    EXPECT_EQ(linkref::AfterClick(before, Box::Stone, kEverything).TextOf(Text::MoreAttack), "7");
}

TEST(LinkedFieldsReferenceTest, NothingSelectedLeavesTheLevelAlone) {
    // The component is empty although 9C would give 1C, so filling it without a selection would
    // show up.
    const LinkedState before = State("9C", "", "5", "0", "0");
    EXPECT_EQ(linkref::AfterTyping(before, Text::LevelToHurt, Selection{}), before);
}

TEST(LinkedFieldsReferenceTest, ExperienceFactorShowsItsAmount) {
    // Passes Selection{}, so the amount must appear even with nothing selected; factor 90 stands
    // for 100.
    EXPECT_EQ(
        linkref::AfterTyping(State("0", "0", "0", "90", "0"), Text::ExperienceFactor, Selection{})
            .TextOf(Text::ActualExperience),
        "100");
    // 100 does not fit in a byte, so the factor text itself is rewritten to FF, whose amount is
    // 7F0.
    const LinkedState capped =
        linkref::AfterTyping(State("0", "0", "0", "100", "0"), Text::ExperienceFactor, kEverything);
    EXPECT_EQ(capped.TextOf(Text::ExperienceFactor), "FF");
    EXPECT_EQ(capped.TextOf(Text::ActualExperience), "7F0");
}

TEST(LinkedFieldsReferenceTest, FactorsWithoutTheirOwnAmountTurnDirect) {
    // 85 stands for 50, an amount that factor 50 gives directly, so the factor is rewritten to 50.
    // When the amount already reads 50, as in `shown`, the 85 stays.
    const LinkedState after =
        linkref::AfterTyping(State("0", "0", "0", "85", "0"), Text::ExperienceFactor, kEverything);
    EXPECT_EQ(after.TextOf(Text::ExperienceFactor), "50");
    EXPECT_EQ(after.TextOf(Text::ActualExperience), "50");
    const LinkedState shown = State("0", "0", "0", "85", "50");
    EXPECT_EQ(linkref::AfterTyping(shown, Text::ExperienceFactor, kEverything), shown);
}

TEST(LinkedFieldsReferenceTest, ActualExperienceTakesTheNextLowerAmount) {
    // No factor gives 105, so the next lower amount, 100, is taken together with its factor 90.
    const LinkedState after = linkref::AfterTyping(State("0", "0", "0", "10", "105"),
                                                   Text::ActualExperience, kEverything);
    EXPECT_EQ(after.TextOf(Text::ExperienceFactor), "90");
    EXPECT_EQ(after.TextOf(Text::ActualExperience), "100");
    // 800 leads to FF as well, and as the factor already reads FF, neither text is rewritten, not
    // even to 7F0.
    const LinkedState already = State("0", "0", "0", "FF", "800");
    EXPECT_EQ(linkref::AfterTyping(already, Text::ActualExperience, kEverything), already);
}

}  // namespace
