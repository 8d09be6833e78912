#pragma once

#include "app/toolkit/Dialog.h"
#include "editors/TableEditorBehaviour.h"
#include "shops/ShopTable.h"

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
    explicit CShopInventoryEditor(QWidget* parentWindow = nullptr);

protected:
    void DoDataExchange() override;
    bool OnInitDialog() override;
    void OnOK() override;

private:
    void ShowEntry(std::uint32_t slotOffset);
    void SaveEntry(std::uint32_t slotOffset);
    void ApplyToSlot(int slot, const SlotChange& change);
    [[nodiscard]] SlotInput InputOfSlot(int slot) const;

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
