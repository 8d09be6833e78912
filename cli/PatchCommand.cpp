#include "cli/BpsPatch.h"
#include "cli/CliError.h"
#include "cli/CliFiles.h"
#include "cli/CommandLine.h"
#include "cli/IpsPatch.h"

namespace {

enum class PatchFormat { kIps, kBps };

const char kPatchUsage[] =
    R"(Usage: orvanta-cli patch create ORIGINAL MODIFIED -o PATCH [--format ips|bps]
       orvanta-cli patch apply ROM PATCH -o OUT [--format ips|bps]
Makes or applies an IPS or BPS patch. The format follows the patch file's extension (.ips,
.bps), else --format; apply also recognises a patch by its first bytes.

Run 'orvanta-cli patch create --help' or 'orvanta-cli patch apply --help' for the options.
)";

QCommandLineOption FormatOption() {
    return QCommandLineOption(QStringLiteral("format"),
                              QStringLiteral("ips or bps; needed when the patch's name has neither "
                                             "extension."),
                              QStringLiteral("FORMAT"));
}

std::optional<PatchFormat> FormatNamed(const QString& name) {
    if (name.compare(u"ips", Qt::CaseInsensitive) == 0) {
        return PatchFormat::kIps;
    }
    if (name.compare(u"bps", Qt::CaseInsensitive) == 0) {
        return PatchFormat::kBps;
    }
    return std::nullopt;
}

// The --format option first, then the extension of `patchPath`, then the patch's first bytes.
PatchFormat ChooseFormat(const QCommandLineParser& parser, const QCommandLineOption& option,
                         const QString& patchPath, const QByteArray& patch) {
    if (parser.isSet(option)) {
        if (const auto format = FormatNamed(parser.value(option))) {
            return *format;
        }
        throw CliError(QStringLiteral("patch: unknown format \"%1\": use ips or bps")
                           .arg(parser.value(option)));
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
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Makes a patch that turns ORIGINAL into MODIFIED."));
    parser.addPositionalArgument(QStringLiteral("ORIGINAL"),
                                 QStringLiteral("The unmodified file."));
    parser.addPositionalArgument(QStringLiteral("MODIFIED"), QStringLiteral("The modified file."));
    const QCommandLineOption output =
        OutputOption(QStringLiteral("Write the patch to FILE (- for standard output)."));
    const QCommandLineOption format = FormatOption();
    parser.addOptions({output, format});
    if (!ParseCommand(parser, args, QStringLiteral("patch create"), 2, 2)) {
        return kExitOk;
    }
    if (!parser.isSet(output)) {
        throw CliError(QStringLiteral("patch create: give the patch file with -o PATCH"));
    }
    const QStringList files = parser.positionalArguments();
    if (IsStdio(files[0]) && IsStdio(files[1])) {
        throw CliError(QStringLiteral("patch create: standard input can be read only once"));
    }
    const QByteArray original = ReadInput(files[0]);
    const QByteArray modified = ReadInput(files[1]);
    const QString target = parser.value(output);
    if (!parser.isSet(format) && !FormatNamed(target.section(u'.', -1))) {
        throw CliError(QStringLiteral("patch create: cannot tell the format of %1: give --format "
                                      "ips or bps")
                           .arg(target));
    }
    const PatchFormat chosen = ChooseFormat(parser, format, target, {});
    WriteOutput(target, chosen == PatchFormat::kIps ? CreateIps(original, modified)
                                                    : CreateBps(original, modified));
    return kExitOk;
}

int Apply(const QStringList& args) {
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Applies PATCH to ROM and writes the result. A BPS patch is refused when it is damaged\n"
        "or was made for another file; nothing is written then."));
    parser.addPositionalArgument(QStringLiteral("ROM"), QStringLiteral("The file to patch."));
    parser.addPositionalArgument(QStringLiteral("PATCH"), QStringLiteral("The IPS or BPS patch."));
    const QCommandLineOption output =
        OutputOption(QStringLiteral("Write the patched file to FILE (- for standard output)."));
    const QCommandLineOption format = FormatOption();
    parser.addOptions({output, format});
    if (!ParseCommand(parser, args, QStringLiteral("patch apply"), 2, 2)) {
        return kExitOk;
    }
    if (!parser.isSet(output)) {
        throw CliError(QStringLiteral("patch apply: give the output file with -o OUT"));
    }
    const QStringList files = parser.positionalArguments();
    if (IsStdio(files[0]) && IsStdio(files[1])) {
        throw CliError(QStringLiteral("patch apply: standard input can be read only once"));
    }
    const QByteArray source = ReadInput(files[0]);
    const QByteArray patch = ReadInput(files[1]);
    const PatchFormat chosen = ChooseFormat(parser, format, files[1], patch);
    WriteOutput(parser.value(output),
                chosen == PatchFormat::kIps ? ApplyIps(source, patch) : ApplyBps(source, patch));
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
