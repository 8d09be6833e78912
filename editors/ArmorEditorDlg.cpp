#include "editors/ArmorEditorDlg.h"

#include "app/toolkit/CheckBox.h"
#include "app/toolkit/EditControl.h"

#include <QPushButton>

namespace {

constexpr int kTemplate = 133;
constexpr int kAppIcon = 128;
enum Control { kList = 1008, kDefense = 1009, kReset = 1010, kSave = 1011, kAutoSave = 1047 };

}  // namespace

CArmorEditorDlg::CArmorEditorDlg(QWidget* parentWindow)
    : Dialog(kTemplate, parentWindow),
      behaviour_({[this](std::uint32_t v) { fields_.Show(v); },
                  [this](std::uint32_t v) { fields_.Save(v); },
                  [this](std::uint32_t v) { fields_.Reset(v); }}),
      icon_(LoadAppIcon(kAppIcon)) {}

void CArmorEditorDlg::DoDataExchange() {
    list_ = Control<TreeList>(kList);
    defense_ = Control<EditControl>(kDefense);
    autoSave_ = Control<CheckBox>(kAutoSave);
    save_ = Control<QPushButton>(kSave);
    reset_ = Control<QPushButton>(kReset);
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
