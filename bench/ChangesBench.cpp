#include "bench/BenchImage.h"
#include "changes/ChangesList.h"
#include "changes/ImageStep.h"
#include "monsters/MonsterRecordCopy.h"

#include <benchmark/benchmark.h>

#include <cstring>

namespace {

constexpr MonsterIndex kSavedMonster = 80;

// BenchImage() with 1,000 bytes changed, spread over the whole image: table fields and other
// bytes alike.
const RomImage& ThousandBytesChanged() {
    static const RomImage image = [] {
        RomImage changed = BenchImage();
        for (std::size_t i = 0; i < 1000; ++i) {
            changed[i * 389 + 7] ^= 0x5A;
        }
        return changed;
    }();
    return image;
}

// BenchImage() after a monster editor save that changed HP, Damage and Defense.
const RomImage& MonsterSaved() {
    static const RomImage image = [] {
        RomImage saved = BenchImage();
        MonsterRecordCopy copy;
        copy.FillRecord(saved, kSavedMonster);
        MonsterFieldBytes fields{};
        fields[8] = 0x14;
        fields[9] = 0x22;
        fields[11] = 0x33;
        copy.Save(saved, kSavedMonster, fields);
        return saved;
    }();
    return image;
}

// The floor of anything that finds what changed: one comparison of two whole images.
void CompareWholeImages(benchmark::State& state) {
    const RomImage copy = BenchImage();
    for (auto _ : state) {
        benchmark::DoNotOptimize(std::memcmp(BenchImage().data(), copy.data(), kRomSize));
    }
}

// The main window's changes list refreshed after a save that left 1,000 bytes changed.
void BM_ChangesList(benchmark::State& state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(ListChanges(BenchImage(), ThousandBytesChanged()));
    }
}
BENCHMARK(BM_ChangesList)->Unit(benchmark::kMicrosecond);

void BM_ChangesList_Baseline(benchmark::State& state) {
    CompareWholeImages(state);
}
BENCHMARK(BM_ChangesList_Baseline)->Unit(benchmark::kMicrosecond);

// The history's step made from the images before and after a monster save.
void BM_MonsterSaveStep(benchmark::State& state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(ImageStep(BenchImage(), MonsterSaved()));
    }
}
BENCHMARK(BM_MonsterSaveStep)->Unit(benchmark::kMicrosecond);

void BM_MonsterSaveStep_Baseline(benchmark::State& state) {
    CompareWholeImages(state);
}
BENCHMARK(BM_MonsterSaveStep_Baseline)->Unit(benchmark::kMicrosecond);

// Undo and redo of a monster save; the floor copies the record's bytes back and forth.
void BM_MonsterSaveUndoRedo(benchmark::State& state) {
    const ImageStep step(BenchImage(), MonsterSaved());
    RomImage image = MonsterSaved();
    for (auto _ : state) {
        step.Undo(image);
        benchmark::ClobberMemory();
        step.Redo(image);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_MonsterSaveUndoRedo)->Unit(benchmark::kNanosecond);

void BM_MonsterSaveUndoRedo_Baseline(benchmark::State& state) {
    const std::size_t offset = MonsterRecordOffset(BenchImage(), kSavedMonster);
    const auto length = static_cast<std::size_t>(MonsterRecordLength(kSavedMonster));
    RomImage image = MonsterSaved();
    for (auto _ : state) {
        std::memcpy(&image[offset], &BenchImage()[offset], length);
        benchmark::ClobberMemory();
        std::memcpy(&image[offset], &MonsterSaved()[offset], length);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_MonsterSaveUndoRedo_Baseline)->Unit(benchmark::kNanosecond);

}  // namespace
