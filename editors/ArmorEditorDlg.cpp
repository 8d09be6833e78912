#include "editors/ArmorEditorDlg.h"

#include "toolkit/CheckBox.h"
#include "toolkit/EditControl.h"
#include "toolkit/PushButton.h"

namespace {

constexpr int kTemplate = 133;
constexpr int kAppIcon = 128;

}  // namespace

CArmorEditorDlg::CArmorEditorDlg(RomImage& rom, const RomImage& pristine, QWidget* parentWindow)
    : Dialog(kTemplate, parentWindow),
      fields_(table_, rom, pristine),
      behaviour_({[this](std::uint32_t v) { fields_.Show(v); },
                  [this](std::uint32_t v) { fields_.Save(v); },
                  [this](std::uint32_t v) { fields_.Reset(v); }}),
      icon_(LoadAppIcon(kAppIcon)) {}

void CArmorEditorDlg::DoDataExchange() {
    list_ = Control<TreeList>(kList);
    defense_ = Control<EditControl>(kDefense);
    autoSave_ = Control<CheckBox>(kAutoSave);
    save_ = Control<PushButton>(kSave);
    reset_ = Control<PushButton>(kReset);
}

bool CArmorEditorDlg::OnInitDialog() {
    Dialog::OnInitDialog();
    SetIcon(icon_, true);
    SetIcon(icon_, false);
    fields_.Bind({defense_});
    behaviour_.Attach(list_, autoSave_, save_, reset_, table_.Entries());
    return true;
}

void CArmorEditorDlg::OnOK() {
    behaviour_.SaveSelected();
    Dialog::OnOK();
}
