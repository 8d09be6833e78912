/*
 * Saves over files with particular owners, modes, ACLs, attributes and hard links, and checks that
 * these survive along with the new bytes. Tests that need a second account skip without one; they
 * open the folder to other users and act as that user through RunAs. File state is taken before
 * the save with Status or command output and compared afterwards. One test stops a saving child at
 * successive file calls to inspect its temporaries, and the last makes in-place writes fail
 * part-way.
 */
#include "rom/RomStore.h"
#include "tests/rom/RomStoreFixture.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/RomFixture.h"
#include "tests/support/SecondUser.h"
#include "tests/support/SyscallFaults.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <functional>
#include <ios>
#include <optional>

namespace {

// What a save keeps of the file besides its bytes, tried as the users of a shared machine.
class RomSaveIdentityTest : public RomStoreTest {
protected:
    const RomImage old_ = fixture::PatternedImage(61);
    const RomImage edited_ = fixture::PatternedImage(62);

    // The output of a command that succeeded; nothing when it failed or is missing.
    static std::optional<QByteArray> Output(const QString& program, const QStringList& args) {
        QProcess process;
        process.start(program, args);
        // Waits at most ten seconds. A program that cannot be started also fails here, and the
        // exit code means something only after a normal exit.
        if (!process.waitForFinished(10000) || process.exitStatus() != QProcess::NormalExit ||
            process.exitCode() != 0) {
            return std::nullopt;
        }
        return process.readAllStandardOutput();
    }

    static struct stat Status(const QString& path) {
        struct stat info {};
        // A failed call leaves the structure zeroed and the test running, since ASSERT cannot be
        // used in a function that returns a value.
        EXPECT_EQ(::stat(QFile::encodeName(path).constData(), &info), 0);
        return info;
    }

    // A folder other users may enter and create files in, as /tmp is.
    void ShareFolder() const {
        // The sticky bit lets everyone create files here while stopping ordinary users from
        // removing or renaming those of others.
        ASSERT_EQ(::chmod(QFile::encodeName(dir_.path()).constData(), 01777), 0);
    }
};

TEST_F(RomSaveIdentityTest, AclAndUserAttributeAreKeptByteForByte) {
    const std::optional<fixture::OtherUser> user = fixture::SecondUser();
    if (!user) {
        GTEST_SKIP() << "needs root and useradd for a second user";
    }
    ShareFolder();
    struct Case {
        const char* what;
        bool savedByOtherUser;  // the file is theirs, and they save it
    };
    for (const Case c : {Case{"owner root", false}, Case{"owner the second user", true}}) {
        SCOPED_TRACE(c.what);
        const QString path = WriteRom("acl.nes", old_);
        const QByteArray native = QFile::encodeName(path);
        // When the second user owns the file, the ACL names the bare id 4321 instead, so that its
        // named entry is for someone other than the owner.
        const QString named = c.savedByOtherUser ? QStringLiteral("4321") : user->name;
        if (c.savedByOtherUser) {
            ASSERT_EQ(::chown(native.constData(), user->uid, user->gid), 0);
        }
        // A command that prints nothing still returns an engaged optional holding empty bytes, so
        // these conditions are true only on failure.
        if (!Output("setfacl",
                    {"-m", QStringLiteral("user:%1:rw-,group::r--,mask::rw-").arg(named), path}) ||
            !Output("setfattr", {"-n", "user.origin", "-v", "cart dump 3", path})) {
            GTEST_SKIP() << "setfacl and setfattr (packages acl, attr) with ACL and user "
                            "attributes on the test folder's file system";
        }
        const QStringList aclArgs = {"--absolute-names", path};
        // The match pattern "-" includes attributes outside the user namespace, which is how the
        // raw ACL gets into the dump.
        const QStringList attributeArgs = {"--absolute-names", "--dump", "--match=-", path};
        const std::optional<QByteArray> acl = Output("getfacl", aclArgs);
        const std::optional<QByteArray> attributes = Output("getfattr", attributeArgs);
        ASSERT_TRUE(acl && attributes);
        // Confirms that the file carries the ACL and attribute to begin with; comparing two dumps
        // that both lacked them would prove nothing. The newlines around each entry make it match
        // as a whole line.
        EXPECT_TRUE(acl->contains(QStringLiteral("\nuser:%1:rw-\n").arg(named).toUtf8()))
            << acl->data();
        EXPECT_TRUE(acl->contains("\ngroup::r--\nmask::rw-\n")) << acl->data();
        EXPECT_TRUE(attributes->contains("\nuser.origin=\"cart dump 3\"\n")) << attributes->data();
        EXPECT_TRUE(attributes->contains("\nsystem.posix_acl_access=")) << attributes->data();
        const struct stat before = Status(path);

        if (c.savedByOtherUser) {
            EXPECT_EQ(fixture::RunAs(*user,
                                     [&] {
                                         g_rom = edited_;
                                         return int(SaveRomFile(path));
                                     }),
                      kFileOk);
        } else {
            g_rom = edited_;
            EXPECT_EQ(SaveRomFile(path), kFileOk);
        }
        EXPECT_EQ(fixture::ReadFile(path), fixture::Bytes(edited_));
        // The optionals are compared whole, so a command that fails after the save also fails the
        // test.
        EXPECT_EQ(Output("getfacl", aclArgs), acl);
        EXPECT_EQ(Output("getfattr", attributeArgs), attributes);
        const struct stat after = Status(path);
        EXPECT_EQ(after.st_uid, before.st_uid);
        EXPECT_EQ(after.st_gid, before.st_gid);
        // With an ACL the group bits of the mode show the mask, here rw-, and not the group entry
        // r--.
        EXPECT_EQ(after.st_mode, before.st_mode);
        EXPECT_EQ(Entries(), QByteArrayList({"acl.nes"}));
        ::unlink(native.constData());
    }
}

TEST_F(RomSaveIdentityTest, TemporaryIsNeverReadableByAUserTheFileShutsOut) {
    const std::optional<fixture::OtherUser> user = fixture::SecondUser();
    if (!user) {
        GTEST_SKIP() << "needs root and useradd for a second user";
    }
    ShareFolder();
    const QByteArray folder = QFile::encodeName(dir_.path());
    struct Case {
        const char* what;
        mode_t mode;
        bool aclShutsOutAGroupMember;  // the file's group is the user's, its ACL denies them
    };
    // In the second case the mode alone would let the user read through the group. The ACL entry
    // for that user is consulted before the group's, so it denies access. A temporary with mode
    // 0640 but no ACL would therefore expose the bytes.
    for (const Case c : {Case{"private file", 0600, false},
                         Case{"file whose ACL shuts out a member of its group", 0640, true}}) {
        for (const bool unnamed : {true, false}) {
            SCOPED_TRACE(c.what);
            SCOPED_TRACE(unnamed ? "unnamed temporary" : "named temporary");
            const QString path = WriteRom("shut.nes", old_);
            const QByteArray native = QFile::encodeName(path);
            ASSERT_EQ(::chmod(native.constData(), c.mode), 0);
            if (c.aclShutsOutAGroupMember) {
                ASSERT_EQ(::chown(native.constData(), 0, user->gid), 0);
                if (!Output("setfacl",
                            {"-m", QStringLiteral("user:%1:---").arg(user->name), path})) {
                    GTEST_SKIP()
                        << "setfacl (package acl) with ACLs on the test folder's file system";
                }
            }
            int steps = 0;
            int temporariesSeen = 0;
            // Each round starts a fresh save that stops one file call later than the last. Once
            // the number exceeds the calls a save makes, the child exits without stopping and the
            // loop ends.
            for (int call = 1;; ++call) {
                // Keeps the loop finite should the child never run to its end unstopped.
                ASSERT_LT(call, 200);
                pid_t saver = 0;
                int status = SaveInChild(
                    path, edited_,
                    [call, unnamed] {
                        // Static, so that it stays in force after this callback returns; it is
                        // filled only for the run with named temporaries.
                        static std::optional<fault::NoUnnamedFiles> named;
                        if (!unnamed) {
                            named.emplace();
                        }
                        static fault::SignalAtCall stop(SIGSTOP, "", call);
                    },
                    &saver);
                if (WIFEXITED(status)) {
                    EXPECT_EQ(WEXITSTATUS(status), kFileOk);
                    break;
                }
                ASSERT_TRUE(WIFSTOPPED(status)) << status;
                ++steps;
                // Held before its call-th file call: no file in the folder opens for the user...
                const int readable = fixture::RunAs(*user, [this, &folder] {
                    int opened = 0;
                    // The ROM itself is among these names, so it too must stay closed to the user
                    // at every step.
                    for (const QByteArray& name : Entries()) {
                        const int fd = ::open((folder + '/' + name).constData(), O_RDONLY);
                        opened += fd >= 0 ? 1 : 0;
                        ::close(fd);
                    }
                    return opened;
                });
                EXPECT_EQ(readable, 0) << "call " << call;
                // ... and every file of the folder the saver has open, named or not, is root's,
                // and private until it carries the file's ACL.
                const QDir descriptors(QStringLiteral("/proc/%1/fd").arg(saver));
                // Read again at each step, because a rename gives the path a new inode: what was
                // the temporary is then the target and no longer counts as one.
                const ino_t target = Status(path).st_ino;
                // QDir leaves out links whose target does not exist unless System is set, and the
                // link of an unnamed file is such a one.
                for (const QString& fd : descriptors.entryList(QDir::AllEntries | QDir::System |
                                                               QDir::NoDotAndDotDot)) {
                    const QByteArray open = QFile::encodeName(descriptors.filePath(fd));
                    struct stat info {};
                    // An unnamed file shows as "<folder>/#<inode> (deleted)".
                    const bool inFolder = QFileInfo(descriptors.filePath(fd))
                                              .symLinkTarget()
                                              .startsWith(dir_.path() + '/');
                    // Calling stat on the /proc entry reaches the open file itself, even when no
                    // name leads to it.
                    if (inFolder && ::stat(open.constData(), &info) == 0 && S_ISREG(info.st_mode) &&
                        info.st_ino != target) {
                        ++temporariesSeen;
                        // With a null buffer and size 0 the call returns the attribute's size, or
                        // -1 when there is no ACL.
                        const bool hasAcl = ::getxattr(open.constData(), "system.posix_acl_access",
                                                       nullptr, 0) >= 0;
                        // Mode 0600 passes, as 0600 & 077 is 0. Mode 0640 leaves 040, so it passes
                        // only once the ACL is there.
                        EXPECT_TRUE((info.st_mode & 077) == 0 || hasAcl)
                            << "call " << call << " fd " << fd.toStdString() << " mode " << std::oct
                            << info.st_mode;
                        EXPECT_EQ(info.st_uid, 0u);
                    }
                }
                // Let go, the save must still succeed, so the stop itself did not disturb it.
                status = Continue(saver);
                ASSERT_TRUE(WIFEXITED(status)) << status;
                EXPECT_EQ(WEXITSTATUS(status), kFileOk);
            }
            // These minimums show that the checks above really ran; a child that was never stopped
            // would leave both counts at zero.
            EXPECT_GE(steps, 6);
            EXPECT_GE(temporariesSeen, 4);
            EXPECT_EQ(fixture::ReadFile(path), fixture::Bytes(edited_));
            // No round resets the file, so this mode has come through all the saves of the loop.
            EXPECT_EQ(Status(path).st_mode & 07777, c.mode);
            EXPECT_EQ(Entries(), QByteArrayList({"shut.nes"}));
            ::unlink(native.constData());
        }
    }
}

TEST_F(RomSaveIdentityTest, OrdinaryUserSavingRootsSharedFileLeavesItRoots) {
    const std::optional<fixture::OtherUser> user = fixture::SecondUser();
    if (!user) {
        GTEST_SKIP() << "needs root and useradd for a second user";
    }
    ShareFolder();
    const QString path = WriteRom("shared.nes", old_);
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0666), 0);
    const struct stat before = Status(path);
    // The file is root's because the test runs as root, which the second user requires.
    ASSERT_EQ(before.st_uid, 0u);

    EXPECT_EQ(fixture::RunAs(*user,
                             [&] {
                                 g_rom = edited_;
                                 return int(SaveRomFile(path));
                             }),
              kFileOk);
    const struct stat after = Status(path);
    EXPECT_EQ(after.st_uid, 0u);
    EXPECT_EQ(after.st_gid, 0u);
    EXPECT_EQ(after.st_mode & 07777, 0666u);
    // An ordinary user cannot give a new file to root, so keeping the owner means writing into the
    // existing inode.
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(fixture::ReadFile(path), fixture::Bytes(edited_));
    EXPECT_EQ(Entries(), QByteArrayList({"shared.nes"}));
}

TEST_F(RomSaveIdentityTest, HardLinkedFileShowsTheNewBytesUnderBothNames) {
    const QString path = WriteRom("a.nes", old_);
    // Renaming a new file over a.nes would leave b.nes with the old bytes, so a file with two
    // names has to be written in place.
    ASSERT_EQ(::link(QFile::encodeName(path).constData(), NativePath("b.nes").constData()), 0);
    const struct stat before = Status(path);

    g_rom = edited_;
    ASSERT_EQ(SaveRomFile(path), kFileOk);
    EXPECT_EQ(fixture::ReadFile(path), fixture::Bytes(edited_));
    EXPECT_EQ(fixture::ReadFile(Path("b.nes")), fixture::Bytes(edited_));
    const struct stat after = Status(path);
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(after.st_nlink, 2u);
    EXPECT_EQ(Entries(), QByteArrayList({"a.nes", "b.nes"}));
}

TEST_F(RomSaveIdentityTest, FailedInPlaceWriteBringsBackTheOldBytes) {
    // An old file shorter than the limit is backed up; the new bytes then fail part-way.
    const QByteArray shortOld(1000, '\x3C');
    struct Case {
        const char* what;
        QByteArray old;
        // Runs in the child and installs the fault there; the objects are static so that they last
        // through the save.
        std::function<void()> fault;
    };
    // The 1000 old bytes fit under the 4096 limit, but the new image does not. In the second case
    // the old file is 64 bytes longer than the image, so it must be cut, and the first ftruncate
    // fails. The third lets two fsync calls through and fails the next.
    const Case cases[] = {
        {"file size limit", shortOld, [] { static fixture::FileSizeLimit limit(4096); }},
        {"truncation fails", fixture::Bytes(old_) + QByteArray(64, '\x11'),
         [] { static fault::FailingCall fail("ftruncate", EIO, 1); }},
        {"flush fails", fixture::Bytes(old_),
         [] { static fault::FailingCall fail("fsync", EIO, 3); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString path = Path("a.nes");
        fixture::WriteFile(path, c.old);
        // The second name forces the in-place write that this test is about.
        ASSERT_EQ(::link(QFile::encodeName(path).constData(), NativePath("b.nes").constData()), 0);
        const int status = SaveInChild(path, edited_, c.fault);
        ASSERT_TRUE(WIFEXITED(status)) << status;
        EXPECT_EQ(WEXITSTATUS(status), kFileIoError);
        EXPECT_EQ(fixture::ReadFile(path), c.old);
        EXPECT_EQ(fixture::ReadFile(Path("b.nes")), c.old);
        // Neither a temporary nor a backup may remain beside the two names.
        EXPECT_EQ(Entries(), QByteArrayList({"a.nes", "b.nes"}));
        ::unlink(NativePath("a.nes").constData());
        ::unlink(NativePath("b.nes").constData());
    }
}

}  // namespace
