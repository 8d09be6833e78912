// Writes a test image for trying Orvanta: pseudo-random bytes with a monster record for every
// monster where the editors look for it, as the tests build their images. It holds none of the
// game's data and is not the game.
#include "tests/support/MonsterFixture.h"
#include "tests/support/RomFixture.h"

#include <QFile>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fputs("usage: orvanta_make_test_rom OUT.nes\n", stderr);
        return EXIT_FAILURE;
    }
    const QString path = QFile::decodeName(argv[1]);
    const QByteArray bytes = fixture::Bytes(fixture::LaidOutImage(0x7E57));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.flush()) {
        std::fprintf(stderr, "cannot write %s: %s\n", argv[1], qPrintable(file.errorString()));
        return EXIT_FAILURE;
    }
    std::printf(
        "Wrote %s: a test image for trying Orvanta, NOT the game. Its values are random bytes,\n"
        "laid out where the editors read them.\n",
        argv[1]);
    return EXIT_SUCCESS;
}
