#include "bench/BenchImage.h"
#include "changes/BpsPatch.h"
#include "changes/GameTable.h"
#include "changes/IpsPatch.h"
#include "changes/RomDiff.h"
#include "changes/RomInfo.h"
#include "changes/TableEdits.h"
#include "changes/TableText.h"
#include "cli/CliFiles.h"

#include <QCryptographicHash>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>
#include <zlib.h>

#include <string>

// Each orvanta-cli command as it runs in the program, from reading its input files to the bytes
// it writes, beside a baseline that only reads the same files (and, for info, hashes them).
// Writing the result is the store's save, measured on its own in StoreBench.

namespace {

void Write(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
    }
}

// An export whose every monster has a new first field: the most an import writes. Each gets the
// same value: in this image of random bytes records overlap anywhere, and one byte given two
// different values by two entries would be refused.
QByteArray EditedExport(const RomImage& image) {
    QJsonObject tables = QJsonDocument::fromJson(ExportJson(image, GameTables())).object();
    QJsonArray monsters = tables.value(u"monsters").toArray();
    for (qsizetype i = 0; i < monsters.size(); ++i) {
        QJsonObject monster = monsters[i].toObject();
        monster.insert(u"Unknown 1", ValueText(0x5A));
        monsters[i] = monster;
    }
    tables.insert(u"monsters", monsters);
    return QJsonDocument(tables).toJson();
}

struct CliFiles {
    CliFiles() {
        original = BenchImage();
        modified = BenchImage();
        for (std::size_t i = 0x1AE20; i < 0x1AE20 + 600; i += 7) {
            modified[i] ^= 0x5A;
        }
        Write(Path("rom.nes"), Bytes(original));
        Write(Path("modified.nes"), Bytes(modified));
        Write(Path("edits.json"), EditedExport(original));
        Write(Path("patch.ips"), CreateIps(Bytes(original), Bytes(modified)));
        Write(Path("patch.bps"), CreateBps(Bytes(original), Bytes(modified)));
    }
    static QByteArray Bytes(const RomImage& image) {
        return QByteArray(reinterpret_cast<const char*>(image.data()), kRomSize);
    }
    QString Path(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }

    QTemporaryDir dir;
    RomImage original{};
    RomImage modified{};
};

CliFiles& Files() {
    static CliFiles files;
    return files;
}

// The least any command does: read each input whole.
void ReadBare(std::initializer_list<const char*> names) {
    static char buffer[1 << 20];
    for (const char* name : names) {
        const int fd = open(QFile::encodeName(Files().Path(name)).constData(), O_RDONLY);
        while (read(fd, buffer, sizeof buffer) > 0) {
        }
        close(fd);
    }
}

void BM_CliInfo(benchmark::State& state) {
    const QString path = Files().Path("rom.nes");
    for (auto _ : state) {
        const RomInfo info = DescribeRom(ReadInput(path).bytes);
        benchmark::DoNotOptimize(InfoText(path, info));
    }
}
BENCHMARK(BM_CliInfo)->Unit(benchmark::kMicrosecond);

void BM_CliInfo_Baseline(benchmark::State& state) {
    const QByteArray path = QFile::encodeName(Files().Path("rom.nes"));
    static char buffer[kRomSize];
    for (auto _ : state) {
        const int fd = open(path.constData(), O_RDONLY);
        benchmark::DoNotOptimize(read(fd, buffer, sizeof buffer));
        close(fd);
        for (const qsizetype skip : {0, 16}) {
            const QByteArrayView bytes(buffer + skip, static_cast<qsizetype>(kRomSize) - skip);
            benchmark::DoNotOptimize(crc32(0, reinterpret_cast<const Bytef*>(bytes.data()),
                                           static_cast<uInt>(bytes.size())));
            benchmark::DoNotOptimize(QCryptographicHash::hash(bytes, QCryptographicHash::Md5));
            benchmark::DoNotOptimize(QCryptographicHash::hash(bytes, QCryptographicHash::Sha1));
        }
    }
}
BENCHMARK(BM_CliInfo_Baseline)->Unit(benchmark::kMicrosecond);

void BM_CliExport(benchmark::State& state) {
    const QString path = Files().Path("rom.nes");
    for (auto _ : state) {
        benchmark::DoNotOptimize(ExportJson(LoadRom(path).image, GameTables()));
    }
}
BENCHMARK(BM_CliExport)->Unit(benchmark::kMicrosecond);

void BM_CliExport_Baseline(benchmark::State& state) {
    for (auto _ : state) {
        ReadBare({"rom.nes"});
    }
}
BENCHMARK(BM_CliExport_Baseline)->Unit(benchmark::kMicrosecond);

void BM_CliImport(benchmark::State& state) {
    const QString rom = Files().Path("rom.nes");
    const QString edits = Files().Path("edits.json");
    for (auto _ : state) {
        RomImage image = LoadRom(rom).image;
        EditSet set(image);
        set.Read(edits, ReadInput(edits).bytes);
        if (!set.Problems().empty()) {
            state.SkipWithError("the edits have problems");
        }
        set.Apply(image);
        benchmark::DoNotOptimize(image);
    }
}
BENCHMARK(BM_CliImport)->Unit(benchmark::kMicrosecond);

void BM_CliImport_Baseline(benchmark::State& state) {
    for (auto _ : state) {
        ReadBare({"rom.nes", "edits.json"});
    }
}
BENCHMARK(BM_CliImport_Baseline)->Unit(benchmark::kMicrosecond);

void BM_CliDiff(benchmark::State& state) {
    const QString a = Files().Path("rom.nes");
    const QString b = Files().Path("modified.nes");
    for (auto _ : state) {
        benchmark::DoNotOptimize(DiffText(DiffRoms(LoadRom(a).image, LoadRom(b).image)));
    }
}
BENCHMARK(BM_CliDiff)->Unit(benchmark::kMicrosecond);

// The baseline of every command that reads the ROM and one other file.
void ReadRomAnd(benchmark::State& state, const char* other) {
    for (auto _ : state) {
        ReadBare({"rom.nes", other});
    }
}

void BM_CliDiff_Baseline(benchmark::State& state) {
    ReadRomAnd(state, "modified.nes");
}
BENCHMARK(BM_CliDiff_Baseline)->Unit(benchmark::kMicrosecond);

// A patch command on the ROM and `other`, as read from their files.
void Patch(benchmark::State& state, QByteArray (*command)(QByteArrayView, QByteArrayView),
           const char* other) {
    const QString rom = Files().Path("rom.nes");
    const QString path = Files().Path(other);
    for (auto _ : state) {
        benchmark::DoNotOptimize(command(ReadInput(rom).bytes, ReadInput(path).bytes));
    }
}

// Each patch command beside reading the same two files.
const bool patchBenchmarksRegistered = [] {
    struct PatchCommand {
        const char* name;
        QByteArray (*command)(QByteArrayView, QByteArrayView);
        const char* other;
    };
    for (const PatchCommand& p : {PatchCommand{"BM_CliPatchCreateIps", CreateIps, "modified.nes"},
                                  PatchCommand{"BM_CliPatchCreateBps", CreateBps, "modified.nes"},
                                  PatchCommand{"BM_CliPatchApplyIps", ApplyIps, "patch.ips"},
                                  PatchCommand{"BM_CliPatchApplyBps", ApplyBps, "patch.bps"}}) {
        benchmark::RegisterBenchmark(p.name, Patch, p.command, p.other)
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark((std::string(p.name) + "_Baseline").c_str(), ReadRomAnd,
                                     p.other)
            ->Unit(benchmark::kMicrosecond);
    }
    return true;
}();

}  // namespace
