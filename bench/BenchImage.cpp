/*
 * Fills an image once per process from a fixed seed and loads those bytes into the store through
 * an in-memory device, so no file is needed.
 */
#include "bench/BenchImage.h"

#include "rom/RomStore.h"

#include <QBuffer>

#include <cstdint>
#include <cstdio>

namespace {

RomImage MakeBenchImage() {
    // Any bytes will do: every monster pointer is as valid as any other.
    RomImage image{};
    std::uint32_t state = 0x2545F491;
    for (auto& byte : image) {
        state = state * 1664525 + 1013904223;
        // The top byte is kept because the low bits of this kind of generator repeat in short
        // cycles.
        byte = static_cast<std::uint8_t>(state >> 24);
    }
    return image;
}

}  // namespace

const RomImage& BenchImage() {
    static const RomImage image = MakeBenchImage();
    return image;
}

void LoadBenchImage() {
    QByteArray bytes(reinterpret_cast<const char*>(BenchImage().data()), kRomSize);
    QBuffer device(&bytes);
    if (!device.open(QIODevice::ReadOnly) || LoadRomFrom(device) != kFileOk) {
        std::fprintf(stderr, "cannot load the bench image into the store\n");
        return;
    }
    g_romPath = QStringLiteral("bench.nes");
}
