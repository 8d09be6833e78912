/*
 * Creates and applies binary patches between two files. RunPatch picks the action by the second
 * argument; each action hands its own texts to one shared parsing function, which checks the
 * command line, reads both inputs and returns them as a PatchRun, or nothing after help. The
 * format is settled or confirmed next, from the file name and the option for create and from the
 * patch's bytes for apply, before any patch work starts. The output is written last.
 */
#include "changes/QuotedValue.h"
#include "changes/RomPatch.h"
#include "cli/CliError.h"
#include "cli/CliFiles.h"
#include "cli/CommandLine.h"

#include <optional>

namespace {

const char kPatchUsage[] =
    R"(Usage: orvanta-cli patch create ORIGINAL MODIFIED -o PATCH [--format ips|bps]
       orvanta-cli patch apply ROM PATCH -o OUT [--format ips|bps]
Makes or applies an IPS or BPS patch. create writes the format that the patch's
extension (.ips, .bps) names, else the one --format names; a --format that
contradicts the extension is an error. apply reads the format from the patch's
own first bytes ("PATCH" or "BPS1"); a --format given to apply must agree with
them. A file name of - means standard input (for -o, standard output); only one
input can be standard input.

Run 'orvanta-cli patch create --help' or 'orvanta-cli patch apply --help'
for the options.
)";

// What a patch action works on, once its command line is checked and its inputs are read.
struct PatchRun {
    QStringList inputs;  // the two file names
    QByteArray first;
    QByteArray second;
    // Empty for standard input. Apply hands it to WriteOutput, so writing over the ROM fails if
    // another program changed the file after it was read.
    std::optional<KnownFile> firstFile;  // the first input as read
    QString output;
    // Still unchecked text: CreatedFormat and CheckAppliedFormat turn it into a PatchFormat or
    // refuse it. No value means that the option was not given.
    std::optional<QString> format;  // as given with --format
};

// The texts in which the two actions differ. Create and Apply fill it by position and all fields
// have the same type, so a changed field order still compiles and puts texts in the wrong places;
// change both lists with it.
struct PatchCommandText {
    const char* command;  // "patch create"
    const char* description;
    const char* firstName;
    const char* firstDescription;
    const char* secondName;
    const char* secondDescription;
    const char* outputDescription;
    // Follows the command's name in the error, as in "patch create: give the patch file with -o
    // PATCH".
    const char* missingOutput;
    const char* formatDescription;
};

// No run for --help.
std::optional<PatchRun> ParsePatchCommand(const QStringList& args, const PatchCommandText& text) {
    QCommandLineParser parser;
    parser.setApplicationDescription(QString::fromUtf8(text.description));
    parser.addPositionalArgument(text.firstName, text.firstDescription);
    parser.addPositionalArgument(text.secondName, text.secondDescription);
    const QCommandLineOption output = OutputOption(QString::fromUtf8(text.outputDescription));
    const QCommandLineOption format(QStringLiteral("format"),
                                    QString::fromUtf8(text.formatDescription),
                                    QStringLiteral("FORMAT"));
    parser.addOption(output);
    parser.addOption(format);
    const QString command = QString::fromUtf8(text.command);
    if (!ParseCommand(parser, args, command, 2, 2)) {
        return std::nullopt;
    }
    // Qt's parser has no required options, so the check is made here; coming after ParseCommand,
    // it lets --help work without -o.
    if (!parser.isSet(output)) {
        throw CliError(
            QStringLiteral("%1: %2").arg(command, QString::fromUtf8(text.missingOutput)));
    }
    PatchRun run;
    run.inputs = parser.positionalArguments();
    if (IsStdio(run.inputs[0]) && IsStdio(run.inputs[1])) {
        throw CliError(QStringLiteral("%1: standard input can be read only once").arg(command));
    }
    run.output = parser.value(output);
    if (parser.isSet(format)) {
        run.format = parser.value(format);
    }
    Input first = ReadInput(run.inputs[0]);
    run.first = std::move(first.bytes);
    run.firstFile = std::move(first.file);
    run.second = ReadInput(run.inputs[1]).bytes;
    return run;
}

// The output's extension, and --format where given; the two must agree.
PatchFormat CreatedFormat(const PatchRun& run) {
    // The name alone can be enough: `fix.bps` gives BPS without --format. `fix.dat` needs the
    // option, and `fix.ips` with `--format bps` is refused below. An output of - has no extension,
    // so it needs the option too.
    const auto byName = PatchFormatOfFileName(run.output);
    if (!run.format) {
        if (byName) {
            return *byName;
        }
        throw CliError(QStringLiteral("patch create: cannot tell the format of %1: name it .ips "
                                      "or .bps, or give --format ips or bps")
                           .arg(run.output));
    }
    const auto named = PatchFormatNamed(*run.format);
    if (!named) {
        throw CliError(QStringLiteral("patch create: unknown format %1: use ips or bps")
                           .arg(QuotedValue(*run.format)));
    }
    if (byName && *byName != *named) {
        throw CliError(
            QStringLiteral("patch create: --format %1 contradicts the name %2, which says %3")
                .arg(*run.format, run.output, PatchFormatName(*byName).toLower()));
    }
    return *named;
}

// For apply, --format only confirms what the patch's own first bytes say.
void CheckAppliedFormat(const PatchRun& run) {
    if (!run.format) {
        return;
    }
    const auto named = PatchFormatNamed(*run.format);
    if (!named) {
        throw CliError(QStringLiteral("patch apply: unknown format %1: use ips or bps")
                           .arg(QuotedValue(*run.format)));
    }
    // There is no value when the bytes match neither signature; that case passes here and the
    // patch goes on to ApplyPatch.
    const auto bySignature = PatchFormatOf(run.second);
    if (bySignature && *bySignature != *named) {
        throw CliError(
            QStringLiteral("patch apply: --format %1 contradicts the patch %2, whose first "
                           "bytes say %3")
                .arg(*run.format, run.inputs[1], PatchFormatName(*bySignature).toLower()));
    }
}

int Create(const QStringList& args) {
    const auto run = ParsePatchCommand(
        args,
        {"patch create", "Makes a patch that turns ORIGINAL into MODIFIED.", "ORIGINAL",
         "The unmodified file, or - for standard input.", "MODIFIED",
         "The modified file, or - for standard input.",
         "Write the patch to FILE (- for standard output).", "give the patch file with -o PATCH",
         "ips or bps; needed when the patch's name has neither extension, and must agree with it "
         "otherwise."});
    if (!run) {
        return kExitOk;
    }
    // CreatedFormat runs as an argument, so a refused format throws before CreatePatch starts and
    // before the output is touched.
    WriteOutput(run->output, CreatePatch(CreatedFormat(*run), run->first, run->second));
    return kExitOk;
}

int Apply(const QStringList& args) {
    const auto run = ParsePatchCommand(
        args, {"patch apply",
               "Applies PATCH to ROM and writes the result. The patch's own first bytes say\n"
               "whether it is IPS or BPS. A BPS patch is refused when it is damaged or was made\n"
               "for another file; nothing is written then. A result of another size than ROM is\n"
               "written with a warning.",
               "ROM", "The file to patch, or - for standard input.", "PATCH",
               "The IPS or BPS patch, or - for standard input.",
               "Write the patched file to FILE (- for standard output).",
               "give the output file with -o OUT",
               "ips or bps; optional, and must agree with the patch's own first bytes."});
    if (!run) {
        return kExitOk;
    }
    CheckAppliedFormat(*run);
    const QByteArray patched = ApplyPatch(run->first, run->second);
    // The comparison is with the input's size, not with kRomSize: a file of any size that keeps it
    // gives no warning. Growing from 14 to 16 bytes reads "from 14 to 16 (0x10) bytes".
    if (patched.size() != run->first.size()) {
        // The path goes in last: text put in by arg() is not scanned again.
        PrintError(QStringLiteral("warning: %6: the patch changes the file's size from %1 to %2 "
                                  "(0x%3) bytes; Orvanta opens only ROM images of %4 (0x%5) bytes")
                       .arg(run->first.size())
                       .arg(patched.size())
                       .arg(patched.size(), 0, 16)
                       .arg(kRomSize)
                       .arg(kRomSize, 0, 16)
                       .arg(run->inputs[0]));
    }
    WriteOutput(run->output, patched, run->firstFile);
    return kExitOk;
}

}  // namespace

int RunPatch(const QStringList& args) {
    // value() gives an empty string when `patch` stands alone, where indexing would be out of
    // range, so that case reaches the error at the end.
    const QString action = args.value(1);
    if (action == u"create") {
        // The list goes on whole: ParseCommand drops both words of "patch create" itself.
        return Create(args);
    }
    if (action == u"apply") {
        return Apply(args);
    }
    // Only help with no action before it comes here; `patch create --help` is answered inside
    // ParseCommand.
    if (action == u"-h" || action == u"--help") {
        PrintOut(kPatchUsage);
        return kExitOk;
    }
    throw CliError(
        QStringLiteral("patch: expected create or apply\nTry 'orvanta-cli patch --help'."));
}
