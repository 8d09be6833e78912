#include "monsters/MonsterFieldText.h"

#include "editors/HexText.h"

#include <QString>

std::optional<std::uint8_t> MonsterFieldByte(QStringView text) {
    const QString prefixed = QStringLiteral("0x").append(FirstChars(text, 3));
    const auto number = ScanHex(prefixed);
    if (!number) {
        return std::nullopt;
    }
    return static_cast<std::uint8_t>(*number & 0xFF);
}
