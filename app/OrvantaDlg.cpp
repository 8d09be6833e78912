/*
 * Runs the main window: menu commands, dropped files and recent entries become calls on the
 * document, and their outcome goes to the log. The document's signals drive the display, with
 * history changes updating Undo and Redo, image or file changes the panel, and comparison changes
 * the Stop Comparing entry. Commands that open another file or close the window first ask about
 * unsaved changes, and those that need a ROM stop early without one. During a start the controls
 * are bound first, then the tabs are placed, and the ROM named at start is opened last.
 */
#include "app/OrvantaDlg.h"

#include "app/AboutDlg.h"
#include "app/FileDropFilter.h"
#include "app/PatchFileTypes.h"
#include "changes/GameTable.h"
#include "rom/RomFiles.h"
#include "rom/RomStore.h"
#include "tables/TablesView.h"
#include "toolkit/LogPane.h"
#include "toolkit/Prompts.h"
#include "toolkit/ReportList.h"
#include "toolkit/StaticText.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QSignalBlocker>
#include <QTabWidget>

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
constexpr int kSaveChangesString = 107;
// The page index that follows from the order in PlaceTables: Changes is 0 and Tables is 1.
// ShowTables removes and inserts at this index, so a change of order must change it too.
constexpr int kTablesTab = 1;

const QString kRomFilter = QStringLiteral("NES ROM Files (*.nes)");
const QString kPatchFilter = QStringLiteral("IPS and BPS Patches (*.ips *.bps)");

// Why a file was read several times and still not taken.
const QString kKeptChanging = QStringLiteral(
    "it kept changing while it was read (another program is writing it); try again once that "
    "program is done");

QString OpenResultLine(FileResult result) {
    switch (result) {
        case kFileOk:
            return QStringLiteral("File Opened Successfully");
        case kFileWrongLength:
            return QStringLiteral(
                "Error: File size incorrect. Closing. Note: This program requires a headered "
                "ROM.");
        case kFileCannotOpen:
        case kFileChangedOnDisk:
        case kFileBackupInTheWay:
            return QStringLiteral("Error Opening File");
        case kFileIoError:
            return QStringLiteral("Error Reading File");
        case kFileChangedWhileRead:
            return QStringLiteral("Error Reading File: ") + kKeptChanging;
    }
    return {};
}

// Saving has no length to check: it fails to open or fails to write.
QString SaveResultLine(FileResult result) {
    if (result == kFileOk) {
        return QStringLiteral("File Saved Successfully");
    }
    return result == kFileIoError ? QStringLiteral("Error Writing File")
                                  : QStringLiteral("Error Opening File");
}

// A text shown in a menu entry as it is: its ampersands are not mnemonics.
QString MenuLiteral(QString text) {
    // "Sword & Shield" becomes "Sword && Shield", which the menu draws with a single ampersand.
    return text.replace(QLatin1Char('&'), QStringLiteral("&&"));
}

// As the user's system writes paths (backslashes on Windows), as the changes panel shows them.
QString OpenFileLine(const QString& path) {
    return QStringLiteral("Open file: ") + QDir::toNativeSeparators(path);
}

QString InterruptedSaveLine(const QString& backup) {
    return QStringLiteral(
               "Warning: an earlier save of this file was interrupted; the file as it was before "
               "that save is in %1")
        .arg(QDir::toNativeSeparators(backup));
}

// What a save's backup left beside the file is, after the save's result.
QString LeftBackupLine(FileResult result, const QString& backup) {
    const QString shown = QDir::toNativeSeparators(backup);
    // The same leftover file means different things: after a good save it is surplus, after a
    // failed write it holds the earlier content, and otherwise it stopped the save from starting.
    switch (result) {
        case kFileOk:
            return QStringLiteral(
                       "Warning: the file was saved, but its backup %1 could not be removed; "
                       "remove it by hand")
                .arg(shown);
        case kFileIoError:
            return QStringLiteral(
                       "Warning: this save failed and the file could not be put back as it was; "
                       "the file as it was before this save is in %1")
                .arg(shown);
        default:
            return QStringLiteral(
                       "Warning: the backup %1 of an earlier save is in the way, so nothing was "
                       "written; it is the file as it was before that save: keep what you need "
                       "of it, remove or rename it, then save again")
                .arg(shown);
    }
}

// Undo or Redo, grayed or naming the step it takes.
void ShowStep(QAction* action, bool possible, const QString& step, int plainString,
              int namedString) {
    // A menu without this entry is simply left alone.
    if (!action) {
        return;
    }
    action->setEnabled(possible);
    // The named text takes the step's name in its placeholder; the plain one is used when there is
    // no step to name.
    action->setText(possible ? LoadResourceString(namedString).arg(MenuLiteral(step))
                             : LoadResourceString(plainString));
}

}  // namespace

// The editors work directly on the global ROM image, and some also take the pristine one. The
// editors_ table calls Behaviour() on the dialogs, so they must be constructed before it. Each row
// ties a menu command and a table key to one dialog.
COrvantaDlg::COrvantaDlg(std::optional<QString> romToOpen)
    : Dialog(kMainTemplate),
      armorEditor_(g_rom, g_romPristine),
      monsterEditor_(g_rom),
      weaponEditor_(g_rom, g_romPristine),
      goldDropEditor_(g_rom, g_romPristine),
      shopEditor_(g_rom),
      icon_(LoadAppIcon(kAppIcon)),
      editors_{
          {kCmdArmorEditor, QStringLiteral("armor"), &armorEditor_, &armorEditor_.Behaviour()},
          {kCmdWeaponEditor, QStringLiteral("weapons"), &weaponEditor_, &weaponEditor_.Behaviour()},
          {kCmdGoldDropEditor, QStringLiteral("golddrops"), &goldDropEditor_,
           &goldDropEditor_.Behaviour()},
          {kCmdMonsterEditor, QStringLiteral("monsters"), &monsterEditor_,
           &monsterEditor_.Behaviour()},
          {kCmdShopEditor, QStringLiteral("shops"), &shopEditor_, &shopEditor_.Behaviour()},
      },
      romToOpen_(std::move(romToOpen)),
      panel_(document_) {
    for (const Editor& editor : editors_) {
        // The title is read straight from the lookup's result, so every key in editors_ must name
        // a known game table.
        WatchEditor(*editor.behaviour, FindGameTable(editor.tableKey)->Title());
    }
    connect(&panel_, &ChangesPanel::OpenEntry, this, &COrvantaDlg::OpenChange);
    QUndoStack& history = document_.History();
    // All four signals are needed: a second step leaves canUndo true but changes the undo text,
    // and the first change of either kind can come alone.
    connect(&history, &QUndoStack::canUndoChanged, this, &COrvantaDlg::ShowHistory);
    connect(&history, &QUndoStack::canRedoChanged, this, &COrvantaDlg::ShowHistory);
    connect(&history, &QUndoStack::undoTextChanged, this, &COrvantaDlg::ShowHistory);
    connect(&history, &QUndoStack::redoTextChanged, this, &COrvantaDlg::ShowHistory);
    connect(&document_, &RomDocument::ImageChanged, this, &COrvantaDlg::ShowDocument);
    connect(&document_, &RomDocument::FileChanged, this, &COrvantaDlg::ShowDocument);
    connect(&document_, &RomDocument::ComparisonChanged, this, &COrvantaDlg::ShowComparing);
}

COrvantaDlg::~COrvantaDlg() = default;

// Turns an editor's save or reset of an entry into one named undo step. The table's title is
// captured by value, because the handlers outlive this call.
void COrvantaDlg::WatchEditor(TableEditorBehaviour& behaviour, const QString& table) {
    connect(
        &behaviour, &TableEditorBehaviour::EntrySaved, this,
        [this, table](const QString& label) { document_.RecordStep(EntryStepName(table, label)); });
    connect(&behaviour, &TableEditorBehaviour::EntryReset, this,
            [this, table](const QString& label) {
                document_.RecordStep(QStringLiteral("Revert ") + EntryStepName(table, label));
            });
}

void COrvantaDlg::DoDataExchange() {
    logPane_ = Control<LogPane>(kLogPane);
    // Binding makes the panel forget its tabs, so this has to run before PlaceTables hands it new
    // ones.
    panel_.Bind(*this);
}

bool COrvantaDlg::OnInitDialog() {
    Dialog::OnInitDialog();
    if (QMenu* systemMenu = SystemMenu()) {
        const QString about = LoadResourceString(kAboutString);
        // If the string resource is empty, the system menu gets neither the separator nor the
        // entry.
        if (!about.isEmpty()) {
            systemMenu->addSeparator();
            AppendSystemMenuEntry(systemMenu, about, kSysCmdAbout);
        }
    }
    SetIcon(icon_, true);
    SetIcon(icon_, false);
    PlaceTables();

    // Owned by the window, so the filter goes away with it. A dropped file takes the same route as
    // a recent one, with the question about unsaved changes.
    auto* drops =
        new FileDropFilter([this](const QString& path) { OpenRomAfterAsking(path); }, Window());
    drops->Watch(Window());
    // The log's viewport is a widget of its own that can receive a drop in place of the window, so
    // it is watched as well.
    drops->Watch(logPane_->viewport());
    // May write to the log about missing files, so the log pane must already be bound.
    FillRecentMenu();
    ShowHistory();
    ShowDocument();
    if (romToOpen_) {
        // The path is taken out as it is used, so another run of this window does not open it
        // again. It comes last, when the menus, tabs and panel are ready to show the result.
        OpenRom(*std::exchange(romToOpen_, std::nullopt));
    }
    return true;
}

// Puts the changes list into a tab widget that takes over its place in the window, with a second
// tab for the tables.
void COrvantaDlg::PlaceTables() {
    auto* list = Control<ReportList>(ChangesPanel::kChanges);
    tabs_ = new QTabWidget(Window());
    // The geometry is copied before addTab, which moves the list into the tabs and lays it out
    // anew.
    tabs_->setGeometry(list->geometry());
    tabs_->setDocumentMode(true);
    tabs_->addTab(list, QStringLiteral("Changes"));
    // The sheets are built when the tab is first chosen: a start-up pays nothing for them.
    tabs_->addTab(new QWidget(tabs_), QStringLiteral("Tables"));
    // Connected after both tabs are added, so that adding them does not trigger it.
    connect(tabs_, &QTabWidget::currentChanged, this, [this](int index) {
        if (index == kTablesTab) {
            ShowTables();
        }
    });
    QWidget::setTabOrder(logPane_, tabs_);
    ShowComparing();
    // The panel shows and hides the tabs with the list as their page, so the list must already be
    // in them.
    panel_.PlaceListIn(tabs_);
}

// Builds the tables view on first use, puts it in place of the empty page and makes it current.
// The result is null when there are no tabs to put it in.
TablesView* COrvantaDlg::ShowTables() {
    if (!tables_ && tabs_) {
        auto* tables = new TablesView(document_, tabs_);
        connect(tables, &TablesView::OpenEntry, this, &COrvantaDlg::OpenChange);
        // Removing and inserting pages can move the current index. Without the block, that signal
        // could call this method again before tables_ is set and build a second view.
        const QSignalBlocker quiet(tabs_);
        QWidget* placeholder = tabs_->widget(kTablesTab);
        tabs_->removeTab(kTablesTab);
        // removeTab takes the page out without deleting it.
        delete placeholder;
        tabs_->insertTab(kTablesTab, tables, QStringLiteral("Tables"));
        tables_ = tables;
    }
    if (tabs_) {
        // Signals are on again here, so a change of tab calls this method once more. That inner
        // call finds the view built and the index already set, and the recursion ends.
        tabs_->setCurrentIndex(kTablesTab);
    }
    return tables_.data();
}

void COrvantaDlg::OnSysCommand(int id) {
    // The low four bits of a system command are ignored, so 0x0013 would compare as 0x0010. The
    // About command's own value must therefore have those bits clear.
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
            // Leaves by the same way as closing the window, so the question about unsaved changes
            // is asked here too.
            OnCancel();
            break;
        case kCmdUndo:
            OnUndo();
            break;
        case kCmdCompareWith:
            OnCompareWith();
            break;
        case kCmdStopComparing:
            OnStopComparing();
            break;
        case kCmdRedo:
            OnRedo();
            break;
        default:
            // The editors have no cases of their own: their commands are looked up in editors_,
            // and an unknown command does nothing.
            if (const Editor* editor = FindEditor(command)) {
                RunEditor(editor->dialog);
            }
            break;
    }
}

// The window stays open if the user cancels or the save asked for does not succeed.
void COrvantaDlg::OnCancel() {
    if (MayCloseWorkingImage()) {
        Dialog::OnCancel();
    }
}

void COrvantaDlg::AppendLog(const QString& line) {
    // Dropping the selection first makes the replacement below an insertion; otherwise the new
    // line would overwrite text the user had selected.
    logPane_->ClearSelectionKeepCaret();
    logPane_->ScrollCaretIntoView();
    logPane_->ReplaceSelectionWithoutUndo(line + QStringLiteral("\r\n"));
}

void COrvantaDlg::OnOpenRom() {
    // Asked before the file is chosen, so a user who wants to keep working does not pick a file
    // for nothing.
    if (!MayCloseWorkingImage()) {
        return;
    }
    const std::optional<QString> path = ActivePrompts().ChooseFile(Window(), kRomFilter);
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

// Opens without asking about unsaved changes, so callers that could lose some must ask first.
void COrvantaDlg::OpenRom(const QString& path) {
    AppendLog(QStringLiteral("Opening ROM: "));
    const FileResult result = document_.Open(path);
    AppendLog(OpenResultLine(result));
    // Reported whether or not the open succeeded, since the backup may be what the user needs when
    // the file itself is damaged.
    if (const std::optional<QString> backup = InterruptedSaveBackup(path)) {
        AppendLog(InterruptedSaveLine(*backup));
    }
    // A failed open is not added to the recent files.
    if (result == kFileOk) {
        AppendLog(OpenFileLine(document_.Path()));
        RememberRecent(document_.Path());
    }
}

void COrvantaDlg::OnSave() {
    if (RequireLoadedRom()) {
        // No path means the document's own file, with no file prompt.
        SaveTo(std::nullopt);
    }
}

void COrvantaDlg::OnSaveRom() {
    if (!RequireLoadedRom()) {
        return;
    }
    const std::optional<QString> path = ActivePrompts().ChooseFile(Window(), kRomFilter);
    if (!path) {
        return;
    }
    SaveTo(*path);
}

// Saves to the given path, or to the document's own file when there is none, and logs the result.
// Returns true only if the file was written; refusing to replace a changed file gives false, like
// a failure.
bool COrvantaDlg::SaveTo(const std::optional<QString>& path) {
    // Kept from before the save, because saving under another name can change the document's path.
    const QString before = document_.Path();
    const auto save = [&](ChangedFile changed) {
        return path ? document_.SaveAs(*path, changed) : document_.Save(changed);
    };
    // The first try refuses to overwrite a file that changed on disk. The user is asked only in
    // that case, and a yes repeats the save with replacement allowed.
    FileResult result = save(ChangedFile::kRefuse);
    if (result == kFileChangedOnDisk) {
        // Names the file in the question: the document's own without a path, the one in g_romPath
        // for an empty path, and otherwise the chosen one.
        const QString target = !path ? before : path->isEmpty() ? g_romPath : *path;
        const QString name = QFileInfo(target).fileName();
        if (!ActivePrompts().AskQuestion(
                Window(),
                QStringLiteral("%1 was changed by another program since it was opened. "
                               "Replace it?")
                    .arg(name),
                QStringLiteral("Save ROM"), QStringLiteral("Replace"), QStringLiteral("Cancel"))) {
            return false;
        }
        result = save(ChangedFile::kReplace);
    }
    AppendLog(QStringLiteral("Saving ROM: "));
    AppendLog(SaveResultLine(result));
    // Comes before the return for failure, because a failed save is when the backup matters most.
    if (document_.LeftBackup()) {
        AppendLog(LeftBackupLine(result, *document_.LeftBackup()));
    }
    if (result != kFileOk) {
        return false;
    }
    // A plain save keeps the path, so the new name is logged and remembered only after saving
    // elsewhere.
    if (document_.Path() != before) {
        AppendLog(OpenFileLine(document_.Path()));
        RememberRecent(document_.Path());
    }
    return true;
}

// Tells whether the working image may be given up: there is nothing unsaved, the user discards the
// changes, or saving them succeeds.
bool COrvantaDlg::MayCloseWorkingImage() {
    if (!document_.IsOpen() || !document_.HasUnsavedChanges()) {
        return true;
    }
    const QString question = LoadResourceString(kSaveChangesString).arg(document_.FileName());
    switch (ActivePrompts().AskSaveChanges(Window(), question, QStringLiteral("Orvanta"))) {
        case SaveChangesAnswer::Save:
            // If the save fails or is declined, the answer is no and the changes stay in memory.
            return SaveTo(std::nullopt);
        case SaveChangesAnswer::Discard:
            return true;
        case SaveChangesAnswer::Cancel:
            break;
    }
    return false;
}

void COrvantaDlg::OnCreatePatch() {
    if (!RequireLoadedRom()) {
        return;
    }
    const std::optional<ChosenFile> chosen =
        ActivePrompts().ChooseSaveFile(Window(), PatchFileFilters());
    if (!chosen) {
        return;
    }
    // The format is chosen from both the file's path and the filter picked in the prompt.
    // CreatePatch returns the line to log.
    AppendLog(document_.CreatePatch(chosen->path, PatchFormatFor(chosen->path, chosen->filter)));
}

void COrvantaDlg::OnApplyPatch() {
    if (!RequireLoadedRom()) {
        return;
    }
    const std::optional<QString> path = ActivePrompts().ChooseFile(Window(), kPatchFilter);
    if (!path) {
        return;
    }
    const RomDocument::PatchOutcome outcome = document_.ApplyPatch(*path);
    // A patch that was not applied is reported in a message box as well as the log; a successful
    // one goes to the log alone.
    if (!outcome.applied) {
        ActivePrompts().ShowInformation(Window(), outcome.message, QStringLiteral("Apply Patch"));
    }
    AppendLog(outcome.message);
}

void COrvantaDlg::OnUndo() {
    QUndoStack& history = document_.History();
    if (!history.canUndo()) {
        return;
    }
    // Logged before the undo, because afterwards undoText names the step before it, or nothing.
    AppendLog(QStringLiteral("Undo: ") + history.undoText());
    history.undo();
}

void COrvantaDlg::OnRedo() {
    QUndoStack& history = document_.History();
    if (!history.canRedo()) {
        return;
    }
    // The name is read first here too, as redoing moves on to the next step.
    AppendLog(QStringLiteral("Redo: ") + history.redoText());
    history.redo();
}

void COrvantaDlg::OnCompareWith() {
    if (!RequireLoadedRom()) {
        return;
    }
    const std::optional<QString> path = ActivePrompts().ChooseFile(Window(), kRomFilter);
    if (!path) {
        return;
    }
    const FileResult result = document_.Compare(*path);
    const QString shown = QDir::toNativeSeparators(*path);
    if (result != kFileOk) {
        // The wrong length and a file that kept changing get their own reasons; any other failure
        // is reported as unreadable.
        const QString reason =
            result == kFileWrongLength ? QStringLiteral("it is not a ROM image of 0x60010 bytes")
            : result == kFileChangedWhileRead ? kKeptChanging
                                              : QStringLiteral("it cannot be read");
        AppendLog(QStringLiteral("Not compared with %1: %2").arg(shown, reason));
        return;
    }
    AppendLog(QStringLiteral("Comparing with: ") + shown);
}

void COrvantaDlg::OnStopComparing() {
    // With nothing compared, there is no change to make and no line to log.
    if (!document_.Compared()) {
        return;
    }
    document_.StopComparing();
    AppendLog(QStringLiteral("Stopped comparing"));
}

// Called once while the window is set up and again on each comparison change, so the entry is
// enabled just while a file is compared.
void COrvantaDlg::ShowComparing() {
    if (QAction* stop = MenuAction(kCmdStopComparing)) {
        stop->setEnabled(document_.Compared() != nullptr);
    }
}

void COrvantaDlg::ShowHistory() {
    // The history belongs to the document, not to the window, so its signals can arrive when no
    // window is there to update.
    if (!Window()) {
        return;
    }
    const QUndoStack& history = document_.History();
    ShowStep(MenuAction(kCmdUndo), history.canUndo(), history.undoText(), kUndoString,
             kUndoNamedString);
    ShowStep(MenuAction(kCmdRedo), history.canRedo(), history.redoText(), kRedoString,
             kRedoNamedString);
}

void COrvantaDlg::ShowDocument() {
    // The panel's controls are bound together with the log pane, so both the window and the pane
    // are required before drawing.
    if (Window() && logPane_) {
        panel_.Show();
    }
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
    // Files that are gone are dropped from the stored list before it is read for the menu, and
    // each is named in the log.
    for (const QString& missing : recent_.RemoveMissing()) {
        AppendLog(QStringLiteral("Removed from Open Recent, no longer found: ") +
                  QDir::toNativeSeparators(missing));
    }
    menu->clear();
    const QStringList paths = recent_.Paths();
    for (int i = 0; i < paths.size(); ++i) {
        const QString& path = paths[i];
        // Entries are numbered from 1, so paths[0] is shown as 1. The number fills the first
        // placeholder and the path the second.
        QAction* action = menu->addAction(
            LoadResourceString(kRecentEntryString).arg(i + 1).arg(MenuLiteral(path)));
        // The path is copied into the handler, because the list it comes from ends with this call.
        connect(action, &QAction::triggered, this, [this, path] { OpenRomAfterAsking(path); });
    }
    menu->setEnabled(!paths.isEmpty());
}

// Checks that a ROM is loaded and tells the user if not; callers just return on false.
bool COrvantaDlg::RequireLoadedRom() {
    if (!g_romLoaded) {
        ActivePrompts().ShowInformation(Window(), QStringLiteral("Open a ROM file first"),
                                        QStringLiteral("No ROM File Opened"));
    }
    return g_romLoaded;
}

const COrvantaDlg::Editor* COrvantaDlg::FindEditor(int command) const {
    for (const Editor& editor : editors_) {
        if (editor.command == command) {
            return &editor;
        }
    }
    // Null means the command belongs to no editor.
    return nullptr;
}

// Takes requests from both the changes list and the tables view. A key that matches no editor is
// ignored.
void COrvantaDlg::OpenChange(const QString& tableKey, std::uint32_t entry) {
    for (const Editor& editor : editors_) {
        if (editor.tableKey == tableKey) {
            // Must come before RunEditor, which returns only after the editor has closed.
            editor.behaviour->SelectOnNextAttach(entry);
            RunEditor(editor.dialog);
            return;
        }
    }
}

void COrvantaDlg::RunEditor(Dialog* editor) {
    if (!RequireLoadedRom()) {
        return;
    }
    // Set on every run, since the main window may have been created anew since the editor last
    // ran.
    editor->SetParentWindow(Window());
    editor->DoModal();
}
