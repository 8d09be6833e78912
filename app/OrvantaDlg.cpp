#include "app/OrvantaDlg.h"

#include "app/AboutDlg.h"
#include "app/FileDropFilter.h"
#include "app/SaveSafety.h"
#include "rom/RomStore.h"
#include "toolkit/LogPane.h"
#include "toolkit/Prompts.h"

#include <QMenu>

#include <utility>

namespace {

constexpr int kMainTemplate = 102;
constexpr int kLogPane = 1003;
constexpr int kAppIcon = 128;
constexpr int kAboutString = 101;

const QString kRomFilter = QStringLiteral("NES ROM Files (*.nes)");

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

}  // namespace

COrvantaDlg::COrvantaDlg(std::optional<QString> romToOpen)
    : Dialog(kMainTemplate),
      armorEditor_(g_rom, g_romPristine),
      monsterEditor_(g_rom, g_romPristine),
      weaponEditor_(g_rom, g_romPristine),
      goldDropEditor_(g_rom, g_romPristine),
      shopEditor_(g_rom, g_romPristine),
      icon_(LoadAppIcon(kAppIcon)),
      romToOpen_(std::move(romToOpen)) {}

COrvantaDlg::~COrvantaDlg() = default;

void COrvantaDlg::DoDataExchange() {
    logPane_ = Control<LogPane>(kLogPane);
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

    auto* drops = new FileDropFilter([this](const QString& path) { OpenRom(path); }, Window());
    drops->Watch(Window());
    drops->Watch(logPane_->viewport());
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
        case kCmdSaveRom:
            OnSaveRom();
            break;
        case kCmdExit:
            OnCancel();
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

void COrvantaDlg::AppendLog(const QString& line) {
    logPane_->ClearSelectionKeepCaret();
    logPane_->ScrollCaretIntoView();
    logPane_->ReplaceSelectionWithoutUndo(line + QStringLiteral("\r\n"));
}

void COrvantaDlg::OnOpenRom() {
    const std::optional<QString> path = ChooseFile(Window(), kRomFilter);
    if (!path) {
        return;
    }
    OpenRom(*path);
}

void COrvantaDlg::OpenRom(const QString& path) {
    AppendLog(QStringLiteral("Opening ROM: "));
    AppendLog(OpenResultLine(LoadRomFile(path)));
    if (const std::optional<QString> backup = InterruptedSaveLine(path)) {
        AppendLog(*backup);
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
    const std::optional<RomFileResult> saved = SaveRomAsking(Window(), *path);
    if (!saved) {
        return;
    }
    AppendLog(QStringLiteral("Saving ROM: "));
    AppendLog(SaveResultLine(*saved));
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

void COrvantaDlg::RunEditor(Dialog* editor) {
    if (!RequireLoadedRom() || !editor) {
        return;
    }
    editor->SetParentWindow(Window());
    editor->DoModal();
}
