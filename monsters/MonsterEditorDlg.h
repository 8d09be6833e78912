#pragma once

#include "editors/TableEditorBehaviour.h"
#include "monsters/MonsterFieldNames.h"
#include "monsters/MonsterLinkedWidgets.h"
#include "monsters/MonsterRecordCopy.h"
#include "toolkit/Dialog.h"

#include <QIcon>

#include <array>
#include <cstdint>

class CheckBox;
class DropList;
class EditControl;
class PushButton;
class StaticText;

// Edits the records of the 256 monsters and monster attack objects: every field, the elemental
// resistances, the gold drop, and the derived controls that follow fields 12, 18 and 21.
// Entries are shown from the editor's own copy of the records, refilled at each opening; Reset
// Selection shows the entry again from that copy.
class CMonsterEditorDlg : public Dialog {
    Q_OBJECT
public:
    // The template's numbers of the controls the editor binds, the field edits aside.
    enum ControlId : int {
        kList = 1002,
        kReset = 1007,
        kIndexText = 1016,
        kPointerText = 1017,
        kOffsetText = 1018,
        kLengthText = 1023,
        kEarth = 1019,
        kFire = 1020,
        kWater = 1021,
        kThunder = 1022,
        kSave = 1036,
        kAutoSave = 1045,
        kNote = 1046,
        kLevelComponent = 1049,
        kActualExperience = 1058,
        kPoison = 1059,
        kParalysis = 1060,
        kCurse = 1061,
        kGoldDrop = 1064,
        kStone = 1086,
    };

    // Works on `rom`, the working image.
    explicit CMonsterEditorDlg(RomImage& rom, QWidget* parentWindow = nullptr);

    // What the list does with entries: saves and resets are reported there.
    [[nodiscard]] TableEditorBehaviour& Behaviour() { return behaviour_; }

protected:
    void DoDataExchange() override;
    bool OnInitDialog() override;
    void OnOK() override;

private:
    void FillGoldDropSelector();
    void ShowMonster(std::uint32_t value);
    // Fills field `field`'s edit, or empties and disables it when the record has no such field,
    // together with the derived controls that go with it.
    void ShowField(MonsterIndex index, int field);
    void ShowResistancesAndGoldDrop(MonsterIndex index);
    void SaveMonster(std::uint32_t value);
    [[nodiscard]] std::uint8_t ComposedResistancesAndGoldDrop() const;

    RomImage& rom_;
    MonsterRecordCopy records_;
    MonsterLinkedWidgets linked_{records_};
    TableEditorBehaviour behaviour_;
    QIcon icon_;

    TreeList* list_ = nullptr;
    // By field number; kResistanceField has no edit of its own.
    std::array<EditControl*, kMonsterFieldCount> fieldEdits_{};
    EditControl* levelComponent_ = nullptr;
    EditControl* actualExperience_ = nullptr;
    StaticText* indexText_ = nullptr;
    StaticText* pointerText_ = nullptr;
    StaticText* offsetText_ = nullptr;
    StaticText* lengthText_ = nullptr;
    StaticText* note_ = nullptr;
    // In the order of kResistances.
    std::array<CheckBox*, kResistances.size()> resistances_{};
    CheckBox* poison_ = nullptr;
    CheckBox* paralysis_ = nullptr;
    CheckBox* curse_ = nullptr;
    CheckBox* stone_ = nullptr;
    DropList* goldDrop_ = nullptr;
    CheckBox* autoSave_ = nullptr;
    PushButton* save_ = nullptr;
    PushButton* reset_ = nullptr;
};
