/*
 * Checks what a save leaves behind when it must write into the existing inode, because a second
 * hard link shares it, and is then killed or has a system call fail. The tests write old_, link
 * b.nes to it, save edited_ under a fault and compare the file, the backup and the folder listing
 * with what was there before. Kills run in a forked child through SaveInChild, so the test process
 * survives to look at the result; failing calls run in the test process itself. The tests that go
 * round by round call Restore in between, which brings old_ back without breaking the link.
 */
#include "rom/RomFiles.h"
#include "rom/RomStore.h"
#include "tests/rom/RomStoreFixture.h"
#include "tests/support/RomFixture.h"
#include "tests/support/SyscallFaults.h"

#include <QFileInfo>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <optional>

namespace {

// A save writing in place (the file has a second name), killed before each of its file calls.
class RomSaveInPlaceTest : public RomStoreTest {
protected:
    // Longer than an image: cut short after the new bytes, the file is a mix of both.
    const QByteArray old_ = fixture::Bytes(fixture::PatternedImage(81)) + QByteArray(0x800, 'T');
    const RomImage edited_ = fixture::PatternedImage(82);

    // Puts the old bytes back into the same inode and clears what a killed save left.
    void Restore(const QString& path) {
        // Without O_CREAT and without an unlink first, the bytes go into the inode both names
        // share. Making a.nes anew would leave b.nes on the old inode, and the next save would
        // have no second name to preserve.
        const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_TRUNC);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(::write(fd, old_.constData(), std::size_t(old_.size())), old_.size());
        ::close(fd);
        // A backup left from one round would make the next save stop with kFileBackupInTheWay, so
        // everything but the two linked names goes.
        for (const QByteArray& name : Entries()) {
            if (name != "a.nes" && name != "b.nes") {
                ::unlink(NativePath(name).constData());
            }
        }
    }
};

TEST_F(RomSaveInPlaceTest, KilledAnywhereLeavesAWholeFileOrACompleteBackupBesideIt) {
    const QString path = Path("a.nes");
    fixture::WriteFile(path, old_);
    ASSERT_EQ(::link(QFile::encodeName(path).constData(), NativePath("b.nes").constData()), 0);
    const QString backup = Path("a.nes.orvanta-backup");
    int mixed = 0;
    int backedUp = 0;
    // Each round kills the child one file call later than the last. The loop ends when the child
    // makes fewer calls than the number asked for and so exits by itself; the limit of 100 keeps a
    // save that never gets that far from looping for good.
    for (int call = 1;; ++call) {
        SCOPED_TRACE(call);
        ASSERT_LT(call, 100);
        const int status = SaveInChild(
            path, edited_, [call] { static fault::SignalAtCall kill(SIGKILL, "", call); });
        if (WIFEXITED(status)) {
            // SaveInChild passes the result of SaveRomFile to _exit, so the exit status is that
            // result.
            EXPECT_EQ(WEXITSTATUS(status), kFileOk);
            EXPECT_EQ(fixture::ReadFile(path), fixture::Bytes(edited_));
            EXPECT_EQ(Entries(), QByteArrayList({"a.nes", "b.nes"}));
            break;
        }
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << status;
        const QByteArray onDisk = fixture::ReadFile(path);
        // Both names must read alike at every kill. A save that renamed a new file over a.nes
        // would leave b.nes with the old bytes.
        EXPECT_EQ(fixture::ReadFile(Path("b.nes")), onDisk);
        // An early kill leaves old_ untouched and a late one leaves exactly edited_. In between,
        // for example after the write but before the truncation, the file is edited_ followed by
        // the 0x800 bytes of 'T' and counts as mixed.
        const bool whole = onDisk == old_ || onDisk == fixture::Bytes(edited_);
        const std::optional<QString> left = InterruptedSaveBackup(path);
        if (left) {
            ++backedUp;
            EXPECT_EQ(*left, backup);
            // A backup that is reported must be complete, since it may be the only whole copy of
            // the old bytes.
            EXPECT_EQ(fixture::ReadFile(backup), old_);
        } else {
            // With none reported, the backup's name must be absent too: an unfinished copy may
            // exist only under a hidden temporary name.
            EXPECT_FALSE(QFileInfo::exists(backup));
        }
        if (!whole) {
            ++mixed;
            EXPECT_TRUE(left) << "a mixed file without its backup";
        }
        // What else may be left: hidden temporaries only, never a visible file.
        for (const QByteArray& name : Entries()) {
            EXPECT_TRUE(name == "a.nes" || name == "b.nes" || name == "a.nes.orvanta-backup" ||
                        name.startsWith(".a.nes.orvanta-"))
                << name.data();
        }
        Restore(path);
    }
    // These counts prove that the kills reached the interesting stretch. Without them the loop
    // would also pass if no round ever met a half-written file or a backup.
    EXPECT_GE(mixed, 1);
    EXPECT_GE(backedUp, 2);
}

TEST_F(RomSaveInPlaceTest, BackupOfAnInterruptedSaveIsNeverOverwritten) {
    const QString path = Path("a.nes");
    fixture::WriteFile(path, old_);
    ASSERT_EQ(::link(QFile::encodeName(path).constData(), NativePath("b.nes").constData()), 0);
    // A third pattern, so a backup overwritten with either old_ or edited_ would be noticed.
    const QByteArray earlier = fixture::Bytes(fixture::PatternedImage(83));
    fixture::WriteFile(Path("a.nes.orvanta-backup"), earlier);

    g_rom = edited_;
    EXPECT_EQ(SaveRomFile(path), kFileBackupInTheWay);
    EXPECT_EQ(fixture::ReadFile(path), old_);
    EXPECT_EQ(fixture::ReadFile(Path("a.nes.orvanta-backup")), earlier);
    EXPECT_EQ(Entries(), QByteArrayList({"a.nes", "a.nes.orvanta-backup", "b.nes"}));
}

TEST_F(RomSaveInPlaceTest, StatusFailingAnywhereGivesTheNewBytesWithSuccessOrTheOldWithFailure) {
    const QString path = Path("a.nes");
    fixture::WriteFile(path, old_);
    ASSERT_EQ(::link(QFile::encodeName(path).constData(), NativePath("b.nes").constData()), 0);
    for (int call = 1;; ++call) {
        SCOPED_TRACE(call);
        ASSERT_LT(call, 20);
        g_rom = edited_;
        FileResult result = kFileOk;
        {
            // The fault lives only in this block, so the listing and the reads below run without
            // it. With call at 3 the new bytes are already in the file when fstat fails, and the
            // save has to write the old ones back before it reports failure.
            fault::FailingCall fail("fstat", EIO, call);
            result = SaveRomFile(path);
        }
        EXPECT_EQ(Entries(), QByteArrayList({"a.nes", "b.nes"}));
        // The first success ends the loop, with the new bytes required in full; every failure
        // before it must have kept the old bytes and removed the backup.
        if (result == kFileOk) {
            EXPECT_EQ(fixture::ReadFile(path), fixture::Bytes(edited_));
            break;
        }
        EXPECT_EQ(fixture::ReadFile(path), old_);
        Restore(path);
    }
}

// The save's calls in order: pwrite 1 copies the old bytes to the backup, fsync 1 and 2 flush it
// and its name; pwrite 2, ftruncate 1 and fsync 3 write the new bytes, fstat 3 reads their status;
// pwrite 3 writes the old bytes back.
TEST_F(RomSaveInPlaceTest, FailedSaveThatCannotPutTheOldBytesBackNamesTheBackupHoldingThem) {
    struct Case {
        const char* what;
        const char* failing;
        int nth;
    };
    const Case cases[] = {
        {"the truncation", "ftruncate", 1},
        {"the flush", "fsync", 3},
        {"the status read", "fstat", 3},
    };
    const QString path = Path("a.nes");
    fixture::WriteFile(path, old_);
    ASSERT_EQ(::link(QFile::encodeName(path).constData(), NativePath("b.nes").constData()), 0);
    const QString backup = Path("a.nes.orvanta-backup");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        g_rom = edited_;
        SavedFile saved;
        {
            // Two faults are armed at once: this one fails the save after pwrite 2 has put the new
            // bytes in the file, and the next one fails the write that would undo it.
            fault::FailingCall write(c.failing, EIO, c.nth);
            fault::FailingCall restore("pwrite", EIO, 3);
            saved = SaveRomFileOver(path, std::nullopt);
        }
        EXPECT_EQ(saved.result, kFileIoError);
        // Only the beginning is compared, because a failed ftruncate leaves the 0x800 old bytes of
        // 'T' behind the image, while in the other two cases the file is already cut to length.
        EXPECT_TRUE(fixture::ReadFile(path).startsWith(fixture::Bytes(edited_)));
        EXPECT_EQ(fixture::ReadFile(backup), old_);
        EXPECT_EQ(saved.leftBackup, backup);

        // The next save meets that backup and names it, writing nothing.
        g_rom[0x100] ^= 0xFF;
        // One byte of g_rom was just flipped, so if the refused save wrote anything, the file
        // would differ from this copy.
        const QByteArray left = fixture::ReadFile(path);
        saved = SaveRomFileOver(path, std::nullopt);
        EXPECT_EQ(saved.result, kFileBackupInTheWay);
        EXPECT_EQ(saved.leftBackup, backup);
        EXPECT_EQ(fixture::ReadFile(path), left);
        EXPECT_EQ(fixture::ReadFile(backup), old_);
        Restore(path);
    }
}

TEST_F(RomSaveInPlaceTest, BackupThatCannotBeRemovedIsReportedAfterTheSave) {
    const QString path = Path("a.nes");
    fixture::WriteFile(path, old_);
    ASSERT_EQ(::link(QFile::encodeName(path).constData(), NativePath("b.nes").constData()), 0);
    const QString backup = Path("a.nes.orvanta-backup");
    for (const int error : {EIO, EACCES}) {
        SCOPED_TRACE(error);
        g_rom = edited_;
        SavedFile saved;
        {
            fault::FailingCall fail("unlinkat", error, 1);  // the backup's removal
            saved = SaveRomFileOver(path, std::nullopt);
        }
        // The new bytes are in place by the time the backup is removed, so a failed removal does
        // not fail the save; leftBackup alone tells of it.
        ASSERT_EQ(saved.result, kFileOk);
        EXPECT_EQ(fixture::ReadFile(path), fixture::Bytes(edited_));
        EXPECT_EQ(fixture::ReadFile(backup), old_);
        EXPECT_EQ(saved.leftBackup, backup);

        // Once removed by hand, the next save leaves nothing behind and says so.
        ASSERT_EQ(::unlink(QFile::encodeName(backup).constData()), 0);
        g_rom[0x100] ^= 0xFF;
        saved = SaveRomFileOver(path, std::nullopt);
        ASSERT_EQ(saved.result, kFileOk);
        EXPECT_EQ(saved.leftBackup, std::nullopt);
        EXPECT_EQ(Entries(), QByteArrayList({"a.nes", "b.nes"}));
        // The next round expects its backup to hold old_, so the file must hold old_ again before
        // that save copies it.
        Restore(path);
    }
}

TEST_F(RomSaveInPlaceTest, BackupNameOfALongNameStaysWithinTheLimit) {
    // With the 15 bytes of .orvanta-backup added, this name would reach 269 bytes, over the limit
    // of 255, so the backup's name has to be a shortened one.
    const QByteArray name = QByteArray(250, 'c') + ".nes";  // 254 bytes
    const QString path = QFile::decodeName(NativePath(name));
    fixture::WriteFile(path, old_);
    ASSERT_EQ(::link(NativePath(name).constData(), NativePath("b.nes").constData()), 0);
    // Killed before the truncation, the child has finished the backup and written the new bytes,
    // so there is a backup to find.
    const int status = SaveInChild(
        path, edited_, [] { static fault::SignalAtCall kill(SIGKILL, "ftruncate", 1); });
    ASSERT_TRUE(WIFSIGNALED(status)) << status;
    // The shortened name must be found again from the path of the ROM alone.
    const std::optional<QString> backup = InterruptedSaveBackup(path);
    ASSERT_TRUE(backup);
    const QByteArray backupName = QFile::encodeName(QFileInfo(*backup).fileName());
    EXPECT_LE(backupName.size(), 255);
    EXPECT_TRUE(backupName.startsWith(QByteArray(200, 'c'))) << backupName.data();
    EXPECT_TRUE(backupName.endsWith(".orvanta-backup")) << backupName.data();
    EXPECT_EQ(fixture::ReadFile(*backup), old_);
}

}  // namespace
