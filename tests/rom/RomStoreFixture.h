#pragma once

#include "rom/RomStore.h"
#include "tests/support/RomFixture.h"

#include <QByteArrayList>
#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/types.h>

#include <functional>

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

#ifndef _WIN32  // POSIX processes
    // Gives the file at `path` the second name `name` in the folder: a save then writes it in
    // place.
    void AddName(const QString& path, const QByteArray& name) const;
    // Saves `image` to `path` in a child process after `prepare` ran there; gives its wait status,
    // or its stop status when it stopped (the child is then left to the caller). A fault that
    // `prepare` arms in a static object stays armed for the child's whole life.
    static int SaveInChild(const QString& path, const RomImage& image,
                           const std::function<void()>& prepare, pid_t* child = nullptr);
    // Continues a stopped child; gives its wait status once it exits or stops again.
    static int Continue(pid_t child);
#endif

    QTemporaryDir dir_;
};
