#pragma once

#include "monsters/MonsterTable.h"

#include <QString>

// The lines of the monster editor's info panel for one record, numbers in upper-case
// hexadecimal after two tabs: "Monster Index:\t\tFE".
struct MonsterInfoTexts {
    QString index;
    QString pointer;
    QString offset;
    QString length;
};

[[nodiscard]] MonsterInfoTexts MonsterInfo(MonsterIndex index, const MonsterRecord& record);
