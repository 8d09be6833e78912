/*
 * Reads a file, has it described and prints the description as text or JSON. The bytes come
 * through ReadInput and not LoadRom, whose size check would refuse the very files that this
 * command describes with a warning.
 */
#include "changes/RomInfo.h"
#include "cli/CliFiles.h"
#include "cli/CommandLine.h"

int RunInfo(const QStringList& args) {
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Describes a ROM file: its size, its iNES header decoded, and the CRC32, MD5 and\n"
        "SHA-1 of the whole file and of the image without its 16-byte header. A file\n"
        "that is not an image of this game is described with a warning."));
    parser.addPositionalArgument(QStringLiteral("ROM"),
                                 QStringLiteral("The file, or - for standard input."));
    const QCommandLineOption json(QStringLiteral("json"), QStringLiteral("Print a JSON object."));
    parser.addOption(json);
    if (!ParseCommand(parser, args, QStringLiteral("info"), 1, 1)) {
        return kExitOk;
    }
    const QString path = parser.positionalArguments().front();
    const RomInfo info = DescribeRom(ReadInput(path).bytes);
    // Warnings go to standard error, so JSON on standard output stays parseable, and they leave
    // the exit status at 0.
    for (const QString& warning : info.warnings) {
        PrintError(QStringLiteral("warning: %1: %2").arg(path, warning));
    }
    PrintOut(parser.isSet(json) ? InfoJson(path, info) : InfoText(path, info));
    return kExitOk;
}
