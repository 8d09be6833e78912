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

// The options QApplication and its platform plugins take out of the arguments themselves, known
// here so that they are not refused before it has taken them.
constexpr const char* kToolkitOptionsWithValue[] = {"platform",        "platformpluginpath",
                                                    "platformtheme",   "plugin",
                                                    "qwindowgeometry", "geometry",
                                                    "qwindowtitle",    "title",
                                                    "qwindowicon",     "icon",
                                                    "display",         "name",
                                                    "session",         "style",
                                                    "stylesheet",      "qmljsdebugger"};
constexpr const char* kToolkitFlags[] = {"reverse", "widgetcount", "nograb", "dograb"};

// Ends the program when the arguments are not understood: an option it does not know, or more
// than one ROM file.
void RequireUnderstood(const QCommandLineParser& parser, bool parsed) {
    if (!parsed) {
        Refuse(parser.errorText());
    }
    if (parser.positionalArguments().size() > 1) {
        Refuse(QStringLiteral("give one ROM file at a time (see --help)."));
    }
}

void AddToolkitOptions(QCommandLineParser& parser) {
    for (const char* name : kToolkitOptionsWithValue) {
        QCommandLineOption option(QString::fromLatin1(name), QString(), QStringLiteral("value"));
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(option);
    }
    for (const char* name : kToolkitFlags) {
        QCommandLineOption option(QString::fromLatin1(name));
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(option);
    }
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
    AddToolkitOptions(parser_);
}

void CommandLine::AnswerWithoutDisplay(int argc, char** argv) {
    QStringList arguments;
    for (int i = 0; i < argc; ++i) {
        arguments << QString::fromLocal8Bit(argv[i]);
    }
    const bool parsed = parser_.parse(arguments);
    const bool answered = parser_.isSet(QStringLiteral("version")) ||
                          parser_.isSet(QStringLiteral("help")) ||
                          parser_.isSet(QStringLiteral("help-all"));
    if (parsed && parser_.positionalArguments().size() <= 1 && !answered) {
        return;
    }
    // Names the program in the usage line and in messages; a core application opens no display.
    const QCoreApplication core(argc, argv);
    RequireUnderstood(parser_, parsed);
    if (parser_.isSet(QStringLiteral("version"))) {
        Answer(QCoreApplication::applicationName() + ' ' + QCoreApplication::applicationVersion() +
               '\n');
    }
    Answer(parser_.helpText());
}

std::optional<QString> CommandLine::RomToOpen() {
    RequireUnderstood(parser_, parser_.parse(QCoreApplication::arguments()));
    const QStringList roms = parser_.positionalArguments();
    if (roms.isEmpty()) {
        return std::nullopt;
    }
    return QFileInfo(roms.front()).absoluteFilePath();
}
