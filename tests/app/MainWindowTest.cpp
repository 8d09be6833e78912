/*
 * Drives the main window through commands and key presses, then checks the log text, the message
 * boxes, the file choosers, the ROM image in memory and the files on disk. A test sets the
 * chooser's answer before the command that asks for it. It also registers the handler for a modal
 * dialog before the command that runs it, because that command returns only after the dialog has
 * closed. The loaded ROM is global state (g_rom, g_romLoaded, g_romPath), so the one test that
 * does without the fixture loads and resets the store itself.
 */
#include "app/OrvantaDlg.h"
#include "rom/RomStore.h"
#include "tests/app/WindowFixture.h"
#include "tests/support/DialogDriver.h"
#include "tests/support/FailingSave.h"
#include "tests/support/RomFixture.h"
#include "toolkit/LogPane.h"

#include <QAction>
#include <QDir>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

const QString kNoRomText = QStringLiteral("Open a ROM file first");
const QString kNoRomCaption = QStringLiteral("No ROM File Opened");

using MainWindowTest = WindowFixture;

TEST_F(MainWindowTest, WithoutRomSaveAndEveryEditorShowTheNoRomBox) {
    const int commands[] = {
        kCmdSave,         kCmdSaveRom,       kCmdCreatePatch,    kCmdApplyPatch, kCmdArmorEditor,
        kCmdWeaponEditor, kCmdMonsterEditor, kCmdGoldDropEditor, kCmdShopEditor, kCmdCompareWith};
    for (int command : commands) {
        SCOPED_TRACE(command);
        // Emptied for each command, so that the count of one below belongs to this command alone.
        prompts_.messages.clear();
        Command(command);
        ASSERT_EQ(prompts_.messages.size(), 1u);
        EXPECT_EQ(prompts_.messages[0].first, kNoRomText);
        EXPECT_EQ(prompts_.messages[0].second, kNoRomCaption);
    }
    // The ROM check comes before the file chooser: even the commands that would ask for a file
    // name never got that far.
    EXPECT_TRUE(prompts_.chooserFilters.empty());
    EXPECT_EQ(log_->Text(), QString());
    EXPECT_TRUE(window_.IsOpen());
}

TEST_F(MainWindowTest, OpenRomLogsEachOutcome) {
    const QString good = WriteRom("good.nes", fixture::PatternedImage(3));
    const QString wrong = dir_.filePath("wrong.nes");
    // A file that can be opened but has the wrong length, so this load fails on its size and the
    // next one on the missing file.
    fixture::WriteFile(wrong, QByteArray(0x60000, '\0'));

    OpenRom(good);
    const QString opened =
        "Opening ROM: \nFile Opened Successfully\nOpen file: " + QDir::toNativeSeparators(good) +
        "\n";
    EXPECT_EQ(log_->Text(), opened);
    EXPECT_TRUE(g_romLoaded);
    EXPECT_EQ(g_romPath, good);

    OpenRom(wrong);
    OpenRom(dir_.filePath("typed-but-missing.nes"));
    EXPECT_EQ(
        log_->Text(),
        opened +
            "Opening ROM: \nError: File size incorrect. Closing. Note: This program requires a "
            "headered ROM.\n"
            "Opening ROM: \nError Opening File\n");
    // One entry for each of the three OpenRom calls: the chooser was shown every time, whatever
    // became of the file.
    EXPECT_EQ(prompts_.chooserFilters, QStringList(3, "NES ROM Files (*.nes)"));

    // The failed loads closed the ROM.
    Command(kCmdArmorEditor);
    // This is the only box in the whole test, so the failed loads themselves were reported in the
    // log and not in a message box.
    EXPECT_EQ(prompts_.messages.size(), 1u);
}

TEST_F(MainWindowTest, CancelledChoosersLogNothingAndChangeNothing) {
    OpenRom(WriteRom("a.nes", fixture::PatternedImage(5)));
    const QString before = log_->Text();
    const RomImage image = g_rom;

    // std::nullopt answers the chooser as a user who cancels it.
    prompts_.AnswerChooser(std::nullopt);
    Command(kCmdOpenRom);
    prompts_.AnswerChooser(std::nullopt);
    Command(kCmdSaveRom);

    EXPECT_EQ(log_->Text(), before);
    EXPECT_TRUE(g_romLoaded);
    EXPECT_EQ(g_rom, image);
    EXPECT_TRUE(prompts_.messages.empty());
}

TEST_F(MainWindowTest, SaveRomWritesExactlyTheTypedName) {
    OpenRom(WriteRom("in.nes", fixture::PatternedImage(8)));
    // Changed in memory only, so the saved file can match g_rom below only if the save writes the
    // edited image and not the file that was opened.
    g_rom[0x34BD1] = 0x1C;
    prompts_.AnswerChooser(dir_.filePath("edited"));
    Command(kCmdSaveRom);

    EXPECT_TRUE(log_->Text().endsWith("Saving ROM: \nFile Saved Successfully\nOpen file: " +
                                      QDir::toNativeSeparators(dir_.filePath("edited")) + "\n"));
    // The typed name has no extension and gets none, and the folder holds no other file, such as a
    // temporary one.
    EXPECT_EQ(QDir(dir_.path()).entryList(QDir::Files), QStringList({"edited", "in.nes"}));
    EXPECT_EQ(fixture::ReadFile(dir_.filePath("edited")), fixture::Bytes(g_rom));
}

TEST_F(MainWindowTest, SaveRomFailuresAreLogged) {
    OpenRom(WriteRom("in.nes", fixture::PatternedImage(8)));
    const QString before = log_->Text();

    prompts_.AnswerChooser(dir_.filePath("missing/out.nes"));
    Command(kCmdSaveRom);
    EXPECT_EQ(log_->Text(), before + "Saving ROM: \nError Opening File\n");

    // Makes the image in memory differ from the file. Otherwise the check of the file's bytes
    // below could not tell an untouched file from one that was written anew.
    g_rom[0x20] ^= 1;
    {
        // The scope ends the forced failure before the file is read back.
        const fixture::FailingSave failing(dir_.filePath("in.nes"));
        prompts_.AnswerChooser(dir_.filePath("in.nes"));
        Command(kCmdSaveRom);
    }
    EXPECT_EQ(log_->Text(),
              before + "Saving ROM: \nError Opening File\n" + "Saving ROM: \nError Writing File\n");
    EXPECT_EQ(fixture::ReadFile(dir_.filePath("in.nes")),
              fixture::Bytes(fixture::PatternedImage(8)));
    EXPECT_TRUE(g_romLoaded);
}

TEST_F(MainWindowTest, LogLinesGoWhereTheUserLeftTheInsertionPoint) {
    OpenRom(WriteRom("a.nes", fixture::PatternedImage(5)));
    log_->setFocus();
    // Ctrl+Home moves the insertion point to the start of the log, and typing leaves it just after
    // "note". The next log lines therefore land there, ahead of the older ones.
    QTest::keyClick(log_, Qt::Key_Home, Qt::ControlModifier);
    QTest::keyClicks(log_, "note");
    OpenRom(dir_.filePath("missing.nes"));
    EXPECT_EQ(log_->Text(),
              "noteOpening ROM: \nError Opening File\n"
              "Opening ROM: \nFile Opened Successfully\nOpen file: " +
                  QDir::toNativeSeparators(dir_.filePath("a.nes")) + "\n");
}

TEST_F(MainWindowTest, ExitEscapeAndCloseBoxEndWithCancel) {
    Command(kCmdExit);
    EXPECT_FALSE(window_.IsOpen());
    EXPECT_EQ(window_.Result(), kIdCancel);

    // Each way out closes the window, so it has to be created again before the next one is tried.
    window_.Create();
    // The key goes to the log pane and not to the window, which shows that the pane does not keep
    // Escape for itself.
    QTest::keyClick(window_.Control<LogPane>(1003), Qt::Key_Escape);
    EXPECT_FALSE(window_.IsOpen());
    EXPECT_EQ(window_.Result(), kIdCancel);

    window_.Create();
    window_.Window()->close();
    EXPECT_FALSE(window_.IsOpen());
    EXPECT_EQ(window_.Result(), kIdCancel);
}

TEST_F(MainWindowTest, MenuHasEveryEntryInOrder) {
    QMenuBar* bar = window_.MenuBar();
    ASSERT_NE(bar, nullptr);
    const QList<QAction*> top = bar->actions();
    ASSERT_EQ(top.size(), 4);
    EXPECT_EQ(top[0]->text(), "&File");
    EXPECT_EQ(top[1]->text(), "&Edit");
    EXPECT_EQ(top[2]->text(), "&Tools");
    EXPECT_EQ(top[3]->text(), "&Help");

    // Each entry as "text [keys] (grayed)".
    auto shownEntries = [](QMenu* menu) {
        QStringList shown;
        for (QAction* a : menu->actions()) {
            QString entry = a->isSeparator() ? QStringLiteral("-") : a->text();
            for (const QKeySequence& key : a->shortcuts()) {
                entry += " [" + key.toString(QKeySequence::PortableText) + "]";
            }
            if (!a->isEnabled()) {
                entry += " (grayed)";
            }
            shown << entry;
        }
        return shown;
    };
    // No ROM is open here, yet Save and the patch entries are not grayed: choosing them then shows
    // the no-ROM box.
    EXPECT_EQ(shownEntries(top[0]->menu()),
              QStringList({"&Open ROM [Ctrl+O]", "Open &Recent (grayed)", "Sa&ve [Ctrl+S]",
                           "&Save ROM", "-", "&Create Patch...", "&Apply Patch...", "-",
                           "Compare &With...", "Stop Co&mparing (grayed)", "-", "E&xit"}));
    EXPECT_EQ(shownEntries(top[1]->menu()),
              QStringList({"&Undo [Ctrl+Z] (grayed)", "&Redo [Ctrl+Shift+Z] [Ctrl+Y] (grayed)"}));
    // The lookup by command number must give the very action that the menu shows, not a second one
    // with the same text.
    EXPECT_EQ(window_.MenuAction(kCmdUndo), top[1]->menu()->actions()[0]);
    EXPECT_EQ(window_.MenuAction(kCmdRedo), top[1]->menu()->actions()[1]);
    EXPECT_EQ(window_.MenuPopup(kOpenRecentMenu), top[0]->menu()->actions()[1]->menu());

    const QList<QAction*> tools = top[2]->menu()->actions();
    ASSERT_EQ(tools.size(), 1);
    EXPECT_EQ(tools[0]->text(), "&Editors");
    struct Entry {
        const char* text;
        int command;
        bool enabled;
    };
    // The commands are written as plain numbers, so a changed constant makes this test fail.
    const Entry editors[] = {
        {"&Armor", 32776, true},
        {"&Gold Drops", 32784, true},
        {"&Items", 32781, false},
        {"&Monsters", 32782, true},
        {"&Shop Inventory and Prices", 32785, true},
        {"&Weapons", 32778, true},
    };
    const QList<QAction*> entries = tools[0]->menu()->actions();
    ASSERT_EQ(entries.size(), 6);
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(entries[i]->text(), editors[i].text);
        EXPECT_EQ(entries[i], window_.MenuAction(editors[i].command));
        EXPECT_EQ(entries[i]->isEnabled(), editors[i].enabled);
    }
    EXPECT_EQ(window_.Window()->windowTitle(), "Orvanta");
}

TEST_F(MainWindowTest, EditorCommandsOpenTheirEditors) {
    OpenRom(WriteRom("in.nes", fixture::PatternedImage(8)));
    const std::pair<int, QString> editors[] = {
        {kCmdArmorEditor, "Orvanta - Armor Editor"},
        {kCmdWeaponEditor, "Orvanta - Weapon Editor"},
        {kCmdMonsterEditor, "Orvanta - Monster Editor"},
        {kCmdGoldDropEditor, "Dialog"},
        {kCmdShopEditor, "Shop Inventory Editor"},
    };
    for (const auto& [command, caption] : editors) {
        QString title;
        driver::OnNextModal([&title](QWidget* modal) {
            // The title is read before Escape, which ends the modal run and lets Command return.
            title = modal->windowTitle();
            QTest::keyClick(modal, Qt::Key_Escape);
        });
        Command(command);
        EXPECT_EQ(title, caption);
    }
    EXPECT_TRUE(prompts_.messages.empty());
}

// A closed editor keeps its window for the next run, but every run starts from new controls
// built from the template, in a window shown as the first time.
TEST_F(MainWindowTest, AnEditorReopensInItsKeptWindowWithNewControls) {
    OpenRom(WriteRom("in.nes", fixture::PatternedImage(8)));
    struct Opening {
        // A QPointer turns null when its widget is deleted, which lets the test see after the run
        // that the controls are gone but the window is not.
        QPointer<QWidget> window;
        QPointer<EditControl> edit;
        QRect geometry;
        qsizetype widgets = 0;
        TreeItem* selected = nullptr;
        QString typed;
        Qt::WindowStates state;
    };
    auto open = [this](bool leaveMinimized) {
        Opening seen;
        driver::OnNextModal([&seen, leaveMinimized](QWidget* modal) {
            seen.window = modal;
            seen.geometry = modal->geometry();
            seen.widgets = modal->findChildren<QWidget*>().size();
            auto* list = modal->findChild<TreeList*>();
            seen.selected = list->SelectedItem();
            // The third edit control in the window, an arbitrary field that serves to show whether
            // typed text survives.
            seen.edit = modal->findChildren<EditControl*>().value(2);
            seen.typed = seen.edit->Text();
            seen.state = modal->windowState();
            // Done after the values above were recorded, so they describe the window as it opened.
            // The first run leaves a selected row, typed text and a minimized window behind, and
            // the second must show none of them.
            if (leaveMinimized) {
                driver::Select(list, 7);
                driver::Type(seen.edit, "3D");
                modal->setWindowState(Qt::WindowMinimized);
            }
            QTest::keyClick(modal, Qt::Key_Escape);
        });
        Command(kCmdMonsterEditor);
        return seen;
    };
    const Opening first = open(true);
    ASSERT_FALSE(first.window.isNull());
    EXPECT_TRUE(first.edit.isNull()) << "the controls outlived their run";
    EXPECT_FALSE(first.window->isVisible());

    const Opening second = open(false);
    EXPECT_EQ(second.window, first.window);
    EXPECT_EQ(second.geometry, first.geometry);
    // An equal count shows that the new controls replaced the old ones and were not added to them.
    EXPECT_EQ(second.widgets, first.widgets);
    EXPECT_EQ(second.selected, nullptr);
    EXPECT_EQ(second.typed, "");
    EXPECT_EQ(second.state, Qt::WindowNoState);
}

// The program's whole run: the main window's modal run opens and closes an editor, then ends, and
// the main window object (owner of the editor) is destroyed. The editor's kept window is a child
// of the main window's, so it may already be gone when the editor ends.
TEST(MainWindowRun, EndsCleanlyAfterAnEditorWasOpened) {
    fixture::LoadIntoStore(fixture::PatternedImage(8));
    // Declared outside the block so that it can still be checked once the main window object is
    // destroyed.
    QPointer<QWidget> editorWindow;
    {
        COrvantaDlg main;
        driver::OnNextModal([&main, &editorWindow](QWidget* mainWindow) {
            // The inner handler is registered from inside the main window's modal run, just before
            // the trigger that opens the editor. The trigger returns when Escape has closed the
            // editor, and the second Escape then ends the main window's run.
            driver::OnNextModal([&editorWindow](QWidget* editor) {
                editorWindow = editor;
                QTest::keyClick(editor, Qt::Key_Escape);
            });
            main.MenuAction(kCmdMonsterEditor)->trigger();
            QTest::keyClick(mainWindow->findChild<LogPane*>(), Qt::Key_Escape);
        });
        EXPECT_EQ(main.DoModal(), kIdCancel);
    }
    EXPECT_TRUE(editorWindow.isNull());
    fixture::ResetStore();
}

TEST_F(MainWindowTest, AnEditorsChangesReachTheSavedFile) {
    OpenRom(WriteRom("in.nes", fixture::PatternedImage(8)));
    driver::OnNextModal([](QWidget* modal) {
        // The row is selected first, as it decides which record the typed value belongs to. Return
        // in the field then closes the editor with OK.
        driver::Select(modal->findChild<TreeList*>(), 1);
        driver::Type(modal->findChild<EditControl*>(), "1C");
        QTest::keyClick(modal->findChild<EditControl*>(), Qt::Key_Return);
    });
    Command(kCmdArmorEditor);
    // The field is read as hexadecimal: "1C" becomes the byte 0x1C, which is 28.
    EXPECT_EQ(g_rom[0x34BD1], 0x1C);

    prompts_.AnswerChooser(dir_.filePath("out.nes"));
    Command(kCmdSaveRom);
    // QByteArray holds char, which may be signed. The cast keeps the comparison right for bytes
    // from 0x80 up as well.
    EXPECT_EQ(static_cast<std::uint8_t>(fixture::ReadFile(dir_.filePath("out.nes"))[0x34BD1]),
              0x1C);
}

TEST_F(MainWindowTest, AboutEntryOpensTheAboutBox) {
    QAction* about = window_.SystemMenuAction(kSysCmdAbout);
    ASSERT_NE(about, nullptr);
    EXPECT_EQ(about->text(), "&About Orvanta...");

    QString title;
    driver::OnNextModal([&title](QWidget* modal) {
        title = modal->windowTitle();
        const auto buttons = modal->findChildren<QPushButton*>();
        ASSERT_EQ(buttons.size(), 1);
        EXPECT_EQ(buttons[0]->text(), "OK");
        driver::Click(buttons[0]);
    });
    // Returns once the handler has clicked OK, so the title is filled in by then.
    about->trigger();
    EXPECT_EQ(title, "About Orvanta");
    EXPECT_TRUE(window_.IsOpen());
}

}  // namespace
