#pragma once

#include "editors/ByteTable.h"

#include <cstdint>
#include <vector>

class EditControl;

// Shows, saves and resets the entries of a byte table through the data fields of an open
// editor, on the working and pristine images it is handed.
class ByteTableFields {
public:
    ByteTableFields(const ByteTable& table, RomImage& rom, const RomImage& pristine)
        : table_(table), rom_(rom), pristine_(pristine) {}

    // The data fields of a new run, in field order.
    void Bind(std::vector<EditControl*> fields) { fields_ = std::move(fields); }

    void Show(std::uint32_t value);
    void Save(std::uint32_t value);
    void Reset(std::uint32_t value);

private:
    void ShowBytes(const FieldBytes& bytes);

    const ByteTable& table_;
    RomImage& rom_;
    const RomImage& pristine_;
    std::vector<EditControl*> fields_;
};
