#pragma once

#include "monsters/MonsterTable.h"

#include <QString>

// Three record fields are also shown as derived controls: field 12 as the level component and
// the Poison box, field 18 as the Paralysis, Stone and Curse boxes, field 21 as the actual
// experience amount. These handlers keep each pair in step in both directions.

// The controls the handlers read and write. In the dialog, SetText raises the edit's change
// notification before it returns, running the matching handler nested; SetCheck raises no click.
class LinkedControls {
public:
    enum class Text {
        LevelToHurt,       // field 12
        LevelComponent,    // bits 0 to 4 of field 12
        MoreAttack,        // field 18
        ExperienceFactor,  // field 21
        ActualExperience,  // the amount field 21 encodes
    };
    enum class Box { Poison, Paralysis, Curse, Stone };

    virtual ~LinkedControls() = default;

    [[nodiscard]] virtual QString GetText(Text text) const = 0;
    virtual void SetText(Text text, const QString& value) = 0;
    [[nodiscard]] virtual bool IsChecked(Box box) const = 0;
    virtual void SetCheck(Box box, bool checked) = 0;
    [[nodiscard]] virtual bool EntrySelected() const = 0;
    // Whether the selected entry's record has `field`.
    [[nodiscard]] virtual bool FieldPresent(MonsterField field) const = 0;
};

// A handler writes another control only when the value it derives differs from what that
// control holds, and boxes are set without a click, so every chain of nested calls ends.

void OnLevelToHurtChanged(LinkedControls& controls);
void OnLevelComponentChanged(LinkedControls& controls);
void OnPoisonClicked(LinkedControls& controls);
void OnMoreAttackChanged(LinkedControls& controls);
// Paralysis, Curse and Stone share one handler.
void OnAilmentClicked(LinkedControls& controls);
// The two experience handlers run whether or not an entry is selected.
void OnExperienceFactorChanged(LinkedControls& controls);
void OnActualExperienceChanged(LinkedControls& controls);
