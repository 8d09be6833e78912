#pragma once

#include "common/TableEntry.h"
#include "rom/RomImage.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

// How Reset Selection treats the selected entry.
enum class ResetVariant {
    Restore,       // copy the pristine bytes into the working image and show them
    ShowPristine,  // show the pristine bytes; they reach the image at the next save
};

// A table editor whose data fields each stand for one byte of the image.
class ByteTable {
public:
    virtual ~ByteTable() = default;

    [[nodiscard]] virtual std::vector<TableEntry> Entries() const = 0;
    [[nodiscard]] virtual int FieldCount() const = 0;
    // The image offset of `field` for the entry with item value `value`; none where the field
    // does not apply to that entry.
    [[nodiscard]] virtual std::optional<std::size_t> FieldOffset(std::uint32_t value,
                                                                 int field) const = 0;
    [[nodiscard]] virtual ResetVariant Reset() const = 0;
};

// A byte per data field, in field order; none where the field does not apply to the entry, or
// gets no new value.
using FieldBytes = std::vector<std::optional<std::uint8_t>>;

// The entry's bytes of `rom`.
[[nodiscard]] FieldBytes ShowEntry(const ByteTable& table, const RomImage& rom,
                                   std::uint32_t value);

// Writes each applicable field's given byte; a field given none keeps its byte, and fields that
// do not apply are not read.
void SaveEntry(const ByteTable& table, RomImage& rom, std::uint32_t value, const FieldBytes& bytes);

// Performs the table's reset variant and gives the bytes to show.
[[nodiscard]] FieldBytes ResetEntry(const ByteTable& table, RomImage& rom, const RomImage& pristine,
                                    std::uint32_t value);
