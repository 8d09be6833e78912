/*
 * Builds the windows that the opening benchmarks time and shows them until they are painted. A
 * fixed table pairs editor names and template ids with factories; an editor made from it opens
 * over one main window, which the first call creates and later calls share. The floors are plain
 * dialogs over that same window, measured from the editor's template.
 */
#include "bench/OpenToPaint.h"

#include "app/OrvantaDlg.h"
#include "bench/BenchImage.h"
#include "bench/FirstPaint.h"
#include "tests/support/NewEditor.h"
#include "toolkit/DialogUnits.h"
#include "toolkit/TreeList.h"

#include <QApplication>

namespace {

// Each editor over a working copy of the bench image of its own.
template <class Editor>
std::unique_ptr<Dialog> Make() {
    // One image for each editor type, kept to the end of the process: a second dialog of that type
    // is given the same one.
    static RomImage rom = BenchImage();
    return NewEditor<Editor>(rom, BenchImage());
}

}  // namespace

const std::vector<BenchEditor>& BenchEditors() {
    // Benchmarks registered at start-up hold pointers to these elements until they run, so the
    // vector must stay unchanged once built.
    static const std::vector<BenchEditor> editors = {
        {"Armor", 133, &Make<CArmorEditorDlg>},     {"Weapon", 131, &Make<CWeaponEditorDlg>},
        {"GoldDrop", 103, &Make<CGoldDropEditor>},  {"Monster", 130, &Make<CMonsterEditorDlg>},
        {"Shop", 135, &Make<CShopInventoryEditor>},
    };
    return editors;
}

const BenchEditor* FindBenchEditor(std::string_view name) {
    for (const BenchEditor& editor : BenchEditors()) {
        if (name == editor.name) {
            return &editor;
        }
    }
    return nullptr;
}

COrvantaDlg& ShownMainWindow() {
    // Never deleted, so no widget destructor runs at exit after the application object is gone.
    static COrvantaDlg* const window = [] {
        LoadBenchImage();
        auto* main = new COrvantaDlg;
        ShowAndAwaitFirstPaint([main] { main->Create(); });
        return main;
    }();
    return *window;
}

bool OpenToFirstPaint(Dialog& editor) {
    editor.SetParentWindow(ShownMainWindow().Window());
    return ShowAndAwaitFirstPaint([&editor] { editor.Create(); });
}

FloorDialog FloorFor(const BenchEditor& editor) {
    const DialogTemplate t = LoadDialogTemplate(editor.templateId);
    QFont font = QApplication::font();
    font.setPointSize(t.pointSize);
    // Template sizes are in dialog units, which scale with the font, so the point size must be set
    // first.
    const DialogUnits units(font);
    return {t.caption, font, QSize(units.X(t.size.width()), units.Y(t.size.height()))};
}

namespace {

std::unique_ptr<QDialog> MakeFloor(const FloorDialog& dialog) {
    auto floor = std::make_unique<QDialog>(ShownMainWindow().Window());
    floor->setWindowTitle(dialog.caption);
    floor->setModal(true);
    floor->setFont(dialog.font);
    floor->setFixedSize(dialog.size);
    return floor;
}

}  // namespace

std::unique_ptr<QDialog> OpenFloorToFirstPaint(const FloorDialog& dialog) {
    std::unique_ptr<QDialog> floor = MakeFloor(dialog);
    ShowAndAwaitFirstPaint([&floor] { floor->show(); });
    return floor;
}

std::unique_ptr<QDialog> KeptListFloor(const FloorDialog& dialog, const TreeList& list) {
    std::unique_ptr<QDialog> floor = MakeFloor(dialog);
    auto* rows = new TreeList(floor.get());
    rows->setGeometry(list.geometry());
    for (int row = 0; row < list.topLevelItemCount(); ++row) {
        rows->InsertItem(list.topLevelItem(row)->text(0), static_cast<std::uint32_t>(row));
    }
    // Runs after the loop because the width depends on the labels.
    rows->FitColumnToLabels();
    return floor;
}
