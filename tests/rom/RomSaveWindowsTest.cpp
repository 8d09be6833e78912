// Saving on Windows, where the store replaces a file through QSaveFile: a temporary file beside
// the target, renamed over it once complete.
#include "rom/RomStore.h"
#include "tests/rom/RomStoreFixture.h"
#include "tests/support/FailingSave.h"
#include "tests/support/RomFixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace {

using RomSaveWindowsTest = RomStoreTest;

// Hidden entries are asked for as well, since QDir leaves them out by default and a hidden
// leftover would go unnoticed.
QStringList Names(const QString& folder) {
    return QDir(folder).entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::Hidden,
                                  QDir::Name);
}

TEST_F(RomSaveWindowsTest, ASaveReplacesTheWholeFileAndLeavesNothingBesideIt) {
    const QString path = Path("rom.nes");
    fixture::WriteFile(path, QByteArray(0x70000, '\x5A'));  // longer than an image
    g_rom = fixture::PatternedImage(41);
    // Text mode on Windows would write 0x0A as 0x0D 0x0A, making the file longer, and would take
    // 0x1A as the end of the file when reading.
    g_rom[0] = 0x0A;  // bytes a text-mode write would change
    g_rom[1] = 0x1A;
    g_rom[2] = 0x0D;

    ASSERT_EQ(SaveRomFile(path), kFileOk);
    EXPECT_EQ(QFileInfo(path).size(), qint64(kRomSize));
    EXPECT_EQ(fixture::ReadFile(path), fixture::Bytes(g_rom));
    EXPECT_EQ(Names(dir_.path()), QStringList({"rom.nes"}));
}

TEST_F(RomSaveWindowsTest, AFileThatCannotBeReplacedKeepsItsBytesUntilItCanBe) {
    const RomImage old = fixture::PatternedImage(42);
    const QString path = WriteRom("open.nes", old);
    g_rom = fixture::PatternedImage(43);
    {
        // Holds only within this block, so the save after it meets no obstacle.
        const fixture::FailingSave failing(path);  // another program has the file open
        EXPECT_EQ(SaveRomFile(path), kFileIoError);
        EXPECT_EQ(fixture::ReadFile(path), fixture::Bytes(old));
    }
    EXPECT_EQ(Names(dir_.path()), QStringList({"open.nes"}));

    // g_rom was not touched since the failure, so the same image can be saved again without
    // loading or editing anything.
    ASSERT_EQ(SaveRomFile(path), kFileOk);  // once it is closed
    EXPECT_EQ(fixture::ReadFile(path), fixture::Bytes(g_rom));
}

TEST_F(RomSaveWindowsTest, AReadOnlyFileIsRefusedAndKeptAsItWas) {
    const RomImage old = fixture::PatternedImage(44);
    const QString path = WriteRom("ro.nes", old);
    ASSERT_TRUE(QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::ReadUser));
    // Makes sure the permission took effect; otherwise the refusal below would be tested on a
    // writable file.
    ASSERT_FALSE(QFileInfo(path).isWritable());
    g_rom = fixture::PatternedImage(45);

    EXPECT_EQ(SaveRomFile(path), kFileCannotOpen);
    EXPECT_EQ(fixture::ReadFile(path), fixture::Bytes(old));
    EXPECT_EQ(Names(dir_.path()), QStringList({"ro.nes"}));
    // Windows does not delete a read-only file, so write permission comes back before dir_ removes
    // the folder.
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

TEST_F(RomSaveWindowsTest, AMissingFolderAndNamesWindowsCannotHoldAreRefused) {
    g_rom = fixture::PatternedImage(46);
    // The first name lies in a folder that does not exist, and the others contain characters
    // Windows reserves.
    for (const QString& name : {QStringLiteral("missing/out.nes"), QStringLiteral("what?.nes"),
                                QStringLiteral("star*.nes"), QStringLiteral("pipe|.nes")}) {
        SCOPED_TRACE(name.toStdString());
        EXPECT_EQ(SaveRomFile(Path(name)), kFileCannotOpen);
    }
    // An empty listing also shows that the save did not create the missing folder.
    EXPECT_EQ(Names(dir_.path()), QStringList());
}

}  // namespace
