#pragma once

#include "changes/GameTable.h"

// The monster records as the monster editor shows them: a field per data field, and field 20 as
// its four resistance boxes (0 or 1) and its gold drop selector (the index, 0 to F). A field
// absent in a record's layout has no value.
class MonsterTableView : public GameTable {
public:
    MonsterTableView();

    [[nodiscard]] std::vector<TableEntry> Entries(const RomImage& image) const override;
    [[nodiscard]] std::vector<std::uint32_t> EntryItems(const RomImage& image) const override;
    [[nodiscard]] std::vector<QString> EntryLabels(
        const RomImage& image, std::span<const std::uint32_t> entries) const override;
    [[nodiscard]] FieldValues Read(const RomImage& image, std::uint32_t entry) const override;
    // A record reads the same from two images when its pointer and its bytes are the same.
    [[nodiscard]] bool ReadsSame(const RomImage& a, const RomImage& b,
                                 std::uint32_t entry) const override;
    [[nodiscard]] std::vector<std::size_t> FieldOffsets(const RomImage& image, std::uint32_t entry,
                                                        int field) const override;
    // A data field's text gives the byte the editor's Save gives it typed into the field's edit.
    [[nodiscard]] std::optional<std::uint32_t> ParseTyped(int field,
                                                          QStringView text) const override;
    // Presence follows the layout the record is written in: field 10 as edited, else as stored. A
    // field that layout drops is accepted only with the value it holds now.
    [[nodiscard]] std::vector<int> Refused(const RomImage& image, std::uint32_t entry,
                                           const FieldValues& edits) const override;
    // Saves as the editor does (MonsterRecordCopy::Save): the record is written in the layout its
    // new field 10 selects. A field that the new layout brings in is then saved as a second save
    // after showing the entry again would save it.
    void Write(RomImage& image, std::uint32_t entry, const FieldValues& edits) const override;

private:
    // "(80) Blue Slime", with its record's offset where the game's list has no name for it.
    [[nodiscard]] static QString EntryLabel(const RomImage& image, std::uint32_t entry);
};
