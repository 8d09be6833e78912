#include "app/OrvantaDlg.h"
#include "app/toolkit/LogPane.h"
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

#include <QAction>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <random>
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
    std::mt19937 random_;
};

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
        mark(MonsterRecordOffset(image, monster), MonsterRecordLength(monster));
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

        editors_.push_back(std::make_unique<CArmorEditorDlg>());
        editors_.push_back(std::make_unique<CWeaponEditorDlg>());
        editors_.push_back(std::make_unique<CGoldDropEditor>());
        editors_.push_back(std::make_unique<CMonsterEditorDlg>());
        editors_.push_back(std::make_unique<CShopInventoryEditor>());
        main_.Create();
        prompts_.AnswerChooser(romPath_);
        main_.MenuAction(kCmdOpenRom)->trigger();
        ASSERT_TRUE(g_romLoaded);
    }
    void TearDown() override { fixture::ResetStore(); }

    void MainWindowStep() {
        switch (user_.Below(5)) {
            case 0:
                prompts_.AnswerChooser(romPath_);
                main_.MenuAction(kCmdOpenRom)->trigger();
                break;
            case 1:
                prompts_.AnswerChooser(user_.OneIn(2) ? std::optional<QString>()
                                                      : dir_.filePath("missing.nes"));
                main_.MenuAction(kCmdOpenRom)->trigger();
                break;
            case 2: {
                const QString out = dir_.filePath("out.nes");
                const bool loaded = g_romLoaded;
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
                    main_.MenuAction(kCmdShopEditor)->trigger();  // answered by the no-ROM box
                }
                break;
            default:
                driver::TypeKeys(main_.Control<LogPane>(1003), user_.Text());
                break;
        }
    }

    void EditorStep(Dialog& editor) {
        if (!editor.IsOpen()) {
            editor.Create();
            return;
        }
        QWidget* window = editor.Window();
        switch (user_.Below(10)) {
            case 0:
            case 1:
                if (auto* list = window->findChild<TreeList*>()) {
                    driver::Select(list, user_.Below(list->topLevelItemCount()));
                }
                break;
            case 2:
            case 3:
            case 4:
                if (auto* edit = user_.Any(window->findChildren<EditControl*>())) {
                    driver::Type(edit, user_.Text());
                }
                break;
            case 5:
            case 6:
                if (auto* box = user_.Any(window->findChildren<CheckBox*>())) {
                    driver::Click(box);
                }
                break;
            case 7:
                if (auto* drop = user_.Any(window->findChildren<DropList*>())) {
                    drop->setCurrentIndex(user_.Below(drop->count() + 1) - 1);
                }
                break;
            case 8:
                if (auto* button = user_.Any(window->findChildren<QPushButton*>())) {
                    driver::Click(button);
                }
                break;
            default:
                QTest::keyClick(window, user_.OneIn(2) ? Qt::Key_Escape : Qt::Key_Return);
                break;
        }
    }

    void ExpectOnlyEditableBytesChanged(int step) {
        for (std::size_t i = 0; i < kRomSize; ++i) {
            if (!editable_[i] && g_rom[i] != original_[i]) {
                FAIL() << "step " << step << ": byte " << std::hex << i << " changed";
            }
        }
        if (g_romLoaded) {
            ASSERT_EQ(g_romPristine, original_) << "step " << step;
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
                driver::ClickControl(*current, user_.OneIn(2) ? kIdOk : kIdCancel);
            }
            current = nullptr;
            MainWindowStep();
        } else {
            if (!current || user_.OneIn(40)) {
                if (current && current->IsOpen()) {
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
