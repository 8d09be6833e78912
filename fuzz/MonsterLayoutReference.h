#pragma once

#include <cstdint>
#include <optional>

// Where each field of a monster record lies, written out from the layout rules: fields 0 to 10
// at their own number; then, if field 10 is 0x0F and the record reaches it, field 11 has no byte
// and every later field moves one position down. A field exists when its position is inside the
// record.
namespace layoutref {

inline bool IsShortLayout(int length, std::uint8_t field10) {
    return length > 10 && field10 == 0x0F;
}

inline std::optional<int> Position(int length, std::uint8_t field10, int field) {
    int position = field;
    if (field > 10 && IsShortLayout(length, field10)) {
        if (field == 11) {
            return std::nullopt;
        }
        position = field - 1;
    }
    if (position >= length) {
        return std::nullopt;
    }
    return position;
}

}  // namespace layoutref
