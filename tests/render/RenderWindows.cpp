// Renders the main window and each editor, filled from a fixture image with an entry selected,
// to PNG files, so that every window can be looked at without a display.

#include "app/OrvantaDlg.h"
#include "editors/ArmorEditorDlg.h"
#include "editors/GoldDropEditor.h"
#include "editors/WeaponEditorDlg.h"
#include "monsters/MonsterEditorDlg.h"
#include "shops/ShopInventoryEditor.h"
#include "tests/support/MonsterFixture.h"
#include "tests/support/NewEditor.h"
#include "tests/support/OffscreenFonts.h"
#include "tests/support/RomFixture.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QTextStream>

#include <cstdio>

namespace {

// Renders the open window to <folder>/<name>.png and reads the file back: it must decode to an
// image of the window's size.
bool Render(Dialog& dialog, const QDir& folder, const QString& name) {
    QCoreApplication::processEvents();  // let pending layout and scrolling settle
    const QString path = folder.filePath(name + QStringLiteral(".png"));
    const QSize size = dialog.Window()->size();
    const bool saved = dialog.Window()->grab().save(path);
    dialog.Destroy();
    QTextStream out(stdout);
    if (!saved) {
        out << "could not write " << path << '\n';
        return false;
    }
    const QImage image(path, "PNG");
    if (image.isNull() || image.size() != size) {
        out << path << " decodes to " << image.width() << 'x' << image.height() << ", not the "
            << size.width() << 'x' << size.height() << " of the window\n";
        return false;
    }
    out << "wrote " << path << " (" << size.width() << 'x' << size.height() << ")\n";
    return true;
}

// Opens an editor, selects `row` of its entry list and renders it.
template <class Editor>
bool RenderEditor(const QDir& folder, const QString& name, int row) {
    const std::unique_ptr<Editor> editor = NewEditor<Editor>(g_rom, g_romPristine);
    editor->Create();
    auto* list = editor->template Control<TreeList>(Editor::kList);
    list->SelectItem(list->topLevelItem(row));
    return Render(*editor, folder, name);
}

RomImage SampleImage() {
    RomImage image = fixture::LaidOutImage(2024);
    // A shop with a catalogue item, a forced index, an empty slot and a high price.
    const std::uint8_t items[] = {0x04, 0x49, 0xFF, 0x1D};
    for (int i = 0; i < 4; ++i) {
        image[0x21E38 + i] = items[i];
    }
    WriteLe16(image, 0x21E64, 0x1234);
    return image;
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    fixture::LoadFontsWhereThePlatformHasNone();
    const QDir folder(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("windows"));
    if (!QDir().mkpath(folder.path())) {
        std::fprintf(stderr, "cannot create %s\n", qPrintable(folder.path()));
        return 1;
    }
    fixture::LoadIntoStore(SampleImage());

    bool ok = true;
    COrvantaDlg main;
    main.Create();
    main.AppendLog(QStringLiteral("Opening ROM: "));
    main.AppendLog(QStringLiteral("File Opened Successfully"));
    ok &= Render(main, folder, QStringLiteral("main-window"));

    ok &= RenderEditor<CArmorEditorDlg>(folder, QStringLiteral("armor-editor"), 10);
    ok &= RenderEditor<CWeaponEditorDlg>(folder, QStringLiteral("weapon-editor"), 2);
    ok &= RenderEditor<CGoldDropEditor>(folder, QStringLiteral("gold-drop-editor"), 2);
    ok &= RenderEditor<CMonsterEditorDlg>(folder, QStringLiteral("monster-editor"), 188);
    ok &= RenderEditor<CShopInventoryEditor>(folder, QStringLiteral("shop-editor"), 0);
    return ok ? 0 : 1;
}
