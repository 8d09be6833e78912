#pragma once

// Loads a working image of varied bytes into the store, as a successful load would.
void LoadBenchImage();
