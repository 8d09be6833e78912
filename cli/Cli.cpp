/*
 * Runs the command named by the first argument and turns its outcome into the exit status. Help
 * and version are answered here; other names are looked up in kCommands. Failures travel as
 * exceptions to the handlers at the end of RunCli, so commands need not print them.
 */
#include "changes/QuotedValue.h"
#include "cli/CliError.h"
#include "cli/CommandLine.h"

#include <QCoreApplication>

#include <new>

namespace {

struct Command {
    const char* name;
    int (*run)(const QStringList&);
};

// A new command needs its entry here to be found, and a line in kUsage to be shown in the help.
constexpr Command kCommands[] = {
    {"info", RunInfo}, {"export", RunExport}, {"import", RunImport},
    {"diff", RunDiff}, {"patch", RunPatch},
};

const char kUsage[] = R"(Usage: orvanta-cli COMMAND [options] ARGUMENTS...
The command-line companion of Orvanta: ROM information, the game's tables as
text, differences between ROMs, and IPS and BPS patches. A file name of - means
standard input or output.

Commands:
  info ROM              the file's size, iNES header, CRC32, MD5 and SHA-1
  export ROM            the tables as JSON or CSV, as the editors show them
  import ROM EDITS...   apply JSON or CSV edits and save the ROM
  diff A B              changes by table, entry and field, then other bytes
  patch create|apply    make or apply an IPS or BPS patch

Options:
  -h, --help     Show this help and exit.
  -v, --version  Show the version and exit.

Run 'orvanta-cli COMMAND --help' for a command's arguments and options.
Exit status: 0 on success, 1 when diff finds differences, 2 on any error.
)";

}  // namespace

int RunCli(const QStringList& args) {
    try {
        if (args.isEmpty()) {
            throw CliError(QStringLiteral("no command given\nTry 'orvanta-cli --help'."));
        }
        const QString& first = args.front();
        if (first == u"-h" || first == u"--help" || first == u"help") {
            PrintOut(kUsage);
            return kExitOk;
        }
        if (first == u"-v" || first == u"--version") {
            PrintOut(QStringLiteral("orvanta-cli %1\n")
                         .arg(QCoreApplication::applicationVersion())
                         .toUtf8());
            return kExitOk;
        }
        for (const Command& command : kCommands) {
            if (first == QLatin1String(command.name)) {
                // The arguments go on whole, with the command's own name still in front.
                return command.run(args);
            }
        }
        throw CliError(QStringLiteral("unknown command %1\nTry 'orvanta-cli --help'.")
                           .arg(QuotedValue(first)));
    } catch (const ChangeError& error) {
        // Also receives CliError, which derives from ChangeError, including those thrown above for
        // a missing or unknown command.
        PrintError(error.Message());
    } catch (const std::bad_alloc&) {
        PrintError(QStringLiteral("out of memory"));
    }
    // Reached only from the handlers, since the try block either returns or throws.
    return kExitError;
}
