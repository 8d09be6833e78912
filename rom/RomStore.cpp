/*
 * Holds the loaded ROM as two global images and moves it to and from disk. Both load functions
 * fill g_rom and pass the outcome through Loaded, which copies it to g_romPristine or clears the
 * path and flag. Saving writes g_rom alone.
 */
#include "rom/RomStore.h"

#include "rom/RomFiles.h"
#include "rom/WholeFile.h"

#include <utility>

RomImage g_rom{};
RomImage g_romPristine{};
bool g_romLoaded = false;
QString g_romPath;

namespace {

// Ends a load: loaded with both images the same, or not loaded with no path.
FileResult Loaded(FileResult result) {
    if (result != kFileOk) {
        g_romPath.clear();
        g_romLoaded = false;
        return result;
    }
    g_romPristine = g_rom;
    g_romLoaded = true;
    return result;
}

}  // namespace

RomFileRead LoadRomFileAsSeen(const QString& path) {
    g_romPath = path;
    RomFileRead read = ReadRomFile(path, g_rom);
    read.result = Loaded(read.result);
    return read;
}

FileResult LoadRomFrom(QIODevice& device) {
    return Loaded(ReadRomDevice(device, g_rom).result);
}

SavedFile SaveRomFileOver(const QString& path, const std::optional<KnownFile>& expected,
                          ChangedFile changed) {
    const QString target = path.isEmpty() ? g_romPath : path;
    // No path given and none remembered: the default SavedFile reports kFileCannotOpen and nothing
    // is written.
    if (target.isEmpty()) {
        return {};
    }
    return ReplaceFile(target, reinterpret_cast<const char*>(g_rom.data()), g_rom.size(), expected,
                       changed);
}
