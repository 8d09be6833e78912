// The Tables view follows the open file: after an Open ROM that fails, no file is open for the
// editors and Save, and the sheets show nothing and take nothing either.
#include "changes/GameTable.h"
#include "rom/RomStore.h"
#include "tables/TableSheet.h"
#include "tables/TablesView.h"
#include "tests/app/WindowFixture.h"
#include "tests/support/RomFixture.h"

#include <QTableView>

#include <gtest/gtest.h>

namespace {

class TablesWithoutRomTest : public WindowFixture {
protected:
    // The rows of every sheet, all told.
    int Rows() {
        TablesView* tables = window_.ShowTables();
        int rows = 0;
        for (const GameTable* table : GameTables()) {
            rows += tables->Sheet(table->Key())->View()->model()->rowCount();
        }
        return rows;
    }
    // Selects every cell of the armor sheet and pastes a column of values over them.
    void PasteIntoArmor() {
        TableSheet* armor = window_.ShowTables()->Sheet(QStringLiteral("armor"));
        armor->View()->selectAll();
        armor->Paste(QStringLiteral("5\n5\n"));
    }
};

TEST_F(TablesWithoutRomTest, BeforeAnyOpenTheSheetsAreEmpty) {
    EXPECT_EQ(Rows(), 0);
    PasteIntoArmor();
    EXPECT_EQ(window_.Document().History().count(), 0);
}

TEST_F(TablesWithoutRomTest, AFailedOpenEmptiesTheSheetsAndTheNextOpenFillsThem) {
    const RomImage image = fixture::PatternedImage();
    const QString good = WriteRom(QStringLiteral("game.nes"), image);
    const QString shortFile = dir_.filePath(QStringLiteral("short.nes"));
    fixture::WriteFile(shortFile, fixture::Bytes(image).chopped(1));
    const QString failures[] = {dir_.filePath(QStringLiteral("missing.nes")), shortFile};
    for (const QString& failing : failures) {
        SCOPED_TRACE(failing.toStdString());
        OpenRom(good);
        ASSERT_TRUE(g_romLoaded);
        const int rows = Rows();
        ASSERT_GT(rows, 0);

        OpenRom(failing);
        ASSERT_FALSE(g_romLoaded);
        EXPECT_EQ(Rows(), 0);
        const RomImage left = g_rom;
        PasteIntoArmor();
        EXPECT_EQ(window_.Document().History().count(), 0);
        EXPECT_TRUE(g_rom == left);

        OpenRom(good);
        EXPECT_EQ(Rows(), rows);
    }
}

}  // namespace
