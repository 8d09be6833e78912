/*
 * Compares two ROM images and prints the outcome, as text or JSON, from one difference object that
 * also decides the exit status, so output and status agree. Both images are loaded before the
 * comparison, and a load that fails ends the command with no listing printed.
 */
#include "changes/RomDiff.h"
#include "cli/CliFiles.h"
#include "cli/CommandLine.h"

int RunDiff(const QStringList& args) {
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Lists the changes from ROM A to ROM B by table, entry and field name, as in\n"
        "\"Monsters, (80) Blue Slime, HP: A -> 14\", then the changed bytes that no field\n"
        "explains as offset ranges. Exit status 0 when they are the same, 1 when they\n"
        "differ."));
    parser.addPositionalArgument(QStringLiteral("A"),
                                 QStringLiteral("The first ROM file, or - for standard input."));
    parser.addPositionalArgument(QStringLiteral("B"),
                                 QStringLiteral("The second ROM file, or - for standard input."));
    const QCommandLineOption json(QStringLiteral("json"), QStringLiteral("Print a JSON object."));
    parser.addOption(json);
    if (!ParseCommand(parser, args, QStringLiteral("diff"), 2, 2)) {
        return kExitOk;
    }
    const RomImage a = LoadRom(parser.positionalArguments()[0]).image;
    const RomImage b = LoadRom(parser.positionalArguments()[1]).image;
    const RomDifference difference = DiffRoms(a, b);
    PrintOut(parser.isSet(json) ? DiffJson(difference) : DiffText(difference));
    // A failure leaves as an exception and never gets here, so 1 means only that the images
    // differ.
    return difference.Empty() ? kExitOk : kExitDifferent;
}
