#include "fuzz/FuzzCheck.h"
#include "fuzz/ImageFromInput.h"
#include "fuzz/MonsterLayoutReference.h"
#include "fuzz/ShopOffsetsReference.h"
#include "monsters/MonsterTable.h"
#include "rom/RomImage.h"
#include "shops/ShopTable.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>

// Any image, whatever its pointer table says: every monster record and every shop reads as its
// bytes are laid out, writing them back unchanged leaves the image identical, and writing new
// values changes exactly the record's own bytes. The sanitizers catch any access outside.

namespace {

constexpr std::size_t kPointerTable = 0x1AC10;
// A record's file offset is its NES pointer plus the header and 0x10000.
constexpr std::uint32_t kPointerToOffset = 0x10010;

// The images live as long as the process: allocating them afresh for every input costs more
// than all the checks.
struct Images {
    RomImage image;
    RomImage before;
    RomImage expected;
};

// Input bytes by position, repeated; zero for an empty input.
struct InputBytes {
    const std::uint8_t* data;
    std::size_t size;

    std::uint8_t At(std::size_t i) const { return size == 0 ? 0 : data[i % size]; }
    std::uint16_t Le16At(std::size_t i) const {
        return static_cast<std::uint16_t>(At(i) | (At(i + 1) << 8));
    }
};

std::uint16_t PointerOf(const RomImage& image, int index) {
    const std::size_t at = kPointerTable + 2 * static_cast<std::size_t>(index);
    return static_cast<std::uint16_t>(image[at] | (image[at + 1] << 8));
}

void CheckMonsterRead(const RomImage& image, int index, const MonsterRecord& record) {
    const std::uint16_t pointer = PointerOf(image, index);
    FUZZ_CHECK(record.pointer == pointer);
    const std::uint32_t offset = pointer + kPointerToOffset;
    FUZZ_CHECK(record.Offset() == offset);
    const int length = MonsterRecordLength(static_cast<MonsterIndex>(index));
    FUZZ_CHECK(length >= 5 && length <= 31);
    const std::uint8_t field10 = image[offset + 10];
    for (int field = 0; field < kMonsterFieldCount; ++field) {
        const std::optional<int> position = layoutref::Position(length, field10, field);
        FUZZ_CHECK(FieldPresent(length, record.values, field) == position.has_value());
        FUZZ_CHECK(record.values[field] == (position ? image[offset + *position] : 0));
    }
}

void ReadAndWriteBackEveryMonster(RomImage& image) {
    for (int index = 0; index < kMonsterCount; ++index) {
        const auto monster = static_cast<MonsterIndex>(index);
        const MonsterRecord record = ReadMonsterRecord(image, monster);
        CheckMonsterRead(image, index, record);
        WriteMonsterRecord(image, monster, record);
    }
}

void ReadAndWriteBackEveryShop(RomImage& image) {
    for (const shopref::Offsets& shop : shopref::kShops) {
        const std::optional<ShopRecord> record = ReadShop(image, shop.items);
        FUZZ_CHECK(record.has_value());
        for (std::uint32_t slot = 0; slot < kSlotCount; ++slot) {
            FUZZ_CHECK(record->items[slot] == image[shop.items + slot]);
            const std::uint32_t price = shop.prices + 2 * slot;
            FUZZ_CHECK(record->prices[slot] == (image[price] | (image[price + 1] << 8)));
        }
        FUZZ_CHECK(WriteShop(image, shop.items, *record));
    }
}

// New values for one monster, at a pointer of the input's choosing.
void CheckMonsterWrite(RomImage& image, RomImage& expected, const InputBytes& input) {
    const auto index = static_cast<MonsterIndex>(input.At(0));
    MonsterRecord record;
    record.pointer = input.Le16At(1);
    for (int field = 0; field < kMonsterFieldCount; ++field) {
        record.values[field] = input.At(3 + static_cast<std::size_t>(field));
    }
    const int length = MonsterRecordLength(index);
    const std::uint32_t offset = record.pointer + kPointerToOffset;
    expected = image;
    for (int field = 0; field < kMonsterFieldCount; ++field) {
        if (const auto position = layoutref::Position(length, record.values[kLayoutField], field)) {
            expected[offset + *position] = record.values[field];
        }
    }
    WriteMonsterRecord(image, index, record);
    FUZZ_CHECK(image == expected);
}

// New values for whatever lies at an offset in and around the shop area: a listed shop gets its
// twelve bytes, any other offset reads nothing and writes nothing.
void CheckShopWrite(RomImage& image, RomImage& expected, const InputBytes& input) {
    constexpr std::uint32_t kFirst = shopref::kAreaBegin - 0x10;
    constexpr std::uint32_t kSpan = shopref::kAreaEnd + 0x10 - kFirst;
    const std::uint32_t at = kFirst + input.Le16At(34) % kSpan;
    ShopRecord record{};
    for (std::size_t slot = 0; slot < kSlotCount; ++slot) {
        record.items[slot] = input.At(36 + slot);
        record.prices[slot] = input.Le16At(40 + 2 * slot);
    }
    const auto shop = std::find_if(shopref::kShops.begin(), shopref::kShops.end(),
                                   [at](const shopref::Offsets& s) { return s.items == at; });
    const bool listed = shop != shopref::kShops.end();
    FUZZ_CHECK(ReadShop(image, at).has_value() == listed);
    expected = image;
    if (listed) {
        for (std::uint32_t slot = 0; slot < kSlotCount; ++slot) {
            expected[at + slot] = record.items[slot];
            expected[shop->prices + 2 * slot] = record.prices[slot] & 0xFF;
            expected[shop->prices + 2 * slot + 1] = record.prices[slot] >> 8;
        }
    }
    FUZZ_CHECK(WriteShop(image, at, record) == listed);
    FUZZ_CHECK(image == expected);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const auto images = std::make_unique<Images>();
    RomImage& image = images->image;
    // The input's first 512 bytes are the pointer table, so every table can be reached.
    FillImageFromInput(image, data, size, kPointerTable);
    images->before = image;

    ReadAndWriteBackEveryMonster(image);
    ReadAndWriteBackEveryShop(image);
    FUZZ_CHECK(image == images->before);

    const InputBytes input{data, size};
    CheckMonsterWrite(image, images->expected, input);
    CheckShopWrite(image, images->expected, input);
    return 0;
}
