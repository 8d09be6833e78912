#include "app/OrvantaDlg.h"
#include "rom/RomStore.h"
#include "tests/app/WindowFixture.h"
#include "tests/support/DialogDriver.h"
#include "tests/support/RomFixture.h"
#ifndef _WIN32
#include "tests/support/SyscallFaults.h"
#endif
#include "toolkit/LogPane.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QTest>

#include <gtest/gtest.h>

#ifndef _WIN32
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <cerrno>
#include <chrono>
#include <deque>
#include <thread>
#include <vector>

namespace {

// Save ROM over a file another program changed, and Open ROM of a file whose save was cut short.
class SaveSafetyTest : public WindowFixture {
protected:
    // The menu command `command`, with `path` chosen.
    void CommandOn(int command, const QString& path) {
        prompts_.AnswerChooser(path);
        Command(command);
    }

    // Ctrl+S, as a user presses it in the active window.
    void PressSave() {
        QWidget* window = window_.Window();
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
        QTest::keyClick(window, Qt::Key_S, Qt::ControlModifier);
    }

    // Another program writes its own version over the file: the same file, other bytes.
    static void RewriteAsAnotherProgramWould(const QString& path, const QByteArray& bytes) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));  // past coarse timestamps
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_EQ(file.write(bytes), bytes.size());
        ASSERT_TRUE(file.resize(bytes.size()));
        file.close();
        ASSERT_EQ(file.error(), QFile::NoError);
    }
};

TEST_F(SaveSafetyTest, SavingOverAnotherProgramsChangeAsksFirst) {
    const QString path = dir_.filePath("rom.nes");
    fixture::WriteFile(path, fixture::Bytes(fixture::PatternedImage(11)));
    CommandOn(kCmdOpenRom, path);
    g_rom[0x34BD0] = 0x42;
    const QByteArray theirs = fixture::Bytes(fixture::PatternedImage(12));
    RewriteAsAnotherProgramWould(path, theirs);
    const QString opened = log_->Text();

    prompts_.AnswerEveryQuestion(false);
    CommandOn(kCmdSaveRom, path);
    ASSERT_EQ(prompts_.asked.size(), 1u);
    EXPECT_EQ(prompts_.asked[0].text,
              "rom.nes was changed by another program since it was opened. Replace it?");
    EXPECT_EQ(prompts_.asked[0].caption, "Save ROM");
    EXPECT_EQ(prompts_.asked[0].yes, "Replace");
    EXPECT_EQ(prompts_.asked[0].no, "Cancel");
    EXPECT_EQ(log_->Text(), opened);
    EXPECT_EQ(fixture::ReadFile(path), theirs);
    EXPECT_EQ(QDir(dir_.path()).entryList(QDir::Files | QDir::Hidden), QStringList({"rom.nes"}));

    prompts_.AnswerEveryQuestion(true);
    CommandOn(kCmdSaveRom, path);
    EXPECT_EQ(prompts_.asked.size(), 2u);
    EXPECT_EQ(log_->Text(), opened + "Saving ROM: \nFile Saved Successfully\n");
    EXPECT_EQ(fixture::ReadFile(path), fixture::Bytes(g_rom));

    // Saved since: a further save, or one to another file, asks nothing.
    g_rom[0x34BD1] = 0x43;
    CommandOn(kCmdSaveRom, path);
    CommandOn(kCmdSaveRom, dir_.filePath("copy.nes"));
    EXPECT_EQ(prompts_.asked.size(), 2u);
    EXPECT_EQ(fixture::ReadFile(path), fixture::Bytes(g_rom));
    EXPECT_EQ(fixture::ReadFile(dir_.filePath("copy.nes")), fixture::Bytes(g_rom));
}

TEST_F(SaveSafetyTest, SavingToAnotherFileAsksNothingAfterTheOpenedOneChanged) {
    const QString path = dir_.filePath("rom.nes");
    fixture::WriteFile(path, fixture::Bytes(fixture::PatternedImage(11)));
    CommandOn(kCmdOpenRom, path);
    const QByteArray theirs = fixture::Bytes(fixture::PatternedImage(12));
    RewriteAsAnotherProgramWould(path, theirs);

    CommandOn(kCmdSaveRom, dir_.filePath("mine.nes"));
    EXPECT_TRUE(prompts_.asked.empty());
    EXPECT_TRUE(log_->Text().contains("Saving ROM: \nFile Saved Successfully\n"));
    EXPECT_EQ(fixture::ReadFile(path), theirs);
}

// After Save ROM to another name, that file is the one File, Save writes and the one watched
// for other programs' changes, whether the image changed since by an edit or by a patch.
TEST_F(SaveSafetyTest, FileSaveAfterSavingUnderAnotherNameAsksWhenThatFileChanged) {
    struct Case {
        const char* what;
        bool patch;
    };
    for (const Case c : {Case{"an edit", false}, Case{"a patch", true}}) {
        SCOPED_TRACE(c.what);
        prompts_.asked.clear();
        const QString a = dir_.filePath("a.nes");
        const QString b = dir_.filePath("b.nes");
        fixture::WriteFile(a, fixture::Bytes(fixture::PatternedImage(21)));
        CommandOn(kCmdOpenRom, a);
        g_rom[0x34BD0] = 0x42;
        CommandOn(kCmdSaveRom, b);
        ASSERT_TRUE(log_->Text().endsWith("Saving ROM: \nFile Saved Successfully\nOpen file: " +
                                          QDir::toNativeSeparators(b) + "\n"));
        if (c.patch) {
            const QString patch = dir_.filePath("one.ips");
            fixture::WriteFile(patch, QByteArray("PATCH\x03\x4B\xD1\x00\x01\x77"
                                                 "EOF",
                                                 14));
            CommandOn(kCmdApplyPatch, patch);
            ASSERT_EQ(g_rom[0x34BD1], 0x77);
        } else {
            g_rom[0x34BD1] = 0x43;
        }
        const QByteArray theirs = fixture::Bytes(fixture::PatternedImage(22));
        RewriteAsAnotherProgramWould(b, theirs);

        prompts_.AnswerEveryQuestion(false);
        PressSave();
        ASSERT_EQ(prompts_.asked.size(), 1u);
        EXPECT_EQ(prompts_.asked[0].text,
                  "b.nes was changed by another program since it was opened. Replace it?");
        EXPECT_EQ(fixture::ReadFile(b), theirs);

        prompts_.AnswerEveryQuestion(true);
        PressSave();
        EXPECT_EQ(prompts_.asked.size(), 2u);
        EXPECT_EQ(fixture::ReadFile(b), fixture::Bytes(g_rom));
        EXPECT_NE(fixture::ReadFile(a), fixture::Bytes(g_rom));
    }
}

// Save ROM with an empty name writes the file that was loaded and keeps the open file as it is.
TEST_F(SaveSafetyTest, SaveRomWithAnEmptyNameWritesTheLoadedFile) {
    const QString path = dir_.filePath("rom.nes");
    fixture::WriteFile(path, fixture::Bytes(fixture::PatternedImage(23)));
    CommandOn(kCmdOpenRom, path);
    g_rom[0x34BD0] = 0x42;
    const QString opened = log_->Text();
    CommandOn(kCmdSaveRom, QString());
    EXPECT_EQ(log_->Text(), opened + "Saving ROM: \nFile Saved Successfully\n");
    EXPECT_EQ(fixture::ReadFile(path), fixture::Bytes(g_rom));
    EXPECT_EQ(window_.Document().Path(), QFileInfo(path).absoluteFilePath());
    const QStringList recent = QSettings().value("RecentFiles").toStringList();
    EXPECT_EQ(recent, QStringList({QFileInfo(path).absoluteFilePath()}));
}

#ifndef _WIN32  // only the POSIX save writes in place behind a backup
TEST_F(SaveSafetyTest, OpenRomSaysWhenAnInterruptedSaveLeftABackup) {
    const QString path = dir_.filePath("rom.nes");
    fixture::WriteFile(path, fixture::Bytes(fixture::PatternedImage(13)));
    fixture::WriteFile(dir_.filePath("rom.nes.orvanta-backup"),
                       fixture::Bytes(fixture::PatternedImage(14)));
    CommandOn(kCmdOpenRom, path);
    EXPECT_PRED2(
        [](const QString& log, const QString& lines) { return log.contains(lines); }, log_->Text(),
        "Opening ROM: \nFile Opened Successfully\nWarning: an earlier save of this file was "
        "interrupted; the file as it was before that save is in " +
            dir_.filePath("rom.nes.orvanta-backup") + "\n");
}

TEST_F(SaveSafetyTest, SaveRomSaysWhenASuccessfulSaveCouldNotRemoveItsBackup) {
    const QString path = dir_.filePath("rom.nes");
    fixture::WriteFile(path, fixture::Bytes(fixture::PatternedImage(15)));
    // A second name: the file is written in place, behind a backup.
    ASSERT_EQ(::link(QFile::encodeName(path).constData(),
                     QFile::encodeName(dir_.filePath("same.nes")).constData()),
              0);
    CommandOn(kCmdOpenRom, path);
    g_rom[0x34BD0] = 0x42;
    const QString before = log_->Text();
    {
        fault::FailingCall fail("unlinkat", EACCES, 1);  // the backup's removal
        CommandOn(kCmdSaveRom, path);
    }
    const QString backup = dir_.filePath("rom.nes.orvanta-backup");
    EXPECT_EQ(log_->Text(), before +
                                "Saving ROM: \nFile Saved Successfully\nWarning: the file was "
                                "saved, but its backup " +
                                backup + " could not be removed; remove it by hand\n");
    EXPECT_EQ(fixture::ReadFile(path), fixture::Bytes(g_rom));
}

// File, Save after a save that failed part-way through writing in place: the change to the file
// was this program's own, so nothing is asked. Where the old bytes could not be put back, the log
// says at once where they are, and the next save names that backup in its way.
TEST_F(SaveSafetyTest, FileSaveAfterAFailedSaveAsksNothingAndNamesALeftBackup) {
    struct Fault {
        const char* function;
        int nth;
    };
    struct Case {
        const char* what;
        std::vector<Fault> faults;  // pwrite 3 writes the old bytes back; fsync 3 flushes the new
        bool backupLeft;
    };
    const std::vector<Case> cases = {
        {"put back", {{"fsync", 3}}, false},
        {"not put back", {{"ftruncate", 1}, {"pwrite", 3}}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QTemporaryDir dir;
        const QString path = dir.filePath("rom.nes");
        fixture::WriteFile(path, fixture::Bytes(fixture::PatternedImage(16)));
        ASSERT_EQ(::link(QFile::encodeName(path).constData(),
                         QFile::encodeName(dir.filePath("same.nes")).constData()),
                  0);
        // Long ago: whatever a save writes moves the modification time.
        const timespec past[2] = {{1'000'000'000, 0}, {1'000'000'000, 0}};
        ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), past, 0), 0);
        CommandOn(kCmdOpenRom, path);
        g_rom[0x34BD0] = 0x42;
        prompts_.asked.clear();
        const QString backup = dir.filePath("rom.nes.orvanta-backup");

        QString log = log_->Text();
        {
            std::deque<fault::FailingCall> failing;
            for (const Fault& f : c.faults) {
                failing.emplace_back(f.function, EIO, f.nth);
            }
            Command(kCmdSave);
        }
        log += "Saving ROM: \nError Writing File\n";
        if (c.backupLeft) {
            log +=
                "Warning: this save failed and the file could not be put back as it was; the "
                "file as it was before this save is in " +
                backup + "\n";
        }
        EXPECT_EQ(log_->Text(), log);

        Command(kCmdSave);
        EXPECT_TRUE(prompts_.asked.empty());
        if (c.backupLeft) {
            log += "Saving ROM: \nError Opening File\nWarning: the backup " + backup +
                   " of an earlier save is in the way, so nothing was written; it is the file as "
                   "it was before that save: keep what you need of it, remove or rename it, then "
                   "save again\n";
        } else {
            log += "Saving ROM: \nFile Saved Successfully\n";
            EXPECT_EQ(fixture::ReadFile(path), fixture::Bytes(g_rom));
        }
        EXPECT_EQ(log_->Text(), log);
    }
}

// Open ROM and Compare With of a file that another program keeps rewriting while it is read.
TEST_F(SaveSafetyTest, AFileThatKeepsChangingWhileReadIsNeitherOpenedNorCompared) {
    const QString loaded = dir_.filePath("loaded.nes");
    fixture::WriteFile(loaded, fixture::Bytes(fixture::PatternedImage(17)));
    CommandOn(kCmdOpenRom, loaded);
    const QString path = dir_.filePath("rom.nes");
    fixture::WriteFile(path, fixture::Bytes(fixture::PatternedImage(18)));
    const QString kept =
        "it kept changing while it was read (another program is writing it); try again once that "
        "program is done\n";
    struct Case {
        const char* what;
        int command;
        QString line;
    };
    const Case cases[] = {
        {"compare", kCmdCompareWith, "Not compared with " + path + ": " + kept},
        {"open", kCmdOpenRom, "Opening ROM: \nError Reading File: " + kept},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString before = log_->Text();
        {
            fault::WriterBeforeRead writer(QFile::encodeName(path),
                                           fixture::Bytes(fixture::PatternedImage(19)), 1000);
            CommandOn(c.command, path);
        }
        EXPECT_EQ(log_->Text(), before + c.line);
    }
    EXPECT_FALSE(g_romLoaded);
}
#endif

}  // namespace
