/*
 * Applies edit files to a ROM image in two stages: all edits are read and their problems gathered,
 * and only when there are none are they applied to a copy and saved. The choice of target is
 * settled before any input is read. The ROM's file record travels from loading to saving, so that
 * the save can notice a change made in between.
 */
#include "changes/TableEdits.h"
#include "cli/CliError.h"
#include "cli/CliFiles.h"
#include "cli/CommandLine.h"

int RunImport(const QStringList& args) {
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Applies edits to a ROM and saves it. The edits are JSON or CSV files of the\n"
        "shape export writes, whole or partial: only the entries and fields they hold\n"
        "are written, through the editors' own save functions. A file named .json is\n"
        "JSON, one named .csv is CSV; any other, and standard input, is JSON when it\n"
        "starts with {, CSV otherwise. Strict: an unknown table, entry or field, a value\n"
        "that is not a hexadecimal number in its field's range, a field absent in the\n"
        "record's layout or a malformed file is reported as FILE:LINE: message, and\n"
        "nothing is written. Later files override earlier ones."));
    parser.addPositionalArgument(QStringLiteral("ROM"),
                                 QStringLiteral("The ROM file, or - for standard input."));
    parser.addPositionalArgument(
        QStringLiteral("EDITS"),
        QStringLiteral("JSON (.json) or CSV (.csv) files; - for standard input."),
        QStringLiteral("EDITS..."));
    const QCommandLineOption output =
        OutputOption(QStringLiteral("Save the result as FILE (- for standard output)."));
    const QCommandLineOption inPlace(QStringLiteral("in-place"),
                                     QStringLiteral("Save the result over ROM."));
    parser.addOptions({output, inPlace});
    if (!ParseCommand(parser, args, QStringLiteral("import"), 2, -1)) {
        return kExitOk;
    }
    const QStringList positional = parser.positionalArguments();
    const QString& romPath = positional.front();
    // Equal means that both or neither is given, and either case leaves the target undecided.
    if (parser.isSet(output) == parser.isSet(inPlace)) {
        throw CliError(QStringLiteral(
            "import: give either -o OUT or --in-place\nTry 'orvanta-cli import --help'."));
    }
    if (parser.isSet(inPlace) && IsStdio(romPath)) {
        throw CliError(QStringLiteral("import: --in-place needs a ROM file, not standard input"));
    }
    // The ROM counts too: `import - - -o out.nes` has two and stops here, before the first read
    // would drain the stream.
    if (positional.count(QStringLiteral("-")) > 1) {
        throw CliError(QStringLiteral("import: standard input can be read only once"));
    }
    const QString target = parser.isSet(inPlace) ? romPath : parser.value(output);

    const InputRom input = LoadRom(romPath);
    const RomImage& image = input.image;
    EditSet edits(image);
    // Index 0 is the ROM, so the edits start at 1. They are read in command line order, which
    // decides whose value wins when two files set the same field.
    for (qsizetype i = 1; i < positional.size(); ++i) {
        edits.Read(IsStdio(positional[i]) ? QStringLiteral("<stdin>") : positional[i],
                   ReadInput(positional[i]).bytes);
    }
    // Asked only after the last file, so one run reports the problems of all of them.
    if (const ProblemList problems = edits.Report(); problems.Count() > 0) {
        const std::size_t count = problems.Count();
        const std::vector<EditProblem> listed = problems.Listed();
        for (const EditProblem& problem : listed) {
            PrintError(problem.Text());
        }
        // The count can exceed the listed problems: with 120 counted and 100 listed, the last line
        // says "and 20 more".
        if (listed.size() < count) {
            PrintError(QStringLiteral("and %1 more").arg(count - listed.size()));
        }
        throw CliError(count == 1
                           ? QStringLiteral("import: 1 problem; nothing was written")
                           : QStringLiteral("import: %1 problems; nothing was written").arg(count));
    }
    RomImage edited = image;
    edits.Apply(edited);
    SaveRom(target, edited, input.file);
    return kExitOk;
}
