#pragma once

#include "rom/RomStore.h"
#include "tests/support/RomFixture.h"

#include <QByteArrayList>
#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>

// A store reset around each test and an empty folder to put ROM files in.
class RomStoreTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    [[nodiscard]] QString Path(const QString& name) const { return dir_.filePath(name); }
    [[nodiscard]] QByteArray NativePath(const QByteArray& name) const;

    QString WriteRom(const QString& name, const RomImage& image);

    // Loads a good file, so that a failure afterwards has something to leave untouched.
    void LoadGoodRom();

    // Every name in the folder, hidden ones and those that are not UTF-8 included, as the file
    // system holds them, sorted.
    [[nodiscard]] QByteArrayList Entries() const;

    QTemporaryDir dir_;
};
