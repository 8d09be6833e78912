#include "bench/BenchImage.h"
#include "rom/RomStore.h"

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <sys/stat.h>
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

// The least a safe save must do: write a new file beside the target, flush it to disk, and
// rename it over the target.
void BM_SaveRomFile_Baseline(benchmark::State& state) {
    const QByteArray path = QFile::encodeName(Files().outPath());
    const QByteArray temporary = path + ".new";
    for (auto _ : state) {
        const int fd = open(temporary.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
        benchmark::DoNotOptimize(write(fd, BenchImage().data(), kRomSize));
        fsync(fd);
        close(fd);
        rename(temporary.constData(), path.constData());
    }
}
BENCHMARK(BM_SaveRomFile_Baseline)->Unit(benchmark::kMicrosecond);

}  // namespace
