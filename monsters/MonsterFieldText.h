#pragma once

#include <QStringView>

#include <cstdint>
#include <optional>

// The byte a monster data field's text stands for when it is saved: its first three characters
// read as hexadecimal digits after an implied "0x", the low 8 bits kept. The digits must start
// at the first character, so a leading blank or sign gives no number, and a typed "0x7" reads
// as 0 (the scan stops at its "x").
[[nodiscard]] std::optional<std::uint8_t> MonsterFieldByte(QStringView text);
