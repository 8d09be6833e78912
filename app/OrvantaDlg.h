#pragma once

#include "editors/ArmorEditorDlg.h"
#include "editors/GoldDropEditor.h"
#include "editors/WeaponEditorDlg.h"
#include "monsters/MonsterEditorDlg.h"
#include "shops/ShopInventoryEditor.h"
#include "toolkit/Dialog.h"

#include <QIcon>
#include <QString>

#include <optional>

class LogPane;

// Menu commands of the main window.
enum MainCommand : int {
    kCmdOpenRom = 32771,
    kCmdSaveRom = 32772,
    kCmdExit = 32773,
    kCmdArmorEditor = 32776,
    kCmdWeaponEditor = 32778,
    kCmdItemEditor = 32781,  // grayed for the whole run
    kCmdMonsterEditor = 32782,
    kCmdGoldDropEditor = 32784,
    kCmdShopEditor = 32785,
};

inline constexpr int kSysCmdAbout = 0x0010;

// The main window: a menu, a log pane, and the five editors it owns for its whole life. A file
// dropped on it is opened as File, Open ROM would open it.
class COrvantaDlg : public Dialog {
    Q_OBJECT
public:
    // `romToOpen` is opened as soon as the window is first built, with the same log lines.
    explicit COrvantaDlg(std::optional<QString> romToOpen = std::nullopt);
    ~COrvantaDlg() override;

    void AppendLog(const QString& line);
    // Loads `path` into the store and logs it: the part of Open ROM after the chooser.
    void OpenRom(const QString& path);

protected:
    void DoDataExchange() override;
    bool OnInitDialog() override;
    void OnCommand(int command) override;
    void OnSysCommand(int id) override;

private:
    void OnOpenRom();
    void OnSaveRom();
    // Shows the no-ROM message box when no ROM is loaded; true when one is.
    bool RequireLoadedRom();
    void RunEditor(Dialog* editor);

    [[nodiscard]] Dialog* EditorFor(int command);

    LogPane* logPane_ = nullptr;
    // Built once with the window over the store's images and reused for every opening.
    CArmorEditorDlg armorEditor_;
    CMonsterEditorDlg monsterEditor_;
    CWeaponEditorDlg weaponEditor_;
    CGoldDropEditor goldDropEditor_;
    CShopInventoryEditor shopEditor_;
    QIcon icon_;
    std::optional<QString> romToOpen_;
};
