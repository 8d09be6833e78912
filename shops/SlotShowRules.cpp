/*
 * Decides what a slot's controls show, as SlotChange values whose unset members leave a control
 * alone. ShowSlot covers a shop being displayed and reuses EmptyClicked for an empty slot; the two
 * click functions set just the states that a click affects.
 */
#include "shops/SlotShowRules.h"

#include "common/HexText.h"
#include "shops/ItemCatalogue.h"

SlotChange ShowSlot(std::uint8_t index, std::uint16_t price) {
    switch (SlotKind(index)) {
        case IndexKind::kCatalogueItem:
            // The forced index text is left unset, so the field keeps its older text; a save
            // ignores that text while Force Override is unchecked.
            return {.emptyChecked = false,
                    .forceChecked = false,
                    .forceEnabled = true,
                    .forcedIndexEnabled = false,
                    .selection = index,
                    .selectorEnabled = true,
                    .priceText = FormatHex(price),
                    .priceEnabled = true};
        case IndexKind::kForcedIndex:
            // The index goes into the text field and the selector is cleared, because a save with
            // the box checked takes the item from the text.
            return {.emptyChecked = false,
                    .forceChecked = true,
                    .forceEnabled = true,
                    .forcedIndexText = FormatHexByte(index),
                    .forcedIndexEnabled = true,
                    .selection = -1,
                    .selectorEnabled = false,
                    .priceText = FormatHex(price),
                    .priceEnabled = true};
        case IndexKind::kEmpty:
            break;
    }
    // An empty slot shows as one whose Empty box was just checked.
    SlotChange empty = EmptyClicked(true);
    // EmptyClicked leaves the box itself unset, since a click has already changed it. Without this
    // line the box would keep its state from the shop shown before.
    empty.emptyChecked = true;
    return empty;
}

// Checking clears the selection and the price text, and unchecking does not bring them back: until
// something is picked or typed, a save then stores 0xFF as the item and keeps the stored price.
SlotChange EmptyClicked(bool checked) {
    if (checked) {
        return {.forceChecked = false,
                .forceEnabled = false,
                .forcedIndexText = QString(),
                .forcedIndexEnabled = false,
                .selection = -1,
                .selectorEnabled = false,
                .priceText = QString(),
                .priceEnabled = false};
    }
    // Texts, check state and selection stay as they are.
    return {.forceEnabled = true,
            .forcedIndexEnabled = true,
            .selectorEnabled = true,
            .priceEnabled = true};
}

SlotChange ForceOverrideClicked(bool checked) {
    if (checked) {
        return {.forcedIndexEnabled = true, .selection = -1, .selectorEnabled = false};
    }
    // The selection stays cleared; the typed index stays for a later check.
    return {.forcedIndexEnabled = false, .selectorEnabled = true};
}
