/*
 * Checks which targets SaveRomFile accepts and what it preserves of them: nodes that are not
 * regular files, owner, group and mode, very long names and names that are not UTF-8. The tests
 * put a target in the folder, save edited_ from g_rom, then compare status, bytes or the folder
 * listing with what was there before. Cases that need root are passed over for an ordinary user.
 * Targets are unlinked between cases, because the listings are compared exactly.
 */
#include "rom/RomStore.h"
#include "tests/rom/RomStoreFixture.h"
#include "tests/support/RomFixture.h"

#include <QFile>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <functional>
#include <optional>

namespace {

// What a save may replace, and what it keeps of the file it replaces.
class RomSaveTargetTest : public RomStoreTest {
protected:
    const RomImage old_ = fixture::PatternedImage(51);
    const RomImage edited_ = fixture::PatternedImage(52);

    // Uses lstat, so a symbolic link is described itself and not what it points to; a link
    // replaced by a file would show in the mode and the inode.
    static std::optional<struct stat> LinkStatus(const QByteArray& path) {
        struct stat info {};
        if (::lstat(path.constData(), &info) != 0) {
            return std::nullopt;
        }
        return info;
    }

    // Writes and reads files by their raw names, which need not be UTF-8.
    static void WriteRaw(const QByteArray& path, const QByteArray& bytes) {
        const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        ASSERT_GE(fd, 0) << path.data();
        ASSERT_EQ(::write(fd, bytes.constData(), bytes.size()), bytes.size());
        ::close(fd);
    }
    // Opens by the raw bytes and gives QFile only the descriptor, since a name passed through
    // QString could lose bytes. AutoCloseHandle makes the QFile close the descriptor. A file that
    // cannot be opened reads as empty, which fails the comparison with an image.
    static QByteArray ReadRaw(const QByteArray& path) {
        QFile file;
        const int fd = ::open(path.constData(), O_RDONLY);
        if (fd < 0 || !file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
            return QByteArray();
        }
        return file.readAll();
    }
};

TEST_F(RomSaveTargetTest, PipesDevicesAndLinkLoopsAreRefusedAndLeftAsTheyWere) {
    const bool root = ::geteuid() == 0;
    struct Case {
        const char* what;
        bool needsRoot;
        std::function<bool(const QByteArray&)> make;  // true when made
    };
    const Case cases[] = {
        {"FIFO", false, [](const QByteArray& p) { return ::mkfifo(p.constData(), 0644) == 0; }},
        {"link to a FIFO", false,
         [this](const QByteArray& p) {
             return ::mkfifo(NativePath("fifo").constData(), 0644) == 0 &&
                    ::symlink("fifo", p.constData()) == 0;
         }},
        {"link loop", false,
         [this](const QByteArray& p) {
             // The target points to loop-b and loop-b back to the target, so resolving either name
             // never ends at a file.
             return ::symlink("loop-b", p.constData()) == 0 &&
                    ::symlink(p.constData(), NativePath("loop-b").constData()) == 0;
         }},
        {"link to nothing", false,
         [](const QByteArray& p) { return ::symlink("missing", p.constData()) == 0; }},
        // As root, a copy of /dev/null; an ordinary user may not replace /dev/null itself.
        {"character device", false,
         [root](const QByteArray& p) {
             return root ? ::mknod(p.constData(), S_IFCHR | 0666, makedev(1, 3)) == 0
                         : ::symlink("/dev/null", p.constData()) == 0;
         }},
        {"block device", true,
         [](const QByteArray& p) {
             return ::mknod(p.constData(), S_IFBLK | 0660, makedev(7, 0)) == 0;
         }},
    };
    g_rom = edited_;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.needsRoot && !root) {
            continue;
        }
        const QByteArray target = NativePath("target.nes");
        ASSERT_TRUE(c.make(target));
        // Taken after the case is made, so it includes helpers such as fifo or loop-b; it serves
        // both as the expected listing and as the list of names to clean up.
        const QByteArrayList entries = Entries();
        const std::optional<struct stat> before = LinkStatus(target);
        ASSERT_TRUE(before);

        // Opening a FIFO for writing normally waits for a reader, so a save that opened the target
        // that way would hang here instead of failing.
        EXPECT_EQ(SaveRomFile(QFile::decodeName(target)), kFileCannotOpen);
        const std::optional<struct stat> after = LinkStatus(target);
        ASSERT_TRUE(after);
        // The mode includes the file type. Together with the device number and the inode it shows
        // that the same node is still there, not a new one like it.
        EXPECT_EQ(after->st_mode, before->st_mode);
        EXPECT_EQ(after->st_rdev, before->st_rdev);
        EXPECT_EQ(after->st_ino, before->st_ino);
        EXPECT_EQ(Entries(), entries);
        // The next case makes target.nes again, and mkfifo, symlink and mknod all fail on a name
        // that exists.
        for (const QByteArray& name : entries) {
            ::unlink(NativePath(name).constData());
        }
    }
}

TEST_F(RomSaveTargetTest, ReplacedFileKeepsItsOwnerGroupAndMode) {
    const bool root = ::geteuid() == 0;
    struct Case {
        mode_t mode;
        bool needsRoot;  // an ordinary user may not write a file without write permission
    };
    // None of these modes is what a new file would get by default: 0666 under a umask of 022 gives
    // 0644. A match therefore means the mode was carried over.
    for (const Case c : {Case{0640, false}, Case{0604, false}, Case{0444, true}}) {
        SCOPED_TRACE(c.mode);
        if (c.needsRoot && !root) {
            continue;
        }
        const QString path = WriteRom("owned.nes", old_);
        const QByteArray native = QFile::encodeName(path);
        // Another user's file, when the test may give it away.
        const uid_t owner = root ? 4321 : ::geteuid();
        const gid_t group = root ? 8765 : ::getegid();
        ASSERT_EQ(::chown(native.constData(), owner, group), 0);
        ASSERT_EQ(::chmod(native.constData(), c.mode), 0);

        g_rom = edited_;
        ASSERT_EQ(SaveRomFile(path), kFileOk);
        const std::optional<struct stat> after = LinkStatus(native);
        ASSERT_TRUE(after);
        EXPECT_EQ(after->st_uid, owner);
        EXPECT_EQ(after->st_gid, group);
        // The mask drops the file type, so a regular file's 0100640 compares as 0640.
        EXPECT_EQ(after->st_mode & 07777, c.mode);
        EXPECT_EQ(fixture::ReadFile(path), fixture::Bytes(edited_));
        ::unlink(native.constData());
    }
    if (!root) {
        GTEST_SKIP() << "giving a file to another user needs root; modes were checked";
    }
}

TEST_F(RomSaveTargetTest, NamesUpToTheLongestAreSavedInPlace) {
    // At 255 bytes a name has no room for a suffix, so a temporary name built from it must be cut.
    // In the last case each character takes two bytes, 127 * 2 + 1 = 255, and a cut at an odd
    // count would split one.
    const QByteArray cases[] = {
        QByteArray(245, 'a') + ".nes",            // 249 bytes
        QByteArray(251, 'b') + ".nes",            // 255 bytes
        QString(127, QChar(0xE4)).toUtf8() + 'x'  // 255 bytes, a temporary name cut in UTF-8
    };
    for (const QByteArray& name : cases) {
        SCOPED_TRACE(name.size());
        const QByteArray native = NativePath(name);
        WriteRaw(native, fixture::Bytes(old_));
        g_rom = edited_;

        ASSERT_EQ(SaveRomFile(QFile::decodeName(native)), kFileOk);
        EXPECT_EQ(ReadRaw(native), fixture::Bytes(edited_));
        // The exact name must be the only entry: neither a temporary file nor a shortened name may
        // remain.
        EXPECT_EQ(Entries(), QByteArrayList({name}));
        ::unlink(native.constData());
    }
}

TEST_F(RomSaveTargetTest, NameThatIsNotUtf8IsNeverTakenForAnother) {
    // The bytes FF and FE occur in no valid UTF-8 text.
    const QByteArray raw = "rom-\xff\xfe.nes";
    const QByteArray native = NativePath(raw);
    WriteRaw(native, fixture::Bytes(old_));
    // The name as a file chooser hands it over: the bytes it could not decode are lost.
    const QString path = QFile::decodeName(native);

    // Leaves an unsaved edit in g_rom, so the refused load below has something it could wrongly
    // replace.
    LoadGoodRom();
    const RomImage working = g_rom;
    EXPECT_EQ(LoadRomFile(path), kFileCannotOpen);
    EXPECT_EQ(g_rom, working);

    g_rom = edited_;
    EXPECT_EQ(SaveRomFile(path), kFileCannotOpen);
    EXPECT_EQ(ReadRaw(native), fixture::Bytes(old_));
    // The refused save must not have created a file under the altered name that path now spells.
    EXPECT_EQ(Entries(), QByteArrayList({"good.nes", raw}));

    // A name in UTF-8 outside ASCII is saved and loaded as usual.
    const QString readable = Path(QString::fromUtf8("r\xc3\xb6m-\xc3\xa4.nes"));
    ASSERT_EQ(SaveRomFile(readable), kFileOk);
    ASSERT_EQ(LoadRomFile(readable), kFileOk);
    EXPECT_EQ(g_rom, edited_);
    ::unlink(native.constData());  // QTemporaryDir cannot name it
}

}  // namespace
