/*
 * Edits a shop's sale slots in the ROM image through a dialog. behaviour_ receives ShowEntry and
 * SaveEntry as callbacks: one reads a shop record into the controls, the other gathers the
 * controls and hands them to SaveShop. What a slot should look like is decided by ShowSlot,
 * EmptyClicked and ForceOverrideClicked, whose SlotChange results ApplyToSlot carries out. The
 * control pointers from DoDataExchange must be set before OnInitDialog attaches and connects them.
 */
#include "shops/ShopInventoryEditor.h"

#include "rom/RomImage.h"
#include "shops/ItemCatalogue.h"
#include "shops/ShopList.h"
#include "shops/SlotSaveRules.h"
#include "shops/SlotShowRules.h"
#include "toolkit/CheckBox.h"
#include "toolkit/DropList.h"
#include "toolkit/EditControl.h"
#include "toolkit/PushButton.h"

namespace {

constexpr int kTemplate = 135;
constexpr int kAppIcon = 128;

struct SlotControlIds {
    int item;
    int price;
    int forceOverride;
    int forcedIndex;
    int empty;
};

// One row per slot, in the field order of SlotControlIds. The IDs follow no single step: slot 0
// has its empty box at 1080, before 1084 and 1085, while slot 1 has 1086 directly before 1087 and
// 1088.
constexpr SlotControlIds kSlotIds[kSlotCount] = {
    {1072, 1073, 1084, 1085, 1080},
    {1074, 1075, 1087, 1088, 1086},
    {1076, 1077, 1090, 1091, 1089},
    {1078, 1079, 1093, 1094, 1092},
};

}  // namespace

CShopInventoryEditor::CShopInventoryEditor(RomImage& rom, QWidget* parentWindow)
    : Dialog(kTemplate, parentWindow),
      rom_(rom),
      behaviour_({[this](std::uint32_t v) { ShowEntry(v); },
                  [this](std::uint32_t v) { SaveEntry(v); },
                  {}}),
      icon_(LoadAppIcon(kAppIcon)) {}

void CShopInventoryEditor::DoDataExchange() {
    list_ = Control<TreeList>(kList);
    for (int slot = 0; slot < kSlotCount; ++slot) {
        items_[slot] = Control<DropList>(kSlotIds[slot].item);
        prices_[slot] = Control<EditControl>(kSlotIds[slot].price);
        forceOverrides_[slot] = Control<CheckBox>(kSlotIds[slot].forceOverride);
        forcedIndexes_[slot] = Control<EditControl>(kSlotIds[slot].forcedIndex);
        empties_[slot] = Control<CheckBox>(kSlotIds[slot].empty);
    }
    autoSave_ = Control<CheckBox>(kAutoSave);
}

bool CShopInventoryEditor::OnInitDialog() {
    Dialog::OnInitDialog();
    SetIcon(icon_, true);
    SetIcon(icon_, false);
    behaviour_.Attach(list_, autoSave_, Control<PushButton>(kSave), Control<PushButton>(kReset),
                      ShopEntries());
    // Names go in by item index, so in an unsorted list row 13 stands for index 0x0D. Sorting a
    // list would break that match.
    for (DropList* items : items_) {
        for (QLatin1StringView name : ItemCatalogue()) {
            items->AddString(name);
        }
    }
    // `slot` is captured by value because the handlers run after this loop has ended. Each passes
    // the box's current state to its rule and applies the answer to that same slot.
    for (int slot = 0; slot < kSlotCount; ++slot) {
        connect(empties_[slot], &CheckBox::clicked, this,
                [this, slot] { ApplyToSlot(slot, EmptyClicked(empties_[slot]->IsChecked())); });
        connect(forceOverrides_[slot], &CheckBox::clicked, this, [this, slot] {
            ApplyToSlot(slot, ForceOverrideClicked(forceOverrides_[slot]->IsChecked()));
        });
    }
    return true;
}

void CShopInventoryEditor::OnOK() {
    // Saves before the base class ends the dialog, while the controls can still be read.
    behaviour_.SaveSelected();
    Dialog::OnOK();
}

void CShopInventoryEditor::ShowEntry(std::uint32_t slotOffset) {
    const std::optional<ShopRecord> record = ReadShop(rom_, slotOffset);
    // Without a record at this offset the controls keep what they showed before.
    if (!record) {
        return;
    }
    for (int slot = 0; slot < kSlotCount; ++slot) {
        ApplyToSlot(slot, ShowSlot(record->items[slot], record->prices[slot]));
    }
}

void CShopInventoryEditor::SaveEntry(std::uint32_t slotOffset) {
    // Inputs of all slots are collected first, so SaveShop gets the whole shop in one call.
    std::array<SlotInput, kSlotCount> inputs;
    for (int slot = 0; slot < kSlotCount; ++slot) {
        inputs[slot] = InputOfSlot(slot);
    }
    SaveShop(rom_, slotOffset, inputs);
}

// An unset field leaves its control alone, while one holding false is still applied, because the
// tests ask whether the optional has a value. A change with only priceEnabled set to false
// disables the price box and touches nothing else.
void CShopInventoryEditor::ApplyToSlot(int slot, const SlotChange& change) {
    if (change.emptyChecked) {
        empties_[slot]->SetCheck(*change.emptyChecked);
    }
    if (change.forceChecked) {
        forceOverrides_[slot]->SetCheck(*change.forceChecked);
    }
    if (change.forceEnabled) {
        forceOverrides_[slot]->Enable(*change.forceEnabled);
    }
    if (change.forcedIndexText) {
        forcedIndexes_[slot]->SetText(*change.forcedIndexText);
    }
    if (change.forcedIndexEnabled) {
        forcedIndexes_[slot]->Enable(*change.forcedIndexEnabled);
    }
    if (change.selection) {
        items_[slot]->SetCurSel(*change.selection);
    }
    if (change.selectorEnabled) {
        items_[slot]->Enable(*change.selectorEnabled);
    }
    if (change.priceText) {
        prices_[slot]->SetText(*change.priceText);
    }
    if (change.priceEnabled) {
        prices_[slot]->Enable(*change.priceEnabled);
    }
}

// Takes the controls as they stand, disabled ones included. The texts are passed on unparsed, so
// judging them is left to the receiver of the SlotInput.
SlotInput CShopInventoryEditor::InputOfSlot(int slot) const {
    return {.emptyChecked = empties_[slot]->IsChecked(),
            .forceChecked = forceOverrides_[slot]->IsChecked(),
            .forcedIndexText = forcedIndexes_[slot]->Text(),
            .selection = items_[slot]->GetCurSel(),
            .priceText = prices_[slot]->Text()};
}
