#pragma once

#include "editors/TableEditorBehaviour.h"
#include "shops/ShopTable.h"
#include "toolkit/Dialog.h"

#include <QIcon>

#include <array>
#include <cstdint>

class CheckBox;
class DropList;
class EditControl;
struct SlotChange;
struct SlotInput;

// Edits what each shop sells, slot by slot, and at what price. A slot's item is picked by name,
// typed as a forced index, or marked empty.
class CShopInventoryEditor : public Dialog {
    Q_OBJECT
public:
    // The template's numbers of the controls the editor binds.
    enum ControlId : int { kList = 1068, kAutoSave = 1069, kSave = 1070, kReset = 1071 };
    // Works on `rom`, the working image; Reset Selection shows the slots again from it.
    explicit CShopInventoryEditor(RomImage& rom, QWidget* parentWindow = nullptr);

    // What the list does with entries: saves and resets are reported there.
    [[nodiscard]] TableEditorBehaviour& Behaviour() { return behaviour_; }

protected:
    void DoDataExchange() override;
    bool OnInitDialog() override;
    void OnOK() override;

private:
    void ShowEntry(std::uint32_t slotOffset);
    void SaveEntry(std::uint32_t slotOffset);
    void ApplyToSlot(int slot, const SlotChange& change);
    [[nodiscard]] SlotInput InputOfSlot(int slot) const;

    RomImage& rom_;
    TableEditorBehaviour behaviour_;

    TreeList* list_ = nullptr;
    std::array<DropList*, kSlotCount> items_{};
    std::array<EditControl*, kSlotCount> prices_{};
    std::array<CheckBox*, kSlotCount> forceOverrides_{};
    std::array<EditControl*, kSlotCount> forcedIndexes_{};
    std::array<CheckBox*, kSlotCount> empties_{};
    CheckBox* autoSave_ = nullptr;
    QIcon icon_;
};
