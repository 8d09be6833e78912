#include "cli/ArgumentText.h"
#include "cli/CommandLine.h"
#include "rom/RomFiles.h"

#include <QCoreApplication>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>

#include <cstdio>
#endif

int main(int argc, char** argv) {
#ifdef _WIN32
    // ROM images and patches travel through "-": no byte of them may be read as the end of a
    // text (0x1A) or have a carriage return put before it (0x0A). Messages end their lines in LF
    // as on every other platform.
    _setmode(_fileno(stdin), _O_BINARY);
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);
#endif
    IgnoreFileSizeSignal();
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("orvanta-cli"));
    QCoreApplication::setApplicationVersion(QStringLiteral(ORVANTA_VERSION));
    return RunCli(ProgramArguments(argc, argv));
}
