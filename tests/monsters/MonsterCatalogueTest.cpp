/*
 * Pins down the text shown for a monster index: a label, which starts with the index in
 * parentheses and goes on with a name or the record's offset, and a longer note that few indexes
 * have. Chosen cases check exact strings, and sweeps over the whole index range check totals, so
 * an entry added, lost or moved to another kind shows up even where no single case names it.
 */
#include "monsters/MonsterCatalogue.h"

#include <QString>

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

TEST(MonsterLabelTest, PicksTheRuleByIndex) {
    struct Case {
        int index;
        std::uint32_t offset;
        const char* label;
    };
    // The offsets are written in hex here but appear in decimal in the label: 0x1AE20 becomes
    // 110112. Where an index has a name, the offset plays no part. Several cases sit on either
    // side of a change of rule, such as 62 and 63, or 165 and 166.
    const Case cases[] = {
        {0, 0x1AE20, "(0) 110112"},
        {1, 0x10010, "(1) 65552"},
        {62, 0x2000F, "(62) 131087"},
        {63, 0x1AE20, "(63) Sorceror (Missile)"},
        {79, 0x1B000, "(79) 110592"},
        {80, 0x1B000, "(80) Blue Slime"},
        {93, 0x1B000, "(93) Unknown"},
        {104, 0x1B000, "(104) General Kelbesque - First Encounter (Hit)"},
        {164, 0x1B000, "(164) Valdrune (Computer) (Not Certain)"},
        {165, 0x1B000, "(165) Vampire 2 (Hit)"},
        {166, 0x1B000, "(166) 110592"},
        {185, 0x1B000, "(185) Valdrune (Eye Laser)"},
        {187, 0x1B000, "(187) 110592"},
        {226, 0x1B000, "(226) Giant Swamp Insect - Summoned Flying Insect Companion (Bomb)"},
        {254, 0x1B000, "(254) Demon Wall (Fire) - see warning"},
        {255, 0x1B000, "(255) 110592"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MonsterLabel(static_cast<MonsterIndex>(c.index), c.offset),
                  QString::fromLatin1(c.label));
    }
}

TEST(MonsterLabelTest, LongestLabelIs66Characters) {
    qsizetype longest = 0;
    int longestIndex = -1;
    for (int index = 0; index < kMonsterCount; ++index) {
        const QString label = MonsterLabel(static_cast<MonsterIndex>(index), 0x1AE20);
        // The strict comparison keeps the lowest index among labels of equal length, so the index
        // expected below is the first one to reach the maximum.
        if (label.size() > longest) {
            longest = label.size();
            longestIndex = index;
        }
    }
    EXPECT_EQ(longest, 66);
    EXPECT_EQ(longestIndex, 226);
}

TEST(MonsterLabelTest, CountsOfEachKind) {
    // 41 special labels and 85 names; the other 130 indexes show their offset.
    int unknown = 0;
    int offsets = 0;
    for (int index = 0; index < kMonsterCount; ++index) {
        // The offset is a marker that can be recognised at the end of a label; its value has no
        // other role here.
        const QString label = MonsterLabel(static_cast<MonsterIndex>(index), 123456);
        const std::string prefix = "(" + std::to_string(index) + ") ";
        EXPECT_TRUE(label.startsWith(QString::fromStdString(prefix))) << index;
        // The bool adds 0 or 1. Including the closing parenthesis of the index in the match keeps
        // out a longer name that merely ends in the same word. These labels count among the 126
        // that don't show an offset.
        unknown += label.endsWith(QLatin1String(") Unknown"));
        offsets += label.endsWith(QLatin1String(") 123456"));
    }
    EXPECT_EQ(unknown, 13);
    EXPECT_EQ(offsets, 130);
}

TEST(MonsterNoteTest, FiveIndexesHaveNotes) {
    struct Case {
        int index;
        const char* note;
    };
    // The notes are compared character for character, double spaces and line breaks included, so a
    // change of wording in the catalogue has to be made here as well.
    const Case cases[] = {
        {123,
         "Shadow monster in Evil Spirit Island Castle. Its data is different than other "
         "monsters. The only confirmed byte is unknown 7 which is actually it's damage."},
        {140,
         "Shadow monster in Draygonia Castle. Its data is different than other monsters. The "
         "only confirmed byte is unknown 7 which is actually it's damage."},
        {188,
         "Appears to correspond to the bat spawned by Vampire 2 (Evil Spirit Island Castle), "
         "however its data is different than other monsters.  The only identified bytes are:"
         "\n\n1. Unknown 6, which is it's damage\n2. Unknown 5, which is it's HP and\n3. HP, "
         "which is actually it's defense.\n\nNote: the regular bats that spawn elsewhere seem "
         "to have the same properties as other monsters."},
        {193,
         "Appears to correspond to the bat spawned by Vampire 1 (Leaf), however its data is "
         "different than other monsters.  The only identified bytes are:\n\n1. Unknown 6, which "
         "is it's damage (0xF)\n2. Unknown 5, which is it's HP (0) and\n3. HP, which is "
         "actually it's defense (0).\n\nNote: the regular bats that spawn elsewhere seem to "
         "have the same properties as other monsters."},
        {254,
         "Fire from the metal demon wall. The data for this sprite appears to extend past the "
         "end of the sprite data section as reported in the ROM map on a public ROM hacking "
         "wiki. See Changelog.txt."},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MonsterNote(static_cast<MonsterIndex>(c.index)), QString::fromLatin1(c.note))
            << c.index;
    }
}

TEST(MonsterNoteTest, OtherIndexesHaveNone) {
    EXPECT_TRUE(MonsterNote(87).isEmpty());
    EXPECT_TRUE(MonsterNote(165).isEmpty());
    int withNote = 0;
    for (int index = 0; index < kMonsterCount; ++index) {
        withNote += !MonsterNote(static_cast<MonsterIndex>(index)).isEmpty();
    }
    // Together with the five exact texts above, this total proves that no other index has a note.
    EXPECT_EQ(withNote, 5);
}

}  // namespace
