/*
 * Drives the main window and five editors with seeded random input and compares the ROM image with
 * the loaded file after each step. The test loop picks either a main window step or an editor
 * step; both draw their choices from the random user and note them in its trail. Selecting a row
 * marks the bytes that entry may write, and a difference at an unmarked byte fails the run and
 * prints the trail. The editors and the main window share the global image, so the store is reset
 * before and after the test.
 */
#include "app/OrvantaDlg.h"
#include "editors/ArmorEditorDlg.h"
#include "editors/GoldDropEditor.h"
#include "editors/WeaponEditorDlg.h"
#include "monsters/MonsterEditorDlg.h"
#include "shops/ShopInventoryEditor.h"
#include "tests/app/EntryBytes.h"
#include "tests/support/DialogDriver.h"
#include "tests/support/FakePrompts.h"
#include "tests/support/MonsterFixture.h"
#include "tests/support/RomFixture.h"
#include "toolkit/LogPane.h"

#include <QAbstractButton>
#include <QAction>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

// A user who clicks, picks and types at random, for thousands of steps, across the main window
// and every editor. After each step a byte may differ from the file as loaded only if it belongs
// to an entry that the user has selected in its editor since the file was last opened.
class RandomUser {
public:
    // The seed fixes the sequence of draws, so a failing run can be repeated with the same build.
    explicit RandomUser(std::uint32_t seed) : random_(seed) {}

    // Gives 0 to n - 1. n must be at least 1, since an empty range is not valid for the
    // distribution.
    int Below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random_); }
    bool OneIn(int n) { return Below(n) == 0; }

    // Picks evenly among four kinds of text: a fixed awkward string, one character repeated, a few
    // characters from a wide range, or a plain hex number.
    QString Text() {
        static const char16_t* const tricky[] = {
            u"",    u" ",      u"-1", u"+7",  u"0x",           u"0x7", u"0X1F",
            u"1FF", u"FFF",    u"-",  u"zz",  u"\t7",          u"12G", u"0xFFFFFFFFFF",
            u"é",   u"中文字", u"😀😀", u"ÿÿÿ", u"\u0661\u0662", u"7 8", u"-80000000",
        };
        switch (Below(4)) {
            case 0:
                return QString::fromUtf16(tricky[Below(std::size(tricky))]);
            case 1:
                // 4 to 303 copies of one of the 20 listed characters, to overrun fields that
                // expect a few digits.
                return QString(Below(300) + 4, QChar(u"0123456789ABCDEFx-+ "[Below(20)]));
            case 2: {
                QString text;
                // Below(6) is drawn once, as the loop starts, so the text has 0 to 5 characters.
                // Their codes run from 0x20 to 0x301F, which stays clear of the surrogates.
                for (int i = Below(6); i > 0; --i) {
                    text += QChar(static_cast<char16_t>(0x20 + Below(0x3000)));
                }
                return text;
            }
            default:
                // Hex from 0 to 1ffff, so about half of the values do not fit in 16 bits.
                return QString::number(Below(0x20000), 16);
        }
    }

    // Remembers an action for the trail printed when a step fails.
    void Note(const QString& action) {
        trail_.push_back(action);
        if (trail_.size() > kTrailLength) {
            trail_.pop_front();
        }
    }
    // The last actions, oldest first, one a line.
    [[nodiscard]] std::string Trail() const {
        std::string lines;
        for (const QString& action : trail_) {
            lines += "  " + action.toStdString() + "\n";
        }
        return lines;
    }

    // Picks one widget that a real user could reach, leaving out disabled and hidden ones. Returns
    // null when none is left, which callers treat as a step that does nothing.
    template <class T>
    T* Any(const QList<T*>& widgets) {
        QList<T*> usable;
        for (T* w : widgets) {
            if (w->isEnabled() && w->isVisible()) {
                usable.append(w);
            }
        }
        return usable.isEmpty() ? nullptr : usable[Below(usable.size())];
    }

private:
    static constexpr std::size_t kTrailLength = 40;

    std::mt19937 random_;
    std::deque<QString> trail_;
};

// How a control shows in the trail: its kind and the text or geometry that tells it apart.
QString Describe(const QWidget* widget) {
    QString text;
    if (const auto* button = qobject_cast<const QAbstractButton*>(widget)) {
        text = button->text();
    }
    // The position is relative to the parent widget. It is what tells apart controls that are not
    // buttons, since their text stays empty here.
    const QRect r = widget->geometry();
    return QStringLiteral("%1 \"%2\" at %3,%4")
        .arg(QString::fromLatin1(widget->metaObject()->className()), text)
        .arg(r.x())
        .arg(r.y());
}

// The bytes the user's selections have opened to change: each entry selected in an editor adds
// the bytes that saving it may write.
class TouchedBytes {
public:
    // Keeps a reference, so the image must outlive this object.
    explicit TouchedBytes(const RomImage& pristine) : pristine_(pristine) {}

    void Select(entrybytes::Editor editor, int row) {
        // The ranges are worked out from the image as loaded, not from the edited one, so earlier
        // edits cannot shift what a row is allowed to change. Marks only add up: closing an editor
        // with Cancel does not remove them.
        for (const entrybytes::Range& range : entrybytes::OfRow(editor, row, pristine_)) {
            std::fill_n(touched_.begin() + std::ptrdiff_t(range.from), range.count, true);
        }
    }
    // The file was opened again: every byte is back as loaded.
    void Forget() { touched_.assign(kRomSize, false); }

    [[nodiscard]] bool operator[](std::size_t offset) const { return touched_[offset]; }

private:
    const RomImage& pristine_;
    std::vector<bool> touched_ = std::vector<bool>(kRomSize, false);
};

// An editor and what its list's rows stand for.
struct Editor {
    std::unique_ptr<Dialog> dialog;
    entrybytes::Editor kind;
};

class RandomUserTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        original_ = fixture::LaidOutImage(77);
        romPath_ = dir_.filePath("rom.nes");
        fixture::WriteFile(romPath_, fixture::Bytes(original_));
        // Clears the global store first, because the editors below are built on references to
        // g_rom and g_romPristine.
        fixture::ResetStore();

        using Kind = entrybytes::Editor;
        editors_.push_back({std::make_unique<CArmorEditorDlg>(g_rom, g_romPristine), Kind::Armor});
        editors_.push_back(
            {std::make_unique<CWeaponEditorDlg>(g_rom, g_romPristine), Kind::Weapon});
        editors_.push_back(
            {std::make_unique<CGoldDropEditor>(g_rom, g_romPristine), Kind::GoldDrop});
        editors_.push_back({std::make_unique<CMonsterEditorDlg>(g_rom), Kind::Monster});
        editors_.push_back({std::make_unique<CShopInventoryEditor>(g_rom), Kind::Shop});
        main_.Create();
        // The editors here are not the window's: their saves reach the image behind its back,
        // and Open ROM asks about them. Discarding keeps Open ROM replacing the image.
        prompts_.AnswerEverySaveChanges(SaveChangesAnswer::Discard);
        prompts_.AnswerChooser(romPath_);
        main_.MenuAction(kCmdOpenRom)->trigger();
        ASSERT_TRUE(g_romLoaded);
    }
    // The store is global and would otherwise carry this test's edits into the next one.
    void TearDown() override { fixture::ResetStore(); }

    void MainWindowStep() {
        switch (user_.Below(5)) {
            case 0:
                user_.Note("main: Open ROM, the ROM file");
                // A successful open restores every byte, so the marks are dropped as well. Any
                // edit that survived the reopening is then reported by the check after this step.
                prompts_.AnswerChooser(romPath_);
                main_.MenuAction(kCmdOpenRom)->trigger();
                touched_.Forget();
                break;
            case 1: {
                // Neither variant forgets the touched bytes, because neither loads a new image. If
                // the missing file leaves no ROM loaded, the test loop keeps to main window steps
                // until a later one opens the ROM file again.
                const bool cancel = user_.OneIn(2);
                user_.Note(cancel ? "main: Open ROM, cancelled" : "main: Open ROM, a missing file");
                prompts_.AnswerChooser(cancel ? std::optional<QString>()
                                              : dir_.filePath("missing.nes"));
                main_.MenuAction(kCmdOpenRom)->trigger();
                break;
            }
            case 2: {
                const QString out = dir_.filePath("out.nes");
                // Read before the command runs, so that queuing the answer and checking the
                // written file follow the same state.
                const bool loaded = g_romLoaded;
                user_.Note("main: Save ROM");
                if (loaded) {  // without a ROM only the no-ROM box answers
                    prompts_.AnswerChooser(out);
                }
                main_.MenuAction(kCmdSaveRom)->trigger();
                if (loaded) {
                    EXPECT_EQ(fixture::ReadFile(out), fixture::Bytes(g_rom));
                }
                break;
            }
            case 3:
                // With a ROM loaded this step does nothing and leaves no note.
                if (!g_romLoaded) {
                    user_.Note("main: Shop Editor without a ROM");
                    main_.MenuAction(kCmdShopEditor)->trigger();  // answered by the no-ROM box
                }
                break;
            default: {
                // Typing into the log must not change the image, which the check after the step
                // confirms.
                const QString text = user_.Text();
                user_.Note("main: type into the log \"" + text + "\"");
                driver::TypeKeys(main_.Control<LogPane>(1003), text);
                break;
            }
        }
    }

    void EditorStep(const Editor& current) {
        Dialog& editor = *current.dialog;
        // An editor may have been closed by a button or key in an earlier step. Opening it again
        // is a whole step of its own, and its note comes after Create because the title is read
        // from the window.
        if (!editor.IsOpen()) {
            editor.Create();
            user_.Note("open " + editor.Window()->windowTitle());
            return;
        }
        QWidget* window = editor.Window();
        // Out of ten draws, two select a row, three type, two click a check box, and one each goes
        // to a drop list, a button and a key. Actions are noted before they are done, so the trail
        // of a failing step ends with the action that caused it.
        switch (user_.Below(10)) {
            case 0:
            case 1:
                if (auto* list = window->findChild<TreeList*>()) {
                    // The list must have at least one row, as Below needs a positive bound.
                    const int row = user_.Below(list->topLevelItemCount());
                    user_.Note(QStringLiteral("select row %1").arg(row));
                    touched_.Select(current.kind, row);
                    driver::Select(list, row);
                }
                break;
            case 2:
            case 3:
            case 4:
                if (auto* edit = user_.Any(window->findChildren<EditControl*>())) {
                    const QString text = user_.Text();
                    user_.Note("type \"" + text + "\" into " + Describe(edit));
                    driver::Type(edit, text);
                }
                break;
            case 5:
            case 6:
                if (auto* box = user_.Any(window->findChildren<CheckBox*>())) {
                    user_.Note("click " + Describe(box));
                    driver::Click(box);
                }
                break;
            case 7:
                if (auto* drop = user_.Any(window->findChildren<DropList*>())) {
                    // Ranges from -1, meaning no selection, to the last entry: with 3 entries,
                    // Below(4) - 1 gives -1 to 2. An empty list gives -1.
                    const int position = user_.Below(drop->count() + 1) - 1;
                    user_.Note(QStringLiteral("pick position %1 in ").arg(position) +
                               Describe(drop));
                    drop->setCurrentIndex(position);
                }
                break;
            case 8:
                if (auto* button = user_.Any(window->findChildren<QPushButton*>())) {
                    user_.Note("click " + Describe(button));
                    driver::Click(button);
                }
                break;
            default: {
                const bool escape = user_.OneIn(2);
                user_.Note(escape ? "press Escape" : "press Enter");
                // The key goes to the dialog window itself, not to a particular control.
                QTest::keyClick(window, escape ? Qt::Key_Escape : Qt::Key_Return);
                break;
            }
        }
    }

    // Visits each byte that differs from the loaded file and fails at the first one not marked as
    // touched. A failure here returns only from this function, so the caller has to check for it.
    void ExpectOnlyTouchedBytesChanged(int step) {
        auto [from, to] = std::mismatch(g_rom.begin(), g_rom.end(), original_.begin());
        // The search resumes one past the last difference. When that was the final byte, it starts
        // at the end and the loop stops.
        for (; from != g_rom.end();
             std::tie(from, to) = std::mismatch(from + 1, g_rom.end(), to + 1)) {
            const auto offset = std::size_t(from - g_rom.begin());
            if (!touched_[offset]) {
                // The casts to int make the byte values print as hex numbers and not as
                // characters.
                FAIL() << "step " << step << ": byte " << std::hex << offset << " changed from "
                       << int(*to) << " to " << int(*from) << " after\n"
                       << user_.Trail();
            }
        }
        // The pristine copy is compared only while a ROM is loaded. The editors are handed it
        // along with g_rom, and no step may alter it.
        if (g_romLoaded) {
            ASSERT_EQ(g_romPristine, original_) << "step " << step << " after\n" << user_.Trail();
        }
    }

    QTemporaryDir dir_;
    driver::FakePrompts prompts_;
    RandomUser user_{20261216};
    RomImage original_{};
    QString romPath_;
    // Refers to original_, so it must be declared after it. SetUp assigns original_ later, and the
    // reference sees the new contents.
    TouchedBytes touched_{original_};
    COrvantaDlg main_;
    std::vector<Editor> editors_;
};

TEST_F(RandomUserTest, ThousandsOfRandomActionsKeepEveryOtherByte) {
    constexpr int kSteps = 4000;
    // Null means no editor is chosen. The pointer stays valid because editors_ does not grow after
    // SetUp.
    const Editor* current = nullptr;
    for (int step = 0; step < kSteps; ++step) {
        // Without a ROM every step goes to the main window, where one draw in five reopens the
        // file. With one loaded, about 4000 / 25 = 160 steps go there.
        if (!g_romLoaded || user_.OneIn(25)) {
            // Editors are modal: the current one closes before the main window acts.
            if (current && current->dialog->IsOpen()) {
                // Closing with OK may save pending edits, which is allowed because the rows
                // selected so far stay marked.
                const bool ok = user_.OneIn(2);
                user_.Note(ok ? "close with OK" : "close with Cancel");
                driver::ClickControl(*current->dialog, ok ? kIdOk : kIdCancel);
            }
            current = nullptr;
            MainWindowStep();
        } else {
            if (!current || user_.OneIn(40)) {
                if (current && current->dialog->IsOpen()) {
                    user_.Note("close with Cancel");
                    driver::ClickControl(*current->dialog, kIdCancel);
                }
                // The draw may land on the same editor again, which EditorStep then reopens.
                current = &editors_[user_.Below(static_cast<int>(editors_.size()))];
            }
            EditorStep(*current);
        }
        ExpectOnlyTouchedBytesChanged(step);
        // Stops at the first failing step, including a failed comparison of a saved file, so that
        // later steps do not bury the cause.
        if (HasFatalFailure() || HasFailure()) {
            return;
        }
    }
    EXPECT_TRUE(main_.IsOpen());
}

}  // namespace
