#include "cli/CommandLine.h"
#include "rom/RomFiles.h"

#include <QCoreApplication>

int main(int argc, char** argv) {
    IgnoreFileSizeSignal();
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("orvanta-cli"));
    QCoreApplication::setApplicationVersion(QStringLiteral(ORVANTA_VERSION));
    return RunCli(QCoreApplication::arguments().mid(1));
}
