#pragma once

#include "monsters/MonsterTable.h"
#include "rom/RomImage.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>

// The byte each field's control gives at a save, by field number; none where the text holds no
// number.
using MonsterFieldBytes = std::array<std::optional<std::uint8_t>, kMonsterFieldCount>;

// Stores `record`'s fields in the layout its saved field 10 selects, in `record` and from its
// offset in `image`, as the editor's copy saves a record (below), without reading again the other
// records that share its bytes. Gives the end of the bytes written.
std::size_t SaveMonsterRecord(RomImage& image, MonsterIndex index, MonsterRecord& record,
                              const MonsterFieldBytes& bytes);

// The monster editor's own copy of all 256 records, read when it opens. Entries are shown from
// the copy; a save writes the copy and the working image together.
class MonsterRecordCopy {
public:
    void Fill(const RomImage& image);
    // Reads one monster's record afresh, as Fill reads each.
    void FillRecord(const RomImage& image, MonsterIndex index);

    [[nodiscard]] const MonsterRecord& Record(MonsterIndex index) const { return records_[index]; }
    // Whether the record as held in the copy has `field`: its layout follows its field 10.
    [[nodiscard]] bool FieldPresent(MonsterIndex index, int field) const;

    // Stores the record's fields in the layout the saved field 10 selects, in the copy and from
    // the record's offset in `image`. A field without a byte keeps the value the copy holds. A
    // field the copy's layout did not have, which a change of field 10 brings in, had no control
    // to edit: it keeps the byte `image` already holds at its position. Every other record that
    // shares a written byte is read again from `image`, so that its next save keeps this one.
    void Save(RomImage& image, MonsterIndex index, const MonsterFieldBytes& bytes);

private:
    void RereadOverlapping(const RomImage& image, MonsterIndex saved, std::size_t begin,
                           std::size_t end);

    std::array<MonsterRecord, kMonsterCount> records_{};
};
