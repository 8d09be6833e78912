// Labels over group frames: where a static text or a group box's title lies over the frame line
// of a group box, the window shows the label as it looks on its own, on the window colour, and
// no part of the frame line.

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
#include "toolkit/GroupBox.h"
#include "toolkit/StaticText.h"

#include <QImage>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace {

// A group box paints both its title and its frame, so for a title the area is only a part of the
// widget, while for a static text it is the whole widget.
struct Label {
    QString text;
    QWidget* widget;  // what paints it
    QRect area;       // where it lies, in window coordinates
};

// The four sides of every group box's frame line, in window coordinates.
std::vector<std::pair<GroupBox*, QRect>> FrameLines(QWidget* window) {
    std::vector<std::pair<GroupBox*, QRect>> lines;
    // The search stops at direct children because pos() and geometry() are relative to the parent,
    // and so are window coordinates for them alone.
    for (GroupBox* box : window->findChildren<GroupBox*>(Qt::FindDirectChildrenOnly)) {
        const QRect frame = box->FrameRect().translated(box->pos());
        // Each side is a rectangle of its own, one pixel thick, because the full frame rectangle
        // would also meet labels that merely lie inside the box. QRect counts right() and bottom()
        // as part of the rectangle: with left 10 and width 100, the right side is at x = 109.
        lines.emplace_back(box, QRect(frame.left(), frame.top(), frame.width(), 1));
        lines.emplace_back(box, QRect(frame.left(), frame.bottom(), frame.width(), 1));
        lines.emplace_back(box, QRect(frame.left(), frame.top(), 1, frame.height()));
        lines.emplace_back(box, QRect(frame.right(), frame.top(), 1, frame.height()));
    }
    return lines;
}

std::vector<Label> Labels(QWidget* window) {
    std::vector<Label> labels;
    for (StaticText* text : window->findChildren<StaticText*>(Qt::FindDirectChildrenOnly)) {
        labels.push_back({text->Text(), text, text->geometry()});
    }
    for (GroupBox* box : window->findChildren<GroupBox*>(Qt::FindDirectChildrenOnly)) {
        labels.push_back({box->title(), box, box->TitleRect().translated(box->pos())});
    }
    return labels;
}

// The label's widget painted alone on the window colour, in window coordinates.
QImage PaintedAlone(const Label& label, QWidget* window) {
    QImage image(window->size(), QImage::Format_ARGB32);
    // DrawChildren without DrawWindowBackground keeps this fill wherever the widget paints
    // nothing. As the image has the window's size and the widget is drawn at its own position, x
    // and y mean the same point here and in the grabbed window.
    image.fill(window->palette().color(QPalette::Window));
    label.widget->render(&image, label.widget->pos(), QRegion(), QWidget::DrawChildren);
    return image;
}

struct WindowCase {
    const char* name;
    std::function<std::unique_ptr<Dialog>()> open;
    std::vector<QString> headingsOverFrames;  // must be among the labels found over a frame
};

template <class Editor>
std::function<std::unique_ptr<Dialog>()> OpenEditor(int listId, int row) {
    // The list number and row are captured by value because the lambda runs after OpenEditor has
    // returned. Create comes before Select, which needs the list control to exist.
    return [listId, row] {
        auto editor = NewEditor<Editor>(g_rom, g_romPristine);
        editor->Create();
        driver::Select(editor->template Control<TreeList>(listId), row);
        return editor;
    };
}

template <class Window>
std::function<std::unique_ptr<Dialog>()> OpenWindow() {
    return [] {
        auto window = std::make_unique<Window>();
        window->Create();
        return window;
    };
}

class LabelPaintTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { fixture::LoadIntoStore(fixture::LaidOutImage(2024)); }
    static void TearDownTestSuite() { fixture::ResetStore(); }
};

TEST_F(LabelPaintTest, NoFrameLineShowsThroughALabel) {
    const WindowCase windows[] = {
        {"main window", OpenWindow<COrvantaDlg>(), {}},
        {"about box", OpenWindow<CAboutDlg>(), {}},
        {"armor", OpenEditor<CArmorEditorDlg>(1008, 10), {}},
        {"weapon", OpenEditor<CWeaponEditorDlg>(1050, 2), {}},
        {"gold drop", OpenEditor<CGoldDropEditor>(1060, 2), {}},
        {"monster", OpenEditor<CMonsterEditorDlg>(1002, 188), {"Info"}},
        {"shop", OpenEditor<CShopInventoryEditor>(1068, 0), {"Item", "Price"}},
    };
    for (const WindowCase& w : windows) {
        SCOPED_TRACE(w.name);
        const std::unique_ptr<Dialog> dialog = w.open();
        QWidget* window = dialog->Window();
        // The same pixel format as PaintedAlone uses, so that the raw pixel values can be
        // compared.
        const QImage shown = window->grab().toImage().convertToFormat(QImage::Format_ARGB32);
        const QColor background = window->palette().color(QPalette::Window);

        QStringList overFrames;
        for (const Label& label : Labels(window)) {
            const QImage alone = PaintedAlone(label, window);
            for (const auto& [box, line] : FrameLines(window)) {
                const QRect overlap = line & label.area;
                // A box's title lies over its own frame line by design, so only the frames of
                // other boxes count.
                if (box == label.widget || overlap.isEmpty()) {
                    continue;
                }
                // A label that crosses two sides is listed twice, which does no harm, as the list
                // is only asked whether it contains a heading.
                overFrames << label.text;
                int differing = 0;
                int plain = 0;
                // The overlap is a strip one pixel thick, and both its ends belong to it. A top
                // line at y = 20 from x = 10 to 109 under a label at x = 18 to 57, y = 14 to 27,
                // gives the 40 pixels from x = 18 to 57 at y = 20.
                for (int y = overlap.top(); y <= overlap.bottom(); ++y) {
                    for (int x = overlap.left(); x <= overlap.right(); ++x) {
                        differing += shown.pixel(x, y) != alone.pixel(x, y);
                        plain += QColor(shown.pixel(x, y)) == background;
                    }
                }
                EXPECT_EQ(differing, 0)
                    << '"' << label.text.toStdString() << "\" over the frame of \""
                    << box->title().toStdString() << '"';
                // The label's own background, not only its letters, covers the line.
                EXPECT_GT(plain, 0) << label.text.toStdString();
            }
        }
        // Without this check the test would also pass if no label met a frame and nothing had been
        // compared.
        for (const QString& heading : w.headingsOverFrames) {
            EXPECT_TRUE(overFrames.contains(heading)) << heading.toStdString();
        }
    }
}

}  // namespace
