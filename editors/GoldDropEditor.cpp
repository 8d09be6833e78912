#include "editors/GoldDropEditor.h"

#include "app/toolkit/CheckBox.h"
#include "app/toolkit/EditControl.h"

#include <QPushButton>

namespace {

constexpr int kTemplate = 103;
enum Control { kSave = 1010, kList = 1060, kAmount = 1061, kAutoSave = 1062, kReset = 1063 };

}  // namespace

CGoldDropEditor::CGoldDropEditor(QWidget* parentWindow)
    : Dialog(kTemplate, parentWindow),
      behaviour_({[this](std::uint32_t v) { fields_.Show(v); },
                  [this](std::uint32_t v) { fields_.Save(v); },
                  [this](std::uint32_t v) { fields_.Reset(v); }}) {}

void CGoldDropEditor::DoDataExchange() {
    list_ = Control<TreeList>(kList);
    amount_ = Control<EditControl>(kAmount);
    autoSave_ = Control<CheckBox>(kAutoSave);
    save_ = Control<QPushButton>(kSave);
    reset_ = Control<QPushButton>(kReset);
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
