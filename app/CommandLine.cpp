#include "app/CommandLine.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <cstdio>
#include <cstdlib>

CommandLine::CommandLine() {
    parser_.setApplicationDescription(
        QStringLiteral("Edits the game data of a headered iNES ROM image of Valdrune."));
    // Qt's own options are words after a single dash: never read them as bundled letters.
    parser_.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser_.addHelpOption();
    parser_.addVersionOption();
    parser_.addPositionalArgument(
        QStringLiteral("rom"),
        QStringLiteral("The ROM file to open at start, as File, Open ROM would."),
        QStringLiteral("[rom]"));
}

void CommandLine::AnswerInformationRequests(int argc, char** argv) {
    QStringList arguments;
    for (int i = 0; i < argc; ++i) {
        arguments << QString::fromLocal8Bit(argv[i]);
    }
    // Errors wait for RomToOpen(): the toolkit's options are not known yet.
    parser_.parse(arguments);
    if (!parser_.isSet(QStringLiteral("version")) && !parser_.isSet(QStringLiteral("help")) &&
        !parser_.isSet(QStringLiteral("help-all"))) {
        return;
    }
    // Names the program in the usage line; a core application opens no display.
    QCoreApplication core(argc, argv);
    if (parser_.isSet(QStringLiteral("version"))) {
        parser_.showVersion();
    }
    parser_.showHelp();
}

std::optional<QString> CommandLine::RomToOpen() {
    parser_.process(QCoreApplication::arguments());
    const QStringList roms = parser_.positionalArguments();
    if (roms.size() > 1) {
        std::fprintf(stderr, "%s: give one ROM file at a time (see --help).\n",
                     qPrintable(QCoreApplication::applicationName()));
        std::exit(EXIT_FAILURE);
    }
    if (roms.isEmpty()) {
        return std::nullopt;
    }
    return QFileInfo(roms.front()).absoluteFilePath();
}
