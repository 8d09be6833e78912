#pragma once

#include "rom/RomImage.h"
#include "tests/support/QtPrinters.h"

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <vector>

// ROM images built in memory for the tests, and the files they are written to.
namespace fixture {

// A whole image of pseudo-random bytes: a stray write shows up when images are compared.
[[nodiscard]] RomImage PatternedImage(std::uint32_t seed = 0x5EED);

// Puts `image` into both images of the store as a successful load of "fixture.nes" would.
void LoadIntoStore(const RomImage& image);

// Brings the store back to its start-up state: nothing loaded, both images zero.
void ResetStore();

[[nodiscard]] QByteArray Bytes(const RomImage& image);
void WriteFile(const QString& path, const QByteArray& bytes);
[[nodiscard]] QByteArray ReadFile(const QString& path);

// The offsets at which two images differ, in ascending order.
[[nodiscard]] std::vector<std::size_t> ChangedOffsets(const RomImage& before,
                                                      const RomImage& after);

}  // namespace fixture
