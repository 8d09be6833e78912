#pragma once

#include "rom/RomImage.h"

#include <QByteArray>
#include <QString>

// Images and edits shared by the tests of the tables, the diff and the command line.
namespace fixture {

// A patterned image whose monster records each have their own area, alternating layouts.
[[nodiscard]] RomImage LaidOutImage();

// A patterned image left as it is: its monster pointers are random, so records overlap each
// other, the pointer table and the other tables.
[[nodiscard]] RomImage HostileImage();

// `json` with the value of one field of one entry replaced (or added).
[[nodiscard]] QByteArray WithJsonValue(const QByteArray& json, const QString& table,
                                       const QString& entry, const QString& field,
                                       const QString& value);

}  // namespace fixture
