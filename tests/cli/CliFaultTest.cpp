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

// A ROM file and an edit of it in a folder of their own.
class CliFaultTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir_.isValid()); }

    // Writes `image` as the ROM with a second name beside it, so that a write goes in place, and
    // the edit.
    void WriteRomWithTwoNames(const RomImage& image) {
        fixture::WriteFile(rom_, fixture::Bytes(image));
        ASSERT_EQ(::link(QFile::encodeName(rom_).constData(),
                         QFile::encodeName(dir_.filePath("same.nes")).constData()),
                  0);
        fixture::WriteFile(edit_, "armor,Defense\nTanned Hide,1C\n");
    }

    QTemporaryDir dir_;
    const QString rom_ = dir_.filePath("rom.nes");
    const QString edit_ = dir_.filePath("edit.csv");
};

// A file with a second name is written in place, behind a backup. When the backup cannot be
// removed the write still succeeds, and the warning names the backup to remove.
TEST_F(CliFaultTest, AWriteThatCouldNotRemoveItsBackupSaysWhereItIs) {
    WriteRomWithTwoNames(fixture::PatternedImage(31));

    testing::internal::CaptureStderr();
    int exitCode = -1;
    {
        fault::FailingCall fail("unlinkat", EACCES, 1);  // the backup's removal
        exitCode = RunCli({"import", rom_, edit_, "--in-place"});
    }
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(exitCode, 0);
    const QString backup = rom_ + ".orvanta-backup";
    EXPECT_EQ(err, ("orvanta-cli: warning: " + rom_ + " was written, but its backup " + backup +
                    " could not be removed; remove it by hand\n")
                       .toStdString());
    EXPECT_EQ(static_cast<std::uint8_t>(fixture::ReadFile(rom_)[0x34BD1]), 0x1C);
    EXPECT_TRUE(QFile::exists(backup));
}

// When writing in place fails and the old bytes cannot be written back either (the truncation
// fails, then the write back: the save's third pwrite), the error says where the old file is.
TEST_F(CliFaultTest, AFailedWriteThatCouldNotPutTheFileBackSaysWhereTheOldFileIs) {
    const RomImage old = fixture::PatternedImage(32);
    WriteRomWithTwoNames(old);

    testing::internal::CaptureStderr();
    int exitCode = -1;
    {
        fault::FailingCall write("ftruncate", EIO, 1);
        fault::FailingCall restore("pwrite", EIO, 3);
        exitCode = RunCli({"import", rom_, edit_, "--in-place"});
    }
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(exitCode, 0);
    const QString backup = rom_ + ".orvanta-backup";
    EXPECT_EQ(err, ("orvanta-cli: cannot write " + rom_ +
                    ": writing failed (is the disk full?), and the file could not be put back as "
                    "it was; the file as it was before this command is in " +
                    backup + "\n")
                       .toStdString());
    EXPECT_EQ(fixture::ReadFile(backup), fixture::Bytes(old));
}

// A ROM that another program keeps rewriting while it is read is read again, then refused.
TEST_F(CliFaultTest, ARomThatKeepsChangingWhileReadIsRefused) {
    fixture::WriteFile(rom_, fixture::Bytes(fixture::PatternedImage(33)));

    testing::internal::CaptureStderr();
    int exitCode = -1;
    {
        fault::WriterBeforeRead writer(QFile::encodeName(rom_),
                                       fixture::Bytes(fixture::PatternedImage(34)), 1000);
        exitCode = RunCli({"info", rom_});
    }
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(exitCode, 0);
    EXPECT_EQ(err, ("orvanta-cli: cannot read " + rom_ +
                    ": it kept changing while it was read (another program is writing it); try "
                    "again once that program is done\n")
                       .toStdString());
}

}  // namespace
