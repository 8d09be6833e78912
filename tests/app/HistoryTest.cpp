// The main window's history: every save in an editor is one named step that Undo and Redo take
// back and bring again, and what the editors show on their next opening follows.
#include "app/OrvantaDlg.h"
#include "monsters/MonsterEditorDlg.h"
#include "rom/RomStore.h"
#include "tests/app/WindowFixture.h"
#include "tests/support/DialogDriver.h"
#include "tests/support/KeptBytes.h"
#include "tests/support/MonsterFixture.h"
#include "tests/support/RomFixture.h"
#include "toolkit/LogPane.h"

#include <QAction>
#include <QApplication>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

constexpr std::size_t kArmorByte1 = 0x34BD1;
// The data fields by their place among the editor's edits, in template order.
constexpr int kArmorDefenseEdit = 0;
constexpr int kMonsterHpEdit = 3;

EditControl* Edit(QWidget* modal, int place) {
    return modal->findChildren<EditControl*>().value(place);
}

QPushButton* Button(QWidget* modal, const QString& text) {
    for (QPushButton* button : modal->findChildren<QPushButton*>()) {
        if (button->text() == text) {
            return button;
        }
    }
    ADD_FAILURE() << "no button " << text.toStdString();
    return nullptr;
}

class HistoryTest : public WindowFixture {
protected:
    void SetUp() override {
        WindowFixture::SetUp();
        ASSERT_FALSE(HasFatalFailure());
        // Monster 81 points at monster 80's record: the two share every byte.
        image_ = fixture::LaidOutImage(0x4157);
        fixture::ShareMonsterRecord(image_, 81, 80);
        image_[fixture::RecordOffsetIn(image_, 80) + 8] = 0x0A;  // HP
        image_[kArmorByte1] = 0x05;
        path_ = WriteRom("game.nes", image_);
        OpenRom(path_);
        ASSERT_TRUE(g_romLoaded);
    }
    void TearDown() override {
        window_.Destroy();
        WindowFixture::TearDown();
    }

    std::size_t HpOffset() const { return fixture::RecordOffsetIn(image_, 80) + 8; }

    // Opens the editor of `command`, selects `row`, types `text` into the edit at `place` and
    // clicks Save, or Reset Selection when `text` is empty; gives the row's label.
    QString SaveInEditor(int command, int row, int place, const QString& text) {
        QString label;
        driver::OnNextModal([&](QWidget* modal) {
            auto* entries = modal->findChild<TreeList*>();
            driver::Select(entries, row);
            label = entries->topLevelItem(row)->text(0);
            if (text.isEmpty()) {
                driver::Click(Button(modal, "Reset Selection"));
            } else {
                driver::Type(Edit(modal, place), text);
                driver::Click(Button(modal, "Save"));
            }
            QTest::keyClick(modal, Qt::Key_Escape);
        });
        Command(command);
        return label;
    }

    // What the editor of `command` shows in the edit at `place` for `row` when it opens next.
    QString ShownInEditor(int command, int row, int place) {
        QString shown;
        driver::OnNextModal([&](QWidget* modal) {
            driver::Select(modal->findChild<TreeList*>(), row);
            shown = Edit(modal, place)->Text();
            QTest::keyClick(modal, Qt::Key_Escape);
        });
        Command(command);
        return shown;
    }

    QString MenuText(int command) { return window_.MenuAction(command)->text(); }
    bool MenuEnabled(int command) { return window_.MenuAction(command)->isEnabled(); }

    RomImage image_{};
    QString path_;
};

TEST_F(HistoryTest, UndoAndRedoTakeBackAndBringAgainEachSaveByName) {
    EXPECT_FALSE(MenuEnabled(kCmdUndo));
    EXPECT_EQ(MenuText(kCmdUndo), "&Undo");

    const QString monster = SaveInEditor(kCmdMonsterEditor, 80, kMonsterHpEdit, "3D");
    EXPECT_EQ(monster, "(80) Blue Slime");
    EXPECT_EQ(MenuText(kCmdUndo), "&Undo Monsters, (80) Blue Slime");
    const QString armor = SaveInEditor(kCmdArmorEditor, 1, kArmorDefenseEdit, "1C");
    EXPECT_EQ(MenuText(kCmdUndo), "&Undo Armor, " + armor);
    EXPECT_TRUE(MenuEnabled(kCmdUndo));
    EXPECT_FALSE(MenuEnabled(kCmdRedo));
    EXPECT_EQ(g_rom[HpOffset()], 0x3D);
    EXPECT_EQ(g_rom[kArmorByte1], 0x1C);
    // Only the changed bytes are kept, before and after: one byte in each step.
    EXPECT_EQ(window_.Document().History().count(), 2);
    EXPECT_EQ(fixture::KeptBytes(window_.Document().History()), 4u);

    const QString logBefore = log_->Text();
    Command(kCmdUndo);
    EXPECT_EQ(g_rom[kArmorByte1], 0x05);
    EXPECT_EQ(g_rom[HpOffset()], 0x3D);
    EXPECT_EQ(MenuText(kCmdRedo), "&Redo Armor, " + armor);
    Command(kCmdUndo);
    EXPECT_EQ(g_rom[HpOffset()], 0x0A);
    EXPECT_EQ(g_rom, image_);
    EXPECT_FALSE(MenuEnabled(kCmdUndo));
    EXPECT_EQ(MenuText(kCmdRedo), "&Redo Monsters, (80) Blue Slime");

    // The editors open on the image as it now is, the monster sharing the record too.
    EXPECT_EQ(ShownInEditor(kCmdMonsterEditor, 80, kMonsterHpEdit), "A");
    EXPECT_EQ(ShownInEditor(kCmdMonsterEditor, 81, kMonsterHpEdit), "A");
    EXPECT_EQ(ShownInEditor(kCmdArmorEditor, 1, kArmorDefenseEdit), "5");

    Command(kCmdRedo);
    EXPECT_EQ(g_rom[HpOffset()], 0x3D);
    EXPECT_EQ(g_rom[kArmorByte1], 0x05);
    EXPECT_EQ(ShownInEditor(kCmdMonsterEditor, 80, kMonsterHpEdit), "3D");
    EXPECT_EQ(ShownInEditor(kCmdMonsterEditor, 81, kMonsterHpEdit), "3D");
    EXPECT_EQ(ShownInEditor(kCmdArmorEditor, 1, kArmorDefenseEdit), "5");
    EXPECT_EQ(MenuText(kCmdUndo), "&Undo Monsters, (80) Blue Slime");
    EXPECT_EQ(MenuText(kCmdRedo), "&Redo Armor, " + armor);

    EXPECT_EQ(log_->Text(), logBefore + "Undo: Armor, " + armor +
                                "\nUndo: Monsters, (80) Blue Slime\n"
                                "Redo: Monsters, (80) Blue Slime\n");
}

// The monster editor keeps its record copy between saves of one opening; a save of the monster
// sharing the record, undone, leaves both as the file had them at the next opening.
TEST_F(HistoryTest, AnUndoneSaveOfASharedRecordIsShownForBothMonsters) {
    SaveInEditor(kCmdMonsterEditor, 81, kMonsterHpEdit, "77");
    EXPECT_EQ(ShownInEditor(kCmdMonsterEditor, 80, kMonsterHpEdit), "77");
    Command(kCmdUndo);
    EXPECT_EQ(ShownInEditor(kCmdMonsterEditor, 80, kMonsterHpEdit), "A");
    EXPECT_EQ(ShownInEditor(kCmdMonsterEditor, 81, kMonsterHpEdit), "A");
    EXPECT_EQ(g_rom, image_);
}

TEST_F(HistoryTest, ASaveThatChangesNoByteAddsNoStep) {
    SaveInEditor(kCmdArmorEditor, 1, kArmorDefenseEdit, "5");
    EXPECT_EQ(window_.Document().History().count(), 0);
    EXPECT_FALSE(MenuEnabled(kCmdUndo));
}

TEST_F(HistoryTest, AResetThatBringsBackTheFileValueIsAStep) {
    const QString armor = SaveInEditor(kCmdArmorEditor, 1, kArmorDefenseEdit, "1C");
    SaveInEditor(kCmdArmorEditor, 1, kArmorDefenseEdit, QString());  // Reset Selection
    EXPECT_EQ(g_rom[kArmorByte1], 0x05);
    EXPECT_EQ(MenuText(kCmdUndo), "&Undo Revert Armor, " + armor);
    Command(kCmdUndo);
    EXPECT_EQ(g_rom[kArmorByte1], 0x1C);
}

TEST_F(HistoryTest, TheKeysReachTheHistoryAlsoFromTheLogPane) {
    SaveInEditor(kCmdArmorEditor, 1, kArmorDefenseEdit, "1C");
    QApplication::setActiveWindow(window_.Window());
    ASSERT_TRUE(QTest::qWaitForWindowActive(window_.Window()));
    log_->setFocus();
    ASSERT_TRUE(log_->hasFocus());
    ASSERT_TRUE(window_.MenuAction(kCmdUndo)->isEnabled());
    QTest::keyClick(log_, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(g_rom[kArmorByte1], 0x05);
    QTest::keyClick(log_, Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(g_rom[kArmorByte1], 0x1C);
    QTest::keyClick(log_, Qt::Key_Z, Qt::ControlModifier);
    QTest::keyClick(log_, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(g_rom[kArmorByte1], 0x1C);
}

TEST_F(HistoryTest, OpeningAFileStartsAnEmptyHistory) {
    SaveInEditor(kCmdArmorEditor, 1, kArmorDefenseEdit, "1C");
    prompts_.AnswerSaveChanges(SaveChangesAnswer::Discard);
    prompts_.AnswerChooser(path_);
    Command(kCmdOpenRom);
    EXPECT_EQ(window_.Document().History().count(), 0);
    EXPECT_FALSE(MenuEnabled(kCmdUndo));
    EXPECT_FALSE(MenuEnabled(kCmdRedo));
    EXPECT_EQ(MenuText(kCmdUndo), "&Undo");
}

}  // namespace
