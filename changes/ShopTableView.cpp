/*
 * Presents the shop records as rows of a GameTable. Item and price fields alternate by slot, so
 * slot s has its item in field 2 * s and its price in field 2 * s + 1; the field names, Read,
 * FieldOffsets and Write all depend on that one order. Values pass through ReadShop and WriteShop,
 * and an entry's value doubles as the offset of its item bytes.
 */
#include "changes/ShopTableView.h"

#include "common/Latin1Text.h"
#include "shops/ItemCatalogue.h"
#include "shops/ShopList.h"
#include "shops/ShopSlotNames.h"
#include "shops/ShopTable.h"

namespace {

// Fields alternate: slot 1's item, slot 1's price, slot 2's item, and so on.
constexpr int kFieldsPerSlot = 2;

std::vector<TableField> NamedFields() {
    std::vector<TableField> fields;
    for (const std::string_view slot : kSlotNames) {
        // A forced index field reads two characters; a price field four.
        fields.push_back({Latin1(slot) + u' ' + Latin1(kSlotItemName), 0xFF, 2});
        fields.push_back({Latin1(slot) + u' ' + Latin1(kSlotPriceName), 0xFFFF, 4});
    }
    return fields;
}

bool IsPrice(int field) {
    return field % kFieldsPerSlot == 1;
}

}  // namespace

ShopTableView::ShopTableView()
    : GameTable(QStringLiteral("shops"), QStringLiteral("Shops"), NamedFields()) {}

std::vector<TableEntry> ShopTableView::Entries(const RomImage& /*image*/) const {
    return ShopEntries();
}

// An entry without a shop record gives a full row of absent values, so callers can index by field
// either way, and Typable then refuses each of them.
FieldValues ShopTableView::Read(const RomImage& image, std::uint32_t entry) const {
    FieldValues values(Fields().size());
    if (const auto record = ReadShop(image, entry)) {
        for (std::size_t slot = 0; slot < kSlotCount; ++slot) {
            values[kFieldsPerSlot * slot] = record->items[slot];
            values[kFieldsPerSlot * slot + 1] = record->prices[slot];
        }
    }
    return values;
}

std::vector<std::size_t> ShopTableView::FieldOffsets(const RomImage& /*image*/, std::uint32_t entry,
                                                     int field) const {
    const auto priceOffset = PriceOffsetOf(entry);
    if (!priceOffset) {
        return {};
    }
    const int slot = field / kFieldsPerSlot;
    // Items take one byte a slot and prices two. Field 5 is slot index 2's price: its bytes lie 4
    // and 5 after the price offset.
    if (IsPrice(field)) {
        const std::size_t low = *priceOffset + 2 * static_cast<std::size_t>(slot);
        return {low, low + 1};
    }
    return {entry + static_cast<std::size_t>(slot)};
}

bool ShopTableView::Typable(const RomImage& image, std::uint32_t entry, int field) const {
    const FieldValues values = Read(image, entry);
    const auto value = values[static_cast<std::size_t>(field)];
    // An empty slot's price field is disabled: the slot keeps its stored price.
    return value && !(IsPrice(field) && values[static_cast<std::size_t>(field - 1)] == kEmptySlot);
}

// Starts from the stored record, so that fields without an edit are written back as they were. The
// casts keep only the low 8 or 16 bits, so edits must already be within the maxima NamedFields
// sets.
void ShopTableView::Write(RomImage& image, std::uint32_t entry, const FieldValues& edits) const {
    auto record = ReadShop(image, entry);
    if (!record) {
        return;
    }
    for (std::size_t slot = 0; slot < kSlotCount; ++slot) {
        if (const auto item = edits[kFieldsPerSlot * slot]) {
            record->items[slot] = static_cast<std::uint8_t>(*item);
        }
        if (const auto price = edits[kFieldsPerSlot * slot + 1]) {
            record->prices[slot] = static_cast<std::uint16_t>(*price);
        }
    }
    WriteShop(image, entry, *record);
}
