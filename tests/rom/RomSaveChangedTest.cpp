#include "rom/RomStore.h"
#include "tests/rom/RomStoreFixture.h"
#include "tests/support/RomFixture.h"
#include "tests/support/SyscallFaults.h"

#include <QFile>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <functional>
#include <thread>

namespace {

// Another program writing the loaded file between Open ROM and Save ROM.
class RomSaveChangedTest : public RomStoreTest {
protected:
    const RomImage loaded_ = fixture::PatternedImage(91);
    const RomImage theirs_ = fixture::PatternedImage(92);

    // Runs `change` in another process, as another program would.
    static void InAnotherProcess(const std::function<void()>& change) {
        // Past the file system's timestamp granularity, for kernels that give coarse ones.
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        const pid_t pid = ::fork();
        if (pid == 0) {
            change();
            ::_exit(0);
        }
        int status = 0;
        ::waitpid(pid, &status, 0);
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    }

public:
    // Their version written over the same inode.
    void RewriteInPlace(const QString& path) {
        InAnotherProcess([&] {
            const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_TRUNC);
            const QByteArray bytes = fixture::Bytes(theirs_);
            if (fd < 0 ||
                ::write(fd, bytes.constData(), std::size_t(bytes.size())) != bytes.size()) {
                ::_exit(1);
            }
            ::close(fd);
        });
    }
    // Their version saved as a new file renamed over the old one.
    void ReplaceByRename(const QString& path) {
        InAnotherProcess([&] {
            fixture::WriteFile(path + ".new", fixture::Bytes(theirs_));
            const int renamed = ::rename(QFile::encodeName(path + ".new").constData(),
                                         QFile::encodeName(path).constData());
            ::_exit(renamed == 0 ? 0 : 1);
        });
    }
};

TEST_F(RomSaveChangedTest, ChangeByAnotherProgramIsKeptUntilTheUserChoosesToReplaceIt) {
    struct Case {
        const char* what;
        bool secondName;  // the file has a second name, so it is written in place
        void (RomSaveChangedTest::*change)(const QString&);
    };
    const Case cases[] = {
        {"rewritten in place", false, &RomSaveChangedTest::RewriteInPlace},
        {"replaced by a rename", false, &RomSaveChangedTest::ReplaceByRename},
        {"rewritten in place, two names", true, &RomSaveChangedTest::RewriteInPlace},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString path = WriteRom("rom.nes", loaded_);
        if (c.secondName) {
            AddName(path, "b.nes");
        }
        const RomFileRead loaded = LoadRomFileAsSeen(path);
        ASSERT_EQ(loaded.result, kFileOk);
        ASSERT_TRUE(loaded.file);
        g_rom[0x34BD0] = 0x42;
        (this->*c.change)(path);

        EXPECT_EQ(SaveRomFileOver(path, loaded.file).result, kFileChangedOnDisk);
        EXPECT_EQ(SaveRomFileOver(QString(), loaded.file).result, kFileChangedOnDisk);
        EXPECT_EQ(fixture::ReadFile(path), fixture::Bytes(theirs_));

        const SavedFile saved = SaveRomFileOver(path, loaded.file, ChangedFile::kReplace);
        ASSERT_EQ(saved.result, kFileOk);
        EXPECT_EQ(fixture::ReadFile(path), fixture::Bytes(g_rom));
        // What was just saved is the file as last seen: the next save asks nothing.
        g_rom[0x34BD1] = 0x43;
        EXPECT_EQ(SaveRomFileOver(path, saved.file).result, kFileOk);
        EXPECT_EQ(fixture::ReadFile(path), fixture::Bytes(g_rom));
        ::unlink(NativePath("rom.nes").constData());
        ::unlink(NativePath("b.nes").constData());
    }
}

// A failed save that still changed the file (written in place and put back, or renamed over it
// before the folder's flush failed) gives the file as it left it: saving over that is no
// change of another program's.
TEST_F(RomSaveChangedTest, FileAsAFailedSaveLeftItIsNoChangeOfAnotherProgram) {
    struct Case {
        const char* what;
        bool secondName;
        int failingFlush;  // the save's flush (fsync) that fails
    };
    const Case cases[] = {
        {"written in place and put back", true, 3},
        {"renamed over, then the folder's flush failed", false, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString path = WriteRom("rom.nes", loaded_);
        if (c.secondName) {
            AddName(path, "b.nes");
        }
        // Long ago: whatever the save writes moves the modification time.
        const timespec past[2] = {{1'000'000'000, 0}, {1'000'000'000, 0}};
        ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), past, 0), 0);
        const RomFileRead loaded = LoadRomFileAsSeen(path);
        ASSERT_EQ(loaded.result, kFileOk);
        g_rom[0x34BD0] = 0x42;
        SavedFile failed;
        {
            fault::FailingCall flush("fsync", EIO, c.failingFlush);
            failed = SaveRomFileOver(path, loaded.file);
        }
        ASSERT_EQ(failed.result, kFileIoError);
        ASSERT_TRUE(failed.file);

        const SavedFile retried = SaveRomFileOver(path, failed.file);
        EXPECT_EQ(retried.result, kFileOk);
        EXPECT_EQ(fixture::ReadFile(path), fixture::Bytes(g_rom));
        ::unlink(NativePath("rom.nes").constData());
        ::unlink(NativePath("b.nes").constData());
    }
}

TEST_F(RomSaveChangedTest, SameFileThroughAnotherNameIsCheckedToo) {
    const QString path = WriteRom("rom.nes", loaded_);
    ASSERT_TRUE(QFile::link(path, Path("link.nes")));
    const RomFileRead loaded = LoadRomFileAsSeen(path);
    ASSERT_EQ(loaded.result, kFileOk);
    RewriteInPlace(path);
    EXPECT_EQ(SaveRomFileOver(Path("link.nes"), loaded.file).result, kFileChangedOnDisk);
    EXPECT_EQ(fixture::ReadFile(path), fixture::Bytes(theirs_));
}

TEST_F(RomSaveChangedTest, SavingToAnotherFileOrUnchangedOneAsksNothing) {
    const QString path = WriteRom("rom.nes", loaded_);
    const QString other = WriteRom("other.nes", theirs_);
    const RomFileRead loaded = LoadRomFileAsSeen(path);
    ASSERT_EQ(loaded.result, kFileOk);
    g_rom[0x10] = 0x99;
    const SavedFile saved = SaveRomFileOver(path, loaded.file);  // unchanged since loaded
    ASSERT_EQ(saved.result, kFileOk);
    RewriteInPlace(path);
    EXPECT_EQ(SaveRomFileOver(other, saved.file).result, kFileOk);
    EXPECT_EQ(fixture::ReadFile(other), fixture::Bytes(g_rom));
    EXPECT_EQ(fixture::ReadFile(path), fixture::Bytes(theirs_));

    // Deleted meanwhile: nothing of theirs to lose, the file is written anew.
    ASSERT_EQ(::unlink(QFile::encodeName(path).constData()), 0);
    EXPECT_EQ(SaveRomFileOver(path, saved.file).result, kFileOk);
    EXPECT_EQ(fixture::ReadFile(path), fixture::Bytes(g_rom));
}

}  // namespace
