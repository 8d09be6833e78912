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

#include <csignal>
#include <functional>

namespace {

// Open ROM of a file that another program writes in place while it is read.
class RomReadChangingTest : public RomStoreTest {
protected:
    const RomImage old_ = fixture::PatternedImage(61);
    const RomImage new_ = fixture::PatternedImage(62);

    // Runs `write` over and over in another process until the returned process is ended.
    static pid_t WriteForever(const std::function<void(int round)>& write) {
        const pid_t writer = ::fork();
        if (writer == 0) {
            for (int round = 0;; ++round) {
                write(round);
            }
        }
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

// Real writers in another process: each load gives one whole version or refuses.
TEST_F(RomReadChangingTest, LoadsWhileAnotherProcessRewritesTheFileTakeOneWholeVersion) {
    struct Case {
        const char* what;
        bool twoNames;  // this program's own save then writes in place
        std::function<void(const QString&, const RomImage&)> write;
    };
    const Case cases[] = {
        {"another program writing in place", false,
         [](const QString& path, const RomImage& image) {
             const QByteArray bytes = fixture::Bytes(image);
             const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY);
             if (fd < 0 || ::pwrite(fd, bytes.constData(), std::size_t(bytes.size()), 0) < 0) {
                 ::_exit(1);
             }
             ::close(fd);
         }},
        {"this program saving in place", true,
         [](const QString& path, const RomImage& image) {
             g_rom = image;
             if (SaveRomFile(path) != kFileOk) {
                 ::_exit(1);
             }
         }},
    };
    constexpr int kLoads = 50;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString path = WriteRom("rom.nes", old_);
        if (c.twoNames) {
            AddName(path, "b.nes");
        }
        const pid_t writer =
            WriteForever([&](int round) { c.write(path, round % 2 == 0 ? new_ : old_); });
        ASSERT_GT(writer, 0);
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
        ::unlink(NativePath("rom.nes").constData());
        ::unlink(NativePath("b.nes").constData());
    }
}

}  // namespace
