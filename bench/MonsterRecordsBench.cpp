#include "bench/BenchImage.h"
#include "monsters/MonsterTable.h"
#include "rom/RomImage.h"

#include <benchmark/benchmark.h>

namespace {

// Reading every monster record through the pointer table and writing each one back.
void BM_ReadAndWriteAllMonsterRecords(benchmark::State& state) {
    RomImage image = BenchImage();
    for (auto _ : state) {
        for (int index = 0; index < kMonsterCount; ++index) {
            const auto monster = static_cast<MonsterIndex>(index);
            WriteMonsterRecord(image, monster, ReadMonsterRecord(image, monster));
        }
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_ReadAndWriteAllMonsterRecords)->Unit(benchmark::kMicrosecond);

}  // namespace
