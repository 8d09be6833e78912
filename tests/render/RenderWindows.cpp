// Renders the main window and each editor, filled from a fixture image with an entry selected,
// to PNG files, so that every window can be looked at without a display.

#include "app/OrvantaDlg.h"
#include "editors/ArmorEditorDlg.h"
#include "editors/GoldDropEditor.h"
#include "editors/WeaponEditorDlg.h"
#include "monsters/MonsterEditorDlg.h"
#include "shops/ShopInventoryEditor.h"
#include "tests/support/MonsterFixture.h"
#include "tests/support/RomFixture.h"

#include <QApplication>
#include <QDir>
#include <QTextStream>

#include <cstdio>

namespace {

// Selects `row` of the entry list numbered `listId`, as a click would.
void SelectRow(Dialog& dialog, int listId, int row) {
    auto* list = dialog.Control<TreeList>(listId);
    list->SelectItem(list->topLevelItem(row));
}

bool Render(Dialog& dialog, const QDir& folder, const QString& name) {
    const QString path = folder.filePath(name + QStringLiteral(".png"));
    QCoreApplication::processEvents();  // let pending layout and scrolling settle
    const bool saved = dialog.Window()->grab().save(path);
    QTextStream(stdout) << (saved ? "wrote " : "could not write ") << path << '\n';
    dialog.Destroy();
    return saved;
}

RomImage SampleImage() {
    RomImage image = fixture::PatternedImage(2024);
    fixture::LayOutMonsters(image);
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

    CArmorEditorDlg armor;
    armor.Create();
    SelectRow(armor, 1008, 10);
    ok &= Render(armor, folder, QStringLiteral("armor-editor"));

    CWeaponEditorDlg weapon;
    weapon.Create();
    SelectRow(weapon, 1050, 2);
    ok &= Render(weapon, folder, QStringLiteral("weapon-editor"));

    CGoldDropEditor gold;
    gold.Create();
    SelectRow(gold, 1060, 2);
    ok &= Render(gold, folder, QStringLiteral("gold-drop-editor"));

    CMonsterEditorDlg monster;
    monster.Create();
    SelectRow(monster, 1002, 188);
    ok &= Render(monster, folder, QStringLiteral("monster-editor"));

    CShopInventoryEditor shop;
    shop.Create();
    SelectRow(shop, 1068, 0);
    ok &= Render(shop, folder, QStringLiteral("shop-editor"));
    return ok ? 0 : 1;
}
