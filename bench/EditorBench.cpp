/*
 * Times two operations on five editor dialogs: opening one and moving its selection. Both
 * benchmarks are templates over small tag types whose Dialog alias names the class to build, so
 * each editor runs through identical code. Every run starts from its own copy of the bench image,
 * with the shared image passed alongside it.
 */
#include "bench/BenchImage.h"
#include "editors/ArmorEditorDlg.h"
#include "editors/GoldDropEditor.h"
#include "editors/WeaponEditorDlg.h"
#include "monsters/MonsterEditorDlg.h"
#include "shops/ShopInventoryEditor.h"
#include "tests/support/NewEditor.h"
#include "toolkit/CheckBox.h"
#include "toolkit/TreeList.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// The tag also keeps the reported name short, as in BM_OpenEditor<Armor>.
struct Armor {
    using Dialog = CArmorEditorDlg;
};
struct Weapon {
    using Dialog = CWeaponEditorDlg;
};
struct GoldDrop {
    using Dialog = CGoldDropEditor;
};
struct Monster {
    using Dialog = CMonsterEditorDlg;
};
struct Shop {
    using Dialog = CShopInventoryEditor;
};

// Constructing an editor and opening its window with its entries filled.
template <class Editor>
void BM_OpenEditor(benchmark::State& state) {
    RomImage rom = BenchImage();
    std::unique_ptr<typename Editor::Dialog> dialog;
    for (auto _ : state) {
        dialog = NewEditor<typename Editor::Dialog>(rom, BenchImage());
        dialog->Create();
        // Destruction is kept off the clock. It also leaves the pointer empty, so the timed
        // assignment above has no old dialog to destroy.
        state.PauseTiming();
        dialog.reset();
        state.ResumeTiming();
    }
}

// One change of selection: the entry left is auto-saved and the entry chosen shown.
template <class Editor>
void BM_ChangeSelection(benchmark::State& state) {
    RomImage rom = BenchImage();
    const std::unique_ptr<typename Editor::Dialog> dialog =
        NewEditor<typename Editor::Dialog>(rom, BenchImage());
    dialog->Create();
    dialog->template Control<CheckBox>(Editor::Dialog::kAutoSave)->SetCheck(true);
    auto* list = dialog->template Control<TreeList>(Editor::Dialog::kList);
    int row = 0;
    for (auto _ : state) {
        // Wraps after the last row: with 3 rows the choices run 1, 2, 0, 1. The list must not be
        // empty, since its count is the divisor, and needs two rows for each step to change the
        // selection.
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
