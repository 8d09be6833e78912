#include "app/CommandLine.h"

#include "app/ParentConsole.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <cstdio>
#include <cstdlib>

namespace {

// Printed here rather than by QCommandLineParser, which shows a message box instead on Windows
// when no console is attached.
[[noreturn]] void Answer(const QString& text) {
    UseParentConsole();
    std::fputs(qPrintable(text), stdout);
    std::exit(EXIT_SUCCESS);
}

[[noreturn]] void Refuse(const QString& message) {
    UseParentConsole();
    std::fprintf(stderr, "%s: %s\n", qPrintable(QCoreApplication::applicationName()),
                 qPrintable(message));
    std::exit(EXIT_FAILURE);
}

}  // namespace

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
    const QCoreApplication core(argc, argv);
    if (parser_.isSet(QStringLiteral("version"))) {
        Answer(QCoreApplication::applicationName() + ' ' + QCoreApplication::applicationVersion() +
               '\n');
    }
    Answer(parser_.helpText());
}

std::optional<QString> CommandLine::RomToOpen() {
    if (!parser_.parse(QCoreApplication::arguments())) {
        Refuse(parser_.errorText());
    }
    const QStringList roms = parser_.positionalArguments();
    if (roms.size() > 1) {
        Refuse(QStringLiteral("give one ROM file at a time (see --help)."));
    }
    if (roms.isEmpty()) {
        return std::nullopt;
    }
    return QFileInfo(roms.front()).absoluteFilePath();
}
