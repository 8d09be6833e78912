/*
 * Gives the ROM store tests a fresh store, a temporary folder and, on POSIX systems, saves run in
 * a forked child. SetUp and TearDown both reset the store, so one test's state does not reach the
 * next. Names are handled as raw bytes where tests need exactly what the file system holds.
 */
#include "tests/rom/RomStoreFixture.h"

#include <QFile>

#include <dirent.h>
#ifndef _WIN32
#include <sys/wait.h>
#include <unistd.h>
#endif
#include <csignal>

#include <algorithm>

void RomStoreTest::SetUp() {
    fixture::ResetStore();
    ASSERT_TRUE(dir_.isValid());
}

void RomStoreTest::TearDown() {
    fixture::ResetStore();
}

QByteArray RomStoreTest::NativePath(const QByteArray& name) const {
    return QFile::encodeName(dir_.path()) + '/' + name;
}

QString RomStoreTest::WriteRom(const QString& name, const RomImage& image) {
    QString path = Path(name);
    fixture::WriteFile(path, fixture::Bytes(image));
    return path;
}

void RomStoreTest::LoadGoodRom() {
    ASSERT_EQ(LoadRomFile(WriteRom("good.nes", fixture::PatternedImage(7))), kFileOk);
    g_rom[0x100] ^= 0xFF;  // an unsaved edit
}

#ifndef _WIN32
void RomStoreTest::AddName(const QString& path, const QByteArray& name) const {
    ASSERT_EQ(::link(QFile::encodeName(path).constData(), NativePath(name).constData()), 0);
}
#endif

QByteArrayList RomStoreTest::Entries() const {
    QByteArrayList names;
    DIR* dir = ::opendir(QFile::encodeName(dir_.path()).constData());
    if (dir == nullptr) {
        ADD_FAILURE() << "cannot list " << dir_.path().toStdString();
        return names;
    }
    while (const dirent* entry = ::readdir(dir)) {
        const QByteArray name(entry->d_name);
        if (name != "." && name != "..") {
            names.append(name);
        }
    }
    ::closedir(dir);
    // readdir gives names in no fixed order, and the tests compare against lists in byte order.
    std::sort(names.begin(), names.end());
    return names;
}

#ifndef _WIN32
int RomStoreTest::SaveInChild(const QString& path, const RomImage& image,
                              const std::function<void()>& prepare, pid_t* child) {
    const pid_t pid = ::fork();
    // The child changes its own copy of g_rom. Leaving through _exit runs no static destructors,
    // so a fault held in a static object is not disarmed before the save ends.
    if (pid == 0) {
        g_rom = image;
        prepare();
        ::_exit(SaveRomFile(path));
    }
    int status = 0;
    ::waitpid(pid, &status, WUNTRACED);
    if (child != nullptr) {
        *child = pid;
    }
    return status;
}

int RomStoreTest::Continue(pid_t child) {
    ::kill(child, SIGCONT);
    int status = 0;
    ::waitpid(child, &status, WUNTRACED);
    return status;
}
#endif
