#include "bench/BenchImage.h"
#include "rom/RomStore.h"

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>
#include <cstdio>

namespace {

// A folder with one ROM file in it, for the whole run.
struct BenchFiles {
    BenchFiles() {
        LoadBenchImage();
        QFile file(romPath());
        if (!file.open(QIODevice::WriteOnly) ||
            file.write(reinterpret_cast<const char*>(BenchImage().data()), kRomSize) !=
                static_cast<qint64>(kRomSize)) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(romPath()));
        }
    }
    QString romPath() const { return dir.filePath(QStringLiteral("rom.nes")); }
    QString outPath() const { return dir.filePath(QStringLiteral("out.nes")); }

    QTemporaryDir dir;
};

BenchFiles& Files() {
    static BenchFiles files;
    return files;
}

void BM_LoadRomFile(benchmark::State& state) {
    const QString path = Files().romPath();
    for (auto _ : state) {
        benchmark::DoNotOptimize(LoadRomFile(path));
    }
}
BENCHMARK(BM_LoadRomFile)->Unit(benchmark::kMicrosecond);

// The least a load must do: open, find the length, read every byte, close.
void BM_LoadRomFile_Baseline(benchmark::State& state) {
    const QByteArray path = QFile::encodeName(Files().romPath());
    static RomImage buffer;
    for (auto _ : state) {
        const int fd = open(path.constData(), O_RDONLY);
        struct stat info {};
        fstat(fd, &info);
        benchmark::DoNotOptimize(read(fd, buffer.data(), buffer.size()));
        close(fd);
    }
}
BENCHMARK(BM_LoadRomFile_Baseline)->Unit(benchmark::kMicrosecond);

void BM_SaveRomFile(benchmark::State& state) {
    LoadBenchImage();
    const QString path = Files().outPath();
    for (auto _ : state) {
        benchmark::DoNotOptimize(SaveRomFile(path));
    }
}
BENCHMARK(BM_SaveRomFile)->Unit(benchmark::kMicrosecond);

// The least a durable save must do: write a new file beside the target, flush it to disk, rename
// it over the target, and flush the folder so that the rename survives a crash. Keeping the
// target's identity adds the least that keeps it what it is for others: read its status, give the
// new file its owner, group and mode, list the extended attributes (ACL included) of both files,
// and check just before the rename that the target is still the file that was read.
void DurableReplace(const QByteArray& folder, const QByteArray& path, bool keepIdentity) {
    const QByteArray temporary = path + ".new";
    struct stat old {};
    if (keepIdentity) {
        lstat(path.constData(), &old);
    }
    const int fd = open(temporary.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (keepIdentity) {
        static char names[4096];
        benchmark::DoNotOptimize(llistxattr(path.constData(), names, sizeof names));
        benchmark::DoNotOptimize(flistxattr(fd, names, sizeof names));
        benchmark::DoNotOptimize(fchown(fd, old.st_uid, old.st_gid));
        benchmark::DoNotOptimize(fchmod(fd, old.st_mode & 07777));
    }
    benchmark::DoNotOptimize(write(fd, BenchImage().data(), kRomSize));
    fsync(fd);
    close(fd);
    if (keepIdentity) {
        struct stat now {};
        benchmark::DoNotOptimize(lstat(path.constData(), &now));
    }
    rename(temporary.constData(), path.constData());
    const int dir = open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    fsync(dir);
    close(dir);
}

void BM_SaveRomFile_Baseline(benchmark::State& state) {
    const QByteArray folder = QFile::encodeName(Files().dir.path());
    const QByteArray path = QFile::encodeName(Files().outPath());
    for (auto _ : state) {
        DurableReplace(folder, path, false);
    }
}
BENCHMARK(BM_SaveRomFile_Baseline)->Unit(benchmark::kMicrosecond);

void BM_SaveRomFile_Baseline_WithIdentity(benchmark::State& state) {
    const QByteArray folder = QFile::encodeName(Files().dir.path());
    const QByteArray path = QFile::encodeName(Files().outPath());
    for (auto _ : state) {
        DurableReplace(folder, path, true);
    }
}
BENCHMARK(BM_SaveRomFile_Baseline_WithIdentity)->Unit(benchmark::kMicrosecond);

}  // namespace
