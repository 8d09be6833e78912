/*
 * Builds repeatable ROM images for tests and moves them between memory, the global store and disk.
 * The two store functions set the working image, the pristine one, the loaded flag and the path
 * together, so a test never meets a half-set store.
 */
#include "tests/support/RomFixture.h"

#include "rom/RomStore.h"

#include <QFile>

#include <gtest/gtest.h>

namespace fixture {

RomImage PatternedImage(std::uint32_t seed) {
    RomImage image{};
    // Xorshift can never leave zero, so seed 0 becomes 1 and gives the same image as seed 1.
    std::uint32_t state = seed ? seed : 1;
    for (auto& byte : image) {
        // xorshift32: cheap, deterministic, and every byte value occurs.
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        byte = static_cast<std::uint8_t>(state >> 24);
    }
    return image;
}

void LoadIntoStore(const RomImage& image) {
    g_rom = image;
    g_romPristine = image;
    g_romLoaded = true;
    g_romPath = QStringLiteral("fixture.nes");
}

void ResetStore() {
    g_rom.fill(0);
    g_romPristine.fill(0);
    g_romLoaded = false;
    g_romPath.clear();
}

QByteArray Bytes(const RomImage& image) {
    return QByteArray(reinterpret_cast<const char*>(image.data()),
                      static_cast<qsizetype>(image.size()));
}

void WriteFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    // A failed assertion leaves only this function; the calling test runs on unless it checks for
    // fatal failures itself.
    ASSERT_EQ(file.write(bytes), bytes.size());
}

QByteArray ReadFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        ADD_FAILURE() << "cannot read " << path.toStdString();
        return {};
    }
    return file.readAll();
}

std::vector<std::size_t> ChangedOffsets(const RomImage& before, const RomImage& after) {
    std::vector<std::size_t> offsets;
    for (std::size_t i = 0; i < before.size(); ++i) {
        if (before[i] != after[i]) {
            offsets.push_back(i);
        }
    }
    return offsets;
}

}  // namespace fixture
