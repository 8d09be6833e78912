/*
 * Builds the four label-and-number texts that describe one record, taking the length from the
 * index alone and the pointer and offset from the record itself.
 */
#include "monsters/MonsterInfoPanel.h"

#include "common/HexText.h"

namespace {

QString Line(const char* name, std::uint32_t number) {
    return QStringLiteral("%1:\t\t%2").arg(QLatin1String(name), FormatHex(number));
}

}  // namespace

MonsterInfoTexts MonsterInfo(MonsterIndex index, const MonsterRecord& record) {
    return {Line("Monster Index", index), Line("NES Pointer", record.pointer),
            Line("ROM Offset", record.Offset()),
            Line("# Bytes", static_cast<std::uint32_t>(MonsterRecordLength(index)))};
}
