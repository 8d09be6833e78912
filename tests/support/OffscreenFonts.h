#pragma once

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QFont>
#include <QFontDatabase>
#include <QStringList>

namespace fixture {

// On Windows the offscreen platform finds no fonts at all (it looks beside Qt's libraries; Wine
// passes no QT_ variable such as QT_QPA_FONTDIR to a Windows program), and would draw every text
// as boxes. Where it has none, the fonts of the folder ORVANTA_TEST_FONT_DIR names are loaded, and
// one of them stands in for the default font, as fontconfig's substitutes do on Linux.
inline void LoadFontsWhereThePlatformHasNone() {
    if (!QFontDatabase::families().isEmpty()) {
        return;
    }
    const QDir folder(qEnvironmentVariable("ORVANTA_TEST_FONT_DIR"));
    const QStringList patterns = {QStringLiteral("*.ttf"), QStringLiteral("*.otf")};
    for (const QFileInfo& file : folder.entryInfoList(patterns, QDir::Files, QDir::Name)) {
        QFontDatabase::addApplicationFont(file.filePath());
    }
    const QStringList families = QFontDatabase::families();
    QFont font = QApplication::font();
    if (families.isEmpty() || families.contains(font.family())) {
        return;
    }
    const QString sans = QStringLiteral("DejaVu Sans");
    font.setFamily(families.contains(sans) ? sans : families.first());
    QApplication::setFont(font);
}

}  // namespace fixture
