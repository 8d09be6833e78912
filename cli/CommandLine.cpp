/*
 * Turns an argument list into a checked command line and carries text to the two output streams. A
 * command adds its own options and positional names to the parser, then calls ParseCommand, which
 * adds the help option and either returns true with the values ready, returns false once the help
 * is printed, or throws.
 */
#include "cli/CommandLine.h"

#include "cli/ArgumentText.h"
#include "cli/CliError.h"
#include "cli/CliFiles.h"

#include <cstdio>

bool ParseCommand(QCommandLineParser& parser, const QStringList& args, const QString& command,
                  int minPositional, int maxPositional) {
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                  QStringLiteral("Show this help and exit."));
    parser.addOption(help);
    const QString hint = QStringLiteral("\nTry 'orvanta-cli %1 --help'.").arg(command);
    // The number of spaces in `command` tells how many name words to drop: "diff" drops one,
    // "patch create" two. The program name goes in front because parse() skips its first element.
    if (!parser.parse(QStringList{QStringLiteral("orvanta-cli")} +
                      args.mid(command.count(u' ') + 1))) {
        throw CliError(parser.errorText() + hint);
    }
    // Help comes before the counts, so `diff --help` works without file names.
    if (parser.isSet(help)) {
        // Qt names the program by its path; the usage line names the command too.
        QString text = parser.helpText();
        const qsizetype options = text.indexOf(QStringLiteral(" [options]"));
        text.replace(0, options, QStringLiteral("Usage: orvanta-cli ") + command);
        PrintOut(text.toUtf8());
        return false;
    }
    const auto count = parser.positionalArguments().size();
    if (count < minPositional) {
        throw CliError(QStringLiteral("%1: missing arguments").arg(command) + hint);
    }
    if (maxPositional >= 0 && count > maxPositional) {
        throw CliError(QStringLiteral("%1: too many arguments").arg(command) + hint);
    }
    return true;
}

QCommandLineOption OutputOption(const QString& description) {
    return QCommandLineOption({QStringLiteral("o"), QStringLiteral("output")}, description,
                              QStringLiteral("FILE"));
}

void PrintOut(const QByteArray& text) {
    WriteOutput(QStringLiteral("-"), text);
}

void PrintError(const QString& message) {
    // Written by its length: no byte of it, a NUL included, ends it early.
    const QByteArray line = TerminalBytes(QStringLiteral("orvanta-cli: ") + message + u'\n');
    std::fwrite(line.constData(), 1, static_cast<std::size_t>(line.size()), stderr);
}
