#pragma once

#include "rom/RomImage.h"

#include <cstddef>
#include <vector>

// The bytes that saving one entry of an editor's list may write, written out from where each
// table lies in the ROM rather than taken from the editors: once the user has selected the entry
// (and so may have edited, saved or auto-saved it), these bytes may differ from the file.
namespace entrybytes {

enum class Editor { Armor, Weapon, GoldDrop, Monster, Shop };

struct Range {
    std::size_t from;
    std::size_t count;
};

// The bytes of the entry at `row` of the editor's list; a monster's record is found through the
// pointer that `pristine`, the file as loaded, holds for it.
[[nodiscard]] std::vector<Range> OfRow(Editor editor, int row, const RomImage& pristine);

}  // namespace entrybytes
