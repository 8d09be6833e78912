#include "monsters/MonsterFieldText.h"

#include "common/HexText.h"

#include <QString>

std::optional<std::uint8_t> MonsterFieldByte(QStringView text) {
    const QString prefixed = QStringLiteral("0x").append(FirstChars(text, 3));
    return LowBits<std::uint8_t>(ScanHex(prefixed));
}
