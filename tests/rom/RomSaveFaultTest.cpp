/*
 * Makes system calls fail, or stops or kills the process, at chosen points of a save or load, then
 * checks the result code, the bytes on disk and the names left in the folder. Faults that the
 * process survives are scoped objects around the call. Those that stop, kill or limit it are set
 * up in a child made by SaveInChild, and the parent judges the wait status.
 */
#include "rom/RomFiles.h"
#include "rom/RomStore.h"
#include "tests/rom/RomStoreFixture.h"
#include "tests/support/RomFixture.h"
#include "tests/support/SyscallFaults.h"

#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <functional>

namespace {

// Failures the kernel reports while a save is in progress, injected into the real calls.
class RomSaveFaultTest : public RomStoreTest {
protected:
    const RomImage old_ = fixture::PatternedImage(41);
    const RomImage edited_ = fixture::PatternedImage(42);
};

TEST_F(RomSaveFaultTest, FailedFlushOfTheFileGivesThreeAndKeepsTheOldFile) {
    for (const int error : {EIO, ENOSPC}) {
        SCOPED_TRACE(error);
        const QString path = WriteRom("keep.nes", old_);
        g_rom = edited_;
        {
            // The inner scope ends the fault before the checks below read the file.
            fault::FailingFlush flush(fault::FlushTarget::File, error);
            EXPECT_EQ(SaveRomFile(path), kFileIoError);
        }
        EXPECT_EQ(fixture::ReadFile(path), fixture::Bytes(old_));
        EXPECT_EQ(Entries(), QByteArrayList({"keep.nes"}));
    }
}

TEST_F(RomSaveFaultTest, FailedFlushOfTheFolderIsNotReportedAsSuccess) {
    const QString path = WriteRom("keep.nes", old_);
    g_rom = edited_;
    {
        fault::FailingFlush flush(fault::FlushTarget::Folder, EIO);
        EXPECT_EQ(SaveRomFile(path), kFileIoError);
    }
    const QByteArray onDisk = fixture::ReadFile(path);
    // The test leaves open which version survives, but it must be a whole one.
    EXPECT_TRUE(onDisk == fixture::Bytes(old_) || onDisk == fixture::Bytes(edited_));
    EXPECT_EQ(Entries(), QByteArrayList({"keep.nes"}));
}

TEST_F(RomSaveFaultTest, LeftoverOfAKilledSaveGoesAtTheNextSaveOfTheSameFile) {
    const QString path = WriteRom("rom.nes", old_);
    const QString other = WriteRom("other.nes", old_);
    for (const QString& target : {path, other}) {
        // The child dies at its rename, when the temporary is fully written but the target still
        // has its old bytes.
        const int status =
            SaveInChild(target, edited_, [] { static fault::SignalAtRename kill(SIGKILL); });
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << status;
        EXPECT_EQ(fixture::ReadFile(target), fixture::Bytes(old_));
    }
    const QByteArrayList leftovers = Entries();
    // Two ROMs and two temporaries. The indexes below rely on Entries() listing names that start
    // with a dot first.
    ASSERT_EQ(leftovers.size(), 4);
    for (const QByteArray& name : {leftovers[0], leftovers[1]}) {
        // Hidden, named after its target, a full copy of the image.
        EXPECT_TRUE(name.startsWith(".rom.nes") || name.startsWith(".other.nes")) << name.data();
        EXPECT_EQ(QFileInfo(NativePath(name)).size(), qint64(kRomSize));
    }

    g_rom = edited_;
    ASSERT_EQ(SaveRomFile(path), kFileOk);
    EXPECT_EQ(fixture::ReadFile(path), fixture::Bytes(edited_));
    const QByteArrayList after = Entries();
    // Saving rom.nes clears its own leftover only; the one belonging to other.nes waits for a save
    // of that file.
    ASSERT_EQ(after.size(), 3);
    EXPECT_TRUE(after[0].startsWith(".other.nes")) << after[0].data();
    EXPECT_EQ(after.mid(1), QByteArrayList({"other.nes", "rom.nes"}));
}

TEST_F(RomSaveFaultTest, TwoSavesAtOnceLeaveEachOthersTemporaryAlone) {
    const QString path = WriteRom("rom.nes", old_);
    pid_t held = 0;
    // Unlike a killed save, this one is merely stopped at its rename, so its temporary is still in
    // use and must survive the next save's clean-up.
    const int status = SaveInChild(
        path, edited_, [] { static fault::SignalAtRename stop(SIGSTOP); }, &held);
    ASSERT_TRUE(WIFSTOPPED(status)) << status;

    g_rom = old_;
    g_rom[0x200] = 0x5A;
    EXPECT_EQ(SaveRomFile(path), kFileOk);
    EXPECT_EQ(Entries().size(), 2);  // the held save's temporary is still there

    ::kill(held, SIGCONT);
    int finished = 0;
    ::waitpid(held, &finished, 0);
    ASSERT_TRUE(WIFEXITED(finished));
    EXPECT_EQ(WEXITSTATUS(finished), kFileOk);
    // The held save renames last, so its image replaces the one saved meanwhile.
    EXPECT_EQ(fixture::ReadFile(path), fixture::Bytes(edited_));
    EXPECT_EQ(Entries(), QByteArrayList({"rom.nes"}));
}

TEST_F(RomSaveFaultTest, FifoSwappedInWhileLoadingIsRefusedWithoutBlocking) {
    LoadGoodRom();
    const RomImage working = g_rom;
    const QString path = WriteRom("rom.nes", old_);
    {
        // Opening a FIFO for reading normally waits for a writer, and none ever comes here.
        fault::FifoAtOpen swap(QFile::encodeName(path));
        ::alarm(10);  // a load blocked on the FIFO ends the test program here
        EXPECT_EQ(LoadRomFile(path), kFileCannotOpen);
        ::alarm(0);
    }
    struct stat info {};
    ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &info), 0);
    // Shows that the swap really took place, so the refusal above was for the FIFO and not the
    // regular file.
    EXPECT_TRUE(S_ISFIFO(info.st_mode));
    // A refused load drops the loaded flag and the path of the earlier ROM but leaves the working
    // image as it was.
    EXPECT_FALSE(g_romLoaded);
    EXPECT_TRUE(g_romPath.isEmpty());
    EXPECT_EQ(g_rom, working);
}

TEST_F(RomSaveFaultTest, WritePastTheFileSizeLimitGivesThreeOnceTheSignalIsIgnored) {
    const QString path = WriteRom("keep.nes", old_);
    const auto saveUnderLimit = [&](bool ignoreSignal) {
        return SaveInChild(path, edited_, [ignoreSignal] {
            // An ignored signal stays ignored across fork, so the default is restored first;
            // otherwise the run without the start-up step could inherit it.
            std::signal(SIGXFSZ, SIG_DFL);
            if (ignoreSignal) {
                IgnoreFileSizeSignal();
            }
            // The image is larger than 4096 bytes, so writing it crosses the limit. That raises
            // SIGXFSZ, or makes the write fail with EFBIG when the signal is ignored. Setting it
            // in the child leaves the test program unlimited.
            const rlimit limit{4096, RLIM_INFINITY};
            ::setrlimit(RLIMIT_FSIZE, &limit);
        });
    };

    const int reported = saveUnderLimit(true);
    ASSERT_TRUE(WIFEXITED(reported)) << reported;
    EXPECT_EQ(WEXITSTATUS(reported), kFileIoError);
    EXPECT_EQ(fixture::ReadFile(path), fixture::Bytes(old_));
    EXPECT_EQ(Entries(), QByteArrayList({"keep.nes"}));

    // Without the start-up step, the same save ends the process.
    const int killed = saveUnderLimit(false);
    EXPECT_TRUE(WIFSIGNALED(killed) && WTERMSIG(killed) == SIGXFSZ) << killed;
    // The process had no chance to tidy up, so only the ROM itself is checked here.
    EXPECT_EQ(fixture::ReadFile(path), fixture::Bytes(old_));
}

}  // namespace
