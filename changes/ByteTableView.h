/*
 * Lets code that works on a GameTable read, locate and write the fields of a ByteTable.
 */
#pragma once

#include "changes/GameTable.h"
#include "editors/ByteTable.h"

#include <span>
#include <string_view>

// A table edited through ByteTable's show and save functions: one byte per field.
class ByteTableView : public GameTable {
public:
    ByteTableView(QString key, QString title, const ByteTable& table,
                  std::span<const std::string_view> fieldNames);

    [[nodiscard]] std::vector<TableEntry> Entries(const RomImage& image) const override;
    [[nodiscard]] FieldValues Read(const RomImage& image, std::uint32_t entry) const override;
    // Gives one offset at most, as each field is a single byte.
    [[nodiscard]] std::vector<std::size_t> FieldOffsets(const RomImage& image, std::uint32_t entry,
                                                        int field) const override;
    void Write(RomImage& image, std::uint32_t entry, const FieldValues& edits) const override;

private:
    // Held by reference, so the ByteTable must outlive this view.
    const ByteTable& table_;
};
