#pragma once

#include "rom/RomImage.h"

// An image of varied bytes, the same on every call.
[[nodiscard]] const RomImage& BenchImage();

// Loads BenchImage() into the store, as a successful load of a file would.
void LoadBenchImage();
