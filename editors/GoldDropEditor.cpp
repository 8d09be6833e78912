#include "editors/GoldDropEditor.h"

#include "toolkit/CheckBox.h"
#include "toolkit/EditControl.h"
#include "toolkit/PushButton.h"

namespace {

constexpr int kTemplate = 103;

}  // namespace

CGoldDropEditor::CGoldDropEditor(RomImage& rom, const RomImage& pristine, QWidget* parentWindow)
    : Dialog(kTemplate, parentWindow),
      fields_(table_, rom, pristine),
      behaviour_({[this](std::uint32_t v) { fields_.Show(v); },
                  [this](std::uint32_t v) { fields_.Save(v); },
                  [this](std::uint32_t v) { fields_.Reset(v); }}) {}

void CGoldDropEditor::DoDataExchange() {
    list_ = Control<TreeList>(kList);
    amount_ = Control<EditControl>(kAmount);
    autoSave_ = Control<CheckBox>(kAutoSave);
    save_ = Control<PushButton>(kSave);
    reset_ = Control<PushButton>(kReset);
}

bool CGoldDropEditor::OnInitDialog() {
    Dialog::OnInitDialog();
    fields_.Bind({amount_});
    behaviour_.Attach(list_, autoSave_, save_, reset_, table_.Entries());
    return true;
}

void CGoldDropEditor::OnOK() {
    behaviour_.SaveSelected();
    Dialog::OnOK();
}
