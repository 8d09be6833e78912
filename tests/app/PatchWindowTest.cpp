// File, Create Patch and File, Apply Patch in the main window, checked against the patch code
// the command line uses.
#include "app/OrvantaDlg.h"
#include "changes/BpsPatch.h"
#include "changes/IpsPatch.h"
#include "rom/RomStore.h"
#include "tests/app/WindowFixture.h"
#include "tests/support/DialogDriver.h"
#include "tests/support/RomFixture.h"
#include "toolkit/LogPane.h"

#include <QAction>

#include <gtest/gtest.h>

namespace {

// The view borrows the image's bytes without copying them, so the image must outlive it.
QByteArrayView View(const RomImage& image) {
    return {reinterpret_cast<const char*>(image.data()), static_cast<qsizetype>(image.size())};
}

class PatchWindowTest : public WindowFixture {
protected:
    void SetUp() override {
        WindowFixture::SetUp();
        // A failed ASSERT in the base SetUp returns only from that function, so this check keeps
        // the rest from running on a window that was never set up.
        ASSERT_FALSE(HasFatalFailure());
        modified_ = original_;
        // XOR with a nonzero value changes a byte whatever the pattern holds there, so modified_
        // is certain to differ from original_ at these two places.
        modified_[0x34BD1] ^= 0x11;
        modified_[0x1AC20] ^= 0x22;
        // Fills 256 bytes, 0x40000 to 0x400FF, with one value, so the patches have a long run to
        // carry besides the two lone bytes.
        for (std::size_t i = 0x40000; i < 0x40100; ++i) {
            modified_[i] = 0xEA;
        }
        path_ = WriteRom("game.nes", original_);
        OpenRom(path_);
        ASSERT_TRUE(g_romLoaded);
    }

    QString WritePatch(const QString& name, const QByteArray& patch) {
        QString path = dir_.filePath(name);
        fixture::WriteFile(path, patch);
        return path;
    }

    // The chooser's answer is set before the command is sent, because the command asks for the
    // file while it runs.
    void ApplyInWindow(const QString& path) {
        prompts_.AnswerChooser(path);
        Command(kCmdApplyPatch);
    }

    const RomImage original_ = fixture::PatternedImage(91);
    RomImage modified_{};
    QString path_;
};

TEST_F(PatchWindowTest, CreatePatchWritesWhatTheCommandLinesApplyTurnsIntoTheWorkingImage) {
    // Assigning g_rom directly leaves the undo history alone, so a nonzero count at the end could
    // only come from creating the patches.
    g_rom = modified_;
    const struct {
        const char* name;
        // Position in the list of file types checked after the loop: 0 is BPS, 1 is IPS.
        int filter;
        bool bps;
        const char* line;
    } cases[] = {
        {"my.bps", 0, true, "BPS"},
        {"my.ips", 1, false, "IPS"},
        {"named.ips", 0, false, "IPS"},  // the name's extension wins over the file type
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = dir_.filePath(c.name);
        prompts_.AnswerSaveChooser(ChosenFile{path, c.filter});
        Command(kCmdCreatePatch);
        const QByteArray patch = fixture::ReadFile(path);
        // The patch is applied to original_, not to g_rom. Getting modified_ back shows that the
        // command took the image as loaded for its source and the working image for its target.
        const QByteArray result =
            c.bps ? ApplyBps(View(original_), patch) : ApplyIps(View(original_), patch);
        EXPECT_EQ(result, fixture::Bytes(modified_));
        EXPECT_TRUE(log_->Text().endsWith(QStringLiteral("Patch written: %1 (%2, %3 bytes)\n")
                                              .arg(path, c.line)
                                              .arg(patch.size())))
            << log_->Text().toStdString();
    }
    EXPECT_EQ(prompts_.saveChooserFilters.front(),
              QStringList({"BPS Patches (*.bps)", "IPS Patches (*.ips)"}));
    EXPECT_EQ(g_rom, modified_);
    EXPECT_EQ(window_.Document().History().count(), 0);
}

TEST_F(PatchWindowTest, ApplyPatchIsOneStepThatUndoTakesBack) {
    const struct {
        const char* name;
        QByteArray patch;
        const char* format;
    } cases[] = {
        {"fix.bps", CreateBps(View(original_), View(modified_)), "BPS"},
        {"fix.ips", CreateIps(View(original_), View(modified_)), "IPS"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = WritePatch(c.name, c.patch);
        ApplyInWindow(path);
        EXPECT_EQ(g_rom, modified_);
        EXPECT_EQ(window_.MenuAction(kCmdUndo)->text(), QStringLiteral("&Undo Patch ") + c.name);
        EXPECT_TRUE(
            log_->Text().endsWith(QStringLiteral("Patch applied: %1 (%2)\n").arg(path, c.format)));
        // The undo also prepares the next case, which would otherwise start from modified_ and
        // prove nothing by ending there.
        Command(kCmdUndo);
        EXPECT_EQ(g_rom, original_);
    }
    EXPECT_TRUE(prompts_.messages.empty());
    EXPECT_EQ(prompts_.chooserFilters.back(), "IPS and BPS Patches (*.ips *.bps)");
}

TEST_F(PatchWindowTest, APatchThatCannotApplyWholeIsRefusedWithItsReasonAndChangesNothing) {
    // Source of the "cut" case. A BPS patch ends with three 4-byte checksums, so dropping 7 bytes
    // leaves only 5 of those 12 and the patch can no longer be verified.
    const QByteArray bps = CreateBps(View(original_), View(modified_));
    // One flipped bit gives the source another checksum, which is how a BPS patch made from this
    // image is told from one made for the open file.
    RomImage another = original_;
    another[0x300] ^= 1;
    QByteArray grown = fixture::Bytes(modified_);
    // Adds 32 bytes past the end of the image: 393232 + 32 = 393264, the size quoted in the
    // expected reason.
    grown.append(QByteArray(0x20, '\x5A'));
    const struct {
        const char* name;
        QByteArray patch;
        const char* reason;
    } cases[] = {
        {"another.bps", CreateBps(View(another), View(modified_)), "made for another file"},
        {"cut.bps", bps.left(bps.size() - 7), "damaged"},
        {"grows.ips", CreateIps(View(original_), grown),
         "the patch makes a file of 393264 bytes, not a ROM image of 393232 (0x60010) bytes"},
        {"text.ips", QByteArray("hello"),
         "cannot tell the format of the patch: it starts with neither \"PATCH\" (IPS) nor "
         "\"BPS1\" (BPS)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared for each case so that the count below is this case's alone.
        prompts_.messages.clear();
        const QString path = WritePatch(c.name, c.patch);
        ApplyInWindow(path);
        EXPECT_EQ(g_rom, original_);
        EXPECT_EQ(window_.Document().History().count(), 0);
        // An ASSERT, because the lines below read message 0 and must not run when there is none.
        ASSERT_EQ(prompts_.messages.size(), 1u);
        EXPECT_TRUE(prompts_.messages[0].first.startsWith("Patch not applied: " + path + ": "));
        EXPECT_TRUE(prompts_.messages[0].first.contains(c.reason))
            << prompts_.messages[0].first.toStdString();
        EXPECT_EQ(prompts_.messages[0].second, "Apply Patch");
        EXPECT_TRUE(log_->Text().endsWith(prompts_.messages[0].first + "\n"));
    }
}

}  // namespace
