#include "app/OrvantaDlg.h"
#include "editors/ArmorEditorDlg.h"
#include "editors/GoldDropEditor.h"
#include "editors/WeaponEditorDlg.h"
#include "monsters/MonsterEditorDlg.h"
#include "monsters/MonsterTable.h"
#include "shops/ShopInventoryEditor.h"
#include "tests/editors/EditorFixture.h"
#include "tests/support/DialogDriver.h"
#include "tests/support/MonsterFixture.h"
#include "tests/support/RomFixture.h"
#include "toolkit/LogPane.h"

#include <QAbstractButton>
#include <QAction>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

// A user who clicks, picks and types at random, for thousands of steps, across the main window
// and every editor. After each step no byte outside the editors' own tables and the monster
// records may differ from the file as loaded.
class RandomUser {
public:
    explicit RandomUser(std::uint32_t seed) : random_(seed) {}

    int Below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random_); }
    bool OneIn(int n) { return Below(n) == 0; }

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
                return QString(Below(300) + 4, QChar(u"0123456789ABCDEFx-+ "[Below(20)]));
            case 2: {
                QString text;
                for (int i = Below(6); i > 0; --i) {
                    text += QChar(static_cast<char16_t>(0x20 + Below(0x3000)));
                }
                return text;
            }
            default:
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
    const QRect r = widget->geometry();
    return QStringLiteral("%1 \"%2\" at %3,%4")
        .arg(QString::fromLatin1(widget->metaObject()->className()), text)
        .arg(r.x())
        .arg(r.y());
}

// The offsets an editor may change: its tables, the listed shops' bytes and the monster records.
std::vector<bool> EditableOffsets(const RomImage& image) {
    std::vector<bool> editable(kRomSize, false);
    auto mark = [&editable](std::size_t from, std::size_t count) {
        for (std::size_t i = 0; i < count; ++i) {
            editable[from + i] = true;
        }
    };
    for (std::size_t offset = 0; offset < kRomSize; ++offset) {
        editable[offset] =
            ArmorEditor::Owns(offset) || WeaponEditor::Owns(offset) || GoldDropEditor::Owns(offset);
    }
    for (std::size_t k : {0, 1, 3, 5, 7, 9}) {  // listed armor shops
        mark(0x21DB4 + 4 * k, 4);
        mark(0x21DE0 + 8 * k, 8);
    }
    mark(0x21E38, 0x21EBC - 0x21E38);  // the item shop block
    for (int index = 0; index < kMonsterCount; ++index) {
        const auto monster = static_cast<MonsterIndex>(index);
        mark(kMonsterPointerBase + MonsterPointer(image, monster), MonsterRecordLength(monster));
    }
    return editable;
}

class RandomUserTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        original_ = fixture::PatternedImage(77);
        fixture::LayOutMonsters(original_);
        romPath_ = dir_.filePath("rom.nes");
        fixture::WriteFile(romPath_, fixture::Bytes(original_));
        editable_ = EditableOffsets(original_);
        fixture::ResetStore();

        editors_.push_back(std::make_unique<CArmorEditorDlg>(g_rom, g_romPristine));
        editors_.push_back(std::make_unique<CWeaponEditorDlg>(g_rom, g_romPristine));
        editors_.push_back(std::make_unique<CGoldDropEditor>(g_rom, g_romPristine));
        editors_.push_back(std::make_unique<CMonsterEditorDlg>(g_rom, g_romPristine));
        editors_.push_back(std::make_unique<CShopInventoryEditor>(g_rom, g_romPristine));
        main_.Create();
        prompts_.AnswerChooser(romPath_);
        main_.MenuAction(kCmdOpenRom)->trigger();
        ASSERT_TRUE(g_romLoaded);
    }
    void TearDown() override { fixture::ResetStore(); }

    void MainWindowStep() {
        switch (user_.Below(5)) {
            case 0:
                user_.Note("main: Open ROM, the ROM file");
                prompts_.AnswerChooser(romPath_);
                main_.MenuAction(kCmdOpenRom)->trigger();
                break;
            case 1: {
                const bool cancel = user_.OneIn(2);
                user_.Note(cancel ? "main: Open ROM, cancelled" : "main: Open ROM, a missing file");
                prompts_.AnswerChooser(cancel ? std::optional<QString>()
                                              : dir_.filePath("missing.nes"));
                main_.MenuAction(kCmdOpenRom)->trigger();
                break;
            }
            case 2: {
                const QString out = dir_.filePath("out.nes");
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
                if (!g_romLoaded) {
                    user_.Note("main: Shop Editor without a ROM");
                    main_.MenuAction(kCmdShopEditor)->trigger();  // answered by the no-ROM box
                }
                break;
            default: {
                const QString text = user_.Text();
                user_.Note("main: type into the log \"" + text + "\"");
                driver::TypeKeys(main_.Control<LogPane>(1003), text);
                break;
            }
        }
    }

    void EditorStep(Dialog& editor) {
        if (!editor.IsOpen()) {
            editor.Create();
            user_.Note("open " + editor.Window()->windowTitle());
            return;
        }
        QWidget* window = editor.Window();
        switch (user_.Below(10)) {
            case 0:
            case 1:
                if (auto* list = window->findChild<TreeList*>()) {
                    const int row = user_.Below(list->topLevelItemCount());
                    user_.Note(QStringLiteral("select row %1").arg(row));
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
                QTest::keyClick(window, escape ? Qt::Key_Escape : Qt::Key_Return);
                break;
            }
        }
    }

    void ExpectOnlyEditableBytesChanged(int step) {
        for (std::size_t i = 0; i < kRomSize; ++i) {
            if (!editable_[i] && g_rom[i] != original_[i]) {
                FAIL() << "step " << step << ": byte " << std::hex << i << " changed after\n"
                       << user_.Trail();
            }
        }
        if (g_romLoaded) {
            ASSERT_EQ(g_romPristine, original_) << "step " << step << " after\n" << user_.Trail();
        }
    }

    QTemporaryDir dir_;
    driver::FakePrompts prompts_;
    RandomUser user_{20261216};
    RomImage original_{};
    QString romPath_;
    std::vector<bool> editable_;
    COrvantaDlg main_;
    std::vector<std::unique_ptr<Dialog>> editors_;
};

TEST_F(RandomUserTest, ThousandsOfRandomActionsKeepEveryOtherByte) {
    constexpr int kSteps = 4000;
    Dialog* current = nullptr;
    for (int step = 0; step < kSteps; ++step) {
        if (!g_romLoaded || user_.OneIn(25)) {
            // Editors are modal: the current one closes before the main window acts.
            if (current && current->IsOpen()) {
                const bool ok = user_.OneIn(2);
                user_.Note(ok ? "close with OK" : "close with Cancel");
                driver::ClickControl(*current, ok ? kIdOk : kIdCancel);
            }
            current = nullptr;
            MainWindowStep();
        } else {
            if (!current || user_.OneIn(40)) {
                if (current && current->IsOpen()) {
                    user_.Note("close with Cancel");
                    driver::ClickControl(*current, kIdCancel);
                }
                current = editors_[user_.Below(static_cast<int>(editors_.size()))].get();
            }
            EditorStep(*current);
        }
        ExpectOnlyEditableBytesChanged(step);
        if (HasFatalFailure() || HasFailure()) {
            return;
        }
    }
    EXPECT_TRUE(main_.IsOpen());
}

}  // namespace
