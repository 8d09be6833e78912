// Every way of closing the working image or replacing it asks first when it has unsaved changes,
// and does what the answer says.
#include "app/OrvantaDlg.h"
#include "rom/RomStore.h"
#include "tests/support/DialogDriver.h"
#include "tests/support/FailingSave.h"
#include "tests/support/FakePrompts.h"
#include "tests/support/RomFixture.h"
#include "toolkit/LogPane.h"

#include <QAction>
#include <QApplication>
#include <QDropEvent>
#include <QMenu>
#include <QMimeData>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include <gtest/gtest.h>

#include <memory>
#include <optional>

namespace {

// Offset of the one byte a round with an unsaved change alters, both in the working image and in
// the copy the test expects.
constexpr std::size_t kChangedByte = 0x34BD1;

enum class Way { kExit, kEscape, kCloseBox, kOpenRom, kOpenRecent, kDrop };

const char* Name(Way way) {
    switch (way) {
        case Way::kExit:
            return "Exit";
        case Way::kEscape:
            return "Escape";
        case Way::kCloseBox:
            return "close box";
        case Way::kOpenRom:
            return "Open ROM";
        case Way::kOpenRecent:
            return "Open Recent";
        case Way::kDrop:
            return "drop";
    }
    // The switch has no default, so a compiler can warn when a new Way is given no name; this
    // return is reached only by a value outside the enumerators.
    return "";
}

// Splits the ways into those that end the window and those that put another image in its place;
// WentOn uses it to choose which of the two to look for.
bool Closes(Way way) {
    return way == Way::kExit || way == Way::kEscape || way == Way::kCloseBox;
}

// How the question is answered; none: the image has no unsaved change, nothing may ask.
enum class Answer { kNoChange, kSave, kDiscard, kCancel, kSaveFails };

class UnsavedChangesTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        game_ = dir_.filePath("game.nes");
        other_ = dir_.filePath("other.nes");
    }
    void TearDown() override { fixture::ResetStore(); }

    void Command(int command) { window_->MenuAction(command)->trigger(); }

    // Opens other.nes then game.nes in a new window, so both are recent files.
    void Start() {
        fixture::ResetStore();
        QSettings().clear();
        // Both files are written again each round, since a round answered with Save leaves its
        // change in game.nes.
        fixture::WriteFile(game_, fixture::Bytes(gameImage_));
        fixture::WriteFile(other_, fixture::Bytes(otherImage_));
        window_ = std::make_unique<COrvantaDlg>();
        window_->Create();
        // The order matters: game.nes, opened last, is the working image, and other.nes becomes
        // the second recent file, which Do picks by its index.
        for (const QString& path : {other_, game_}) {
            prompts_.AnswerChooser(path);
            Command(kCmdOpenRom);
        }
        ASSERT_EQ(g_romPath, game_);
    }

    // `goesOn`: the question lets the command go on to its chooser.
    void Do(Way way, bool goesOn) {
        QWidget* window = window_->Window();
        switch (way) {
            case Way::kExit:
                Command(kCmdExit);
                break;
            case Way::kEscape:
                // The key goes to the log pane, a child control, and not to the window itself, so
                // Escape has to work from inside a control too.
                QTest::keyClick(window_->Control<LogPane>(1003), Qt::Key_Escape);
                break;
            case Way::kCloseBox:
                window->close();  // as the close box and Alt+F4 ask the window to close
                break;
            case Way::kOpenRom:
                // The chooser gets an answer only if the command will reach it; after Cancel or a
                // failed save no chooser opens and the answer would be left over.
                if (goesOn) {
                    prompts_.AnswerChooser(other_);
                }
                Command(kCmdOpenRom);
                break;
            case Way::kOpenRecent:
                // Index 1 is other.nes, because game.nes, opened after it, stands at 0.
                window_->MenuPopup(kOpenRecentMenu)->actions().at(1)->trigger();
                break;
            case Way::kDrop: {
                // The events keep only a pointer to this data, so it must outlive both; sendEvent
                // delivers each before it returns. The enter event comes first, as in a real drag.
                QMimeData data;
                data.setUrls({QUrl::fromLocalFile(other_)});
                const QPoint centre = window->rect().center();
                QDragEnterEvent enter(centre, Qt::CopyAction, &data, Qt::LeftButton,
                                      Qt::NoModifier);
                QApplication::sendEvent(window, &enter);
                QDropEvent drop(QPointF(centre), Qt::CopyAction, &data, Qt::LeftButton,
                                Qt::NoModifier);
                QApplication::sendEvent(window, &drop);
                break;
            }
        }
    }

    // Whether the command went on: the window ended, or the other file was opened.
    bool WentOn(Way way) const { return Closes(way) ? !window_->IsOpen() : g_romPath == other_; }

    QTemporaryDir dir_;
    QString game_;
    QString other_;
    const RomImage gameImage_ = fixture::PatternedImage(71);
    const RomImage otherImage_ = fixture::PatternedImage(72);
    driver::FakePrompts prompts_;
    // Declared last, so it is destroyed first, before the prompts that answer it and the folder
    // that holds its files.
    std::unique_ptr<COrvantaDlg> window_;
};

// Runs 6 ways by 5 answers, 30 rounds, each with a new window. The expected result depends on the
// answer alone, so one table of cases serves all the ways.
TEST_F(UnsavedChangesTest, EachWayOfClosingAsksOnlyWithUnsavedChangesAndFollowsTheAnswer) {
    const Way ways[] = {Way::kExit,    Way::kEscape,     Way::kCloseBox,
                        Way::kOpenRom, Way::kOpenRecent, Way::kDrop};
    struct Case {
        Answer answer;
        bool wentOn;
        bool fileChanged;
    };
    // Only a save that succeeds changes game.nes. A failed save must end like Cancel: the command
    // stops and the edit is kept.
    const Case cases[] = {
        {Answer::kNoChange, true, false},   {Answer::kSave, true, true},
        {Answer::kDiscard, true, false},    {Answer::kCancel, false, false},
        {Answer::kSaveFails, false, false},
    };
    for (Way way : ways) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message()
                         << Name(way) << ", answer " << static_cast<int>(c.answer));
            Start();
            // Drops whatever was asked while Start opened the files, so the count below covers
            // only the command under test.
            prompts_.questions.clear();
            RomImage changed = gameImage_;
            if (c.answer != Answer::kNoChange) {
                // Flipping a bit gives a different value whatever the pattern holds there, as 0x00
                // becomes 0x40 and 0x40 becomes 0x00. The byte is then written straight into
                // g_rom, with no call that tells the window of an edit.
                changed[kChangedByte] ^= 0x40;
                g_rom[kChangedByte] = changed[kChangedByte];
                prompts_.AnswerSaveChanges(c.answer == Answer::kDiscard ? SaveChangesAnswer::Discard
                                           : c.answer == Answer::kCancel ? SaveChangesAnswer::Cancel
                                                                         : SaveChangesAnswer::Save);
            }
            {
                // The optional lets one block serve all the cases: the failure is set up only for
                // kSaveFails, which also answers Save, and it ends with the block, before game.nes
                // is read back.
                std::optional<fixture::FailingSave> failing;
                if (c.answer == Answer::kSaveFails) {
                    failing.emplace(game_);
                }
                Do(way, c.wentOn);
            }
            if (c.answer == Answer::kNoChange) {
                EXPECT_TRUE(prompts_.questions.empty());
            } else {
                ASSERT_EQ(prompts_.questions.size(), 1u);
                EXPECT_EQ(prompts_.questions[0].first, "Save changes to game.nes before closing?");
                EXPECT_EQ(prompts_.questions[0].second, "Orvanta");
            }
            EXPECT_EQ(WentOn(way), c.wentOn);
            EXPECT_EQ(fixture::ReadFile(game_),
                      fixture::Bytes(c.fileChanged ? changed : gameImage_));
            if (!c.wentOn) {
                EXPECT_TRUE(window_->IsOpen());
                EXPECT_EQ(g_rom, changed);
                EXPECT_EQ(g_romPath, game_);
            }
            // Without this, Start would reset the store under the old window, and make_unique
            // would build the new window before the assignment destroyed the old one.
            window_.reset();
        }
    }
}

}  // namespace
