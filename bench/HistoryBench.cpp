// The window's history and changes panel: an undo and a redo of a monster save, and the panel
// refreshed after an edit with 1 and 1,000 bytes changed since opening, each beside the least the
// same job needs.
#include "app/ChangesPanel.h"
#include "bench/BenchImage.h"
#include "document/RomDocument.h"
#include "monsters/MonsterRecordCopy.h"
#include "monsters/MonsterTable.h"
#include "toolkit/Dialog.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <utility>
#include <vector>

namespace {

constexpr int kMainTemplate = 102;

// A save of monster 80 with every field changed, as the editor's Save writes it.
void SaveMonster(RomImage& image) {
    MonsterRecordCopy records;
    records.Fill(image);
    MonsterFieldBytes bytes{};
    for (int field = 0; field < kMonsterFieldCount; ++field) {
        if (field != 10) {
            bytes[field] = static_cast<std::uint8_t>(records.Record(80).values[field] ^ 0x5A);
        }
    }
    records.Save(image, 80, bytes);
}

void BM_UndoRedoMonsterSave(benchmark::State& state) {
    g_rom = BenchImage();
    RomDocument document;
    SaveMonster(g_rom);
    document.RecordStep(QStringLiteral("Monsters, (80) Blue Slime"));
    for (auto _ : state) {
        document.History().undo();
        document.History().redo();
        benchmark::DoNotOptimize(g_rom.data());
    }
}
BENCHMARK(BM_UndoRedoMonsterSave)->Unit(benchmark::kMicrosecond);

// The floor: telling which bytes a save changed, which any history must do once per step.
void BM_UndoRedoMonsterSave_Baseline(benchmark::State& state) {
    auto before = std::make_unique<RomImage>(BenchImage());
    auto after = std::make_unique<RomImage>(BenchImage());
    SaveMonster(*after);
    for (auto _ : state) {
        benchmark::DoNotOptimize(*before == *after);
    }
}
BENCHMARK(BM_UndoRedoMonsterSave_Baseline)->Unit(benchmark::kMicrosecond);

// 1,000 changed bytes: every armor, weapon, gold drop and shop byte, monster records, and the
// rest in runs outside the tables.
std::unique_ptr<RomImage> ThousandChanges() {
    auto image = std::make_unique<RomImage>(BenchImage());
    std::size_t changed = 0;
    for (std::size_t offset = 0x34BD0; offset < 0x34C0E; ++offset, ++changed) {
        (*image)[offset] ^= 0x01;
    }
    for (std::size_t offset = 0x21DB4; offset < 0x21EBC; ++offset, ++changed) {
        (*image)[offset] ^= 0x01;
    }
    for (std::size_t offset = 0x40000; changed < 1000; offset += 3, ++changed) {
        (*image)[offset] ^= 0x01;
    }
    return image;
}

// One changed byte: monster 80's HP.
std::unique_ptr<RomImage> OneChange() {
    auto image = std::make_unique<RomImage>(BenchImage());
    (*image)[MonsterRecordOffset(*image, 80) + 8] ^= 0x01;
    return image;
}

// The main window's changes panel refreshed after each edit, one byte of monster 81, with
// `changed` the image the file as opened was changed into before.
void RefreshAfterEdits(benchmark::State& state, const RomImage& changed) {
    g_rom = BenchImage();
    g_romPristine = BenchImage();
    g_romLoaded = true;
    RomDocument document;
    g_rom = changed;
    Dialog window(kMainTemplate);
    window.Create();
    ChangesPanel panel(document);
    panel.Bind(window);
    panel.Show();
    const std::size_t edited = MonsterRecordOffset(g_rom, 81) + 9;
    for (auto _ : state) {
        g_rom[edited] ^= 0x01;
        panel.Show();
    }
}

// The floor: finding the runs of changed bytes, which any list of the changes must do.
void FindChangedRuns(benchmark::State& state, const RomImage& changed) {
    const RomImage& opened = BenchImage();
    std::vector<std::pair<std::size_t, std::size_t>> runs;
    for (auto _ : state) {
        runs.clear();
        for (std::size_t i = 0; i < kRomSize; ++i) {
            if (i % 64 == 0 && i + 64 <= kRomSize &&
                std::memcmp(&opened[i], &changed[i], 64) == 0) {
                i += 63;
                continue;
            }
            if (opened[i] == changed[i]) {
                continue;
            }
            if (!runs.empty() && runs.back().second + 1 == i) {
                runs.back().second = i;
            } else {
                runs.emplace_back(i, i);
            }
        }
        benchmark::DoNotOptimize(runs.data());
    }
}

void BM_RefreshChangesAt1Byte(benchmark::State& state) {
    RefreshAfterEdits(state, *OneChange());
}
BENCHMARK(BM_RefreshChangesAt1Byte)->Unit(benchmark::kMicrosecond);

void BM_RefreshChangesAt1Byte_Baseline(benchmark::State& state) {
    FindChangedRuns(state, *OneChange());
}
BENCHMARK(BM_RefreshChangesAt1Byte_Baseline)->Unit(benchmark::kMicrosecond);

void BM_RefreshChangesAt1000Bytes(benchmark::State& state) {
    RefreshAfterEdits(state, *ThousandChanges());
}
BENCHMARK(BM_RefreshChangesAt1000Bytes)->Unit(benchmark::kMicrosecond);

void BM_RefreshChangesAt1000Bytes_Baseline(benchmark::State& state) {
    FindChangedRuns(state, *ThousandChanges());
}
BENCHMARK(BM_RefreshChangesAt1000Bytes_Baseline)->Unit(benchmark::kMicrosecond);

}  // namespace
