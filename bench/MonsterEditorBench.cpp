#include "app/toolkit/TreeList.h"
#include "monsters/MonsterEditorDlg.h"
#include "rom/RomStore.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <optional>

namespace {

constexpr int kEntryList = 1002;

// A loaded image of varied bytes; every monster pointer in it is as valid as any other.
void LoadVariedImage() {
    std::uint32_t state = 0x2545F491;
    for (auto& byte : g_rom) {
        state = state * 1664525 + 1013904223;
        byte = static_cast<std::uint8_t>(state >> 24);
    }
    g_romPristine = g_rom;
    g_romLoaded = true;
}

// Constructing the editor and opening its window: the record copy, the 256 labelled entries
// and the gold drop selector.
void BM_OpenMonsterEditor(benchmark::State& state) {
    LoadVariedImage();
    std::optional<CMonsterEditorDlg> dialog;
    for (auto _ : state) {
        dialog.emplace();
        dialog->Create();
        state.PauseTiming();
        dialog.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OpenMonsterEditor)->Unit(benchmark::kMillisecond);

// One change of selection: the entry is shown, with the linked fields following.
void BM_ShowMonsterEntry(benchmark::State& state) {
    LoadVariedImage();
    CMonsterEditorDlg dialog;
    dialog.Create();
    auto* list = dialog.Control<TreeList>(kEntryList);
    int row = 0;
    for (auto _ : state) {
        row = (row + 1) % list->topLevelItemCount();
        list->SelectItem(list->topLevelItem(row));
    }
}
BENCHMARK(BM_ShowMonsterEntry)->Unit(benchmark::kMicrosecond);

}  // namespace
