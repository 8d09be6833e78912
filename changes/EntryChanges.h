#pragma once

#include "changes/GameTable.h"

#include <cstddef>
#include <cstdint>
#include <vector>

// Values given for several entries at once, as an import or a paste gives them, written as
// changes: a given value that the entry already holds writes nothing. An entry that shares its
// record with another then leaves the other's change in place, where writing all it was given
// would put the old value back.

struct EntryValues {
    const GameTable* table = nullptr;
    std::uint32_t entry = 0;  // the entry's item value
    FieldValues values;       // none for a field not given
};

// Writes, entry by entry in order, each entry's given values that differ from what `image`
// held before any of them was written.
void WriteChanges(RomImage& image, const std::vector<EntryValues>& entries);

// Two entries that share bytes and change them differently: once both are written, the earlier
// entry's `field` no longer holds the value it was changed to.
struct ChangeClash {
    std::size_t earlier = 0;  // positions in the entries
    std::size_t later = 0;
    int field = 0;       // the earlier entry's field
    int laterField = 0;  // the first field the later entry changes
};

// Every clash among the entries' changes, by the earlier entry's field, in order.
[[nodiscard]] std::vector<ChangeClash> ChangeClashes(const RomImage& image,
                                                     const std::vector<EntryValues>& entries);
