/*
 * Exercises the toolkit's controls, prompts and dialog unit conversion through their public calls,
 * and through simulated input from driver where the outcome depends on the user. Tests about
 * notifications connect first, then act, and compare what the handler recorded. A modal prompt
 * blocks its caller, so those tests hand driver::OnNextModal a callback before opening the prompt.
 * The callback inspects and answers the box, and the checks after the call read what it stored.
 * The tree tests share a fixture with three items and a list of selection changes.
 */
#include "tests/support/DialogDriver.h"
#include "tests/support/QtPrinters.h"
#include "toolkit/CheckBox.h"
#include "toolkit/DialogUnits.h"
#include "toolkit/DropList.h"
#include "toolkit/EditControl.h"
#include "toolkit/LogPane.h"
#include "toolkit/Prompts.h"
#include "toolkit/StaticText.h"
#include "toolkit/TreeList.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFontMetrics>
#include <QMessageBox>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(EditControl, ReportsEveryChangeBeforeSetTextReturns) {
    EditControl edit;
    edit.show();
    std::vector<QString> seen;
    // The handler reads the text back at the moment of the signal, so a notification sent too
    // early or too late would show up as a wrong entry in `seen`.
    QObject::connect(&edit, &EditControl::Changed, [&] { seen.push_back(edit.Text()); });

    edit.SetText("9C");
    edit.SetText("9C");  // the same text again still notifies
    edit.SetText("");
    // Typing notifies once for each character, hence the two entries "1" and "1f".
    driver::Type(&edit, "1f");
    EXPECT_EQ(seen, (std::vector<QString>{"9C", "9C", "", "1", "1f"}));
}

TEST(CheckBox, OnlyAUserClickRaisesClicked) {
    CheckBox box("Poison");
    box.show();
    QSignalSpy clicks(&box, &QAbstractButton::clicked);
    // setChecked() raises toggled but not clicked, so both programmatic changes leave the count at
    // 0. The box ends unchecked here, which is why the single click below leaves it checked.
    box.SetCheck(true);
    box.SetCheck(false);
    EXPECT_EQ(clicks.count(), 0);
    driver::Click(&box);
    EXPECT_EQ(clicks.count(), 1);
    EXPECT_TRUE(box.IsChecked());
}

TEST(DropList, AppendsInOrderWithoutSelecting) {
    DropList list;
    for (const char* name : {"Sword of Wind", "Ball of Fire", "Antidote"}) {
        list.AddString(name);
    }
    // A plain QComboBox would now stand at 0; AddString() puts back the index it read before
    // adding, which was -1.
    EXPECT_EQ(list.GetCurSel(), -1);
    EXPECT_EQ(list.itemText(0), "Sword of Wind");
    EXPECT_EQ(list.itemText(2), "Antidote");
    list.SetCurSel(2);
    EXPECT_EQ(list.GetCurSel(), 2);
    list.AddString("Flight");
    EXPECT_EQ(list.GetCurSel(), 2);
    list.SetCurSel(-1);
    EXPECT_EQ(list.GetCurSel(), -1);
    // With four strings the valid positions are 0 to 3; SetCurSel() turns 99 into -1 instead of
    // keeping the old selection.
    list.SetCurSel(99);
    EXPECT_EQ(list.GetCurSel(), -1);
}

class TreeListTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The last value does not fit a signed 32-bit integer, so it would expose a conversion
        // that loses the upper half of the range.
        for (std::uint32_t value : {0u, 0x100u, 0xFFFFFFFFu}) {
            items_.push_back(list_.InsertItem(QString::number(value), value));
        }
        list_.resize(200, 200);
        list_.show();
        // Connected after the items are inserted, so changes_ holds only what the test itself
        // causes.
        QObject::connect(&list_, &TreeList::SelectionChanged,
                         [this](TreeItem* left, TreeItem* chosen) {
                             changes_.push_back({left, chosen});
                         });
    }

    TreeList list_;
    std::vector<TreeItem*> items_;
    std::vector<std::pair<TreeItem*, TreeItem*>> changes_;
};

TEST_F(TreeListTest, KeepsValuesAndSiblings) {
    EXPECT_EQ(TreeList::ItemValue(items_[0]), 0u);
    EXPECT_EQ(TreeList::ItemValue(items_[2]), 0xFFFFFFFFu);
    EXPECT_EQ(list_.NextSibling(items_[0]), items_[1]);
    EXPECT_EQ(list_.NextSibling(items_[2]), nullptr);
    EXPECT_EQ(list_.PrevSibling(items_[0]), nullptr);
    EXPECT_EQ(list_.PrevSibling(items_[2]), items_[1]);
    // Neither inserting the items nor showing the list may select one.
    EXPECT_EQ(list_.SelectedItem(), nullptr);
}

TEST_F(TreeListTest, ReportsEverySelectionChangeWithTheItemLeft) {
    list_.SelectItem(items_[1]);
    driver::Select(&list_, 0);
    QTest::keyClick(list_.viewport(), Qt::Key_Down);
    QTest::keyClick(list_.viewport(), Qt::Key_Down);
    using Change = std::pair<TreeItem*, TreeItem*>;
    // The item left in each pair is the item chosen in the pair before. The row goes from none to
    // 1 by SelectItem(), to 0 by the driver, then to 1 and 2 by the Down keys.
    EXPECT_EQ(changes_, (std::vector<Change>{{nullptr, items_[1]},
                                             {items_[1], items_[0]},
                                             {items_[0], items_[1]},
                                             {items_[1], items_[2]}}));
    EXPECT_EQ(list_.SelectedItem(), items_[2]);
}

TEST_F(TreeListTest, CtrlClickDoesNotClearTheSelection) {
    driver::Select(&list_, 1);
    const QPoint point = list_.visualItemRect(items_[1]).center();
    // In many Qt selection modes a Ctrl-click on a selected item toggles it off. Here it must
    // change nothing, so changes_ keeps just the entry from the first selection.
    QTest::mouseClick(list_.viewport(), Qt::LeftButton, Qt::ControlModifier, point);
    EXPECT_EQ(list_.SelectedItem(), items_[1]);
    EXPECT_EQ(list_.selectedItems().size(), 1);
    EXPECT_EQ(changes_.size(), 1u);
}

TEST(StaticText, KeepsItsTextAsSet) {
    StaticText text("Monster Index:", {});
    // The tabs must come back unchanged from Text(), not expanded or trimmed.
    text.SetText("Monster Index:\t\tFE");
    EXPECT_EQ(text.Text(), "Monster Index:\t\tFE");
}

TEST(LogPane, KeepsTheNewestLinesOnceFull) {
    LogPane log;
    const auto line = [](int number) { return QStringLiteral("Line %1\n").arg(number); };
    constexpr int kOverflow = 10;
    for (int number = 0; number < LogPane::kMaxLines + kOverflow; ++number) {
        log.ReplaceSelectionWithoutUndo(line(number));
    }
    QString newest;
    for (int number = kOverflow; number < LogPane::kMaxLines + kOverflow; ++number) {
        newest += line(number);
    }
    const QString kept = log.Text();
    // Compared inside EXPECT_TRUE so that a failure prints the first line and the line count, not
    // two texts of 5000 lines.
    EXPECT_TRUE(kept == newest) << "first line \"" << kept.section('\n', 0, 0).toStdString()
                                << "\" of " << kept.count('\n');
}

TEST(MessageBox, IsWideEnoughForItsCaptionAndText) {
    const QString text = "Open a ROM file first";
    const QString caption = "No ROM File Opened";
    int width = 0;
    QString shownCaption;
    // Must be registered before ShowInformation(), which returns only once the box is closed. The
    // locals captured by reference are still alive while the callback runs.
    driver::OnNextModal([&](QWidget* modal) {
        width = modal->width();
        shownCaption = modal->windowTitle();
        auto* box = qobject_cast<QMessageBox*>(modal);
        ASSERT_NE(box, nullptr);
        driver::Click(box->button(QMessageBox::Ok));
    });
    ActivePrompts().ShowInformation(nullptr, text, caption);
    EXPECT_EQ(shownCaption, caption);
    // Title bars show the caption in a bold face of the application font.
    QFont titleFont = QApplication::font();
    titleFont.setBold(true);
    const QFontMetrics title(titleFont);
    EXPECT_GE(width, title.horizontalAdvance(caption));
    // Beside the caption, a title bar holds the window icon and up to three buttons, each about
    // as wide as the bar is tall (one and a half lines at least).
    EXPECT_GE(width, title.horizontalAdvance(caption) + 4 * (title.height() * 3 / 2));
    EXPECT_GE(width, QFontMetrics(QApplication::font()).horizontalAdvance(text));
}

TEST(Question, GivesTheAnswerClickedAndNoForEscape) {
    struct Case {
        const char* what;
        bool clickYes;  // else Escape
    };
    for (const Case c : {Case{"Replace clicked", true}, Case{"Escape", false}}) {
        SCOPED_TRACE(c.what);
        QString shownText;
        QStringList buttons;
        driver::OnNextModal([&](QWidget* modal) {
            auto* box = qobject_cast<QMessageBox*>(modal);
            ASSERT_NE(box, nullptr);
            shownText = box->text();
            for (QAbstractButton* button : box->buttons()) {
                buttons << button->text();
            }
            if (c.clickYes) {
                // `buttons` was filled in the order of box->buttons(), so the position of a text
                // is also the position of its button. Sorting the list before this point would
                // break that.
                driver::Click(box->buttons().value(buttons.indexOf("Replace")));
            } else {
                driver::PressKey(box, Qt::Key_Escape);
            }
        });
        const bool answer = ActivePrompts().AskQuestion(nullptr, "rom.nes was changed. Replace it?",
                                                        "Save ROM", "Replace", "Cancel");
        EXPECT_EQ(answer, c.clickYes);
        EXPECT_EQ(shownText, "rom.nes was changed. Replace it?");
        // The order of the buttons depends on the platform's style, so the texts are sorted before
        // they are compared.
        buttons.sort();
        EXPECT_EQ(buttons, QStringList({"Cancel", "Replace"}));
    }
}

TEST(DialogUnits, ScaleWithTheFont) {
    QFont small = QApplication::font();
    small.setPointSize(8);
    QFont large = small;
    large.setPointSize(16);
    const DialogUnits a(small);
    const DialogUnits b(large);
    EXPECT_GT(a.X(100), 0);
    EXPECT_GT(b.X(100), a.X(100));
    EXPECT_GT(b.Y(100), a.Y(100));
    // Four horizontal units make one average character, eight vertical units one line: the
    // font's ascent and descent.
    const QFontMetrics metrics(small);
    // Eight units give exactly one line height, since rounding adds less than a pixel: for a
    // height of 13, (8 * 13 + 4) / 8 = 13.
    EXPECT_EQ(a.Y(8), metrics.ascent() + metrics.descent());
}

}  // namespace
