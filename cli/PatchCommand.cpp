#include "changes/BpsPatch.h"
#include "changes/IpsPatch.h"
#include "cli/CliError.h"
#include "cli/CliFiles.h"
#include "cli/CommandLine.h"

#include <optional>

namespace {

enum class PatchFormat { kIps, kBps };

const char kPatchUsage[] =
    R"(Usage: orvanta-cli patch create ORIGINAL MODIFIED -o PATCH [--format ips|bps]
       orvanta-cli patch apply ROM PATCH -o OUT [--format ips|bps]
Makes or applies an IPS or BPS patch. The format follows the patch file's extension (.ips,
.bps), else --format; apply also recognises a patch by its first bytes.

Run 'orvanta-cli patch create --help' or 'orvanta-cli patch apply --help' for the options.
)";

std::optional<PatchFormat> FormatNamed(const QString& name) {
    if (name.compare(u"ips", Qt::CaseInsensitive) == 0) {
        return PatchFormat::kIps;
    }
    if (name.compare(u"bps", Qt::CaseInsensitive) == 0) {
        return PatchFormat::kBps;
    }
    return std::nullopt;
}

// What a patch action works on, once its command line is checked and its inputs are read.
struct PatchRun {
    QStringList inputs;  // the two file names
    QByteArray first;
    QByteArray second;
    QString output;
    std::optional<QString> format;  // as given with --format
};

struct PatchCommandText {
    const char* command;  // "patch create"
    const char* description;
    const char* firstName;
    const char* firstDescription;
    const char* secondName;
    const char* secondDescription;
    const char* outputDescription;
    const char* missingOutput;
};

// No run for --help.
std::optional<PatchRun> ParsePatchCommand(const QStringList& args, const PatchCommandText& text) {
    QCommandLineParser parser;
    parser.setApplicationDescription(QString::fromUtf8(text.description));
    parser.addPositionalArgument(text.firstName, text.firstDescription);
    parser.addPositionalArgument(text.secondName, text.secondDescription);
    const QCommandLineOption output = OutputOption(QString::fromUtf8(text.outputDescription));
    const QCommandLineOption format(QStringLiteral("format"),
                                    QStringLiteral("ips or bps; needed when the patch's name has "
                                                   "neither extension."),
                                    QStringLiteral("FORMAT"));
    parser.addOptions({output, format});
    const QString command = QString::fromUtf8(text.command);
    if (!ParseCommand(parser, args, command, 2, 2)) {
        return std::nullopt;
    }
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
    run.first = ReadInput(run.inputs[0]);
    run.second = ReadInput(run.inputs[1]);
    return run;
}

// --format first, then the extension of `patchPath`, then the patch's first bytes if known.
PatchFormat ChooseFormat(const PatchRun& run, const QString& patchPath, const QByteArray& patch) {
    if (run.format) {
        if (const auto format = FormatNamed(*run.format)) {
            return *format;
        }
        throw CliError(
            QStringLiteral("patch: unknown format \"%1\": use ips or bps").arg(*run.format));
    }
    if (const auto format = FormatNamed(patchPath.section(u'.', -1))) {
        return *format;
    }
    if (patch.startsWith("PATCH")) {
        return PatchFormat::kIps;
    }
    if (patch.startsWith("BPS1")) {
        return PatchFormat::kBps;
    }
    throw CliError(QStringLiteral("patch: cannot tell the format of %1: give --format ips or bps")
                       .arg(patchPath));
}

int Create(const QStringList& args) {
    const auto run = ParsePatchCommand(
        args,
        {"patch create", "Makes a patch that turns ORIGINAL into MODIFIED.", "ORIGINAL",
         "The unmodified file.", "MODIFIED", "The modified file.",
         "Write the patch to FILE (- for standard output).", "give the patch file with -o PATCH"});
    if (!run) {
        return kExitOk;
    }
    const bool ips = ChooseFormat(*run, run->output, {}) == PatchFormat::kIps;
    WriteOutput(run->output,
                ips ? CreateIps(run->first, run->second) : CreateBps(run->first, run->second));
    return kExitOk;
}

int Apply(const QStringList& args) {
    const auto run = ParsePatchCommand(
        args, {"patch apply",
               "Applies PATCH to ROM and writes the result. A BPS patch is refused when it is\n"
               "damaged or was made for another file; nothing is written then.",
               "ROM", "The file to patch.", "PATCH", "The IPS or BPS patch.",
               "Write the patched file to FILE (- for standard output).",
               "give the output file with -o OUT"});
    if (!run) {
        return kExitOk;
    }
    const bool ips = ChooseFormat(*run, run->inputs[1], run->second) == PatchFormat::kIps;
    WriteOutput(run->output,
                ips ? ApplyIps(run->first, run->second) : ApplyBps(run->first, run->second));
    return kExitOk;
}

}  // namespace

int RunPatch(const QStringList& args) {
    const QString action = args.value(1);
    if (action == u"create") {
        return Create(args);
    }
    if (action == u"apply") {
        return Apply(args);
    }
    if (action == u"-h" || action == u"--help") {
        PrintOut(kPatchUsage);
        return kExitOk;
    }
    throw CliError(
        QStringLiteral("patch: expected create or apply\nTry 'orvanta-cli patch --help'."));
}
