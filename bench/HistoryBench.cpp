// The window's history and changes list: an undo and a redo of a monster save, and the list
// refreshed after a save that changed 1,000 bytes, each beside the least the same job needs.
#include "app/ChangesPanel.h"
#include "bench/BenchImage.h"
#include "changes/ChangesList.h"
#include "document/RomDocument.h"
#include "monsters/MonsterRecordCopy.h"
#include "toolkit/Dialog.h"

#include <benchmark/benchmark.h>

#include <memory>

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

void BM_RefreshChangesList(benchmark::State& state) {
    g_rom = BenchImage();
    g_romPristine = BenchImage();
    g_romLoaded = true;
    RomDocument document;
    g_rom = *ThousandChanges();
    Dialog window(kMainTemplate);
    window.Create();
    ChangesPanel panel;
    panel.Bind(window);
    for (auto _ : state) {
        panel.Show(document);
    }
}
BENCHMARK(BM_RefreshChangesList)->Unit(benchmark::kMicrosecond);

// The floor: the changes core's own listing, which the window must show.
void BM_RefreshChangesList_Baseline(benchmark::State& state) {
    const auto working = ThousandChanges();
    for (auto _ : state) {
        benchmark::DoNotOptimize(ListChanges(BenchImage(), *working));
    }
}
BENCHMARK(BM_RefreshChangesList_Baseline)->Unit(benchmark::kMicrosecond);

}  // namespace
