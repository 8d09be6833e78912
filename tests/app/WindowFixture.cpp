/*
 * Gives window tests a common start and end: the store is reset before the window is created and
 * again after the test, and commands run through the window's own menu actions, with a chooser's
 * answer set before its command.
 */
#include "tests/app/WindowFixture.h"

#include "tests/support/RomFixture.h"

#include <QAction>

void WindowFixture::SetUp() {
    fixture::ResetStore();
    ASSERT_TRUE(dir_.isValid());
    window_.Create();
    log_ = window_.Control<LogPane>(1003);
    ASSERT_NE(log_, nullptr);
}

void WindowFixture::TearDown() {
    fixture::ResetStore();
}

void WindowFixture::Command(int command) {
    QAction* action = window_.MenuAction(command);
    ASSERT_NE(action, nullptr) << command;
    action->trigger();
}

QString WindowFixture::WriteRom(const QString& name, const RomImage& image) {
    QString path = dir_.filePath(name);
    fixture::WriteFile(path, fixture::Bytes(image));
    return path;
}

void WindowFixture::OpenRom(const QString& path) {
    prompts_.AnswerChooser(path);
    Command(kCmdOpenRom);
}
