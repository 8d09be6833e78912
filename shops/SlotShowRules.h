#pragma once

#include <QString>

#include <cstdint>
#include <optional>

// What the controls of one shop slot show: after a shop is shown, and after a click on the
// slot's Empty or Force Override box. Every member says what to set; an empty one leaves that
// state of the control as it is.
struct SlotChange {
    std::optional<bool> emptyChecked = std::nullopt;
    std::optional<bool> forceChecked = std::nullopt;
    std::optional<bool> forceEnabled = std::nullopt;
    std::optional<QString> forcedIndexText = std::nullopt;
    std::optional<bool> forcedIndexEnabled = std::nullopt;
    std::optional<int> selection = std::nullopt;  // item selector position; -1 clears the selection
    std::optional<bool> selectorEnabled = std::nullopt;
    std::optional<QString> priceText = std::nullopt;
    std::optional<bool> priceEnabled = std::nullopt;

    bool operator==(const SlotChange&) const = default;
};

// A slot holding `index` at `price`, by the index's kind. Every state is set, so nothing of a
// shop shown before remains, except the forced index text of a catalogue item's slot.
[[nodiscard]] SlotChange ShowSlot(std::uint8_t index, std::uint16_t price);

// The slot's Empty box was clicked and is now `checked`.
[[nodiscard]] SlotChange EmptyClicked(bool checked);

// The slot's Force Override box was clicked and is now `checked`.
[[nodiscard]] SlotChange ForceOverrideClicked(bool checked);
