/*
 * Sends drag and drop events straight to the main window and its log pane, and checks what is
 * opened, logged and refused. A drop of one local file runs the opening code, whose results the
 * tests read from the log and from the global ROM store. Because that store is shared by the whole
 * process, the fixture resets it around each test, and the loops set it afresh for each case. The
 * last test reaches the same opening by giving the window a path when it is constructed.
 */
#include "app/OrvantaDlg.h"
#include "rom/RomStore.h"
#include "tests/support/RomFixture.h"
#include "toolkit/LogPane.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QDropEvent>
#include <QMimeData>
#include <QTemporaryDir>
#include <QUrl>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// What the log starts with after a successful opening; the tests append the "Open file: " line
// with the path.
const QString kOpened = QStringLiteral("Opening ROM: \nFile Opened Successfully\n");

// What a drag carries, built for a test's temporary folder.
using Payload = std::function<std::unique_ptr<QMimeData>(const QTemporaryDir& dir)>;

// The paths need not exist, since QUrl::fromLocalFile only converts the text; the case with a
// missing file relies on that.
std::unique_ptr<QMimeData> Files(const QStringList& paths) {
    auto data = std::make_unique<QMimeData>();
    QList<QUrl> urls;
    for (const QString& path : paths) {
        urls << QUrl::fromLocalFile(path);
    }
    data->setUrls(urls);
    return data;
}

class FileDropTest : public ::testing::Test {
protected:
    void SetUp() override {
        fixture::ResetStore();
        ASSERT_TRUE(dir_.isValid());
        fixture::WriteFile(dir_.filePath("good.nes"), fixture::Bytes(image_));
        // A readable file of 0x60000 bytes, so that its size alone gets it refused.
        fixture::WriteFile(dir_.filePath("short.nes"), QByteArray(0x60000, '\x11'));
        window_.Create();
        // The log is a control of the window, so it can be fetched only after Create has built it.
        log_ = window_.Control<LogPane>(1003);
        ASSERT_NE(log_, nullptr);
    }
    void TearDown() override { fixture::ResetStore(); }

    // Drags `data` over `target` and drops it there, as a file manager proposing a move would.
    // True when both the drag and the drop were accepted.
    static bool DragAndDrop(QWidget* target, const QMimeData& data,
                            Qt::DropActions actions = Qt::CopyAction | Qt::MoveAction) {
        const QPoint centre = target->rect().center();
        // Both events go directly to the target. In a real drag a refused enter would keep the
        // drop from arriving; here it is sent regardless, so the two answers can be compared.
        QDragEnterEvent enter(centre, actions, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &enter);
        QDropEvent drop(QPointF(centre), actions, &data, Qt::LeftButton, Qt::NoModifier);
        // The move is proposed before sending, so that an accepting target has to change the
        // action to a copy itself.
        drop.setDropAction(Qt::MoveAction);
        QApplication::sendEvent(target, &drop);
        // A taken drop must be a copy: a file manager deletes the source of a move.
        EXPECT_TRUE(!drop.isAccepted() || drop.dropAction() == Qt::CopyAction);
        // A target that welcomes the drag but refuses the drop, or the reverse, would mislead the
        // user.
        EXPECT_EQ(enter.isAccepted(), drop.isAccepted());
        return enter.isAccepted() && drop.isAccepted();
    }

    QTemporaryDir dir_;
    // Serves both as the content of good.nes and as the image expected in the store after opening
    // it.
    const RomImage image_ = fixture::PatternedImage(21);
    COrvantaDlg window_;
    LogPane* log_ = nullptr;
};

TEST_F(FileDropTest, OneFileDroppedOnTheWindowOrTheLogIsOpenedAsOpenRomWould) {
    // In Qt's scrolling widgets drag events arrive at the viewport, not at the outer widget, so
    // the viewport is what a drag over the log meets.
    QWidget* targets[] = {window_.Window(), log_->viewport()};
    for (QWidget* target : targets) {
        SCOPED_TRACE(target->metaObject()->className());
        // Without emptying the store and the log, the second target could pass on what the first
        // one left behind.
        fixture::ResetStore();
        log_->clear();
        // The temporary payload lives until the end of the full expression, and so outlasts both
        // events that point to it.
        EXPECT_TRUE(DragAndDrop(target, *Files({dir_.filePath("good.nes")})));
        EXPECT_EQ(log_->Text(), kOpened + "Open file: " +
                                    QDir::toNativeSeparators(dir_.filePath("good.nes")) + "\n");
        EXPECT_TRUE(g_romLoaded);
        EXPECT_EQ(g_romPath, dir_.filePath("good.nes"));
        EXPECT_EQ(g_rom, image_);
        // Right after opening, the working image and the pristine copy must both equal the file.
        EXPECT_EQ(g_romPristine, image_);
    }
}

TEST_F(FileDropTest, ADroppedFileThatCannotBeARomLogsTheErrorAndUnloads) {
    const struct {
        const char* name;
        QString line;
    } cases[] = {
        {"short.nes",
         "Error: File size incorrect. Closing. Note: This program requires a headered ROM."},
        {"missing.nes", "Error Opening File"},
        {"", "Error Opening File"},  // the folder itself
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A ROM is loaded first, so that finding none afterwards proves that the failed opening
        // unloaded it.
        fixture::LoadIntoStore(image_);
        log_->clear();
        const QString path = QString(c.name).isEmpty() ? dir_.path() : dir_.filePath(c.name);
        // The drop is accepted even though the file turns out to be unusable: acceptance depends
        // on what is dragged, and the error goes to the log.
        EXPECT_TRUE(DragAndDrop(window_.Window(), *Files({path})));
        EXPECT_EQ(log_->Text(), "Opening ROM: \n" + c.line + "\n");
        EXPECT_FALSE(g_romLoaded);
    }
}

TEST_F(FileDropTest, AnythingButOneLocalFileIsRefusedAndChangesNothing) {
    const struct {
        const char* what;
        Payload payload;
        // The actions the source permits. The last case offers only a move, so the target cannot
        // take the file as a copy and must refuse it.
        Qt::DropActions actions;
    } cases[] = {
        {"two files",
         [](const QTemporaryDir& dir) {
             return Files({dir.filePath("good.nes"), dir.filePath("short.nes")});
         },
         Qt::CopyAction},
        {"a web address",
         [](const QTemporaryDir&) {
             auto data = std::make_unique<QMimeData>();
             data->setUrls({QUrl(QStringLiteral("https://example.org/good.nes"))});
             return data;
         },
         Qt::CopyAction},
        {"text naming a file",
         [](const QTemporaryDir& dir) {
             auto data = std::make_unique<QMimeData>();
             data->setText(dir.filePath("good.nes"));
             return data;
         },
         Qt::CopyAction},
        {"no URL list at all", [](const QTemporaryDir&) { return std::make_unique<QMimeData>(); },
         Qt::CopyAction},
        {"a file that may only be moved",
         [](const QTemporaryDir& dir) { return Files({dir.filePath("good.nes")}); },
         Qt::MoveAction},
    };
    // Made with another argument than image_ (4 against 21), so that opening good.nes by mistake
    // would show in g_rom.
    const RomImage loaded = fixture::PatternedImage(4);
    for (const auto& c : cases) {
        // Five payloads on two targets make ten rounds, each starting from a loaded ROM and a log
        // with known text.
        for (QWidget* target : {static_cast<QWidget*>(window_.Window()), log_->viewport()}) {
            SCOPED_TRACE(std::string(c.what) + " on " + target->metaObject()->className());
            fixture::LoadIntoStore(loaded);
            // Any change shows against this text: log lines from an opening, or dropped text
            // inserted by the log pane itself.
            log_->setPlainText(QStringLiteral("typed\n"));
            EXPECT_FALSE(DragAndDrop(target, *c.payload(dir_), c.actions));
            EXPECT_EQ(log_->Text(), QStringLiteral("typed\n"));
            EXPECT_TRUE(g_romLoaded);
            EXPECT_EQ(g_rom, loaded);
            EXPECT_EQ(g_romPath, QStringLiteral("fixture.nes"));
        }
    }
}

TEST_F(FileDropTest, ARomNamedAtStartIsOpenedWhenTheWindowIsBuilt) {
    // A second window beside the fixture's, with a log of its own but the same global store.
    COrvantaDlg started(dir_.filePath("good.nes"));
    // Constructing the window only takes in the path; the store must stay empty until Create, when
    // the log exists to receive the messages.
    EXPECT_FALSE(g_romLoaded);
    started.Create();
    EXPECT_EQ(started.Control<LogPane>(1003)->Text(),
              kOpened + "Open file: " + QDir::toNativeSeparators(dir_.filePath("good.nes")) + "\n");
    EXPECT_TRUE(g_romLoaded);
    EXPECT_EQ(g_rom, image_);
}

}  // namespace
