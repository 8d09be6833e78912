// The keyboard in every dialog: Tab and Shift+Tab visit the controls that take the focus in
// template order, and Enter and Space then do what the focused control does.

#include "app/AboutDlg.h"
#include "app/OrvantaDlg.h"
#include "editors/ArmorEditorDlg.h"
#include "editors/GoldDropEditor.h"
#include "editors/WeaponEditorDlg.h"
#include "monsters/MonsterEditorDlg.h"
#include "shops/ShopInventoryEditor.h"
#include "tests/support/DialogDriver.h"
#include "tests/support/MonsterFixture.h"
#include "tests/support/NewEditor.h"
#include "tests/support/RomFixture.h"
#include "toolkit/LogPane.h"
#include "toolkit/StaticText.h"

#include <QApplication>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace {

struct DialogCase {
    const char* name;
    std::function<std::unique_ptr<Dialog>()> make;
    std::vector<int> tabOrder;  // the controls that take the focus, in template order
};

template <class T>
std::function<std::unique_ptr<Dialog>()> Maker() {
    return [] { return std::make_unique<T>(); };
}

// An editor over the store's images, as the main window builds it.
template <class T>
std::function<std::unique_ptr<Dialog>()> EditorMaker() {
    return [] { return NewEditor<T>(g_rom, g_romPristine); };
}

const std::vector<int> kMonsterTabOrder = {
    1,    2,    1002, 1004, 1005, 1006, 1008, 1009, 1010, 1011, 1012, 1013, 1007, 1014, 1015, 1019,
    1020, 1021, 1022, 1024, 1025, 1026, 1027, 1028, 1029, 1030, 1031, 1032, 1034, 1035, 1037, 1038,
    1039, 1040, 1041, 1042, 1043, 1044, 1036, 1045, 1049, 1058, 1059, 1064, 1060, 1061, 1086};

std::vector<int> WithoutControl(std::vector<int> order, int id) {
    std::erase(order, id);
    return order;
}

const DialogCase kDialogs[] = {
    {"about", [] { return std::make_unique<CAboutDlg>(); }, {1}},
    {"armor", EditorMaker<CArmorEditorDlg>(), {1, 2, 1008, 1009, 1010, 1011, 1047}},
    {"weapon",
     EditorMaker<CWeaponEditorDlg>(),
     {1, 2, 1050, 1051, 1052, 1053, 1054, 1055, 1056, 1010, 1057}},
    {"gold drop", EditorMaker<CGoldDropEditor>(), {1, 2, 1060, 1061, 1062, 1010, 1063}},
    {"monster", EditorMaker<CMonsterEditorDlg>(), kMonsterTabOrder},
    {"shop",
     EditorMaker<CShopInventoryEditor>(),
     {1,    2,    1068, 1069, 1070, 1071, 1072, 1073, 1074, 1075, 1076, 1077, 1078,
      1079, 1080, 1084, 1085, 1086, 1087, 1088, 1089, 1090, 1091, 1092, 1093, 1094}},
};

// The number of the control that holds the keyboard focus (a widget inside a control counts as
// the control), -1 for a widget of no numbered control, 0 for none.
int FocusedControl(const Dialog& dialog) {
    const QWidget* focus = QApplication::focusWidget();
    if (!focus) {
        return 0;
    }
    for (const QWidget* w = focus; w; w = w->parentWidget()) {
        for (int id = 1; id <= 1100; ++id) {
            if (dialog.ControlWidget(id) == w) {
                return id;
            }
        }
    }
    return -1;
}

class KeyboardFocusTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { fixture::LoadIntoStore(fixture::LaidOutImage(77)); }
    static void TearDownTestSuite() { fixture::ResetStore(); }

    static void Open(Dialog& dialog) {
        dialog.Create();
        QWidget* window = dialog.Window();
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    }

    static void Press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QWidget* target = QApplication::focusWidget();
        ASSERT_NE(target, nullptr);
        QTest::keyClick(target, static_cast<Qt::Key>(key), modifiers);
    }

    // Presses `key` once per control and lists where the focus went each time.
    static std::vector<int> Walk(const Dialog& dialog, std::size_t steps, int key,
                                 Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        std::vector<int> visited;
        for (std::size_t i = 0; i < steps; ++i) {
            Press(key, modifiers);
            visited.push_back(FocusedControl(dialog));
        }
        return visited;
    }

    // Opens each dialog afresh for each of its tab stops, tabs there from the first control,
    // and runs `check` with the focus on it.
    static void ForEachTabStop(
        const std::function<void(Dialog&, const DialogCase&, int focused)>& check) {
        for (const DialogCase& c : kDialogs) {
            for (std::size_t stop = 0; stop < c.tabOrder.size(); ++stop) {
                const int focused = c.tabOrder[stop];
                SCOPED_TRACE(testing::Message() << c.name << ", focus on " << focused);
                const std::unique_ptr<Dialog> dialog = c.make();
                Open(*dialog);
                Walk(*dialog, stop, Qt::Key_Tab);
                ASSERT_EQ(FocusedControl(*dialog), focused);
                check(*dialog, c, focused);
            }
        }
    }

    static void SelectRow(Dialog& dialog, int listId, int row) {
        driver::Select(dialog.Control<TreeList>(listId), row);
        dialog.ControlWidget(1)->setFocus(Qt::OtherFocusReason);
    }
};

TEST_F(KeyboardFocusTest, TabAndShiftTabVisitTheControlsInTemplateOrder) {
    for (const DialogCase& c : kDialogs) {
        SCOPED_TRACE(c.name);
        const std::unique_ptr<Dialog> dialog = c.make();
        Open(*dialog);
        ASSERT_EQ(FocusedControl(*dialog), c.tabOrder.front());

        std::vector<int> forward(c.tabOrder.begin() + 1, c.tabOrder.end());
        forward.push_back(c.tabOrder.front());
        EXPECT_EQ(Walk(*dialog, c.tabOrder.size(), Qt::Key_Tab), forward);

        const std::vector<int> backward(c.tabOrder.rbegin(), c.tabOrder.rend());
        EXPECT_EQ(Walk(*dialog, c.tabOrder.size(), Qt::Key_Tab, Qt::ShiftModifier), backward);
        EXPECT_EQ(Walk(*dialog, c.tabOrder.size(), Qt::Key_Backtab, Qt::ShiftModifier), backward);
    }
}

TEST_F(KeyboardFocusTest, EnterPressesTheFocusedButtonElseTheDefaultOne) {
    ForEachTabStop([](Dialog& dialog, const DialogCase& c, int focused) {
        std::map<int, std::unique_ptr<QSignalSpy>> clicks;
        for (int id : c.tabOrder) {
            if (auto* button = qobject_cast<QAbstractButton*>(dialog.ControlWidget(id))) {
                clicks[id] = std::make_unique<QSignalSpy>(button, &QAbstractButton::clicked);
            }
        }
        Press(Qt::Key_Return);
        const bool onPushButton =
            qobject_cast<QPushButton*>(dialog.ControlWidget(focused)) != nullptr;
        const int pressed = onPushButton ? focused : kIdOk;
        for (const auto& [id, spy] : clicks) {
            EXPECT_EQ(spy->count(), id == pressed ? 1 : 0) << "control " << id;
        }
        if (pressed == kIdOk || pressed == kIdCancel) {
            EXPECT_FALSE(dialog.IsOpen());
            EXPECT_EQ(dialog.Result(), pressed);
        } else {
            EXPECT_TRUE(dialog.IsOpen());
        }
    });
}

TEST_F(KeyboardFocusTest, SpacePressesButtonsTogglesBoxesAndTypesIntoFields) {
    ForEachTabStop([](Dialog& dialog, const DialogCase&, int focused) {
        if (auto* edit = qobject_cast<EditControl*>(dialog.ControlWidget(focused))) {
            Press(Qt::Key_Space);
            EXPECT_EQ(edit->Text(), " ");
            EXPECT_TRUE(dialog.IsOpen());
            return;
        }
        auto* button = qobject_cast<QAbstractButton*>(dialog.ControlWidget(focused));
        if (!button) {
            return;  // lists and drop-down lists: Space has their own meaning
        }
        const bool wasChecked = button->isChecked();
        QSignalSpy clicked(button, &QAbstractButton::clicked);
        Press(Qt::Key_Space);
        EXPECT_EQ(clicked.count(), 1);
        EXPECT_EQ(button->isChecked(), button->isCheckable() && !wasChecked);
        EXPECT_EQ(dialog.IsOpen(), focused != kIdOk && focused != kIdCancel);
    });
}

TEST_F(KeyboardFocusTest, MainWindowStartsInItsLogPane) {
    COrvantaDlg window;
    Open(window);
    EXPECT_EQ(FocusedControl(window), 1003);
}

// The monster editor's note scrolls, but as a static text it is no stop of the tab order: from
// the last enabled field, Tab goes to Save, and Enter there presses Save, not OK.
TEST_F(KeyboardFocusTest, TheMonsterNoteTakesNoFocus) {
    struct Entry {
        int row;
        int lastField;
        std::vector<int> tabOrder;
    };
    const Entry entries[] = {
        // Ten fields and a warning note; every other field is disabled.
        {254,
         1024,
         {1, 2, 1002, 1004, 1005, 1006, 1008, 1009, 1010, 1013, 1007, 1014, 1015, 1024, 1036,
          1045}},
        // Thirty fields in the full layout: all but the last.
        {22, 1043, WithoutControl(kMonsterTabOrder, 1044)},
    };
    for (const Entry& entry : entries) {
        SCOPED_TRACE(entry.row);
        CMonsterEditorDlg dialog(g_rom);
        Open(dialog);
        SelectRow(dialog, 1002, entry.row);
        std::vector<int> forward(entry.tabOrder.begin() + 1, entry.tabOrder.end());
        forward.push_back(1);
        EXPECT_EQ(Walk(dialog, entry.tabOrder.size(), Qt::Key_Tab), forward);

        dialog.ControlWidget(entry.lastField)->setFocus(Qt::TabFocusReason);
        Press(Qt::Key_Tab);
        ASSERT_EQ(FocusedControl(dialog), 1036);
        QSignalSpy saves(dialog.Control<QPushButton>(1036), &QAbstractButton::clicked);
        Press(Qt::Key_Return);
        EXPECT_EQ(saves.count(), 1);
        EXPECT_TRUE(dialog.IsOpen());

        Press(Qt::Key_Tab, Qt::ShiftModifier);
        EXPECT_EQ(FocusedControl(dialog), entry.lastField);
        Press(Qt::Key_Return);
        EXPECT_FALSE(dialog.IsOpen());
        EXPECT_EQ(dialog.Result(), kIdOk);
    }
}

TEST_F(KeyboardFocusTest, TheMonsterNoteScrollsWithTheMouseWheel) {
    CMonsterEditorDlg dialog(g_rom);
    Open(dialog);
    auto* note = dialog.Control<StaticText>(1046);
    ASSERT_NE(note, nullptr);
    // More lines than the note shows at once.
    note->SetText(QString("A line of the note.\n").repeated(20));
    QCoreApplication::processEvents();
    auto* area = note->findChild<QScrollArea*>();
    ASSERT_NE(area, nullptr);
    QScrollBar* scrollBar = area->verticalScrollBar();
    ASSERT_GT(scrollBar->maximum(), 0);
    EXPECT_EQ(scrollBar->value(), 0);

    // The wheel over the note, as the label inside hands it on to the scrolling area.
    QWidget* viewport = area->viewport();
    const QPointF at(viewport->rect().center());
    QWheelEvent wheel(at, viewport->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(viewport, &wheel);
    EXPECT_GT(scrollBar->value(), 0);
    EXPECT_NE(FocusedControl(dialog), 1046);
}

}  // namespace
