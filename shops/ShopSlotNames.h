#pragma once

#include "shops/ShopTable.h"

#include <array>
#include <string_view>

// The labels of the shop editor's slot rows and of the two columns a shop record fills.
inline constexpr std::array<std::string_view, kSlotCount> kSlotNames = {"Slot #1", "Slot #2",
                                                                        "Slot #3", "Slot #4"};
inline constexpr std::string_view kSlotItemName = "Item";
inline constexpr std::string_view kSlotPriceName = "Price";
