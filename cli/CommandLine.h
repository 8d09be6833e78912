#pragma once

#include <QCommandLineParser>
#include <QString>
#include <QStringList>

// What every command shares: its parser, --help, and the messages of a wrong command line.

inline constexpr int kExitOk = 0;
inline constexpr int kExitDifferent = 1;
inline constexpr int kExitError = 2;

// Parses `args`, the command's name words first. Prints the help and returns false for --help;
// throws CliError, with a hint to --help, for an unknown option or a wrong number of arguments
// (`minPositional` and `maxPositional`, -1 for no limit).
[[nodiscard]] bool ParseCommand(QCommandLineParser& parser, const QStringList& args,
                                const QString& command, int minPositional, int maxPositional);

// The -o/--output option every writing command has.
[[nodiscard]] QCommandLineOption OutputOption(const QString& description);

// Writes text to standard output or, as "orvanta-cli: text", to standard error.
void PrintOut(const QByteArray& text);
void PrintError(const QString& message);

// The commands; `args` starts with the command's name.
int RunInfo(const QStringList& args);
int RunExport(const QStringList& args);
int RunImport(const QStringList& args);
int RunDiff(const QStringList& args);
int RunPatch(const QStringList& args);

// The whole program: dispatches the first argument, turns every failure into a message on
// standard error and exit status 2.
int RunCli(const QStringList& args);
