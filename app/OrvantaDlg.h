#pragma once

#include "app/ChangesPanel.h"
#include "app/RecentFiles.h"
#include "document/RomDocument.h"
#include "editors/ArmorEditorDlg.h"
#include "editors/GoldDropEditor.h"
#include "editors/WeaponEditorDlg.h"
#include "monsters/MonsterEditorDlg.h"
#include "shops/ShopInventoryEditor.h"
#include "tables/TablesView.h"
#include "toolkit/Dialog.h"

#include <QIcon>
#include <QPointer>
#include <QString>

#include <optional>
#include <vector>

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
    kCmdSave = 32786,
    kCmdCreatePatch = 32787,
    kCmdApplyPatch = 32788,
    kCmdUndo = 32789,
    kCmdRedo = 32790,
    kCmdCompareWith = 32792,
    kCmdStopComparing = 32793,
};

// The File menu's pop-up of recently used files.
inline constexpr int kOpenRecentMenu = 32791;
inline constexpr int kSysCmdAbout = 0x0010;

// The main window: a menu, the open document and the changes made to it, a log pane, and the five
// editors it owns for its whole life. Every change to the working image is a step of the
// document's history. A file dropped on it is opened as File, Open ROM would open it.
class COrvantaDlg : public Dialog {
    Q_OBJECT
public:
    // `romToOpen` is opened as soon as the window is first built, with the same log lines.
    explicit COrvantaDlg(std::optional<QString> romToOpen = std::nullopt);
    ~COrvantaDlg() override;

    void AppendLog(const QString& line);
    // Loads `path` into the document and logs it: the part of Open ROM after the question about
    // unsaved changes and the chooser. The history starts afresh.
    void OpenRom(const QString& path);

    [[nodiscard]] const RomDocument& Document() const { return document_; }
    // Brings the Tables tab forward, building its sheets the first time; none before the window
    // is built.
    TablesView* ShowTables();

protected:
    void DoDataExchange() override;
    bool OnInitDialog() override;
    void OnCommand(int command) override;
    void OnSysCommand(int id) override;
    // Exit, Escape, the close box and Alt+F4: asks first about unsaved changes.
    void OnCancel() override;

private:
    void OnOpenRom();
    // Opens `path` once the unsaved-changes question allows (Open Recent, a dropped file).
    void OpenRomAfterAsking(const QString& path);
    void OnSave();
    void OnSaveRom();
    void OnCreatePatch();
    void OnApplyPatch();
    void OnUndo();
    void OnRedo();
    void OnCompareWith();
    void OnStopComparing();
    // Writes the working image with its log lines, asking first when another program changed
    // the target: to `path` as Save ROM does (an empty one is the loaded file), or without one
    // back to the document's file as File, Save does. True when it is on the disk.
    bool SaveTo(const std::optional<QString>& path);
    // Asks about unsaved changes; true when the working image may be closed or replaced.
    bool MayCloseWorkingImage();
    // Shows the no-ROM message box when no ROM is loaded; true when one is.
    bool RequireLoadedRom();
    void RunEditor(Dialog* editor);
    // Opens the editor of the table with `tableKey` with the entry of item value `entry` selected.
    void OpenChange(const QString& tableKey, std::uint32_t entry);
    void WatchEditor(TableEditorBehaviour& behaviour, const QString& table);
    void RememberRecent(const QString& path);
    void FillRecentMenu();
    // Brings the menu's Undo and Redo entries up to date with the history.
    void ShowHistory();
    void ShowDocument();
    // Stop Comparing is offered while another file is compared.
    void ShowComparing();

    // One row per editor: its menu command, the key of the table it edits, the dialog.
    struct Editor {
        int command;
        QString tableKey;
        Dialog* dialog;
        TableEditorBehaviour* behaviour;
    };
    [[nodiscard]] const Editor* FindEditor(int command) const;

    // The changes list and the Tables view as two tabs where the list's place is.
    void PlaceTables();

    LogPane* logPane_ = nullptr;
    // Built with each run's controls (the sheets once first shown), and gone with them.
    QPointer<QTabWidget> tabs_;
    QPointer<TablesView> tables_;
    // Built once with the window over the store's images and reused for every opening.
    CArmorEditorDlg armorEditor_;
    CMonsterEditorDlg monsterEditor_;
    CWeaponEditorDlg weaponEditor_;
    CGoldDropEditor goldDropEditor_;
    CShopInventoryEditor shopEditor_;
    QIcon icon_;
    std::vector<Editor> editors_;
    std::optional<QString> romToOpen_;
    RomDocument document_;
    ChangesPanel panel_;
    RecentFiles recent_;
};
