#pragma once

#include "app/OrvantaDlg.h"
#include "rom/RomStore.h"
#include "tests/support/FakePrompts.h"
#include "toolkit/LogPane.h"

#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>

// The main window over an empty store, with a temporary folder for its files and every prompt
// answered by a fake.
class WindowFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Triggers the menu command `command`.
    void Command(int command);
    // Writes `image` to `name` in the temporary folder; gives its path.
    QString WriteRom(const QString& name, const RomImage& image);
    // File, Open ROM, with `path` chosen.
    void OpenRom(const QString& path);

    QTemporaryDir dir_;
    driver::FakePrompts prompts_;
    COrvantaDlg window_;
    LogPane* log_ = nullptr;
};
