// The table models over the document, checked by Qt's own model tester and by the rows and cells
// they give for a known image.
#include "changes/GameTable.h"
#include "document/RomDocument.h"
#include "tables/EntrySortFilter.h"
#include "tables/GameTableModel.h"
#include "tests/support/MonsterFixture.h"
#include "tests/support/RomFixture.h"

#include <QAbstractItemModelTester>
#include <QFont>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Opens a laid-out image from a temporary file for each test. The store is global, so it is reset
// before and after, and no test sees another's image.
class TableModelTest : public ::testing::Test {
protected:
    void SetUp() override {
        fixture::ResetStore();
        ASSERT_TRUE(dir_.isValid());
        image_ = fixture::LaidOutImage(0x7AB1);
        path_ = dir_.filePath("game.nes");
        fixture::WriteFile(path_, fixture::Bytes(image_));
        // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests can rely on
        // an open document.
        ASSERT_EQ(document_.Open(path_), kFileOk);
    }
    void TearDown() override { fixture::ResetStore(); }

    QTemporaryDir dir_;
    RomImage image_{};
    QString path_;
    RomDocument document_;
};

// Takes each table through an edit, undo, redo and two file changes while a tester watches both
// the model and its sorted proxy.
TEST_F(TableModelTest, EveryTablePassesQtsModelTesterThroughEditsUndoAndAnotherFile) {
    for (const GameTable* table : GameTables()) {
        SCOPED_TRACE(table->Key().toStdString());
        GameTableModel model(*table, document_);
        // The testers listen to the model's signals, so they must exist before the edits below. In
        // Fatal mode a broken model contract ends the program at once.
        QAbstractItemModelTester tester(&model,
                                        QAbstractItemModelTester::FailureReportingMode::Fatal);
        EntrySortFilter sorted;
        sorted.setSourceModel(&model);
        // Sorting by column 0, the one edited below, means that the edit may also move a row in
        // the proxy.
        sorted.sort(0);
        QAbstractItemModelTester sortedTester(
            &sorted, QAbstractItemModelTester::FailureReportingMode::Fatal);
        ASSERT_EQ(model.columnCount(), static_cast<int>(table->Fields().size()));
        ASSERT_EQ(model.rowCount(), static_cast<int>(table->Entries(g_rom).size()));

        const QModelIndex cell = model.index(0, 0);
        ASSERT_TRUE(model.setData(cell, QStringLiteral("1"), Qt::EditRole));
        document_.History().undo();
        document_.History().redo();
        // The other image is built from a different seed, so the models face a change of the whole
        // image and not of a single cell.
        fixture::WriteFile(dir_.filePath("other.nes"), fixture::Bytes(fixture::LaidOutImage(3)));
        ASSERT_EQ(document_.Open(dir_.filePath("other.nes")), kFileOk);
        // Opening the first file again gives the next table the same starting image.
        ASSERT_EQ(document_.Open(path_), kFileOk);
    }
}

TEST_F(TableModelTest, CellsShowTheValuesTheEditorsShowAndMarkWhatChanged) {
    const GameTable& monsters = *FindGameTable(u"monsters");
    GameTableModel model(monsters, document_);
    const int hp = monsters.FieldIndex(u"HP");
    const int field11 = 11;
    const std::size_t record = fixture::RecordOffsetIn(g_rom, 80);
    // The byte is written straight into the working image, past the model, which was built
    // earlier. RecordStep then makes it a step of the document, and the cells must show it.
    g_rom[record + 8] = 0x3C;
    document_.RecordStep(QStringLiteral("edit"));

    EXPECT_EQ(model.headerData(80, Qt::Vertical, Qt::DisplayRole).toString(),
              monsters.Entries(g_rom)[80].label);
    EXPECT_EQ(model.headerData(hp, Qt::Horizontal, Qt::DisplayRole).toString(), "HP");
    EXPECT_EQ(model.index(80, hp).data().toString(), "3C");
    // The display text is hexadecimal, while this role gives the plain number: "3C" and 60 are the
    // same value.
    EXPECT_EQ(model.index(80, hp).data(GameTableModel::kValueRole).toUInt(), 0x3Cu);
    EXPECT_TRUE(model.index(80, hp).data(Qt::FontRole).value<QFont>().bold());
    // Monster 82 was not touched; it shows that bold marks changed cells and not the whole column.
    EXPECT_FALSE(model.index(82, hp).data(Qt::FontRole).value<QFont>().bold());
    // Monster 81 has the short layout: field 11 is absent, empty and not editable.
    EXPECT_EQ(model.index(81, field11).data().toString(), "");
    EXPECT_FALSE(model.index(81, field11).data(GameTableModel::kValueRole).isValid());
    EXPECT_FALSE(model.flags(model.index(81, field11)).testFlag(Qt::ItemIsEditable));
    // Monster 80 does have field 11, so the refusal above comes from the record and not from the
    // column.
    EXPECT_TRUE(model.flags(model.index(80, field11)).testFlag(Qt::ItemIsEditable));
}

// Sorting by a column orders its values as numbers, absent values last in either direction.
TEST_F(TableModelTest, SortingIsNumericWithAbsentValuesLast) {
    const GameTable& monsters = *FindGameTable(u"monsters");
    GameTableModel model(monsters, document_);
    EntrySortFilter sorted;
    sorted.setSourceModel(&model);
    const int field11 = 11;
    // Both directions are needed: simply reversing an ascending order would bring the absent
    // values to the front.
    for (const Qt::SortOrder order : {Qt::AscendingOrder, Qt::DescendingOrder}) {
        SCOPED_TRACE(order);
        sorted.sort(field11, order);
        std::vector<std::uint32_t> values;
        bool absentSeen = false;
        for (int row = 0; row < sorted.rowCount(); ++row) {
            const QVariant value = sorted.index(row, field11).data(GameTableModel::kValueRole);
            if (!value.isValid()) {
                // Once set, this stays set, so any later value fails the assertion. Rows 3, 9,
                // absent pass; rows 3, absent, 9 fail at row 2.
                absentSeen = true;
                continue;
            }
            ASSERT_FALSE(absentSeen) << "a value after an absent one, row " << row;
            values.push_back(value.toUInt());
        }
        // Without a single absent value, the check of their place would pass without testing
        // anything.
        EXPECT_TRUE(absentSeen);
        // A descending list is checked by reading it backwards: 9, 5, 5, 2 becomes 2, 5, 5, 9,
        // which is sorted, equal values included.
        EXPECT_TRUE(order == Qt::AscendingOrder ? std::is_sorted(values.begin(), values.end())
                                                : std::is_sorted(values.rbegin(), values.rend()));
    }
}

TEST_F(TableModelTest, TheFilterKeepsRowsWhoseLabelHoldsTheText) {
    const GameTable& shops = *FindGameTable(u"shops");
    GameTableModel model(shops, document_);
    EntrySortFilter filtered;
    filtered.setSourceModel(&model);
    const QString label = model.LabelAt(3);
    // Four characters from inside the label, in lower case, so the filter must match past the
    // start and ignore case.
    const QString part = label.mid(1, 4).toLower();
    filtered.SetLabelFilter(part);
    // The label of row 3 holds the text, so at least one row must remain; an empty result would
    // let the loop below pass unchecked.
    ASSERT_GT(filtered.rowCount(), 0);
    for (int row = 0; row < filtered.rowCount(); ++row) {
        EXPECT_TRUE(filtered.headerData(row, Qt::Vertical, Qt::DisplayRole)
                        .toString()
                        .contains(part, Qt::CaseInsensitive));
    }
    // An empty filter text must bring every row back.
    filtered.SetLabelFilter(QString());
    EXPECT_EQ(filtered.rowCount(), model.rowCount());
}

}  // namespace
