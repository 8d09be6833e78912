/*
 * Connects the handlers to real widgets and carries out their reads and writes on them. A signal
 * from an edit or box calls its handler with this object, and the handler comes back through the
 * overrides, which find the widget by its enumerator. Attach has to run before any override,
 * because the widget pointers are null until then.
 */
#include "monsters/MonsterLinkedWidgets.h"

#include "monsters/MonsterRecordCopy.h"
#include "toolkit/CheckBox.h"
#include "toolkit/EditControl.h"
#include "toolkit/TreeList.h"

void MonsterLinkedWidgets::Attach(const Widgets& widgets) {
    // Stored before connecting, so that a handler finds the new widgets from its first run.
    widgets_ = widgets;
    const auto onChange = [this](EditControl* edit, void (*handler)(LinkedControls&)) {
        // The edit is also the connection's context, so the connection ends with the edit. This
        // object is captured by address and must stay in place while the widgets can signal. A
        // second Attach to the same widgets would run each handler twice per change.
        QObject::connect(edit, &EditControl::Changed, edit, [this, handler] { handler(*this); });
    };
    const auto onClick = [this](CheckBox* box, void (*handler)(LinkedControls&)) {
        QObject::connect(box, &CheckBox::clicked, box, [this, handler] { handler(*this); });
    };
    onChange(widgets.levelToHurt, OnLevelToHurtChanged);
    onChange(widgets.levelComponent, OnLevelComponentChanged);
    onClick(widgets.poison, OnPoisonClicked);
    onChange(widgets.moreAttack, OnMoreAttackChanged);
    onClick(widgets.paralysis, OnAilmentClicked);
    onClick(widgets.curse, OnAilmentClicked);
    onClick(widgets.stone, OnAilmentClicked);
    onChange(widgets.experienceFactor, OnExperienceFactorChanged);
    onChange(widgets.actualExperience, OnActualExperienceChanged);
}

QString MonsterLinkedWidgets::GetText(Text text) const {
    return Edit(text)->Text();
}

void MonsterLinkedWidgets::SetText(Text text, const QString& value) {
    Edit(text)->SetText(value);
}

bool MonsterLinkedWidgets::IsChecked(Box box) const {
    return Check(box)->IsChecked();
}

void MonsterLinkedWidgets::SetCheck(Box box, bool checked) {
    Check(box)->SetCheck(checked);
}

bool MonsterLinkedWidgets::EntrySelected() const {
    return widgets_.list->SelectedItem() != nullptr;
}

bool MonsterLinkedWidgets::FieldPresent(MonsterField field) const {
    // The item's value is the monster index. Presence follows the copy's field 10, so a new value
    // typed there but not yet saved does not count.
    const TreeItem* item = widgets_.list->SelectedItem();
    return item &&
           records_.FieldPresent(static_cast<MonsterIndex>(TreeList::ItemValue(item)), field);
}

EditControl* MonsterLinkedWidgets::Edit(Text text) const {
    switch (text) {
        case Text::LevelToHurt:
            return widgets_.levelToHurt;
        case Text::LevelComponent:
            return widgets_.levelComponent;
        case Text::MoreAttack:
            return widgets_.moreAttack;
        case Text::ExperienceFactor:
            return widgets_.experienceFactor;
        case Text::ActualExperience:
            return widgets_.actualExperience;
    }
    // Reached only by a value outside the enumeration, as the switch handles each enumerator.
    return nullptr;
}

CheckBox* MonsterLinkedWidgets::Check(Box box) const {
    switch (box) {
        case Box::Poison:
            return widgets_.poison;
        case Box::Paralysis:
            return widgets_.paralysis;
        case Box::Curse:
            return widgets_.curse;
        case Box::Stone:
            return widgets_.stone;
    }
    return nullptr;
}
