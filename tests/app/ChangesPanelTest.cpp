// The main window's changes list: every change since the file was opened, by table, entry and
// field, then the other bytes, kept up to date, and the editor a double-click opens.
#include "app/ChangesPanel.h"
#include "app/OrvantaDlg.h"
#include "changes/BpsPatch.h"
#include "rom/RomStore.h"
#include "tests/app/WindowFixture.h"
#include "tests/support/DialogDriver.h"
#include "tests/support/MonsterFixture.h"
#include "tests/support/RomFixture.h"
#include "toolkit/ReportList.h"
#include "toolkit/StaticText.h"

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QTest>

#include <gtest/gtest.h>
#include <zlib.h>

namespace {

// Drives the main window through its menu and checks what the changes panel then shows. SetUp
// writes a fixture image to a file and keeps the same bytes in image_, so a test can work out what
// the panel should say. A change is made by writing a BPS patch, queueing its path as the file
// chooser's answer and triggering Apply Patch, in that order. The patch must start from the bytes
// in the working image, g_rom, because BPS records its source's checksum. CRC32 texts leave out
// the 0x10 header bytes, while offsets into an image count them.
QString Crc32Text(const RomImage& image) {
    const auto crc = crc32(0, image.data() + 0x10, static_cast<uInt>(image.size() - 0x10));
    return QStringLiteral("%1").arg(crc, 8, 16, QLatin1Char('0'));
}

// Borrows the image's bytes without copying, so the image must outlive the view.
QByteArrayView View(const RomImage& image) {
    return {reinterpret_cast<const char*>(image.data()), static_cast<qsizetype>(image.size())};
}

class ChangesPanelTest : public WindowFixture {
protected:
    void SetUp() override {
        WindowFixture::SetUp();
        // A fatal failure in the base SetUp returns from that function alone; this check stops the
        // set-up here too.
        ASSERT_FALSE(HasFatalFailure());
        image_ = fixture::LaidOutImage(0x77);
        path_ = WriteRom("game.nes", image_);
        list_ = window_.Control<ReportList>(ChangesPanel::kChanges);
    }

    void Open() { OpenRom(path_); }

    QString Text(int id) { return window_.Control<StaticText>(id)->Text(); }

    // Joins a row's cells with bars, so empty cells stay visible in the expected text: a run of
    // other bytes ends in "1 byte |  | ".
    QStringList Rows() {
        QStringList rows;
        for (int row = 0; row < list_->RowCount(); ++row) {
            rows << list_->RowCells(row).join(" | ");
        }
        return rows;
    }

    // File, Apply Patch, with a patch that turns `from` into `to`.
    void ApplyPatch(const RomImage& from, const RomImage& to) {
        // Numbered from step1.bps, so a second patch in the same test gets a file of its own.
        const QString patch = dir_.filePath(QStringLiteral("step%1.bps").arg(++patches_));
        fixture::WriteFile(patch, CreateBps(View(from), View(to)));
        // Queued before the trigger, because the action asks for the file while it runs.
        prompts_.AnswerChooser(patch);
        window_.MenuAction(kCmdApplyPatch)->trigger();
    }

    RomImage image_{};
    QString path_;
    int patches_ = 0;
    ReportList* list_ = nullptr;
};

TEST_F(ChangesPanelTest, BeforeAFileIsOpenItSaysHowToOpenOne) {
    // isHidden() reads the widget's own state, whereas isVisible() would also depend on the
    // windows around it.
    EXPECT_FALSE(window_.Control<StaticText>(ChangesPanel::kHint)->isHidden());
    EXPECT_TRUE(list_->isHidden());
    EXPECT_EQ(Text(ChangesPanel::kHint),
              "No ROM file is open.\nOpen one with File, Open ROM (Ctrl+O), name it on the "
              "command line (orvanta game.nes), or drop it on this window.");
    Open();
    EXPECT_TRUE(window_.Control<StaticText>(ChangesPanel::kHint)->isHidden());
    EXPECT_FALSE(list_->isHidden());
}

TEST_F(ChangesPanelTest, ShowsTheFileAndEveryChangeByTableEntryAndField) {
    Open();
    EXPECT_EQ(Text(ChangesPanel::kFileName), "File: game.nes");
    EXPECT_EQ(Text(ChangesPanel::kFolder), "Folder: " + QDir::toNativeSeparators(dir_.path()));
    EXPECT_EQ(Text(ChangesPanel::kUnsaved), "No unsaved changes");
    EXPECT_EQ(list_->RowCount(), 0);

    RomImage changed = image_;
    // Flipping a bit changes the byte whatever it held, and the expected rows show both sides: 9B
    // with 01 flipped is 9A, 2B with 02 flipped is 29.
    changed[0x34BD1] ^= 0x01;                                   // armor
    changed[0x34BE2] ^= 0x02;                                   // weapon
    changed[fixture::RecordOffsetIn(image_, 80) + 8] = 0x3D;    // monster, full layout: HP
    changed[fixture::RecordOffsetIn(image_, 81) + 11] ^= 0x04;  // monster, short layout
    changed[0x21DB5] ^= 0x08;                                   // shop
    changed[0x100] ^= 0x10;                                     // bytes no field explains
    changed[0x101] ^= 0x10;
    changed[0x200] ^= 0x20;
    const QString patch = dir_.filePath("all.bps");
    fixture::WriteFile(patch, CreateBps(View(image_), View(changed)));
    prompts_.AnswerChooser(patch);
    window_.MenuAction(kCmdApplyPatch)->trigger();
    // Stops here if the patch did not reach the working image, as the rows below would then mean
    // nothing.
    ASSERT_EQ(g_rom, changed);

    EXPECT_EQ(Rows(), QStringList({
                          "Armor | Tanned Hide | Defense | 9B | 9A",
                          "Weapons | No Weapon | Uncharged Damage | 2B | 29",
                          "Monsters | (80) Blue Slime | HP | 12 | 3D",
                          "Monsters | (81) Weretiger | Level to Hurt / Unknown | 93 | 97",
                          "Shops | Leaf - Armor | Slot #2 Item | 99 | 91",
                          "Other bytes | 100-101 | 2 bytes |  | ",
                          "Other bytes | 200 | 1 byte |  | ",
                      }));
    // The list has a row for each run, but the title counts bytes: 100-101 and 200 are two rows
    // and three bytes, which with five field rows makes seven rows in all.
    EXPECT_EQ(Text(ChangesPanel::kChangesTitle),
              "Changes since the file was opened: 5 in fields, 3 other bytes");
    EXPECT_EQ(Text(ChangesPanel::kUnsaved),
              "Unsaved changes (working image CRC32 without header: " + Crc32Text(changed) + ")");
    // This line describes the file on disk, so it keeps the CRC32 of image_ until the save below,
    // while the unsaved line already has that of the working image. The size is 0x60000 bytes plus
    // the 0x10 of the header.
    EXPECT_EQ(Text(ChangesPanel::kSizeAndCrc),
              "Size: 393232 bytes (0x60010)    CRC32 without header: " + Crc32Text(image_));

    // Undo and saving bring the list and the state up to date.
    window_.MenuAction(kCmdUndo)->trigger();
    EXPECT_EQ(list_->RowCount(), 0);
    EXPECT_EQ(Text(ChangesPanel::kUnsaved), "No unsaved changes");
    window_.MenuAction(kCmdRedo)->trigger();
    EXPECT_EQ(list_->RowCount(), 7);
    window_.MenuAction(kCmdSave)->trigger();
    EXPECT_EQ(Text(ChangesPanel::kUnsaved), "No unsaved changes");
    EXPECT_EQ(Text(ChangesPanel::kSizeAndCrc),
              "Size: 393232 bytes (0x60010)    CRC32 without header: " + Crc32Text(changed));
    EXPECT_EQ(list_->RowCount(), 7);  // still the changes since the file was opened
}

TEST_F(ChangesPanelTest, ADoubleClickOpensTheRowsEditorOnItsEntry) {
    Open();
    RomImage changed = image_;
    changed[fixture::RecordOffsetIn(image_, 80) + 8] = 0x3D;
    // Gives the list a second row, one that belongs to no table, for the double-click that must
    // open nothing.
    changed[0x100] ^= 0x10;
    const QString patch = dir_.filePath("hp.bps");
    fixture::WriteFile(patch, CreateBps(View(image_), View(changed)));
    prompts_.AnswerChooser(patch);
    window_.MenuAction(kCmdApplyPatch)->trigger();
    ASSERT_EQ(list_->RowCount(), 2);

    // Lets pending layout and paint events run first, since the clicks aim at the rows'
    // rectangles.
    QCoreApplication::processEvents();
    auto doubleClick = [this](int row) {
        const QRect rect = list_->visualItemRect(list_->topLevelItem(row));
        ASSERT_TRUE(rect.isValid());
        // A double click as the window system delivers it: a click, then the second press.
        QTest::mouseClick(list_->viewport(), Qt::LeftButton, Qt::NoModifier, rect.center());
        QTest::mouseDClick(list_->viewport(), Qt::LeftButton, Qt::NoModifier, rect.center());
    };
    QString caption;
    QString selected;
    QString hp;
    // Set up before the click, because a modal dialog holds the click's call until it closes. The
    // handler copies the texts out while the dialog is there, then closes it with Escape.
    driver::OnNextModal([&](QWidget* modal) {
        caption = modal->windowTitle();
        auto* entries = modal->findChild<TreeList*>();
        selected = entries->SelectedItem() ? entries->SelectedItem()->text(0) : QString();
        // Finds HP by position, the fourth edit control in the dialog, so adding or moving one
        // before it breaks this check.
        hp = modal->findChildren<EditControl*>().value(3)->Text();
        QTest::keyClick(modal, Qt::Key_Escape);
    });
    doubleClick(0);
    EXPECT_EQ(caption, "Orvanta - Monster Editor");
    EXPECT_EQ(selected, "(80) Blue Slime");
    EXPECT_EQ(hp, "3D");

    // Other bytes have no editor: nothing opens.
    caption.clear();
    doubleClick(1);
    // Runs the event loop for 50 ms, so that work queued by the double-click happens before the
    // checks.
    QTest::qWait(50);
    EXPECT_EQ(caption, QString());
    // Opening the editor and leaving it with Escape wrote nothing.
    EXPECT_EQ(g_rom, changed);
}

// While another file is compared, the list can show the working image's differences from it, and
// goes back to the changes since opening when the comparing ends.
TEST_F(ChangesPanelTest, ListsTheDifferencesFromTheComparedFileWhenChosen) {
    Open();
    auto* basis = window_.Window()->findChild<QComboBox*>("changesBasis");
    ASSERT_NE(basis, nullptr);
    EXPECT_FALSE(basis->isEnabled());
    EXPECT_EQ(basis->currentText(), "since opened");

    // Both images start from image_ but differ in separate places: armor and 200 in the compared
    // file, HP in the working one. Each view of the list therefore has its own expected rows.
    RomImage theirs = image_;
    theirs[0x34BD1] ^= 0x01;  // armor
    theirs[0x200] ^= 0x20;
    const QString theirsPath = dir_.filePath("theirs.nes");
    fixture::WriteFile(theirsPath, fixture::Bytes(theirs));
    RomImage changed = image_;
    changed[fixture::RecordOffsetIn(image_, 80) + 8] = 0x3D;  // monster 80's HP
    const QString patch = dir_.filePath("hp.bps");
    fixture::WriteFile(patch, CreateBps(View(image_), View(changed)));
    prompts_.AnswerChooser(patch);
    window_.MenuAction(kCmdApplyPatch)->trigger();
    prompts_.AnswerChooser(theirsPath);
    window_.MenuAction(kCmdCompareWith)->trigger();

    EXPECT_TRUE(basis->isEnabled());
    // Starting to compare enables the choice but does not switch it: the list still shows the one
    // change since opening.
    EXPECT_EQ(Rows(), QStringList({"Monsters | (80) Blue Slime | HP | 12 | 3D"}));

    basis->setFocus();
    QTest::keyClick(basis, Qt::Key_Down);
    EXPECT_EQ(basis->currentText(), "against the compared file");
    // The compared file's value comes first and the working one second. Armor thus reads 9A then
    // 9B, as the flip is on their side, while HP reads 12 then 3D because their file kept the 12.
    EXPECT_EQ(Rows(), QStringList({
                          "Armor | Tanned Hide | Defense | 9A | 9B",
                          "Monsters | (80) Blue Slime | HP | 12 | 3D",
                          "Other bytes | 200 | 1 byte |  | ",
                      }));
    EXPECT_EQ(list_->headerItem()->text(3), "In theirs.nes");
    EXPECT_EQ(list_->headerItem()->text(4), "Working");
    EXPECT_EQ(Text(ChangesPanel::kChangesTitle),
              "Changes against theirs.nes: 2 in fields, 1 other bytes");

    // The list follows the working image in either view.
    window_.MenuAction(kCmdUndo)->trigger();
    EXPECT_EQ(Rows(), QStringList({
                          "Armor | Tanned Hide | Defense | 9A | 9B",
                          "Other bytes | 200 | 1 byte |  | ",
                      }));

    window_.MenuAction(kCmdStopComparing)->trigger();
    EXPECT_FALSE(basis->isEnabled());
    EXPECT_EQ(basis->currentText(), "since opened");
    // Empty because the undo above brought the working image back to what was opened.
    EXPECT_EQ(list_->RowCount(), 0);
    EXPECT_EQ(list_->headerItem()->text(3), "Old");
    EXPECT_EQ(Text(ChangesPanel::kChangesTitle),
              "Changes since the file was opened: 0 in fields, 0 other bytes");
    // Comparing left the other file's bytes as they were.
    EXPECT_EQ(fixture::ReadFile(theirsPath), fixture::Bytes(theirs));
}

// A refresh replaces only the rows that changed: the others keep their items, and the current row
// stays on the change it showed.
TEST_F(ChangesPanelTest, ARefreshKeepsTheRowsThatDidNotChange) {
    Open();
    RomImage changed = image_;
    // Steps by two so that no changed bytes touch and each makes a run of its own: 0x400 bytes
    // give 512 rows, with row n at 0x1000 + 2n.
    for (std::size_t offset = 0x1000; offset < 0x1400; offset += 2) {
        changed[offset] ^= 0x01;
    }
    const QString patch = dir_.filePath("many.bps");
    fixture::WriteFile(patch, CreateBps(View(image_), View(changed)));
    prompts_.AnswerChooser(patch);
    window_.MenuAction(kCmdApplyPatch)->trigger();
    ASSERT_EQ(list_->RowCount(), 512);
    // Row 400 is offset 0x1000 + 0x320 = 0x1320. The pointer is kept to tell the same item from a
    // new one with equal text.
    QTreeWidgetItem* kept = list_->topLevelItem(400);
    list_->setCurrentItem(kept);

    changed[0x1000] ^= 0x01;  // the first run goes; the others stay
    const QString second = dir_.filePath("one.bps");
    // Starts from g_rom, not image_, because the first patch is already in the working image.
    fixture::WriteFile(second, CreateBps(View(g_rom), View(changed)));
    prompts_.AnswerChooser(second);
    window_.MenuAction(kCmdApplyPatch)->trigger();
    ASSERT_EQ(list_->RowCount(), 511);
    EXPECT_EQ(list_->topLevelItem(0)->text(1), "1002");
    // One row went from above it, so the same item is now at 399.
    EXPECT_EQ(list_->topLevelItem(399), kept);
    EXPECT_EQ(list_->currentItem(), kept);
    EXPECT_EQ(kept->text(1), "1320");
    EXPECT_EQ(Rows().last(), "Other bytes | 13FE | 1 byte |  | ");
}

// A field row added and a run of other bytes gone in one refresh: every other row keeps its item,
// and the current row stays on the change it showed.
TEST_F(ChangesPanelTest, TheCurrentRowStaysOnItsChangeWhenRowsComeAndGoAroundIt) {
    Open();
    RomImage changed = image_;
    // This field row comes before the runs and shifts them by one: row n is now at 0x1000 + 2(n -
    // 1), which puts row 300 at 0x1256.
    changed[fixture::RecordOffsetIn(image_, 80) + 8] = 0x3D;
    for (std::size_t offset = 0x1000; offset < 0x1400; offset += 2) {
        changed[offset] ^= 0x01;
    }
    ApplyPatch(image_, changed);
    ASSERT_EQ(list_->RowCount(), 513);
    QTreeWidgetItem* kept = list_->topLevelItem(300);
    ASSERT_EQ(kept->text(1), "1256");
    list_->setCurrentItem(kept);

    changed[fixture::RecordOffsetIn(image_, 81) + 11] ^= 0x04;  // a second field row
    changed[0x13FE] ^= 0x01;                                    // the last run goes
    ApplyPatch(g_rom, changed);
    // One row came and one went, so the count is the same as before; the checks below tell the two
    // lists apart.
    ASSERT_EQ(list_->RowCount(), 513);
    EXPECT_EQ(Rows()[1], "Monsters | (81) Weretiger | Level to Hurt / Unknown | 93 | 97");
    // The new field row went in at index 1, above the kept item, and moved it from 300 to 301.
    EXPECT_EQ(list_->topLevelItem(301), kept);
    EXPECT_EQ(list_->currentItem(), kept);
    EXPECT_EQ(kept->text(1), "1256");
    EXPECT_EQ(Rows().last(), "Other bytes | 13FC | 1 byte |  | ");
    EXPECT_EQ(Text(ChangesPanel::kChangesTitle),
              "Changes since the file was opened: 2 in fields, 511 other bytes");
}

// The rows shown for one file give way to another's when it is opened.
TEST_F(ChangesPanelTest, OpeningAnotherFileListsItsChangesAlone) {
    Open();
    RomImage changed = image_;
    changed[0x100] ^= 0x10;
    changed[0x200] ^= 0x20;
    ApplyPatch(image_, changed);
    // Saving leaves no unsaved changes for the next opening, yet both rows remain, so there are
    // old rows for the new file to replace.
    window_.MenuAction(kCmdSave)->trigger();
    ASSERT_EQ(list_->RowCount(), 2);

    // The other file holds the same bytes as the working image, so an empty list shows that the
    // changes are now counted from the new file.
    OpenRom(WriteRom("other.nes", changed));
    EXPECT_EQ(Text(ChangesPanel::kFileName), "File: other.nes");
    EXPECT_EQ(list_->RowCount(), 0);
    RomImage edited = changed;
    // Flips the same bit back, which tells the two starting points apart: against the first file
    // the list would show 100, and against this one it shows 200.
    edited[0x200] ^= 0x20;
    ApplyPatch(changed, edited);
    EXPECT_EQ(Rows(), QStringList({"Other bytes | 200 | 1 byte |  | "}));
}

}  // namespace
