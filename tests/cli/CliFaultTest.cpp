// The command-line companion run in this process, with system calls made to fail.
#include "cli/CommandLine.h"
#include "tests/support/RomFixture.h"
#include "tests/support/SyscallFaults.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>

namespace {

// A file with a second name is written in place, behind a backup. When the backup cannot be
// removed the write still succeeds, and the warning names the backup to remove.
TEST(CliFaultTest, AWriteThatCouldNotRemoveItsBackupSaysWhereItIs) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString rom = dir.filePath("rom.nes");
    const RomImage image = fixture::PatternedImage(31);
    fixture::WriteFile(rom, fixture::Bytes(image));
    ASSERT_EQ(::link(QFile::encodeName(rom).constData(),
                     QFile::encodeName(dir.filePath("same.nes")).constData()),
              0);
    const QString edit = dir.filePath("edit.csv");
    fixture::WriteFile(edit, "armor,Defense\nTanned Hide,1C\n");

    testing::internal::CaptureStderr();
    int exitCode = -1;
    {
        fault::FailingCall fail("unlinkat", EACCES, 1);  // the backup's removal
        exitCode = RunCli({"import", rom, edit, "--in-place"});
    }
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(exitCode, 0);
    const QString backup = rom + ".orvanta-backup";
    EXPECT_EQ(err, ("orvanta-cli: warning: " + rom + " was written, but its backup " + backup +
                    " could not be removed; remove it by hand\n")
                       .toStdString());
    EXPECT_EQ(static_cast<std::uint8_t>(fixture::ReadFile(rom)[0x34BD1]), 0x1C);
    EXPECT_TRUE(QFile::exists(backup));
}

// When writing in place fails and the old bytes cannot be written back either (the truncation
// fails, then the write back: the save's third pwrite), the error says where the old file is.
TEST(CliFaultTest, AFailedWriteThatCouldNotPutTheFileBackSaysWhereTheOldFileIs) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString rom = dir.filePath("rom.nes");
    const QByteArray old = fixture::Bytes(fixture::PatternedImage(32));
    fixture::WriteFile(rom, old);
    ASSERT_EQ(::link(QFile::encodeName(rom).constData(),
                     QFile::encodeName(dir.filePath("same.nes")).constData()),
              0);
    const QString edit = dir.filePath("edit.csv");
    fixture::WriteFile(edit, "armor,Defense\nTanned Hide,1C\n");

    testing::internal::CaptureStderr();
    int exitCode = -1;
    {
        fault::FailingCall write("ftruncate", EIO, 1);
        fault::FailingCall restore("pwrite", EIO, 3);
        exitCode = RunCli({"import", rom, edit, "--in-place"});
    }
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(exitCode, 0);
    const QString backup = rom + ".orvanta-backup";
    EXPECT_EQ(err, ("orvanta-cli: cannot write " + rom +
                    ": writing failed (is the disk full?), and the file could not be put back as "
                    "it was; the file as it was before this command is in " +
                    backup + "\n")
                       .toStdString());
    EXPECT_EQ(fixture::ReadFile(backup), old);
}

// A ROM that another program keeps rewriting while it is read is read again, then refused.
TEST(CliFaultTest, ARomThatKeepsChangingWhileReadIsRefused) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString rom = dir.filePath("rom.nes");
    fixture::WriteFile(rom, fixture::Bytes(fixture::PatternedImage(33)));

    testing::internal::CaptureStderr();
    int exitCode = -1;
    {
        fault::WriterBeforeRead writer(QFile::encodeName(rom),
                                       fixture::Bytes(fixture::PatternedImage(34)), 1000);
        exitCode = RunCli({"info", rom});
    }
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(exitCode, 0);
    EXPECT_EQ(err, ("orvanta-cli: cannot read " + rom +
                    ": it kept changing while it was read (another program is writing it); try "
                    "again once that program is done\n")
                       .toStdString());
}

}  // namespace
