/*
 * Puts the entry lists of five editor dialogs through the same mouse and keyboard tests, using one
 * typed fixture. The fixture loads a ROM image into the global store, opens the dialog and records
 * each selection change its list signals. The tests then send input events and compare both the
 * recorded changes and the list's selected item, so a wrong intermediate step shows as well as a
 * wrong result. Keyboard cases reopen the dialog each time, because they need a list with nothing
 * selected. A separate test compares column widths for long and short labels.
 */
#include "editors/ArmorEditorDlg.h"
#include "editors/GoldDropEditor.h"
#include "editors/WeaponEditorDlg.h"
#include "monsters/MonsterEditorDlg.h"
#include "rom/RomStore.h"
#include "shops/ShopInventoryEditor.h"
#include "tests/support/DialogDriver.h"
#include "tests/support/NewEditor.h"
#include "tests/support/RomFixture.h"

#include <QCoreApplication>
#include <QDialog>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

// The entry list of every editor, clicked and keyed as a user would.
namespace {

// An editor dialog and the number of its entry list.
template <class Dialog, int ListId>
struct Editor {
    using Dlg = Dialog;
    // Lets the fixture find the list by number without knowing which dialog it is testing.
    static constexpr int kList = ListId;
};

using Change = std::pair<TreeItem*, TreeItem*>;  // (item left, item chosen)

// How the keyboard focus reaches the list before a key is pressed.
enum class FocusBy { kTab, kClickOnTheBorder };

template <class EditorUnderTest>
class EntryListTest : public ::testing::Test {
protected:
    // The editor object already exists here, as a member, but its window is created only by Open,
    // when the store holds the image.
    void SetUp() override {
        fixture::LoadIntoStore(fixture::PatternedImage(0x1157));
        Open();
    }
    void TearDown() override { fixture::ResetStore(); }

    // Opens the window afresh: nothing selected, the focus on the first control.
    void Open() {
        // Tests call Open again on the same dialog object, so changes from the previous opening
        // must not count in the next.
        changes_.clear();
        dialog_.Create();
        dialog_.Window()->activateWindow();
        // Qt gives a widget the keyboard focus only in an active window, so the focus checks would
        // fail without this wait.
        ASSERT_TRUE(QTest::qWaitForWindowActive(dialog_.Window()));
        // Connected after Create, so that signals sent while the list is being filled are not
        // recorded.
        QObject::connect(
            List(), &TreeList::SelectionChanged,
            [this](TreeItem* left, TreeItem* chosen) { changes_.emplace_back(left, chosen); });
    }

    // Looked up on every call, so no list pointer is carried over from one opening to the next.
    TreeList* List() const { return dialog_.template Control<TreeList>(EditorUnderTest::kList); }
    TreeItem* Row(int row) const { return List()->topLevelItem(row); }
    // Needs a list with at least one row: for an empty one the index would be -1 and the result
    // null.
    TreeItem* LastRow() const { return Row(List()->topLevelItemCount() - 1); }

    // Clicks a row a pixel before the right end of the list's view.
    void ClickRightEndOf(int row) {
        // Scrolling comes first because visualItemRect gives viewport coordinates, and a row
        // outside the view could not be clicked.
        List()->scrollToItem(Row(row));
        const QRect rect = List()->visualItemRect(Row(row));
        // In a view 200 pixels wide x is 198, next to the last pixel at 199. For a short label
        // that lies well past the text, so the row must react over its full width.
        const QPoint point(List()->viewport()->width() - 2, rect.center().y());
        QTest::mouseClick(List()->viewport(), Qt::LeftButton, Qt::NoModifier, point);
    }

    void FocusList(FocusBy by) {
        if (by == FocusBy::kTab) {
            // Tab is sent to whichever widget has the focus at that moment. The limit of 100 ends
            // the loop if the list is never reached, and the assertion below then fails.
            for (int tabs = 0; tabs < 100 && !List()->hasFocus(); ++tabs) {
                QTest::keyClick(dialog_.Window()->focusWidget(), Qt::Key_Tab);
            }
        } else {
            // The frame around the rows belongs to the list itself, not to any row.
            QTest::mouseClick(List(), Qt::LeftButton, Qt::NoModifier, QPoint(0, 0));
        }
        ASSERT_TRUE(List()->hasFocus());
    }

    // Must stay declared before dialog_, which is bound to the object it owns; members are
    // initialized in the order of declaration.
    const std::unique_ptr<typename EditorUnderTest::Dlg> editor_ =
        NewEditor<typename EditorUnderTest::Dlg>(g_rom, g_romPristine);
    typename EditorUnderTest::Dlg& dialog_ = *editor_;
    std::vector<Change> changes_;
};

using Editors = ::testing::Types<Editor<CArmorEditorDlg, 1008>, Editor<CWeaponEditorDlg, 1050>,
                                 Editor<CGoldDropEditor, 1060>, Editor<CMonsterEditorDlg, 1002>,
                                 Editor<CShopInventoryEditor, 1068>>;
TYPED_TEST_SUITE(EntryListTest, Editors);

// In typed tests the fixture is a dependent base class, so its members have to be reached through
// "this->".
TYPED_TEST(EntryListTest, AClickAtTheRightEndOfARowSelectsIt) {
    this->ClickRightEndOf(1);
    this->ClickRightEndOf(3);
    // The second change must name row 1 as the item left, which shows that one click moves the
    // selection in a single step.
    EXPECT_EQ(this->changes_,
              (std::vector<Change>{{nullptr, this->Row(1)}, {this->Row(1), this->Row(3)}}));
    EXPECT_EQ(this->List()->SelectedItem(), this->Row(3));
}

TYPED_TEST(EntryListTest, AKeyWithNothingSelectedSelectsTheFirstOrLastEntry) {
    struct Case {
        Qt::Key key;
        bool last;
    };
    for (FocusBy by : {FocusBy::kTab, FocusBy::kClickOnTheBorder}) {
        // Up selects the first entry just as Down and Home do; only End goes to the last.
        for (const Case& c : {Case{Qt::Key_Down, false}, Case{Qt::Key_Up, false},
                              Case{Qt::Key_Home, false}, Case{Qt::Key_End, true}}) {
            SCOPED_TRACE(testing::Message() << "key " << c.key << " focus by "
                                            << (by == FocusBy::kTab ? "Tab" : "click"));
            this->Open();
            this->FocusList(by);
            ASSERT_EQ(this->List()->SelectedItem(), nullptr);
            QTest::keyClick(this->List(), c.key);
            TreeItem* expected = c.last ? this->LastRow() : this->Row(0);
            // Exactly one change is allowed. If Down first took row 0 and then moved on to row 1,
            // two would be recorded.
            EXPECT_EQ(this->changes_, (std::vector<Change>{{nullptr, expected}}));
            EXPECT_EQ(this->List()->SelectedItem(), expected);
        }
    }
}

// Qt's item views can make an item current when they gain the focus, and Space acts on the current
// item. Neither Space nor Ctrl+Space may turn that into a selection.
TYPED_TEST(EntryListTest, SpaceWithNothingSelectedSelectsNothingHoweverTheFocusCame) {
    for (FocusBy by : {FocusBy::kTab, FocusBy::kClickOnTheBorder}) {
        for (Qt::KeyboardModifier modifier : {Qt::NoModifier, Qt::ControlModifier}) {
            SCOPED_TRACE(testing::Message() << "modifier " << modifier << " focus by "
                                            << (by == FocusBy::kTab ? "Tab" : "click"));
            this->Open();
            this->FocusList(by);
            QTest::keyClick(this->List(), Qt::Key_Space, modifier);
            EXPECT_TRUE(this->changes_.empty());
            EXPECT_EQ(this->List()->SelectedItem(), nullptr);
        }
    }
}

// Long monster labels are shown whole: the column grows past the view, which scrolls sideways,
// while short labels leave the column spanning the view.
TEST(EntryListWidth, TheColumnGrowsToTheLongestLabel) {
    fixture::LoadIntoStore(fixture::PatternedImage(0x1157));
    CMonsterEditorDlg monsters(g_rom);
    CArmorEditorDlg armor(g_rom, g_romPristine);
    monsters.Create();
    armor.Create();
    // Lets pending layout and resize events run, so that the widths measured below are final.
    QCoreApplication::processEvents();

    auto* list = monsters.Control<TreeList>(CMonsterEditorDlg::kList);
    // Row 226 carries a label too long for the view; the assertion on its beginning guards against
    // measuring another entry.
    const QString label = list->topLevelItem(226)->text(0);
    ASSERT_TRUE(label.startsWith("(226) Giant Swamp Insect - Summoned Flying Insect C"))
        << label.toStdString();
    EXPECT_GE(list->columnWidth(0), list->fontMetrics().horizontalAdvance(label));
    // A maximum above zero means that there is content beyond the view to scroll to.
    EXPECT_GT(list->horizontalScrollBar()->maximum(), 0);

    auto* shortList = armor.Control<TreeList>(CArmorEditorDlg::kList);
    // Equality shows that the column neither stops short of the view nor overflows it.
    EXPECT_EQ(shortList->columnWidth(0), shortList->viewport()->width());
    EXPECT_EQ(shortList->horizontalScrollBar()->maximum(), 0);
    monsters.Destroy();
    armor.Destroy();
    fixture::ResetStore();
}

}  // namespace
