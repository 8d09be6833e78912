#include "app/OrvantaDlg.h"

#include "app/AboutDlg.h"
#include "app/FileDropFilter.h"
#include "app/PatchCommands.h"
#include "app/SaveSafety.h"
#include "app/UnsavedChangesGuard.h"
#include "changes/GameTable.h"
#include "rom/RomStore.h"
#include "toolkit/LogPane.h"
#include "toolkit/Prompts.h"
#include "toolkit/ReportList.h"
#include "toolkit/StaticText.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QMenu>

#include <utility>

namespace {

constexpr int kMainTemplate = 102;
constexpr int kLogPane = 1003;
constexpr int kAppIcon = 128;
constexpr int kAboutString = 101;
constexpr int kUndoString = 102;
constexpr int kUndoNamedString = 103;
constexpr int kRedoString = 104;
constexpr int kRedoNamedString = 105;
constexpr int kRecentEntryString = 106;

const QString kRomFilter = QStringLiteral("NES ROM Files (*.nes)");
const QString kPatchFilter = QStringLiteral("IPS and BPS Patches (*.ips *.bps)");

QString OpenResultLine(RomFileResult result) {
    switch (result) {
        case kRomOk:
            return QStringLiteral("File Opened Successfully");
        case kRomWrongLength:
            return QStringLiteral(
                "Error: File size incorrect. Closing. Note: This program requires a headered "
                "ROM.");
        case kRomCannotOpen:
        case kRomChangedOnDisk:
            return QStringLiteral("Error Opening File");
        case kRomIoError:
            return QStringLiteral("Error Reading File");
    }
    return {};
}

// Saving has no length to check: it fails to open or fails to write.
QString SaveResultLine(RomFileResult result) {
    if (result == kRomOk) {
        return QStringLiteral("File Saved Successfully");
    }
    return result == kRomIoError ? QStringLiteral("Error Writing File")
                                 : QStringLiteral("Error Opening File");
}

// A text shown in a menu entry as it is: its ampersands are not mnemonics.
QString MenuLiteral(QString text) {
    return text.replace(QLatin1Char('&'), QStringLiteral("&&"));
}

// Which editor edits which table of the changes core.
struct EditorTable {
    int command;
    const char* key;
    ChangeEditor editor;
};
constexpr EditorTable kEditorTables[] = {
    {kCmdArmorEditor, "armor", ChangeEditor::kArmor},
    {kCmdWeaponEditor, "weapons", ChangeEditor::kWeapons},
    {kCmdGoldDropEditor, "golddrops", ChangeEditor::kGoldDrops},
    {kCmdMonsterEditor, "monsters", ChangeEditor::kMonsters},
    {kCmdShopEditor, "shops", ChangeEditor::kShops},
};

QString TableTitle(const char* key) {
    return FindGameTable(QString::fromLatin1(key))->Title();
}

// As the user's system writes paths (backslashes on Windows), as the changes panel shows them.
QString OpenFileLine(const QString& path) {
    return QStringLiteral("Open file: ") + QDir::toNativeSeparators(path);
}

// Undo or Redo, grayed or naming the step it takes.
void ShowStep(QAction* action, bool possible, const QString& step, int plainString,
              int namedString) {
    if (!action) {
        return;
    }
    action->setEnabled(possible);
    action->setText(possible ? LoadResourceString(namedString).arg(MenuLiteral(step))
                             : LoadResourceString(plainString));
}

}  // namespace

COrvantaDlg::COrvantaDlg(std::optional<QString> romToOpen)
    : Dialog(kMainTemplate),
      armorEditor_(g_rom, g_romPristine),
      monsterEditor_(g_rom, g_romPristine),
      weaponEditor_(g_rom, g_romPristine),
      goldDropEditor_(g_rom, g_romPristine),
      shopEditor_(g_rom, g_romPristine),
      icon_(LoadAppIcon(kAppIcon)),
      romToOpen_(std::move(romToOpen)),
      history_(g_rom) {
    for (const EditorTable& editor : kEditorTables) {
        WatchEditor(*BehaviourFor(editor.command), TableTitle(editor.key));
    }
    connect(&panel_, &ChangesPanel::OpenEntry, this, &COrvantaDlg::OpenChange);
}

COrvantaDlg::~COrvantaDlg() = default;

void COrvantaDlg::WatchEditor(TableEditorBehaviour& behaviour, const QString& table) {
    connect(
        &behaviour, &TableEditorBehaviour::EntrySaved, this,
        [this, table](const QString& label) { RecordStep(table + QStringLiteral(", ") + label); });
    connect(&behaviour, &TableEditorBehaviour::EntryReset, this,
            [this, table](const QString& label) {
                RecordStep(QStringLiteral("Revert ") + table + QStringLiteral(", ") + label);
            });
}

void COrvantaDlg::DoDataExchange() {
    logPane_ = Control<LogPane>(kLogPane);
    panel_.Bind(*this);
}

bool COrvantaDlg::OnInitDialog() {
    Dialog::OnInitDialog();
    if (QMenu* systemMenu = SystemMenu()) {
        const QString about = LoadResourceString(kAboutString);
        if (!about.isEmpty()) {
            systemMenu->addSeparator();
            AppendSystemMenuEntry(systemMenu, about, kSysCmdAbout);
        }
    }
    SetIcon(icon_, true);
    SetIcon(icon_, false);

    auto* drops =
        new FileDropFilter([this](const QString& path) { OpenRomAfterAsking(path); }, Window());
    drops->Watch(Window());
    drops->Watch(logPane_->viewport());
    FillRecentMenu();
    ShowWork();
    if (romToOpen_) {
        OpenRom(*std::exchange(romToOpen_, std::nullopt));
    }
    return true;
}

void COrvantaDlg::OnSysCommand(int id) {
    if ((id & 0xFFF0) == kSysCmdAbout) {
        CAboutDlg about(Window());
        about.DoModal();
    }
}

void COrvantaDlg::OnCommand(int command) {
    switch (command) {
        case kCmdOpenRom:
            OnOpenRom();
            break;
        case kCmdSave:
            OnSave();
            break;
        case kCmdSaveRom:
            OnSaveRom();
            break;
        case kCmdCreatePatch:
            OnCreatePatch();
            break;
        case kCmdApplyPatch:
            OnApplyPatch();
            break;
        case kCmdExit:
            OnCancel();
            break;
        case kCmdUndo:
            OnUndo();
            break;
        case kCmdRedo:
            OnRedo();
            break;
        case kCmdArmorEditor:
        case kCmdWeaponEditor:
        case kCmdMonsterEditor:
        case kCmdGoldDropEditor:
        case kCmdShopEditor:
            RunEditor(EditorFor(command));
            break;
        default:
            break;
    }
}

void COrvantaDlg::OnCancel() {
    if (MayCloseWorkingImage()) {
        Dialog::OnCancel();
    }
}

void COrvantaDlg::AppendLog(const QString& line) {
    logPane_->ClearSelectionKeepCaret();
    logPane_->ScrollCaretIntoView();
    logPane_->ReplaceSelectionWithoutUndo(line + QStringLiteral("\r\n"));
}

void COrvantaDlg::OnOpenRom() {
    if (!MayCloseWorkingImage()) {
        return;
    }
    const std::optional<QString> path = ChooseFile(Window(), kRomFilter);
    if (!path) {
        return;
    }
    OpenRom(*path);
}

void COrvantaDlg::OpenRomAfterAsking(const QString& path) {
    if (MayCloseWorkingImage()) {
        OpenRom(path);
    }
}

void COrvantaDlg::OpenRom(const QString& path) {
    AppendLog(QStringLiteral("Opening ROM: "));
    const RomFileResult result = LoadRomFile(path);
    AppendLog(OpenResultLine(result));
    if (const std::optional<QString> backup = InterruptedSaveLine(path)) {
        AppendLog(*backup);
    }
    if (result == kRomOk) {
        openFile_.Set(path, g_rom);
        AppendLog(OpenFileLine(openFile_.Path()));
        RememberRecent(openFile_.Path());
    } else {
        openFile_.Clear();
    }
    history_.Reset();
    ShowWork();
}

void COrvantaDlg::OnSave() {
    if (RequireLoadedRom()) {
        SaveTo(openFile_.Path());
    }
}

void COrvantaDlg::OnSaveRom() {
    if (!RequireLoadedRom()) {
        return;
    }
    const std::optional<QString> path = ChooseFile(Window(), kRomFilter);
    if (!path) {
        return;
    }
    SaveTo(*path);
}

bool COrvantaDlg::SaveTo(const QString& path) {
    const std::optional<RomFileResult> result = SaveRomAsking(Window(), path);
    if (!result) {
        return false;
    }
    AppendLog(QStringLiteral("Saving ROM: "));
    AppendLog(SaveResultLine(*result));
    if (const std::optional<QString> left = LeftBackupLine(path)) {
        AppendLog(*left);
    }
    if (*result != kRomOk) {
        return false;
    }
    const QString before = openFile_.Path();
    openFile_.Set(path, g_rom);
    if (openFile_.Path() != before) {
        AppendLog(OpenFileLine(openFile_.Path()));
        RememberRecent(openFile_.Path());
    }
    ShowWork();
    return true;
}

bool COrvantaDlg::MayCloseWorkingImage() {
    if (!g_romLoaded) {
        return true;
    }
    return ::MayCloseWorkingImage(Window(), openFile_, g_rom,
                                  [this] { return SaveTo(openFile_.Path()); });
}

void COrvantaDlg::OnCreatePatch() {
    if (!RequireLoadedRom()) {
        return;
    }
    const std::optional<ChosenFile> chosen = ChooseSaveFile(Window(), PatchFileFilters());
    if (!chosen) {
        return;
    }
    AppendLog(CreatePatchFile(chosen->path, PatchFormatFor(chosen->path, chosen->filter),
                              g_romPristine, g_rom));
}

void COrvantaDlg::OnApplyPatch() {
    if (!RequireLoadedRom()) {
        return;
    }
    const std::optional<QString> path = ChooseFile(Window(), kPatchFilter);
    if (!path) {
        return;
    }
    const PatchApplyOutcome outcome = ApplyPatchFile(*path, g_rom);
    if (!outcome.applied) {
        ShowInformation(Window(), outcome.message, QStringLiteral("Apply Patch"));
    }
    AppendLog(outcome.message);
    if (outcome.applied) {
        RecordStep(QStringLiteral("Patch ") + QFileInfo(*path).fileName());
    }
}

void COrvantaDlg::OnUndo() {
    if (!history_.CanUndo()) {
        return;
    }
    AppendLog(QStringLiteral("Undo: ") + history_.UndoName());
    history_.Undo();
    ShowWork();
}

void COrvantaDlg::OnRedo() {
    if (!history_.CanRedo()) {
        return;
    }
    AppendLog(QStringLiteral("Redo: ") + history_.RedoName());
    history_.Redo();
    ShowWork();
}

void COrvantaDlg::RecordStep(const QString& name) {
    if (history_.Record(name)) {
        ShowWork();
    }
}

void COrvantaDlg::ShowWork() {
    if (!Window() || !logPane_) {
        return;
    }
    ShowStep(MenuAction(kCmdUndo), history_.CanUndo(), history_.UndoName(), kUndoString,
             kUndoNamedString);
    ShowStep(MenuAction(kCmdRedo), history_.CanRedo(), history_.RedoName(), kRedoString,
             kRedoNamedString);
    panel_.Show(g_romLoaded ? &openFile_ : nullptr, g_romPristine, g_rom);
}

void COrvantaDlg::RememberRecent(const QString& path) {
    recent_.Add(path);
    FillRecentMenu();
}

void COrvantaDlg::FillRecentMenu() {
    QMenu* menu = MenuPopup(kOpenRecentMenu);
    if (!menu) {
        return;
    }
    for (const QString& missing : recent_.RemoveMissing()) {
        AppendLog(QStringLiteral("Removed from Open Recent, no longer found: ") +
                  QDir::toNativeSeparators(missing));
    }
    menu->clear();
    const QStringList paths = recent_.Paths();
    for (int i = 0; i < paths.size(); ++i) {
        const QString& path = paths[i];
        QAction* action = menu->addAction(
            LoadResourceString(kRecentEntryString).arg(i + 1).arg(MenuLiteral(path)));
        connect(action, &QAction::triggered, this, [this, path] { OpenRomAfterAsking(path); });
    }
    menu->setEnabled(!paths.isEmpty());
}

bool COrvantaDlg::RequireLoadedRom() {
    if (!g_romLoaded) {
        ShowInformation(Window(), QStringLiteral("Open a ROM file first"),
                        QStringLiteral("No ROM File Opened"));
    }
    return g_romLoaded;
}

Dialog* COrvantaDlg::EditorFor(int command) {
    switch (command) {
        case kCmdArmorEditor:
            return &armorEditor_;
        case kCmdWeaponEditor:
            return &weaponEditor_;
        case kCmdMonsterEditor:
            return &monsterEditor_;
        case kCmdGoldDropEditor:
            return &goldDropEditor_;
        case kCmdShopEditor:
            return &shopEditor_;
        default:
            return nullptr;
    }
}

TableEditorBehaviour* COrvantaDlg::BehaviourFor(int command) {
    switch (command) {
        case kCmdArmorEditor:
            return &armorEditor_.Behaviour();
        case kCmdWeaponEditor:
            return &weaponEditor_.Behaviour();
        case kCmdMonsterEditor:
            return &monsterEditor_.Behaviour();
        case kCmdGoldDropEditor:
            return &goldDropEditor_.Behaviour();
        case kCmdShopEditor:
            return &shopEditor_.Behaviour();
        default:
            return nullptr;
    }
}

void COrvantaDlg::OpenChange(ChangeEditor table, std::uint32_t entry) {
    for (const EditorTable& editor : kEditorTables) {
        if (table == editor.editor) {
            BehaviourFor(editor.command)->SelectOnNextAttach(entry);
            RunEditor(EditorFor(editor.command));
            return;
        }
    }
}

void COrvantaDlg::RunEditor(Dialog* editor) {
    if (!RequireLoadedRom() || !editor) {
        return;
    }
    editor->SetParentWindow(Window());
    editor->DoModal();
}
