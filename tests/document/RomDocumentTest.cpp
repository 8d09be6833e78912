/*
 * Exercises a document that ties the global working image g_rom to a file, an undo history and an
 * optional second image for comparison. Tests edit g_rom directly and then call RecordStep, which
 * turns the difference into one undoable step. Saving moves the point that unsaved changes are
 * measured from and checks whether the file changed on disk. Signals tell views whether the image,
 * the file or the comparison changed. Because g_rom outlives each document, the store is reset
 * around every test.
 */
#include "document/RomDocument.h"
#include "rom/RomStore.h"
#include "tests/support/KeptBytes.h"
#include "tests/support/RomFixture.h"

#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>

namespace {

class RomDocumentTest : public ::testing::Test {
protected:
    // The reset comes first so that a test never starts from an image left in the global store.
    void SetUp() override {
        fixture::ResetStore();
        ASSERT_TRUE(dir_.isValid());
    }
    void TearDown() override { fixture::ResetStore(); }

    // The seed decides the contents, so a test can rebuild the expected image with PatternedImage
    // instead of keeping a copy.
    QString WriteRom(const QString& name, int seed) {
        QString path = dir_.filePath(name);
        fixture::WriteFile(path, fixture::Bytes(fixture::PatternedImage(seed)));
        return path;
    }

    // Another program writes its own version over the file: the same file, other bytes.
    static void RewriteAsAnotherProgramWould(const QString& path, const QByteArray& bytes) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));  // past coarse timestamps
        // ReadWrite does not truncate, so the bytes are written over the old ones in place. They
        // must cover the whole file, or its old tail would remain.
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_EQ(file.write(bytes), bytes.size());
        // Buffered bytes may reach the disk only on closing, so the error is checked after it.
        file.close();
        ASSERT_EQ(file.error(), QFile::NoError);
    }

    QTemporaryDir dir_;
};

TEST_F(RomDocumentTest, UnsavedChangesFollowTheHistoryAndTheLastSave) {
    RomDocument document;
    const QString path = WriteRom("game.nes", 1);
    ASSERT_EQ(document.Open(path), kFileOk);
    EXPECT_EQ(document.Path(), QFileInfo(path).absoluteFilePath());
    EXPECT_FALSE(document.HasUnsavedChanges());

    // XOR with 0xFF changes the byte whatever the pattern put there, so the step cannot turn out
    // empty.
    g_rom[0x34BD0] ^= 0xFF;
    EXPECT_TRUE(document.RecordStep("Armor, Tanned Hide"));
    EXPECT_TRUE(document.HasUnsavedChanges());
    document.History().undo();
    EXPECT_FALSE(document.HasUnsavedChanges());
    EXPECT_EQ(g_rom, fixture::PatternedImage(1));
    document.History().redo();
    EXPECT_TRUE(document.HasUnsavedChanges());

    ASSERT_EQ(document.Save(), kFileOk);
    EXPECT_FALSE(document.HasUnsavedChanges());
    // Saving moves the saved image but not the opened one, which still shows the file as it was
    // loaded.
    EXPECT_EQ(document.SavedImage(), g_rom);
    EXPECT_EQ(document.OpenedImage(), fixture::PatternedImage(1));
    // Undoing past the save leaves the image as saved: unsaved again.
    document.History().undo();
    EXPECT_TRUE(document.HasUnsavedChanges());
}

TEST_F(RomDocumentTest, AStepIsRecordedOnlyWhenABytesChanged) {
    RomDocument document;
    ASSERT_EQ(document.Open(WriteRom("game.nes", 2)), kFileOk);
    EXPECT_FALSE(document.RecordStep("nothing"));
    EXPECT_EQ(document.History().count(), 0);
    // The two bytes lie almost the whole image apart. Keeping four bytes for them shows that a
    // step stores neither the image nor the span between the changes.
    g_rom[0x10] ^= 1;
    g_rom[0x5FFFF] ^= 1;
    EXPECT_TRUE(document.RecordStep("two bytes"));
    EXPECT_EQ(document.History().undoText(), "two bytes");
    EXPECT_EQ(fixture::KeptBytes(document.History()), 4u);
}

TEST_F(RomDocumentTest, SaveAsMovesThePathAndTheWatchedFileTogether) {
    RomDocument document;
    const QString a = WriteRom("a.nes", 3);
    ASSERT_EQ(document.Open(a), kFileOk);
    g_rom[0x34BD0] = 0x42;
    document.RecordStep("edit");
    const QString b = dir_.filePath("b.nes");
    ASSERT_EQ(document.SaveAs(b), kFileOk);
    EXPECT_EQ(document.Path(), QFileInfo(b).absoluteFilePath());
    EXPECT_FALSE(document.HasUnsavedChanges());

    // The old file is nobody's now; the new one is watched.
    RewriteAsAnotherProgramWould(a, fixture::Bytes(fixture::PatternedImage(4)));
    // This save must succeed although a.nes was just rewritten: only b.nes counts for the check
    // now.
    g_rom[0x34BD1] = 0x43;
    document.RecordStep("edit");
    ASSERT_EQ(document.Save(), kFileOk);
    const QByteArray theirs = fixture::Bytes(fixture::PatternedImage(5));
    RewriteAsAnotherProgramWould(b, theirs);
    // The refused save must leave the other program's bytes alone. Only an explicit kReplace
    // overwrites them.
    EXPECT_EQ(document.Save(), kFileChangedOnDisk);
    EXPECT_EQ(fixture::ReadFile(b), theirs);
    EXPECT_EQ(document.Save(ChangedFile::kReplace), kFileOk);
    EXPECT_EQ(fixture::ReadFile(b), fixture::Bytes(g_rom));
}

TEST_F(RomDocumentTest, AnEmptyNameWritesTheLoadedFileAndMovesNothing) {
    RomDocument document;
    const QString a = WriteRom("a.nes", 6);
    ASSERT_EQ(document.Open(a), kFileOk);
    // Saving as b.nes first makes the loaded file and the current path differ; otherwise the test
    // could not tell which one an empty name means.
    const QString b = dir_.filePath("b.nes");
    ASSERT_EQ(document.SaveAs(b), kFileOk);
    g_rom[0x34BD0] ^= 0xFF;
    document.RecordStep("edit");

    ASSERT_EQ(document.SaveAs(QString()), kFileOk);
    EXPECT_EQ(fixture::ReadFile(a), fixture::Bytes(g_rom));
    EXPECT_EQ(document.Path(), QFileInfo(b).absoluteFilePath());
    // b.nes does not hold the edit: still unsaved.
    EXPECT_TRUE(document.HasUnsavedChanges());
    EXPECT_NE(fixture::ReadFile(b), fixture::Bytes(g_rom));
}

TEST_F(RomDocumentTest, AFailedOpenLeavesNoFileAndNoHistory) {
    RomDocument document;
    ASSERT_EQ(document.Open(WriteRom("a.nes", 7)), kFileOk);
    g_rom[0x10] ^= 1;
    document.RecordStep("edit");
    const QString shortFile = dir_.filePath("short.nes");
    fixture::WriteFile(shortFile, QByteArray(0x60000, '\0'));
    // The open document is given up even though the new file is refused, unlike a failed Compare,
    // which keeps what it had.
    EXPECT_EQ(document.Open(shortFile), kFileWrongLength);
    EXPECT_FALSE(document.IsOpen());
    EXPECT_TRUE(document.Path().isEmpty());
    EXPECT_EQ(document.History().count(), 0);
    EXPECT_FALSE(document.HasUnsavedChanges());
}

TEST_F(RomDocumentTest, ViewsHearOfEveryChangeToTheImageAndTheFile) {
    RomDocument document;
    // The spies are attached before Open so that its own signals are counted too.
    QSignalSpy image(&document, &RomDocument::ImageChanged);
    QSignalSpy file(&document, &RomDocument::FileChanged);
    ASSERT_EQ(document.Open(WriteRom("a.nes", 8)), kFileOk);
    EXPECT_GE(image.count(), 1);
    EXPECT_EQ(file.count(), 1);

    struct Step {
        const char* what;
        std::function<void()> run;
        bool changesImage;
        bool changesFile;
    };
    // The order matters, since each step starts from the state the one before left: undo needs the
    // recorded step, and redo needs the undo. The last one fails because its target is a
    // directory, and a failed save must announce nothing.
    const Step steps[] = {
        {"a recorded step",
         [&] {
             g_rom[0x10] ^= 1;
             document.RecordStep("edit");
         },
         true, false},
        {"undo", [&] { document.History().undo(); }, true, false},
        {"redo", [&] { document.History().redo(); }, true, false},
        {"save", [&] { ASSERT_EQ(document.Save(), kFileOk); }, false, true},
        {"save as", [&] { ASSERT_EQ(document.SaveAs(dir_.filePath("b.nes")), kFileOk); }, false,
         true},
        {"a failed save", [&] { ASSERT_NE(document.SaveAs(dir_.path()), kFileOk); }, false, false},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        // Clearing both spies before the run ties the counts to this step alone.
        image.clear();
        file.clear();
        step.run();
        // Only whether a signal came is compared, so a step may announce the same change more than
        // once.
        EXPECT_EQ(image.count() > 0, step.changesImage);
        EXPECT_EQ(file.count() > 0, step.changesFile);
    }
}

TEST_F(RomDocumentTest, APatchIsOneStepAndARefusedOneChangesNothing) {
    RomDocument document;
    ASSERT_EQ(document.Open(WriteRom("a.nes", 9)), kFileOk);
    const RomImage before = g_rom;
    const QString good = dir_.filePath("good.ips");
    // An IPS record is a three byte offset, a two byte length, both high byte first, and the data:
    // 03 4B D0, 00 02, 11 22 writes two bytes at 0x34BD0. The size 15 is passed because the text
    // contains a zero byte, where a plain C string would end. "EOF" stands apart because its E
    // would extend the \x22 escape.
    fixture::WriteFile(good, QByteArray("PATCH\x03\x4B\xD0\x00\x02\x11\x22"
                                        "EOF",
                                        15));
    const RomDocument::PatchOutcome applied = document.ApplyPatch(good);
    EXPECT_TRUE(applied.applied) << applied.message.toStdString();
    EXPECT_EQ(g_rom[0x34BD0], 0x11);
    EXPECT_EQ(g_rom[0x34BD1], 0x22);
    EXPECT_EQ(document.History().undoText(), "Patch good.ips");
    // A single undo restores both bytes, which shows that the patch was recorded as one step.
    document.History().undo();
    EXPECT_EQ(g_rom, before);

    const QString damaged = dir_.filePath("damaged.ips");
    // The file ends after two of the three offset bytes, so the record cannot be read.
    fixture::WriteFile(damaged, QByteArray("PATCH\x03\x4B", 7));
    const RomDocument::PatchOutcome refused = document.ApplyPatch(damaged);
    EXPECT_FALSE(refused.applied);
    EXPECT_TRUE(refused.message.startsWith("Patch not applied: " + damaged + ": "));
    EXPECT_EQ(g_rom, before);
    // The undo above left the index at 0; a step recorded for the refused patch would have moved
    // it to 1.
    EXPECT_EQ(document.History().index(), 0);
}

// The compared file is read once, named without its folder, and replaced by the next one; the
// working image, its history and the file the document belongs to stay as they were.
TEST_F(RomDocumentTest, ComparingKeepsTheOtherFileAndSaysSo) {
    RomDocument document;
    ASSERT_EQ(document.Open(WriteRom("game.nes", 10)), kFileOk);
    // The spies are attached after Open, so the zero counts expected at the end cover the
    // comparisons alone.
    QSignalSpy comparison(&document, &RomDocument::ComparisonChanged);
    QSignalSpy image(&document, &RomDocument::ImageChanged);
    QSignalSpy file(&document, &RomDocument::FileChanged);
    EXPECT_EQ(document.Compared(), nullptr);
    EXPECT_TRUE(document.ComparedName().isEmpty());

    const QString theirs = WriteRom("theirs.nes", 11);
    ASSERT_EQ(document.Compare(theirs), kFileOk);
    EXPECT_EQ(comparison.count(), 1);
    ASSERT_NE(document.Compared(), nullptr);
    EXPECT_EQ(*document.Compared(), fixture::PatternedImage(11));
    EXPECT_EQ(document.ComparedName(), "theirs.nes");

    // Read once: a later change to the file is not seen.
    fixture::WriteFile(theirs, fixture::Bytes(fixture::PatternedImage(12)));
    EXPECT_EQ(*document.Compared(), fixture::PatternedImage(11));

    ASSERT_EQ(document.Compare(WriteRom("other.nes", 13)), kFileOk);
    EXPECT_EQ(comparison.count(), 2);
    EXPECT_EQ(*document.Compared(), fixture::PatternedImage(13));
    EXPECT_EQ(document.ComparedName(), "other.nes");

    EXPECT_EQ(image.count(), 0);
    EXPECT_EQ(file.count(), 0);
    EXPECT_EQ(g_rom, fixture::PatternedImage(10));
    EXPECT_EQ(document.History().count(), 0);
    EXPECT_FALSE(document.HasUnsavedChanges());
    EXPECT_EQ(document.FileName(), "game.nes");
    // The file still holds what the test last wrote, so comparing did not write to it.
    EXPECT_EQ(fixture::ReadFile(theirs), fixture::Bytes(fixture::PatternedImage(12)));
}

// A file that is no ROM image, or cannot be opened, leaves the comparison as it was, unannounced.
TEST_F(RomDocumentTest, AFileThatCannotBeComparedChangesNothing) {
    RomDocument document;
    ASSERT_EQ(document.Open(WriteRom("game.nes", 14)), kFileOk);
    // A comparison that succeeds first gives the failures below something they could lose.
    ASSERT_EQ(document.Compare(WriteRom("theirs.nes", 15)), kFileOk);
    QSignalSpy comparison(&document, &RomDocument::ComparisonChanged);

    // Every byte is 0x5A, but the length alone decides the result: 0x60000 bytes are too few and
    // 0x60011 too many.
    const QString shortFile = dir_.filePath("short.nes");
    fixture::WriteFile(shortFile, QByteArray(0x60000, '\x5A'));
    const QString longFile = dir_.filePath("long.nes");
    fixture::WriteFile(longFile, QByteArray(0x60011, '\x5A'));
    struct Case {
        const char* what;
        QString path;
        FileResult result;
    };
    const Case cases[] = {
        {"too short", shortFile, kFileWrongLength},
        {"too long", longFile, kFileWrongLength},
        {"missing", dir_.filePath("missing.nes"), kFileCannotOpen},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(document.Compare(c.path), c.result);
        // The spy is not cleared between cases, so one stray signal would fail the later cases as
        // well.
        EXPECT_EQ(comparison.count(), 0);
        ASSERT_NE(document.Compared(), nullptr);
        EXPECT_EQ(*document.Compared(), fixture::PatternedImage(15));
        EXPECT_EQ(document.ComparedName(), "theirs.nes");
    }
}

TEST_F(RomDocumentTest, StopComparingForgetsTheFileOnce) {
    RomDocument document;
    ASSERT_EQ(document.Open(WriteRom("game.nes", 16)), kFileOk);
    QSignalSpy comparison(&document, &RomDocument::ComparisonChanged);
    // With nothing compared, stopping changes nothing and so must stay silent.
    document.StopComparing();
    EXPECT_EQ(comparison.count(), 0);

    ASSERT_EQ(document.Compare(WriteRom("theirs.nes", 17)), kFileOk);
    // Drops the signal sent by Compare, so the count of 1 below belongs to StopComparing.
    comparison.clear();
    document.StopComparing();
    EXPECT_EQ(comparison.count(), 1);
    EXPECT_EQ(document.Compared(), nullptr);
    EXPECT_TRUE(document.ComparedName().isEmpty());

    document.StopComparing();
    EXPECT_EQ(comparison.count(), 1);
    EXPECT_EQ(g_rom, fixture::PatternedImage(16));
}

}  // namespace
