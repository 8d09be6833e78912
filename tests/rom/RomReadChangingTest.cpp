#include "rom/RomStore.h"
#include "tests/rom/RomStoreFixture.h"
#include "tests/support/RomFixture.h"
#include "tests/support/SyscallFaults.h"

#include <QFile>

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <functional>
#include <tuple>

namespace {

// Open ROM of a file that another program writes in place while it is read.
class RomReadChangingTest : public RomStoreTest {
protected:
    const RomImage old_ = fixture::PatternedImage(61);
    const RomImage new_ = fixture::PatternedImage(62);

    // Runs `write` over and over in another process until the returned process is ended; returns
    // once the first write is done.
    static pid_t WriteForever(const std::function<void(bool first)>& write) {
        int started[2] = {};
        if (::pipe(started) != 0) {
            return -1;
        }
        const pid_t writer = ::fork();
        if (writer == 0) {
            write(true);
            std::ignore = ::write(started[1], "", 1);
            for (bool first = false;; first = !first) {
                write(first);
            }
        }
        char done = 0;
        std::ignore = ::read(started[0], &done, 1);
        ::close(started[0]);
        ::close(started[1]);
        return writer;
    }
};

TEST_F(RomReadChangingTest, ReadDuringAWriteIsReadAgainAndNeverTakenMixed) {
    struct Case {
        const char* what;
        int writes;  // the reads that another program's write comes just before
        bool loaded;
    };
    const Case cases[] = {
        {"written in two halves, over the first two reads", 2, true},
        {"written before every read", 1000, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LoadGoodRom();
        const RomImage working = g_rom;
        const QString path = WriteRom("rom.nes", old_);
        FileResult result = kFileOk;
        {
            fault::WriterBeforeRead writer(QFile::encodeName(path), fixture::Bytes(new_), c.writes);
            result = LoadRomFile(path);
        }
        EXPECT_EQ(g_romLoaded, c.loaded);
        if (c.loaded) {
            EXPECT_EQ(result, kFileOk);
            EXPECT_EQ(g_rom, new_);
            EXPECT_EQ(g_romPristine, new_);
        } else {
            EXPECT_NE(result, kFileOk);
            EXPECT_EQ(g_rom, working);
        }
    }
}

// A real writer in another process, this program's own save writing in place: each load gives one
// whole version or refuses. (Another program stopped part-way through its write leaves a mixed
// file that holds still: no reader can tell it from a whole one.)
TEST_F(RomReadChangingTest, LoadsWhileThisProgramSavesTheFileInPlaceTakeOneWholeVersion) {
    const QString path = WriteRom("rom.nes", old_);
    AddName(path, "b.nes");  // the save writes in place
    const pid_t writer = WriteForever([&](bool first) {
        g_rom = first ? new_ : old_;
        if (SaveRomFile(path) != kFileOk) {
            ::_exit(1);
        }
    });
    ASSERT_GT(writer, 0);
    constexpr int kLoads = 50;
    int mixed = 0;
    for (int load = 0; load < kLoads; ++load) {
        if (LoadRomFile(path) == kFileOk && g_rom != old_ && g_rom != new_) {
            ++mixed;
        }
    }
    ::kill(writer, SIGKILL);
    int status = 0;
    ASSERT_EQ(::waitpid(writer, &status, 0), writer);
    EXPECT_TRUE(WIFSIGNALED(status)) << "the writer failed: " << status;
    EXPECT_EQ(mixed, 0);
}

}  // namespace
