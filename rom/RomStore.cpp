#include "rom/RomStore.h"

#include "rom/RomFiles.h"
#include "rom/WholeFile.h"

#include <utility>

RomImage g_rom{};
RomImage g_romPristine{};
bool g_romLoaded = false;
QString g_romPath;

namespace {

RomFileResult FailLoad(RomFileResult result) {
    g_romPath.clear();
    g_romLoaded = false;
    return result;
}

RomFileResult Loaded(RomFileResult result) {
    if (result != kRomOk) {
        return FailLoad(result);
    }
    g_romPristine = g_rom;
    g_romLoaded = true;
    return result;
}

}  // namespace

LoadedFile LoadRomFileAsSeen(const QString& path) {
    g_romPath = path;
    RomFileRead read = ReadRomFile(path, g_rom);
    return {Loaded(read.result), std::move(read.file)};
}

RomFileResult LoadRomFrom(QIODevice& device) {
    return Loaded(ReadRomDevice(device, g_rom).result);
}

SavedFile SaveRomFileOver(const QString& path, const std::optional<KnownFile>& expected,
                          ChangedFile changed) {
    const QString target = path.isEmpty() ? g_romPath : path;
    if (target.isEmpty()) {
        return {};
    }
    return ReplaceFile(target, reinterpret_cast<const char*>(g_rom.data()), g_rom.size(), expected,
                       changed);
}
