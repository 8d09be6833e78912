/*
 * Turns a monster index into the label of its list entry and into a warning about a record with
 * odd data. The texts sit in constant tables: a dense name array addressed by index, and two
 * sparse tables of index and text pairs searched by one shared helper. A label tries the sparse
 * labels first, then the names, then falls back to the record's file offset. Notes are looked up
 * separately, so an entry can have both a label and a note.
 */
#include "monsters/MonsterCatalogue.h"

#include <algorithm>
#include <array>
#include <iterator>

namespace {

// Subtracted from a monster index to get its position in kNames, so changing it without changing
// the front of that table shifts the names.
constexpr int kFirstNamedIndex = 80;
// Inclusive, so kNames holds 164 - 80 + 1 = 85 pointers. An extra name fails to compile, but a
// missing one does not: the names after it would move down one index and the last pointer would be
// null.
constexpr int kLastNamedIndex = 164;

// The names of the monsters from kFirstNamedIndex to kLastNamedIndex, in index order.
constexpr std::array<const char*, kLastNamedIndex - kFirstNamedIndex + 1> kNames = {
    "Blue Slime",                                   // 80
    "Weretiger",                                    // 81
    "Green Jelly",                                  // 82
    "Red Slime",                                    // 83
    "Rock Golem",                                   // 84
    "Blue Bat",                                     // 85
    "Green Wyvern",                                 // 86
    "Vampire 1 (Hit)",                              // 87
    "Orc (Hit)",                                    // 88
    "Red Flying Swamp Insect",                      // 89
    "Blue Mushroom",                                // 90
    "Red Swamp Insect",                             // 91
    "Flying Meadow Insect (Kirisia Meadow) (Hit)",  // 92
    "Unknown",                                      // 93
    "Giant Swamp Insect (Hit)",                     // 94
    "Large Blue Slime",                             // 95
    "Ice Zombie",                                   // 96
    "Green Living Rock",                            // 97
    "Green Giant Spider",                           // 98
    "Red and Purple Wyverns",                       // 99
    "Dragionia Soldier (Hit)",                      // 100
    "Ice Entity",                                   // 101
    "Red Living Rock",                              // 102
    "Ice Golem (Hit)",                              // 103
    "General Kelbesque - First Encounter (Hit)",    // 104
    "Giant Red Slime",                              // 105
    "Troll (Hit)",                                  // 106
    "Red Jelly",                                    // 107
    "Medusa (Hit)",                                 // 108
    "Red Crab",                                     // 109
    "Red and Purple Medusa Heads",                  // 110
    "Purple and Red Evil Birds",                    // 111
    "Unknown",                                      // 112
    "Purple and Red Mushrooms",                     // 113
    "Violet Earth Entity",                          // 114
    "Mimic",                                        // 115
    "Red Giant Spider",                             // 116
    "Fishman (Hit)",                                // 117
    "Jellyfish",                                    // 118
    "Kraken (Hit)",                                 // 119
    "Dark Green Wyvern (Hit)",                      // 120
    "Sand Monster",                                 // 121
    "Unknown",                                      // 122
    "Shadow 1 (Evil Island Castle) (Hit)",          // 123
    "Killer Moth",                                  // 124
    "Sabera 1 (Hit)",                               // 125
    "Unknown",                                      // 126
    "Unknown",                                      // 127
    "Draygonia Archer (Hit)",                       // 128
    "Evil Bomber Bird (Hit)",                       // 129
    "Lavaman (Hit)",                                // 130
    "Unknown",                                      // 131
    "Green and Purple Lizard Men (Hit)",            // 132
    "Purple Giant Eye (Hit)",                       // 133
    "Salamander (Hit)",                             // 134
    "Sorceror (Hit)",                               // 135
    "Mado 1 (Hit)",                                 // 136
    "Draygonian Knight (Hit)",                      // 137
    "Devil",                                        // 138
    "General Kelbesque (Rematch) (Hit)",            // 139
    "Shadow 2 (Draygonia Castle) (Hit)",            // 140
    "Unknown",                                      // 141
    "Unknown",                                      // 142
    "Unknown",                                      // 143
    "Sabera (Rematch) (Hit)",                       // 144
    "Tarantula (Hit)",                              // 145
    "Skeleton (Hit)",                               // 146
    "Mado (Rematch) (Hit)",                         // 147
    "Unknown",                                      // 148
    "Black Knight (Hit)",                           // 149
    "Unknown",                                      // 150
    "Karmine (Hit)",                                // 151
    "Sand Man (Hit)",                               // 152
    "Mummy",                                        // 153
    "Tomb Guardian (Hit)",                          // 154
    "Emperor Draygon - Human Form (Hit)",           // 155
    "Statue of Sun (Statue, not Fireballs)",        // 156
    "Statue of Moon (Statue, not Fireballs)",       // 157
    "Emperor Draygon - Dragon Form (Hit)",          // 158
    "Unknown",                                      // 159
    "Ground Sentry - Hit",                          // 160
    "Tower Defense Mech - Hit",                     // 161
    "Unknown",                                      // 162
    "Air Sentry",                                   // 163
    "Valdrune (Computer) (Not Certain)",            // 164
};

// One row of a sparse table. The text points at a string literal, so a row owns nothing, and
// TextFor relies on the members being called index and text.
struct SpecialLabel {
    int index;
    const char* text;
};

// Entries outside the named range that still have a description, mostly attack objects.
constexpr SpecialLabel kSpecialLabels[] = {
    {63, "Sorceror (Missile)"},
    {165, "Vampire 2 (Hit)"},
    {185, "Valdrune (Eye Laser)"},
    {186, "Valdrune (Pod Laser)"},
    {188, "Vampire 2 (Bat) - see warning"},
    {191, "Emperor Draygon - Dragon Form (Fireball)"},
    {193, "Vampire 1 (Bat) - see warning"},
    {195, "Giant Swamp Insect (Poison Spit)"},
    {196, "Giant Swamp Insect - Summoned Flying Insect Companion (Hit)"},
    {197, "General Kelbesque - First Encounter (Rock)"},
    {198, "Sabera 1 (Fireball)"},
    {199, "General Kelbesque (Rematch) (Fire)"},
    {201, "Sabera (Rematch) (Fire)"},
    {202, "Karmine (Fireball)"},
    {203, "Statues of Sun and Moon (Fireballs)"},
    {204, "Emperor Draygon - Human Form (Lightning)"},
    {205, "Emperor Draygon - Dragon Form (Laser)"},
    {206, "Emperor Draygon - Dragon Form (Breath)"},
    {224, "Evil Bomber Bird (bomb)"},
    {226, "Giant Swamp Insect - Summoned Flying Insect Companion (Bomb)"},
    {227, "Paralysis Beam"},
    {228, "Stone Gaze"},
    {229, "Rock Golem (Rock)"},
    {230, "Curse (Turns Player into a Monster)"},
    {232, "Fishman (Trident)"},
    {233, "Orc (Throwing Axe)"},
    {234, "Killer Plant (Pollen)"},
    {236, "Dragionia Soldier Sword"},
    {237, "Ice Golem (Rock)"},
    {238, "Troll (Throwing Axe)"},
    {239, "Kraken (Ink)"},
    {240, "Draygonia Archer (Arrow)"},
    {242, "Draygonian Knight (Sword)"},
    {244, "Ground Sentry (Laser)"},
    {245, "Tower Defense Mech (Laser)"},
    {246, "Tower Sentinel (Laser)"},
    {249, "Black Knight (Flail)"},
    {250, "Green and Purple Lizard Men (Flail)"},
    {252, "Mado (Both 1 and Rematch) (Shuriken)"},
    {253, "Guardian Statue (Missile)"},
    {254, "Demon Wall (Fire) - see warning"},
};

// Pins the number of rows, so one lost or added by accident stops the build; a deliberate change
// has to update the 41 as well.
static_assert(std::size(kSpecialLabels) == 41);
// MonsterLabel searches the special labels before kNames, so a row for 80 to 164 would win over
// that index's name. Rows for 63 and 165 pass, as they lie just outside the tested range or
// further away.
static_assert(std::none_of(std::begin(kSpecialLabels), std::end(kSpecialLabels),
                           [](const SpecialLabel& label) {
                               return label.index >= kFirstNamedIndex &&
                                      label.index <= kLastNamedIndex;
                           }),
              "a special label would hide a name");

// Same shape as SpecialLabel, so TextFor can search either, but the index may lie anywhere: 123
// and 140 are in the named range and get both a name and a note.
struct Note {
    int index;
    const char* text;
};

// The adjacent literals of a row are joined into one string, so each piece carries its own space
// at the break. The labels of 188, 193 and 254 end in "see warning" and refer to rows here, so
// removing one of those rows means changing its label too.
constexpr Note kNotes[] = {
    {123,
     "Shadow monster in Evil Spirit Island Castle. Its data is different than other monsters. "
     "The only confirmed byte is unknown 7 which is actually it's damage."},
    {140,
     "Shadow monster in Draygonia Castle. Its data is different than other monsters. The only "
     "confirmed byte is unknown 7 which is actually it's damage."},
    {188,
     "Appears to correspond to the bat spawned by Vampire 2 (Evil Spirit Island Castle), however "
     "its data is different than other monsters.  The only identified bytes are:\n\n"
     "1. Unknown 6, which is it's damage\n"
     "2. Unknown 5, which is it's HP and\n"
     "3. HP, which is actually it's defense.\n\n"
     "Note: the regular bats that spawn elsewhere seem to have the same properties as other "
     "monsters."},
    {193,
     "Appears to correspond to the bat spawned by Vampire 1 (Leaf), however its data is different "
     "than other monsters.  The only identified bytes are:\n\n"
     "1. Unknown 6, which is it's damage (0xF)\n"
     "2. Unknown 5, which is it's HP (0) and\n"
     "3. HP, which is actually it's defense (0).\n\n"
     "Note: the regular bats that spawn elsewhere seem to have the same properties as other "
     "monsters."},
    {254,
     "Fire from the metal demon wall. The data for this sprite appears to extend past the end of "
     "the sprite data section as reported in the ROM map on a public ROM hacking wiki. See "
     "Changelog.txt."},
};

// Linear search for the text of one index. Taking the array by reference lets the compiler deduce
// its length N. Rows need not be sorted, and if an index appeared twice the first row would win.
template <typename Entry, std::size_t N>
const char* TextFor(const Entry (&table)[N], int index) {
    const auto found = std::find_if(std::begin(table), std::end(table),
                                    [index](const Entry& entry) { return entry.index == index; });
    // Null means the table has no row for the index, and both callers test for it before building
    // a string.
    return found == std::end(table) ? nullptr : found->text;
}

}  // namespace

// Puts the decimal index in parentheses before the first text that applies. Index 187 has no
// special label and lies above 164, so it shows its offset, while 93 shows "(93) Unknown", because
// that placeholder counts as a name. recordOffset matters only in the fallback.
QString MonsterLabel(MonsterIndex index, std::uint32_t recordOffset) {
    const QString prefix = QLatin1Char('(') + QString::number(index) + QLatin1String(") ");
    // The table texts are read as Latin-1, one byte per character, so a UTF-8 name with accents
    // would come out garbled.
    if (const char* special = TextFor(kSpecialLabels, index)) {
        return prefix + QLatin1String(special);
    }
    // Keeps the subscript inside kNames: index 80 reads element 0 and 164 reads element 84, the
    // last. Without the first test, index 0 would give the subscript -80.
    if (index >= kFirstNamedIndex && index <= kLastNamedIndex) {
        return prefix + QLatin1String(kNames[index - kFirstNamedIndex]);
    }
    // Printed in decimal like the index, so offset 0x1AE20 appears as 110112.
    return prefix + QString::number(recordOffset);
}

// Returns an empty string when kNotes has no row. The editor sets this text for each entry it
// shows, so the empty result is what clears the previous entry's warning.
QString MonsterNote(MonsterIndex index) {
    const char* note = TextFor(kNotes, index);
    return note ? QLatin1String(note) : QString();
}
