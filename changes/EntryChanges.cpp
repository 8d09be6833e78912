/*
 * Writes values for several entries while leaving alone those already held, and predicts where
 * such writes would undo one another. Both public functions first reduce the given values to real
 * changes against the untouched image, then write these in entry order. The clash search does so
 * on a copy, reads each changed entry back and, for a lost change, looks for a later entry that
 * shares bytes with it.
 */
#include "changes/EntryChanges.h"

#include <algorithm>
#include <memory>
#include <set>

namespace {

// Each entry's given values that differ from what `image` holds.
std::vector<FieldValues> Changes(const RomImage& image, const std::vector<EntryValues>& entries) {
    std::vector<FieldValues> changes;
    changes.reserve(entries.size());
    for (const EntryValues& given : entries) {
        const FieldValues held = given.table->Read(image, given.entry);
        FieldValues changed(given.values.size());
        for (std::size_t f = 0; f < given.values.size(); ++f) {
            if (given.values[f] && given.values[f] != held[f]) {
                changed[f] = given.values[f];
            }
        }
        changes.push_back(std::move(changed));
    }
    return changes;
}

std::optional<int> FirstGiven(const FieldValues& values) {
    const auto given = std::find_if(values.begin(), values.end(),
                                    [](const auto& value) { return value.has_value(); });
    if (given == values.end()) {
        return std::nullopt;
    }
    return static_cast<int>(given - values.begin());
}

void Write(RomImage& image, const std::vector<EntryValues>& entries,
           const std::vector<FieldValues>& changes) {
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (FirstGiven(changes[i])) {
            entries[i].table->Write(image, entries[i].entry, changes[i]);
        }
    }
}

// The bytes of every field of the entry, as laid out in either image.
std::set<std::size_t> Bytes(const EntryValues& entry, const RomImage& before,
                            const RomImage& after) {
    std::set<std::size_t> bytes;
    for (std::size_t f = 0; f < entry.table->Fields().size(); ++f) {
        // FieldOffsets takes the image, so the layout may differ once the writes are done.
        for (const RomImage* image : {&before, &after}) {
            for (const std::size_t offset :
                 entry.table->FieldOffsets(*image, entry.entry, static_cast<int>(f))) {
                bytes.insert(offset);
            }
        }
    }
    return bytes;
}

bool Overlap(const std::set<std::size_t>& a, const std::set<std::size_t>& b) {
    return std::any_of(a.begin(), a.end(), [&](std::size_t offset) { return b.contains(offset); });
}

}  // namespace

void WriteChanges(RomImage& image, const std::vector<EntryValues>& entries) {
    // The changes are worked out in full before the first write, so no entry is compared with what
    // a neighbour has just written.
    Write(image, entries, Changes(image, entries));
}

std::vector<ChangeClash> ChangeClashes(const RomImage& image,
                                       const std::vector<EntryValues>& entries) {
    const std::vector<FieldValues> changes = Changes(image, entries);
    const auto written = std::make_unique<RomImage>(image);
    Write(*written, entries, changes);
    std::vector<ChangeClash> clashes;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (!FirstGiven(changes[i])) {
            continue;
        }
        // Read only after all the writes, so it shows what later entries did to this one's fields.
        const FieldValues after = entries[i].table->Read(*written, entries[i].entry);
        std::set<std::size_t> bytes;
        for (std::size_t f = 0; f < changes[i].size(); ++f) {
            if (!changes[i][f] || after[f] == changes[i][f]) {
                continue;
            }
            // The last entry written after this one that shares its bytes undid the change.
            if (bytes.empty()) {
                bytes = Bytes(entries[i], image, *written);
            }
            // Goes from the last entry back, so the first hit is the latest writer: if entries 1
            // and 2 both change bytes shared with entry 0, the clash names 2. A lost field gets
            // one clash, or none if no later changed entry overlaps.
            for (std::size_t j = entries.size() - 1; j > i; --j) {
                // The overlap test covers whole entries, so this field is not necessarily the one
                // that did the overwriting.
                const std::optional<int> laterField = FirstGiven(changes[j]);
                if (laterField && Overlap(bytes, Bytes(entries[j], image, *written))) {
                    clashes.push_back({i, j, static_cast<int>(f), *laterField});
                    break;
                }
            }
        }
    }
    return clashes;
}
