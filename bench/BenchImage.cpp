#include "bench/BenchImage.h"

#include "rom/RomStore.h"

#include <cstdint>

void LoadBenchImage() {
    // Any bytes will do: every monster pointer is as valid as any other.
    std::uint32_t state = 0x2545F491;
    for (auto& byte : g_rom) {
        state = state * 1664525 + 1013904223;
        byte = static_cast<std::uint8_t>(state >> 24);
    }
    g_romPristine = g_rom;
    g_romLoaded = true;
    g_romPath = QStringLiteral("bench.nes");
}
