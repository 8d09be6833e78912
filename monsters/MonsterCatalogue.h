#pragma once

#include "monsters/MonsterTable.h"

#include <QString>

#include <cstdint>

// The fixed texts that name the monster entries and warn about odd records.

// The entry list label: a special label, a name for 80 to 164, or else the record's ROM file
// offset, each after the index in decimal: "(80) Blue Slime", "(0) 110112".
[[nodiscard]] QString MonsterLabel(MonsterIndex index, std::uint32_t recordOffset);

// The warning about a record whose bytes do not mean what the fields say; empty for most.
[[nodiscard]] QString MonsterNote(MonsterIndex index);
