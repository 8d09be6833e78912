#pragma once

#include "changes/GameTable.h"

// The shops as their records hold them: per slot the item index (FF for an empty slot) and the
// price, which every slot keeps, an empty one included. Written through WriteShop.
class ShopTableView : public GameTable {
public:
    ShopTableView();

    [[nodiscard]] std::vector<TableEntry> Entries(const RomImage& image) const override;
    [[nodiscard]] FieldValues Read(const RomImage& image, std::uint32_t entry) const override;
    [[nodiscard]] std::vector<std::size_t> FieldOffsets(const RomImage& image, std::uint32_t entry,
                                                        int field) const override;
    [[nodiscard]] bool Typable(const RomImage& image, std::uint32_t entry,
                               int field) const override;
    void Write(RomImage& image, std::uint32_t entry, const FieldValues& edits) const override;
};
