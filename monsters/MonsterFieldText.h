#pragma once

#include <QString>
#include <QStringView>

#include <cstdint>
#include <optional>

// The byte a monster data field's text stands for when it is saved: its first three characters
// read as hexadecimal digits after an implied "0x", the low 8 bits kept. The digits must start
// at the first character, so a leading blank or sign gives no number, and a typed "0x7" reads
// as 0 (the scan stops at its "x").
[[nodiscard]] std::optional<std::uint8_t> MonsterFieldByte(QStringView text);

// The text the experience factor's edit holds once `typed` is typed into it key by key over its
// selected text. After every key the editor's handlers run as in the dialog, and may rewrite the
// text under the keys that follow: a factor above FF becomes "FF", and one of 80 to 87 the
// factor of the amount it shows.
[[nodiscard]] QString FactorTextAsTyped(QStringView typed);

// The byte the monster editor's Save gives `field` when `text` is typed into the field's edit.
[[nodiscard]] std::optional<std::uint8_t> TypedMonsterFieldByte(int field, QStringView text);
