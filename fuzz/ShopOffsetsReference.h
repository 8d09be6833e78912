#pragma once

#include <array>
#include <cstdint>

// The seventeen shops' slot and price offsets, copied by hand from the shop table's layout.
namespace shopref {

struct Offsets {
    std::uint32_t items;   // the four slot bytes
    std::uint32_t prices;  // the four 16-bit prices
};

inline constexpr std::array<Offsets, 17> kShops = {{
    {0x21E38, 0x21E64},
    {0x21E3C, 0x21E6C},
    {0x21E40, 0x21E74},
    {0x21E48, 0x21E84},
    {0x21E4C, 0x21E8C},
    {0x21E44, 0x21E7C},
    {0x21E50, 0x21E94},
    {0x21E54, 0x21E9C},
    {0x21E5C, 0x21EAC},
    {0x21E58, 0x21EA4},
    {0x21E60, 0x21EB4},
    {0x21DB4, 0x21DE0},
    {0x21DB8, 0x21DE8},
    {0x21DC8, 0x21E08},
    {0x21DC0, 0x21DF8},
    {0x21DD0, 0x21E18},
    {0x21DD8, 0x21E28},
}};

// The whole area of both blocks, slot groups and prices.
inline constexpr std::uint32_t kAreaBegin = 0x21DB4;
inline constexpr std::uint32_t kAreaEnd = 0x21EBC;

}  // namespace shopref
