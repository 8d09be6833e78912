#pragma once

#include "monsters/MonsterLinkedFields.h"

class CheckBox;
class EditControl;
class MonsterRecordCopy;
class TreeList;

// The linked-field handlers run over the monster editor's widgets: each derived control and
// each of the fields 12, 18 and 21 runs its handler when its text changes or it is clicked.
class MonsterLinkedWidgets : public LinkedControls {
public:
    struct Widgets {
        TreeList* list = nullptr;
        EditControl* levelToHurt = nullptr;
        EditControl* levelComponent = nullptr;
        EditControl* moreAttack = nullptr;
        EditControl* experienceFactor = nullptr;
        EditControl* actualExperience = nullptr;
        CheckBox* poison = nullptr;
        CheckBox* paralysis = nullptr;
        CheckBox* curse = nullptr;
        CheckBox* stone = nullptr;
    };

    // Presence of fields is judged on `records`, which outlives this object.
    explicit MonsterLinkedWidgets(const MonsterRecordCopy& records) : records_(records) {}

    // Binds to the widgets of a new run of the dialog and connects the handlers.
    void Attach(const Widgets& widgets);

    [[nodiscard]] QString GetText(Text text) const override;
    void SetText(Text text, const QString& value) override;
    [[nodiscard]] bool IsChecked(Box box) const override;
    void SetCheck(Box box, bool checked) override;
    [[nodiscard]] bool EntrySelected() const override;
    [[nodiscard]] bool FieldPresent(MonsterField field) const override;

private:
    [[nodiscard]] EditControl* Edit(Text text) const;
    [[nodiscard]] CheckBox* Check(Box box) const;

    const MonsterRecordCopy& records_;
    Widgets widgets_;
};
