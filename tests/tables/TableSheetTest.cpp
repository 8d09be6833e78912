// The Tables view in the main window, used with the keyboard and the clipboard as a user would.
#include "app/OrvantaDlg.h"
#include "changes/GameTable.h"
#include "changes/RomDiff.h"
#include "changes/TableEdits.h"
#include "rom/RomStore.h"
#include "tables/TableSheet.h"
#include "tables/TablesView.h"
#include "tests/support/DialogDriver.h"
#include "tests/support/FakePrompts.h"
#include "tests/support/MonsterFixture.h"
#include "tests/support/RomFixture.h"
#include "tests/tables/SheetTyping.h"
#include "toolkit/EditControl.h"
#include "toolkit/TreeList.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <set>
#include <tuple>

namespace {

// Armor entries hold one Defense byte each, side by side: later tests reach armor 2 and armor 3 at
// this offset plus 1 and plus 2.
constexpr std::size_t kArmorDefense1 = 0x34BD1;

// Each test starts with a ROM image written to a temporary file and opened through the main
// window's own menu command. Tests act on the window, then compare the global g_rom with opened_,
// the copy taken straight after loading, so that a stray write anywhere in the image shows up.
class TableSheetTest : public ::testing::Test {
protected:
    void SetUp() override {
        // g_rom and the rest of the store are global and outlive a test, so they are reset both
        // before and after it.
        fixture::ResetStore();
        ASSERT_TRUE(dir_.isValid());
        image_ = fixture::LaidOutImage(0x5EE7);
        // Monster 83 points at monster 82's record: the two share every byte.
        fixture::ShareMonsterRecord(image_, 83, 82);
        path_ = dir_.filePath("game.nes");
        fixture::WriteFile(path_, fixture::Bytes(image_));
        window_.Create();
        QWidget* window = window_.Window();
        window->activateWindow();
        // Focus and key handling need an active window: without this wait,
        // QApplication::focusWidget() could be null when a test looks for the cell editor.
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
        // The answer has to be in place before the command is triggered, because the command asks
        // for its file while trigger() is still running.
        prompts_.AnswerChooser(path_);
        window_.MenuAction(kCmdOpenRom)->trigger();
        ASSERT_TRUE(g_romLoaded);
        // Taken from g_rom rather than image_, so that comparisons measure only what happened
        // after the file was loaded.
        opened_ = g_rom;
    }
    void TearDown() override {
        // The window goes first, while the store it shows is still filled; only then is the store
        // cleared.
        window_.Destroy();
        fixture::ResetStore();
    }

    // The sheet of `key`, its tab brought forward.
    TableSheet* Sheet(const QString& key) {
        TablesView* tables = window_.ShowTables();
        TableSheet* sheet = tables->Sheet(key);
        tables->setCurrentWidget(sheet);
        return sheet;
    }
    // A field's index in its table is also its column in the view and its place in the values that
    // Read returns, so tests use this one number for all three. The entry's label is not a column;
    // it sits in the vertical header.
    static int Column(const QString& key, const QString& field) {
        return FindGameTable(key)->FieldIndex(field);
    }
    // The view's row that shows entry label `label`.
    static int RowOf(TableSheet* sheet, const QString& label) {
        QAbstractItemModel* model = sheet->View()->model();
        for (int row = 0; row < model->rowCount(); ++row) {
            if (model->headerData(row, Qt::Vertical).toString() == label) {
                return row;
            }
        }
        ADD_FAILURE() << "no row " << label.toStdString();
        return -1;
    }
    // The label is worked out from the ROM as it stands now. `entry` is the position in the
    // table's unsorted entry list and must lie within it.
    static QString Label(const QString& key, int entry) {
        return FindGameTable(key)->Entries(g_rom)[static_cast<std::size_t>(entry)].label;
    }
    static void TypeInto(TableSheet* sheet, int row, int column, const QString& text) {
        sheet->View()->setFocus();
        TypeIntoCell(sheet->View(), row, column, text);
    }
    // Selects exactly these cells, gaps included, and makes the first one current. `cells` must
    // not be empty, as its front is read.
    static void SelectCells(TableSheet* sheet, const std::vector<std::pair<int, int>>& cells) {
        QTableView* view = sheet->View();
        view->clearSelection();
        for (const auto& [row, column] : cells) {
            // Select adds to what is already selected, so each pass keeps the cells of the passes
            // before it.
            view->selectionModel()->select(view->model()->index(row, column),
                                           QItemSelectionModel::Select);
        }
        // The current cell is where F2 opens the editor. NoUpdate moves it without touching the
        // selection built above; other flags could replace that selection with a single cell.
        view->selectionModel()->setCurrentIndex(
            view->model()->index(cells.front().first, cells.front().second),
            QItemSelectionModel::NoUpdate);
    }
    void Undo() { window_.MenuAction(kCmdUndo)->trigger(); }
    // QUndoStack::count() includes steps that were undone and not yet replaced, so undoing does
    // not lower this number. A test that wants to see a new step must count before it undoes.
    int Steps() const { return window_.Document().History().count(); }

    QTemporaryDir dir_;
    // The image as built, before any file was opened. Tests that need a second file can vary this
    // one or opened_.
    RomImage image_{};
    RomImage opened_{};
    QString path_;
    driver::FakePrompts prompts_;
    // Declared last so that it is destroyed first, while the prompts and the temporary directory
    // still exist.
    COrvantaDlg window_;
};

TEST_F(TableSheetTest, ATypedValueIsSavedAsTheEditorSavesItAsOneStep) {
    TableSheet* armor = Sheet("armor");
    TypeInto(armor, 1, 0, "1C7");  // the editor reads three characters and keeps the low byte
    // 1C7 is 0x1C7, whose low byte is 0xC7. The high digit must not spill into a neighbouring
    // byte, which the list of changed offsets below confirms.
    EXPECT_EQ(g_rom[kArmorDefense1], 0xC7);
    EXPECT_EQ(fixture::ChangedOffsets(opened_, g_rom), std::vector<std::size_t>{kArmorDefense1});
    EXPECT_EQ(Steps(), 1);
    EXPECT_EQ(window_.Document().History().undoText(), "Armor, " + Label("armor", 1));
    // The cell shows the stored byte, not the text that was typed.
    EXPECT_EQ(armor->View()->model()->index(1, 0).data().toString(), "C7");
    Undo();
    EXPECT_EQ(g_rom, opened_);
    // The sheet writes hexadecimal in capitals and without padding, so a byte of 0x0A is expected
    // as "A".
    EXPECT_EQ(armor->View()->model()->index(1, 0).data().toString(),
              QString::number(opened_[kArmorDefense1], 16).toUpper());
}

TEST_F(TableSheetTest, AValueTheEditorCannotTakeIsShownAndChangesNothing) {
    struct Case {
        const char* table;
        int entry;
        const char* field;
        const char* text;
        const char* problem;
    };
    // Each text fails for its own reason. The 2 for Fire is a proper hexadecimal number and gets
    // past parsing, only to fail the field's range.
    const Case cases[] = {
        {"armor", 1, "Defense", "ZZ", "is not a hexadecimal number"},
        {"monsters", 80, "HP", " 5", "is not a hexadecimal number"},  // digits must come first
        {"golddrops", 2, "Drop Amount", "-", "is not a hexadecimal number"},
        {"monsters", 80, "Fire", "2", "is out of range"},  // a check box holds 0 or 1
    };
    // The cases share one opened file with no undo between them, which works because each must
    // leave the image and the history as they were.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        TableSheet* sheet = Sheet(c.table);
        const int column = Column(c.table, c.field);
        // An unknown field name would give a negative column, and typing there would test the
        // wrong thing, so the test stops here.
        ASSERT_GE(column, 0) << c.field;
        TypeInto(sheet, RowOf(sheet, Label(c.table, c.entry)), column, c.text);
        EXPECT_TRUE(sheet->Message().contains(c.problem)) << sheet->Message().toStdString();
        EXPECT_EQ(g_rom, opened_);
        EXPECT_EQ(Steps(), 0);
    }
}

TEST_F(TableSheetTest, MonsterEditsFollowTheRecordTheirPointerGives) {
    TableSheet* monsters = Sheet("monsters");
    const int hp = Column("monsters", "HP");
    // Monsters 82 and 83 share one record: an edit of one shows in both rows.
    TypeInto(monsters, RowOf(monsters, Label("monsters", 82)), hp, "3D");
    // HP is byte 8 of a monster's record. The record is found through the monster's pointer, so
    // the offset is asked for rather than computed from the entry number.
    EXPECT_EQ(g_rom[fixture::RecordOffsetIn(g_rom, 82) + 8], 0x3D);
    QAbstractItemModel* model = monsters->View()->model();
    EXPECT_EQ(model->index(RowOf(monsters, Label("monsters", 83)), hp).data().toString(), "3D");
    // Two rows show the new value, yet a single byte changed, because both read the same record.
    EXPECT_EQ(fixture::ChangedOffsets(opened_, g_rom).size(), 1u);
    // A field a short record lacks cannot be edited.
    const QModelIndex absent = model->index(RowOf(monsters, Label("monsters", 81)), 11);
    EXPECT_FALSE(model->flags(absent).testFlag(Qt::ItemIsEditable));
}

TEST_F(TableSheetTest, APasteOverTwoRowsOfOneRecordKeepsTheRowThatChangesIt) {
    TableSheet* monsters = Sheet("monsters");
    const int hp = Column("monsters", "HP");
    const int row = RowOf(monsters, Label("monsters", 82));
    // A paste fills downwards from the selected cell, so 83 must stand directly below 82 for the
    // second line to land on it.
    ASSERT_EQ(RowOf(monsters, Label("monsters", 83)), row + 1);
    const std::size_t offset = fixture::RecordOffsetIn(g_rom, 82) + 8;
    const std::uint8_t old = g_rom[offset];
    // The exclusive or guarantees a value unlike the old one whatever the image holds: 0x30 would
    // become 0x65, for example.
    const auto changed = static_cast<std::uint8_t>(old ^ 0x55);
    // Monsters 82 and 83 share one record: the second row pastes back the value it held.
    SelectCells(monsters, {{row, hp}});
    // The first line carries the new value to row 82 and the second carries the old value to row
    // 83. Writing the rows blindly in order would end with the old byte and lose the edit.
    monsters->Paste(QString::number(changed, 16) + "\n" + QString::number(old, 16) + "\n");
    EXPECT_EQ(g_rom[offset], changed);
    EXPECT_EQ(fixture::ChangedOffsets(opened_, g_rom), std::vector<std::size_t>{offset});
}

TEST_F(TableSheetTest, ShopPricesReadFourCharactersAndAnEmptySlotKeepsItsPrice) {
    TableSheet* shops = Sheet("shops");
    const int item = Column("shops", "Slot #1 Item");
    const int price = Column("shops", "Slot #1 Price");
    TypeInto(shops, 0, item, "3");
    // Only the first four characters count, so 12345 is stored as 0x1234 and the 5 is dropped.
    TypeInto(shops, 0, price, "12345");
    const GameTable& table = *FindGameTable(u"shops");
    // An entry's `value` is the handle that Read takes to find its fields; it is not the row
    // number.
    const std::uint32_t shop = table.Entries(g_rom)[0].value;
    const FieldValues values = table.Read(g_rom, shop);
    EXPECT_EQ(values[item], 3u);
    EXPECT_EQ(values[price], 0x1234u);
    // FF in the item field empties the slot, after which the price cell must lose its editable
    // flag. The three steps counted below are the item, its price and this change.
    TypeInto(shops, 0, item, "FF");
    QAbstractItemModel* model = shops->View()->model();
    EXPECT_FALSE(model->flags(model->index(0, price)).testFlag(Qt::ItemIsEditable));
    EXPECT_EQ(Steps(), 3);
}

TEST_F(TableSheetTest, CtrlEnterGivesEverySelectedCellTheValueAsOneStep) {
    TableSheet* monsters = Sheet("monsters");
    const int hp = Column("monsters", "HP");
    // Sorting by HP puts the five lowest values on top, so the selected rows are probably not
    // neighbours in the table. The edit must reach the entries shown there, not entries 0 to 4.
    monsters->View()->sortByColumn(hp, Qt::AscendingOrder);
    SelectCells(monsters, {{0, hp}, {1, hp}, {2, hp}, {3, hp}, {4, hp}});
    std::vector<QString> labels;
    labels.reserve(5);
    // The labels are noted before the edit: it changes the very column the view is sorted by, so
    // row numbers may stand for other entries afterwards.
    for (int row = 0; row < 5; ++row) {
        labels.push_back(monsters->View()->model()->headerData(row, Qt::Vertical).toString());
    }
    QTest::keyClick(monsters->View(), Qt::Key_F2);
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(editor, nullptr);
    // Typing then replaces the old value instead of adding digits to it.
    editor->selectAll();
    QTest::keyClicks(editor, "50");
    // Plain Return would commit to the edited cell alone; with Ctrl held the value goes to the
    // whole selection.
    QTest::keyClick(editor, Qt::Key_Return, Qt::ControlModifier);

    const GameTable& table = *FindGameTable(u"monsters");
    for (const QString& label : labels) {
        for (const TableEntry& entry : table.Entries(g_rom)) {
            if (entry.label == label) {
                EXPECT_EQ(table.Read(g_rom, entry.value)[hp], 0x50u) << label.toStdString();
            }
        }
    }
    EXPECT_EQ(Steps(), 1);
    EXPECT_EQ(window_.Document().History().undoText(), "Monsters: HP of 5 entries");
    // Sent as a key press rather than through Undo(), so that the shortcut is tested too. One
    // press must bring back all five values, as they form one step.
    QTest::keyClick(window_.Window(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(g_rom, opened_);
}

TEST_F(TableSheetTest, CopyThenPasteElsewhereWritesWhatImportWouldWrite) {
    TableSheet* monsters = Sheet("monsters");
    const int hp = Column("monsters", "HP");
    // Three rows of HP and the next two fields, as a spreadsheet copies them.
    const QString block = "30\t31\t32\r\n40\t41\t42\r\n50\t51\t52\r\n";
    // The view is unsorted here, so row 10 is entry 10. The import further down relies on this
    // when it names entries 10 to 12 by label.
    SelectCells(monsters, {{10, hp}});
    monsters->Paste(block);
    EXPECT_TRUE(monsters->Message().isEmpty()) << monsters->Message().toStdString();
    EXPECT_EQ(Steps(), 1);

    // The same values through the command line's import, from the file as opened.
    const GameTable& table = *FindGameTable(u"monsters");
    RomImage imported = opened_;
    // The header line gives the table's key and then the field names; each further line gives an
    // entry's label and its values in the same order. The labels are quoted so that punctuation in
    // a name cannot split the cell.
    QByteArray csv = "monsters," + table.Fields()[hp].name.toLatin1() + "," +
                     table.Fields()[hp + 1].name.toLatin1() + "," +
                     table.Fields()[hp + 2].name.toLatin1() + "\n";
    const char* rows[] = {"30,31,32", "40,41,42", "50,51,52"};
    for (int r = 0; r < 3; ++r) {
        csv += "\"" + Label("monsters", 10 + r).toLatin1() + "\"," + rows[r] + "\n";
    }
    // The edits are first read and checked against the image, then applied. Problems are looked at
    // in between, since applying a faulty set would make the comparison meaningless.
    EditSet edits(imported);
    edits.Read("edits.csv", csv);
    ASSERT_TRUE(edits.Problems().empty()) << edits.Problems().front().Text().toStdString();
    edits.Apply(imported);
    EXPECT_EQ(g_rom, imported);

    // Copied back out, the block reads as pasted.
    SelectCells(monsters, {{10, hp}, {10, hp + 2}, {12, hp}, {12, hp + 2}});
    // Only the four corners are selected, yet all nine cells are expected: a copy takes the
    // rectangle around the selection. Lines end in a plain newline, unlike the pasted block's
    // carriage return and newline.
    monsters->CopySelection();
    EXPECT_EQ(QApplication::clipboard()->text(), "30\t31\t32\n40\t41\t42\n50\t51\t52\n");
}

// Unknown 8 and Defense pasted together into a short-layout record: the new Unknown 8 brings
// Defense in, which is written at its place in the new layout, as the command line's import
// writes the same values.
TEST_F(TableSheetTest, APasteOfALayoutAndAFieldItBringsInWritesBoth) {
    TableSheet* monsters = Sheet("monsters");
    const int unknown8 = Column("monsters", "Unknown 8");
    // The pasted 5A goes one column to the right of the 3, so Defense has to be the next field.
    ASSERT_EQ(Column("monsters", "Defense"), unknown8 + 1);
    const int row = RowOf(monsters, Label("monsters", 81));
    QAbstractItemModel* model = monsters->View()->model();
    ASSERT_EQ(model->index(row, unknown8).data().toString(), "F");  // the short layout
    SelectCells(monsters, {{row, unknown8}});
    // Before this paste the record has no Defense to edit. The second cell can therefore only be
    // judged against the layout that the first cell brings in, from F to 3.
    monsters->Paste("3\t5A\n");
    EXPECT_TRUE(monsters->Message().isEmpty()) << monsters->Message().toStdString();
    EXPECT_EQ(Steps(), 1);
    const std::size_t record = fixture::RecordOffsetIn(g_rom, 81);
    EXPECT_EQ(g_rom[record + 10], 0x03);
    EXPECT_EQ(g_rom[record + 11], 0x5A);
    EXPECT_EQ(model->index(row, unknown8 + 1).data().toString(), "5A");

    // Import starts from the file as opened, not from the pasted image. The final comparison
    // covers the whole image, so any other bytes that the change of layout moves must agree as
    // well.
    RomImage imported = opened_;
    EditSet edits(imported);
    edits.Read("edits.csv",
               "monsters,Unknown 8,Defense\n\"" + Label("monsters", 81).toLatin1() + "\",3,5A\n");
    ASSERT_TRUE(edits.Problems().empty()) << edits.Problems().front().Text().toStdString();
    edits.Apply(imported);
    EXPECT_EQ(g_rom, imported);
}

TEST_F(TableSheetTest, ABadPasteNamesItsCellAndChangesNothing) {
    struct Case {
        const char* what;
        const char* table;
        const char* text;
        int row;
        const char* problem;
    };
    // In the first case the top line is valid and must still not be written, since one bad cell
    // refuses the whole paste. Three lines from gold drop 14 would need entries 14, 15 and 16. In
    // the last case three empty cells carry the 7 to the third column after HP.
    const Case cases[] = {
        {"not a number", "monsters", "30\t31\nzz\t41\n", 10,
         "HP: \"zz\" is not a hexadecimal number"},
        {"out of range", "monsters", "30\t100\n", 10, "is out of range"},
        {"past the last row", "golddrops", "1\n2\n3\n", 14, "past the table's last row"},
        {"text a typed field would read, not a paste", "monsters", "1G\n", 10,
         "is not a hexadecimal number"},
        {"a field the record lacks", "monsters", "\t\t\t7\n", 81, "cannot be edited"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TableSheet* sheet = Sheet(c.table);
        // QLatin1String compares the characters; == on two plain C strings would compare their
        // addresses.
        const int first = c.table == QLatin1String("monsters") ? Column("monsters", "HP") : 0;
        SelectCells(sheet, {{RowOf(sheet, Label(c.table, c.row)), first}});
        sheet->Paste(c.text);
        EXPECT_TRUE(sheet->Message().contains(c.problem)) << sheet->Message().toStdString();
        EXPECT_TRUE(sheet->Message().endsWith("nothing was pasted"))
            << sheet->Message().toStdString();
        EXPECT_EQ(g_rom, opened_);
        EXPECT_EQ(Steps(), 0);
    }
}

TEST_F(TableSheetTest, AHostileClipboardIsRefusedWithAShortMessageAndWritesNothing) {
    struct Case {
        const char* what;
        QString clipboard;
        QString message;  // the whole message, or its end after the cell's name
    };
    // Long cells are quoted up to 64 characters, then an ellipsis and the cell's full length. The
    // count has no digit grouping: a million reads as 1000000.
    const QString cut = QStringLiteral("\u2026\" (%1 characters); nothing was pasted");
    const Case cases[] = {
        {"a million NUL characters", QString(1'000'000, QChar(0)),
         "A pasted cell is longer than 256 characters: \"" +
             QStringLiteral("\\u0000").repeated(64) + cut.arg(1'000'000)},
        {"one cell of four million characters", QString(4'000'000, u'7'),
         "A pasted cell is longer than 256 characters: \"" + QString(64, u'7') +
             cut.arg(4'000'000)},
        {"more cells than any table", QStringLiteral("1\t").repeated(70'000),
         "The pasted text has more than 65536 cells; nothing was pasted"},
        {"a terminal's escape sequence", QStringLiteral("\x1B]0;owned\x07"),
         ", HP: \"\\u001B]0;owned\\u0007\" is not a hexadecimal number; nothing was pasted"},
    };
    TableSheet* monsters = Sheet("monsters");
    SelectCells(monsters, {{10, Column("monsters", "HP")}});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Goes through the real clipboard and Ctrl+V, whereas the other paste tests hand their
        // text straight to Paste.
        QApplication::clipboard()->setText(c.clipboard);
        QTest::keyClick(monsters->View(), Qt::Key_V, Qt::ControlModifier);
        EXPECT_TRUE(monsters->Message().endsWith(c.message)) << monsters->Message().toStdString();
        // Escaping lengthens the quoted part: 64 NUL characters, each shown as six, take 384
        // characters. The limit leaves room for that but not for the pasted text itself.
        EXPECT_LT(monsters->Message().size(), 1000);
        EXPECT_EQ(g_rom, opened_);
        EXPECT_EQ(Steps(), 0);
    }
}

TEST_F(TableSheetTest, EscapeAndEnterStayInTheViewAndDoubleClickOpensTheEditor) {
    TableSheet* armor = Sheet("armor");
    QTableView* view = armor->View();
    view->setFocus();
    view->setCurrentIndex(view->model()->index(2, 0));
    // Escape commonly closes a dialog, so the view has to keep the key from reaching the main
    // window.
    QTest::keyClick(view, Qt::Key_Escape);
    EXPECT_TRUE(window_.IsOpen());
    QTest::keyClick(view, Qt::Key_Return);
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(editor, nullptr);
    // This Escape belongs to the cell editor: it drops the edit and again leaves the window open.
    QTest::keyClick(editor, Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_TRUE(window_.IsOpen());
    EXPECT_EQ(g_rom, opened_);

    QString selected;
    // Registered before the double click, because the modal dialog holds up mouseDClick until it
    // is closed. The handler reads the dialog's selected entry and then closes it with Escape, so
    // `selected` is filled by the time the call returns.
    driver::OnNextModal([&](QWidget* modal) {
        const auto* entries = modal->findChild<QTreeWidget*>();
        selected = entries->currentItem() ? entries->currentItem()->text(0) : QString();
        QTest::keyClick(modal, Qt::Key_Escape);
    });
    QHeaderView* labels = view->verticalHeader();
    // The middle of the header across, and two pixels below the top edge of row 2, so that the
    // click falls inside that row.
    const QPoint center(labels->width() / 2, labels->sectionViewportPosition(2) + 2);
    QTest::mouseDClick(labels->viewport(), Qt::LeftButton, {}, center);
    EXPECT_EQ(selected, Label("armor", 2));
}

TEST_F(TableSheetTest, CtrlFGoesToTheFilterAndTheViewFollowsAnotherFile) {
    TableSheet* armor = Sheet("armor");
    armor->View()->setFocus();
    QTest::keyClick(armor->View(), Qt::Key_F, Qt::ControlModifier);
    EXPECT_EQ(QApplication::focusWidget(), armor->Filter());

    // Differs from the first file in one byte that the armor sheet shows. The sheet fetched before
    // the second file was opened must show 77 without being fetched again.
    RomImage other = image_;
    other[kArmorDefense1] = 0x77;
    fixture::WriteFile(dir_.filePath("other.nes"), fixture::Bytes(other));
    prompts_.AnswerChooser(dir_.filePath("other.nes"));
    window_.MenuAction(kCmdOpenRom)->trigger();
    EXPECT_EQ(armor->View()->model()->index(1, 0).data().toString(), "77");
}

// Compare With marks exactly the cells in which the command line's diff finds the two files
// differ, names the other value in a tooltip, and writes neither file.
TEST_F(TableSheetTest, CompareWithMarksTheCellsTheDiffReports) {
    RomImage other = opened_;
    // Flipping a bit makes each byte differ whatever it held. Monster 80 is used because its
    // record is not the one shared by 82 and 83, where one changed byte would show in two rows.
    other[kArmorDefense1] ^= 0x01;
    other[fixture::RecordOffsetIn(other, 80) + 8] ^= 0x02;  // monster 80's HP
    other[0x21DB5] ^= 0x04;                                 // a shop's slot
    const QString otherPath = dir_.filePath("theirs.nes");
    fixture::WriteFile(otherPath, fixture::Bytes(other));
    prompts_.AnswerChooser(otherPath);
    window_.MenuAction(kCmdCompareWith)->trigger();
    EXPECT_TRUE(window_.MenuAction(kCmdStopComparing)->isEnabled());

    using Cell = std::tuple<QString, std::uint32_t, QString>;
    // Cells are named by table key, entry value and field name, the same three things a
    // FieldChange carries, so the sheet's marks and the diff's report compare directly as sets,
    // whatever their order.
    std::set<Cell> marked;
    std::set<Cell> tooltips;
    for (const GameTable* table : GameTables()) {
        const QAbstractItemModel* model = Sheet(table->Key())->View()->model();
        const std::vector<TableEntry> entries = table->Entries(g_rom);
        for (int row = 0; row < model->rowCount(); ++row) {
            const QString label = model->headerData(row, Qt::Vertical).toString();
            // The row is traced back to its entry by label, as the view's model gives no entry
            // value here. The label must be found, because the result is dereferenced for marked
            // cells.
            const auto entry = std::find_if(entries.begin(), entries.end(),
                                            [&](const TableEntry& e) { return e.label == label; });
            for (int column = 0; column < model->columnCount(); ++column) {
                const QModelIndex cell = model->index(row, column);
                if (cell.data(Qt::BackgroundRole).isValid()) {
                    marked.emplace(table->Key(), entry->value, table->Fields()[column].name);
                }
                // The prefix names the compared file, which keeps tooltips of any other kind out
                // of the set.
                if (cell.data(Qt::ToolTipRole).toString().startsWith("In theirs.nes: ")) {
                    tooltips.emplace(table->Key(), entry->value, table->Fields()[column].name);
                }
            }
        }
    }
    std::set<Cell> reported;
    for (const FieldChange& change : DiffRoms(g_rom, other).fields) {
        reported.emplace(change.tableKey, change.item, change.field);
    }
    // Without this count, three empty sets would also agree. Three changed bytes give three
    // fields.
    EXPECT_EQ(reported.size(), 3u);
    EXPECT_EQ(marked, reported);
    EXPECT_EQ(tooltips, reported);
    EXPECT_EQ(fixture::ReadFile(otherPath), fixture::Bytes(other));

    // Ending the comparison must clear the marks as well as disable its own command.
    window_.MenuAction(kCmdStopComparing)->trigger();
    const QAbstractItemModel* armor = Sheet("armor")->View()->model();
    EXPECT_FALSE(armor->index(1, 0).data(Qt::BackgroundRole).isValid());
    EXPECT_FALSE(window_.MenuAction(kCmdStopComparing)->isEnabled());
}

// Values, or whole entries, taken from the compared file, from the context menu or the sheet:
// each take is one step named after what it took, the compared file's bytes arrive, and nothing
// else changes.
TEST_F(TableSheetTest, ValuesAndEntriesAreTakenFromTheComparedFileAsOneStepEach) {
    RomImage theirs = opened_;
    theirs[kArmorDefense1 + 1] ^= 0x01;  // armor 2
    theirs[kArmorDefense1 + 2] ^= 0x01;  // armor 3
    const std::size_t record = fixture::RecordOffsetIn(opened_, 80);
    theirs[record + 8] = 0x44;   // HP
    theirs[record + 9] ^= 0x02;  // Damage
    theirs[0x200] ^= 0x01;       // no field's byte: never taken
    const QString theirsPath = dir_.filePath("theirs.nes");
    fixture::WriteFile(theirsPath, fixture::Bytes(theirs));
    prompts_.AnswerChooser(theirsPath);
    window_.MenuAction(kCmdCompareWith)->trigger();
    const QUndoStack& history = window_.Document().History();

    // Armor 1 to 3 selected, of which 2 and 3 differ, taken from the context menu.
    TableSheet* armor = Sheet("armor");
    // Armor 1 is the same in both files, so it is selected but not counted: the step is named for
    // 2 values, not 3.
    SelectCells(armor, {{1, 0}, {2, 0}, {3, 0}});
    QTableView* view = armor->View();
    const QPoint at = view->visualRect(view->model()->index(2, 0)).center();
    // An open context menu runs its own event loop and holds up sendEvent below. The timer is
    // therefore queued first and fires inside that loop, where it picks the action and closes the
    // menu.
    QTimer::singleShot(0, [] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(menu, nullptr) << "no context menu";
        for (QAction* action : menu->actions()) {
            if (action->text() == "Apply Values From theirs.nes") {
                action->trigger();
            }
        }
        menu->close();
    });
    // The event carries the position twice: within the viewport, to find the cell, and on the
    // screen, to place the menu.
    QContextMenuEvent click(QContextMenuEvent::Mouse, at, view->viewport()->mapToGlobal(at));
    QApplication::sendEvent(view->viewport(), &click);
    EXPECT_EQ(fixture::ChangedOffsets(opened_, g_rom),
              (std::vector<std::size_t>{kArmorDefense1 + 1, kArmorDefense1 + 2}));
    EXPECT_EQ(g_rom[kArmorDefense1 + 2], theirs[kArmorDefense1 + 2]);
    EXPECT_EQ(history.undoText(), "Armor: 2 values from theirs.nes");

    // Monster 80's whole entry from one selected cell.
    TableSheet* monsters = Sheet("monsters");
    const int row = RowOf(monsters, Label("monsters", 80));
    SelectCells(monsters, {{row, 0}});
    // Only column 0 is selected, while the differences lie in HP and Damage: the scope kEntries
    // widens the selection to whole entries.
    monsters->TakeFromCompared(TableSheet::Scope::kEntries);
    EXPECT_EQ(history.undoText(), "Monsters, (80) Blue Slime from theirs.nes");
    EXPECT_EQ(g_rom[record + 8], 0x44);
    EXPECT_EQ(g_rom[record + 9], theirs[record + 9]);
    // Two armor bytes and two monster bytes. The changed byte at 0x200 belongs to no field and
    // must not be among them.
    EXPECT_EQ(fixture::ChangedOffsets(opened_, g_rom).size(), 4u);
    EXPECT_EQ(Steps(), 2);

    // Nothing left to take: no step, and the sheet says why.
    monsters->TakeFromCompared(TableSheet::Scope::kEntries);
    EXPECT_EQ(Steps(), 2);
    EXPECT_EQ(monsters->Message(), "The selection already holds the values of theirs.nes");

    // One value alone is named by its cell; undo takes a take back whole.
    SelectCells(armor, {{3, 0}});
    // The first undo takes back the monster's entry and the second the two armor values, so the
    // next take starts from the opened image again.
    Undo();
    Undo();
    armor->TakeFromCompared(TableSheet::Scope::kValues);
    EXPECT_EQ(history.undoText(), "Armor, " + Label("armor", 3) + ", Defense from theirs.nes");
    EXPECT_EQ(fixture::ChangedOffsets(opened_, g_rom),
              std::vector<std::size_t>{kArmorDefense1 + 2});
    EXPECT_EQ(fixture::ReadFile(theirsPath), fixture::Bytes(theirs));
}

// The same value typed into an editor and into the sheet writes the same bytes, for every table.
TEST_F(TableSheetTest, AnEditInTheSheetWritesWhatTheSameEditInItsEditorWrites) {
    // One edit described twice over: how to make it in the editor's dialog, and which table, field
    // and text make it in the sheet.
    struct Case {
        int command;
        const char* table;
        int row;    // in the editor's list, the sheet's rows unsorted
        int place;  // the edit's place among the editor's edits
        const char* field;
        const char* checkBox;  // checked before typing, when the edit needs it
        const char* text;
    };
    const Case cases[] = {
        {kCmdArmorEditor, "armor", 2, 0, "Defense", nullptr, "1C7"},
        {kCmdWeaponEditor, "weapons", 1, 4, "3 Charge MP Cost", nullptr, "5"},
        {kCmdGoldDropEditor, "golddrops", 3, 0, "Drop Amount", nullptr, "2F"},
        {kCmdMonsterEditor, "monsters", 80, 3, "HP", nullptr, "3D"},
        // Fields the editor also shows as linked controls, kept in step as they are typed.
        {kCmdMonsterEditor, "monsters", 80, 7, "Level to Hurt / Unknown", nullptr, "95"},
        {kCmdMonsterEditor, "monsters", 80, 18, "More Attack Attributes", nullptr, "A3"},
        {kCmdMonsterEditor, "monsters", 80, 20, "Experience Factor", nullptr, "2C"},
        // Monster 82 shares its record with 83; the editor reads "1x" as 1.
        {kCmdMonsterEditor, "monsters", 82, 3, "HP", nullptr, "1x"},
        {kCmdShopEditor, "shops", 1, 0, "Slot #1 Price", nullptr, "12345"},
        // A catalogue item's slot, then one that holds a forced index already.
        {kCmdShopEditor, "shops", 1, 4, "Slot #1 Item", "Force Override", "3A"},
        {kCmdShopEditor, "shops", 2, 4, "Slot #1 Item", "Force Override", "3A"},
    };
    // Each pass saves the edit in the editor, keeps the resulting image, undoes it, makes the same
    // edit in the sheet and compares the two. It ends with another undo, so every case starts from
    // the opened file.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.table) + " " + c.field + " " + c.text);
        QString label;
        // Set up before the command is triggered, since the editor is modal and trigger() returns
        // only once it closes. The entry's label is noted on the way, to find the same entry in
        // the sheet.
        driver::OnNextModal([&](QWidget* modal) {
            auto* entries = modal->findChild<TreeList*>();
            driver::Select(entries, c.row);
            label = entries->topLevelItem(c.row)->text(0);
            // A box that is already checked is left alone, as a click would clear it. The last two
            // cases cover both states of Force Override.
            for (QCheckBox* box : modal->findChildren<QCheckBox*>()) {
                if (c.checkBox && box->text() == c.checkBox && !box->isChecked()) {
                    driver::Click(box);
                    break;
                }
            }
            // The edit is found by its place among the dialog's edits, so adding or reordering
            // edits in a template shifts the numbers in the table of cases.
            driver::Type(modal->findChildren<EditControl*>().value(c.place), c.text);
            for (QPushButton* button : modal->findChildren<QPushButton*>()) {
                if (button->text() == "Save") {
                    driver::Click(button);
                }
            }
            QTest::keyClick(modal, Qt::Key_Escape);
        });
        window_.MenuAction(c.command)->trigger();
        const RomImage inEditor = g_rom;
        // An edit that wrote the value already there would leave nothing to compare, and the case
        // would pass without testing anything.
        ASSERT_TRUE(inEditor != opened_) << "the editor saved nothing";
        // Still 1 in later passes: a new step replaces the undone ones on the stack instead of
        // adding to them.
        EXPECT_EQ(Steps(), 1);
        Undo();
        ASSERT_EQ(g_rom, opened_);

        // The editor's hidden window, a child of the main window's, still holds the focus.
        QApplication::setActiveWindow(window_.Window());
        TableSheet* sheet = Sheet(c.table);
        TypeInto(sheet, RowOf(sheet, label), Column(c.table, c.field), c.text);
        // Offsets first, then the bytes at them, so that a mismatch is reported by its place
        // instead of as two whole images.
        EXPECT_EQ(fixture::ChangedOffsets(opened_, g_rom),
                  fixture::ChangedOffsets(opened_, inEditor));
        for (const std::size_t offset : fixture::ChangedOffsets(opened_, inEditor)) {
            EXPECT_EQ(g_rom[offset], inEditor[offset]) << "at " << offset;
        }
        Undo();
        ASSERT_EQ(g_rom, opened_);
    }
}

}  // namespace
