#include "app/toolkit/CheckBox.h"
#include "app/toolkit/TreeList.h"
#include "bench/BenchImage.h"
#include "editors/ArmorEditorDlg.h"
#include "editors/GoldDropEditor.h"
#include "editors/WeaponEditorDlg.h"
#include "monsters/MonsterEditorDlg.h"
#include "shops/ShopInventoryEditor.h"

#include <benchmark/benchmark.h>

#include <optional>

namespace {

// Each editor with its entry list and auto-save check box.
struct Armor {
    using Dialog = CArmorEditorDlg;
    static constexpr int kList = 1008, kAutoSave = 1047;
};
struct Weapon {
    using Dialog = CWeaponEditorDlg;
    static constexpr int kList = 1050, kAutoSave = 1056;
};
struct GoldDrop {
    using Dialog = CGoldDropEditor;
    static constexpr int kList = 1060, kAutoSave = 1062;
};
struct Monster {
    using Dialog = CMonsterEditorDlg;
    static constexpr int kList = 1002, kAutoSave = 1045;
};
struct Shop {
    using Dialog = CShopInventoryEditor;
    static constexpr int kList = 1068, kAutoSave = 1069;
};

// Constructing an editor and opening its window with its entries filled.
template <class Editor>
void BM_OpenEditor(benchmark::State& state) {
    LoadBenchImage();
    std::optional<typename Editor::Dialog> dialog;
    for (auto _ : state) {
        dialog.emplace();
        dialog->Create();
        state.PauseTiming();
        dialog.reset();
        state.ResumeTiming();
    }
}

// One change of selection: the entry left is auto-saved and the entry chosen shown.
template <class Editor>
void BM_ChangeSelection(benchmark::State& state) {
    LoadBenchImage();
    typename Editor::Dialog dialog;
    dialog.Create();
    dialog.template Control<CheckBox>(Editor::kAutoSave)->SetCheck(true);
    auto* list = dialog.template Control<TreeList>(Editor::kList);
    int row = 0;
    for (auto _ : state) {
        row = (row + 1) % list->topLevelItemCount();
        list->SelectItem(list->topLevelItem(row));
    }
}

BENCHMARK_TEMPLATE(BM_OpenEditor, Armor)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_OpenEditor, Weapon)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_OpenEditor, GoldDrop)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_OpenEditor, Monster)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_OpenEditor, Shop)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_ChangeSelection, Armor)->Unit(benchmark::kMicrosecond);
BENCHMARK_TEMPLATE(BM_ChangeSelection, Weapon)->Unit(benchmark::kMicrosecond);
BENCHMARK_TEMPLATE(BM_ChangeSelection, GoldDrop)->Unit(benchmark::kMicrosecond);
BENCHMARK_TEMPLATE(BM_ChangeSelection, Monster)->Unit(benchmark::kMicrosecond);
BENCHMARK_TEMPLATE(BM_ChangeSelection, Shop)->Unit(benchmark::kMicrosecond);

}  // namespace
