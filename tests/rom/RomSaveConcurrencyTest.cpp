/*
 * Runs saves of one ROM file against each other in separate processes and checks that each
 * succeeds, that the file ends as one whole version, and that no temporary stays behind. Every
 * test runs twice, once per kind of temporary. Forked children take their own copy of g_rom and
 * report through their exit status, which the parent collects before it looks at the folder.
 */
#include "rom/RomStore.h"
#include "tests/rom/RomStoreFixture.h"
#include "tests/support/RomFixture.h"
#include "tests/support/SyscallFaults.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <memory>

namespace {

// Saves of one file by several processes at once, with temporaries unnamed until written (where
// the file system allows) and named from the start (where it does not).
class RomSaveConcurrencyTest : public RomStoreTest, public testing::WithParamInterface<bool> {
protected:
    const RomImage old_ = fixture::PatternedImage(71);
    const RomImage first_ = fixture::PatternedImage(72);
    const RomImage second_ = fixture::PatternedImage(73);

    [[nodiscard]] static bool Unnamed() { return GetParam(); }

    // While alive, saves in this process use the kind of temporary this run tries.
    [[nodiscard]] static std::unique_ptr<fault::NoUnnamedFiles> ChooseTemporaries() {
        // A null pointer means no fault is installed. The caller must keep the returned object for
        // as long as its saves run.
        return Unnamed() ? nullptr : std::make_unique<fault::NoUnnamedFiles>();
    }
};

TEST_P(RomSaveConcurrencyTest, TwoProcessesSavingOneFileInALoopNeverFail) {
    const QString path = WriteRom("rom.nes", old_);
    constexpr int kSavesEach = 400;
    pid_t savers[2] = {};
    for (int i = 0; i < 2; ++i) {
        savers[i] = ::fork();
        if (savers[i] == 0) {
            const auto temporaries = ChooseTemporaries();
            g_rom = i == 0 ? first_ : second_;
            int failures = 0;
            for (int save = 0; save < kSavesEach; ++save) {
                // Failures are counted rather than ending the loop, so the other process keeps its
                // competitor for all 400 rounds.
                failures += SaveRomFile(path) == kFileOk ? 0 : 1;
            }
            ::_exit(std::min(failures, 255));
        }
    }
    for (const pid_t saver : savers) {
        int status = 0;
        ASSERT_EQ(::waitpid(saver, &status, 0), saver);
        ASSERT_TRUE(WIFEXITED(status)) << status;
        EXPECT_EQ(WEXITSTATUS(status), 0) << "failed saves";
    }
    const QByteArray onDisk = fixture::ReadFile(path);
    // Either process may finish last, so both images are right, but a mixture is not.
    EXPECT_TRUE(onDisk == fixture::Bytes(first_) || onDisk == fixture::Bytes(second_));
    EXPECT_EQ(Entries(), QByteArrayList({"rom.nes"}));
}

TEST_P(RomSaveConcurrencyTest, CleanUpBetweenCreatingAndLockingTakesNothingFromTheSave) {
    const QString path = WriteRom("rom.nes", old_);
    // Held between creating its temporary and locking it, while another save runs to its end
    // and clears leftovers.
    pid_t held = 0;
    const int status = SaveInChild(
        path, first_,
        [] {
            // Static, because the objects must outlive this callback and still be in force during
            // the child's save.
            static const auto temporaries = ChooseTemporaries();
            static fault::SignalAtCall stop(SIGSTOP, "flock", 1);
        },
        &held);
    ASSERT_TRUE(WIFSTOPPED(status)) << status;
    const auto temporaries = ChooseTemporaries();
    g_rom = second_;
    EXPECT_EQ(SaveRomFile(path), kFileOk);
    EXPECT_EQ(fixture::ReadFile(path), fixture::Bytes(second_));

    // The held save now finishes after the parent's, so its bytes are the ones that remain.
    const int finished = Continue(held);
    ASSERT_TRUE(WIFEXITED(finished)) << finished;
    EXPECT_EQ(WEXITSTATUS(finished), kFileOk);
    EXPECT_EQ(fixture::ReadFile(path), fixture::Bytes(first_));
    EXPECT_EQ(Entries(), QByteArrayList({"rom.nes"}));
}

TEST_P(RomSaveConcurrencyTest, FailedLockIsAnErrorAndChangesNothing) {
    const QString path = WriteRom("rom.nes", old_);
    // The child's first flock call fails with ENOLCK. The save must then give up before touching
    // the ROM and remove its temporary.
    const int status = SaveInChild(path, first_, [] {
        static const auto temporaries = ChooseTemporaries();
        static fault::FailingCall fail("flock", ENOLCK, 1);
    });
    ASSERT_TRUE(WIFEXITED(status)) << status;
    EXPECT_EQ(WEXITSTATUS(status), kFileCannotOpen);
    EXPECT_EQ(fixture::ReadFile(path), fixture::Bytes(old_));
    EXPECT_EQ(Entries(), QByteArrayList({"rom.nes"}));
}

// The generated suffix names the kind of temporary in the test's name, as in
// FailedLockIsAnErrorAndChangesNothing/Named.
INSTANTIATE_TEST_SUITE_P(Temporaries, RomSaveConcurrencyTest, testing::Values(true, false),
                         [](const testing::TestParamInfo<bool>& info) {
                             return info.param ? "Unnamed" : "Named";
                         });

}  // namespace
