/*
 * Loads and saves ROM images that live in globals: g_rom is the working copy, g_romPristine the
 * copy as last loaded, and g_romLoaded and g_romPath tell which file stands behind them. The tests
 * write files into a temporary folder, call the load and save functions, then compare the result
 * code, the globals and the bytes on disk. A successful load fills both images, while edits and
 * saves leave the pristine one alone until the next load. A file refused for its length, or one
 * that cannot be opened, clears the flag and the path but leaves both images as they were.
 */
#include "rom/RomStore.h"
#include "tests/rom/RomStoreFixture.h"
#include "tests/support/FailingSave.h"
#include "tests/support/RomFixture.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#ifndef _WIN32
#include <unistd.h>
#endif

namespace {

// Whether permissions stop this process, as they stop a user: root on POSIX systems may write a
// read-only file. Windows has no such user.
bool PermissionsApply() {
#ifdef _WIN32
    return true;
#else
    // The effective user ID counts here, not the real one, because file permission checks go by
    // it.
    return ::geteuid() != 0;
#endif
}

TEST_F(RomStoreTest, LoadsAnyFileOfExactLength) {
    RomImage zeros{};
    RomImage noSignature = fixture::PatternedImage(3);
    // Length is the only test a file has to pass, so a changed first byte must load as well as the
    // all-zero image does.
    noSignature[0] = 'X';
    for (const RomImage& image : {zeros, noSignature, fixture::PatternedImage(11)}) {
        const QString path = WriteRom("rom.nes", image);
        ASSERT_EQ(LoadRomFile(path), kFileOk);
        EXPECT_TRUE(g_romLoaded);
        EXPECT_EQ(g_romPath, path);
        EXPECT_EQ(g_rom, image);
        EXPECT_EQ(g_romPristine, image);
    }
}

TEST_F(RomStoreTest, RefusesOtherLengthsAndLeavesTheImagesAlone) {
    struct Case {
        const char* what;
        qsizetype length;
    };
    const Case cases[] = {
        {"one byte short", 0x60010 - 1},
        {"one byte long", 0x60010 + 1},
        {"unheadered", 0x60000},
        {"empty", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Loaded afresh for each case, because the refusal before it cleared the flag and the
        // path; without this the checks for a cleared state would prove nothing.
        LoadGoodRom();
        const RomImage working = g_rom;
        const RomImage pristine = g_romPristine;
        const QString path = Path("wrong.nes");
        fixture::WriteFile(path, QByteArray(c.length, '\x5A'));

        EXPECT_EQ(LoadRomFile(path), kFileWrongLength);
        EXPECT_FALSE(g_romLoaded);
        EXPECT_TRUE(g_romPath.isEmpty());
        EXPECT_EQ(g_rom, working);
        EXPECT_EQ(g_romPristine, pristine);
    }
}

TEST_F(RomStoreTest, PathsThatCannotBeOpenedGiveTwo) {
    // A folder exists at its path but cannot be opened as a file, so it must end like a missing
    // one.
    QDir(dir_.path()).mkdir("folder");
    const QString cases[] = {Path("missing.nes"), Path("folder"), QString(),
                             Path("no/such/dir.nes")};
    for (const QString& path : cases) {
        SCOPED_TRACE(path.toStdString());
        LoadGoodRom();
        const RomImage working = g_rom;
        const RomImage pristine = g_romPristine;

        EXPECT_EQ(LoadRomFile(path), kFileCannotOpen);
        EXPECT_FALSE(g_romLoaded);
        EXPECT_TRUE(g_romPath.isEmpty());
        EXPECT_EQ(g_rom, working);
        EXPECT_EQ(g_romPristine, pristine);
    }
}

TEST_F(RomStoreTest, ReloadAfterAFailureBringsBackTheFileFromDisk) {
    const RomImage image = fixture::PatternedImage(21);
    const QString good = WriteRom("a.nes", image);
    ASSERT_EQ(LoadRomFile(good), kFileOk);
    // This edit is still in g_rom after the refused load below, so equality with the image at the
    // end shows that the second good load read the file again.
    g_rom[0x34BD0] ^= 0x55;
    const QString shorter = Path("short.nes");
    fixture::WriteFile(shorter, QByteArray(0x60000, '\0'));
    ASSERT_EQ(LoadRomFile(shorter), kFileWrongLength);

    ASSERT_EQ(LoadRomFile(good), kFileOk);
    EXPECT_EQ(g_rom, image);
    EXPECT_EQ(g_romPristine, image);
    EXPECT_EQ(g_romPath, good);
}

// A file that passed the length test but delivers less, as one shrinking meanwhile would.
class ShrunkFile : public QBuffer {
public:
    // Reports the full length whatever the buffer holds. With 0x60000 bytes of data the length
    // test passes, but reading ends 0x10 bytes early.
    qint64 size() const override { return static_cast<qint64>(kRomSize); }
};

TEST_F(RomStoreTest, ShortReadReportsThreeAndEndsNotLoaded) {
    LoadGoodRom();
    ShrunkFile file;
    file.setData(QByteArray(0x60000, '\x11'));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));

    EXPECT_EQ(LoadRomFrom(file), kFileIoError);
    EXPECT_FALSE(g_romLoaded);
    EXPECT_TRUE(g_romPath.isEmpty());
    // Seed 7 is the image LoadGoodRom put in place. Only the pristine copy is compared here; the
    // working copy is not checked after a short read.
    EXPECT_EQ(g_romPristine, fixture::PatternedImage(7));
}

TEST_F(RomStoreTest, SaveRoundTripKeepsThePristineImage) {
    const RomImage image = fixture::PatternedImage(5);
    ASSERT_EQ(LoadRomFile(WriteRom("in.nes", image)), kFileOk);
    g_rom[0x21E38] = 0x04;
    g_rom[0x1AC10] = 0x99;
    const RomImage edited = g_rom;

    const QString out = Path("out");  // typed without an extension: used as typed
    ASSERT_EQ(SaveRomFile(out), kFileOk);
    // QDir sorts by name unless told otherwise, so the order is fixed. Exactly two names also
    // means that no extension was added and no temporary file stayed behind.
    EXPECT_EQ(QDir(dir_.path()).entryList(QDir::Files), QStringList({"in.nes", "out"}));
    EXPECT_EQ(fixture::ReadFile(out), fixture::Bytes(edited));
    EXPECT_EQ(g_romPristine, image);
    // Saving under another name does not make that file the current one: a later save with an
    // empty path would still go to in.nes.
    EXPECT_EQ(g_romPath, Path("in.nes"));

    ASSERT_EQ(LoadRomFile(out), kFileOk);
    EXPECT_EQ(g_rom, edited);
}

TEST_F(RomStoreTest, SaveWithEmptyPathWritesTheLoadedFile) {
    const QString path = WriteRom("loaded.nes", fixture::PatternedImage(9));
    ASSERT_EQ(LoadRomFile(path), kFileOk);
    g_rom[0x10] = 0xAB;
    // An empty path stands for g_romPath, which the load above has set.
    ASSERT_EQ(SaveRomFile(QString()), kFileOk);
    EXPECT_EQ(fixture::ReadFile(path), fixture::Bytes(g_rom));
}

TEST_F(RomStoreTest, TargetsThatCannotBeOpenedGiveTwoAndCreateNothing) {
    QDir(dir_.path()).mkdir("folder");
    g_rom = fixture::PatternedImage(4);
    QStringList cases = {Path("missing/out.nes"), Path("folder")};
#ifndef _WIN32
    // Even root cannot create files in /proc, so this one fails whoever runs the tests.
    cases.append("/proc/orvanta-test.nes");
#endif
    for (const QString& path : cases) {
        SCOPED_TRACE(path.toStdString());
        EXPECT_EQ(SaveRomFile(path), kFileCannotOpen);
    }
    EXPECT_FALSE(QFileInfo::exists(Path("missing")));
    EXPECT_TRUE(QFileInfo(Path("folder")).isDir());
    // Listing every entry also catches a temporary file left beside the folder by a failed save.
    EXPECT_EQ(QDir(dir_.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries),
              QStringList({"folder"}));

    // Neither a given path nor a loaded one.
    EXPECT_EQ(SaveRomFile(QString()), kFileCannotOpen);
}

#ifndef _WIN32  // on Windows QFile::link makes a shortcut, a file of its own
TEST_F(RomStoreTest, SavingThroughALinkUpdatesTheFileItPointsTo) {
    const QString real = WriteRom("real.nes", fixture::PatternedImage(1));
    const QString link = Path("link.nes");
    ASSERT_TRUE(QFile::link(real, link));
    g_rom = fixture::PatternedImage(2);

    // A save that renamed a new file over the link itself would turn the link into a plain file
    // and leave real.nes with its old bytes. Both checks below would then fail.
    ASSERT_EQ(SaveRomFile(link), kFileOk);
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_EQ(fixture::ReadFile(real), fixture::Bytes(g_rom));
}
#endif

TEST_F(RomStoreTest, SavingOntoTheLoadedFileThenLoadingItBack) {
    const QString path = WriteRom("rom.nes", fixture::PatternedImage(3));
    ASSERT_EQ(LoadRomFile(path), kFileOk);
    g_rom[0x34BEE] = 0x77;
    const RomImage saved = g_rom;
    ASSERT_EQ(SaveRomFile(path), kFileOk);
    // The save does not refresh the pristine image. Only the load that follows makes it equal to
    // the edited bytes.
    EXPECT_EQ(g_romPristine, fixture::PatternedImage(3));

    ASSERT_EQ(LoadRomFile(path), kFileOk);
    EXPECT_EQ(g_rom, saved);
    EXPECT_EQ(g_romPristine, saved);
}

TEST_F(RomStoreTest, ReadOnlyTargetIsRefusedForOrdinaryUsers) {
    if (!PermissionsApply()) {
        GTEST_SKIP() << "root may write a read-only file";
    }
    const QString path = WriteRom("ro.nes", fixture::PatternedImage(1));
    // Replacing a file by renaming needs write permission on the folder alone on POSIX systems, so
    // the refusal has to come from the permissions of the target itself.
    QFile::setPermissions(path, QFileDevice::ReadOwner);
    g_rom = fixture::PatternedImage(2);
    EXPECT_EQ(SaveRomFile(path), kFileCannotOpen);
    EXPECT_EQ(fixture::ReadFile(path), fixture::Bytes(fixture::PatternedImage(1)));
}

TEST_F(RomStoreTest, FailedWriteReportsThreeAndKeepsTheOldFile) {
    const RomImage old = fixture::PatternedImage(31);
    const QString path = WriteRom("keep.nes", old);
    g_rom = fixture::PatternedImage(32);
    {
        // Lives for this block only, so the file is read back after it has gone out of scope.
        const fixture::FailingSave failing(path);
        EXPECT_EQ(SaveRomFile(path), kFileIoError);
    }
    EXPECT_EQ(fixture::ReadFile(path), fixture::Bytes(old));
    // A failed save must also leave no partly written file next to the old one.
    EXPECT_EQ(QDir(dir_.path()).entryList(QDir::Files), QStringList({"keep.nes"}));
}

}  // namespace
