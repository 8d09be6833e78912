/*
 * Reads one ROM image and writes its tables as a single JSON document, a single CSV file or a
 * folder of CSV files. The format and table names are checked before the ROM is read, so a
 * mistyped name costs no reading. The list of tables then picks the CSV branch: one table goes
 * straight to the target, more need a folder.
 */
#include "changes/QuotedValue.h"
#include "changes/TableText.h"
#include "cli/CliError.h"
#include "cli/CliFiles.h"
#include "cli/CommandLine.h"

#include <QDir>
#include <QFileInfo>

namespace {

// Joins the keys in the order GameTables gives them, in the shape `a|b|c`. The help text and the
// unknown table message both take the list from here, so they follow the tables that exist.
QString TableKeys() {
    QStringList keys;
    for (const GameTable* table : GameTables()) {
        keys.append(table->Key());
    }
    return keys.join(u'|');
}

}  // namespace

int RunExport(const QStringList& args) {
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Writes the game's tables as text: each entry's label and each field's name and\n"
        "value as the editors show them, values in hexadecimal. JSON holds all tables in\n"
        "one document; CSV holds one table per file, so without --table it needs -o DIR\n"
        "and writes a file per table there. The output is what import reads back."));
    parser.addPositionalArgument(QStringLiteral("ROM"),
                                 QStringLiteral("The ROM file, or - for standard input."));
    const QCommandLineOption format(QStringLiteral("format"),
                                    QStringLiteral("json (the default) or csv."),
                                    QStringLiteral("FORMAT"), QStringLiteral("json"));
    const QCommandLineOption tableOption(QStringLiteral("table"),
                                         QStringLiteral("Only this table: %1.").arg(TableKeys()),
                                         QStringLiteral("TABLE"));
    const QCommandLineOption output = OutputOption(
        QStringLiteral("Write to FILE (- for standard output, the default). For CSV without "
                       "--table, FILE is a folder, and a file per table is written there."));
    parser.addOptions({format, tableOption, output});
    if (!ParseCommand(parser, args, QStringLiteral("export"), 1, 1)) {
        return kExitOk;
    }
    const QString formatName = parser.value(format);
    if (formatName != u"json" && formatName != u"csv") {
        throw CliError(QStringLiteral("export: unknown format %1: use json or csv")
                           .arg(QuotedValue(formatName)));
    }
    std::vector<const GameTable*> tables = GameTables();
    if (parser.isSet(tableOption)) {
        const GameTable* table = FindGameTable(parser.value(tableOption));
        if (!table) {
            throw CliError(QStringLiteral("export: unknown table %1: use one of %2")
                               .arg(QuotedValue(parser.value(tableOption)), TableKeys()));
        }
        // A list of one makes the size test below choose the single file, so `--format csv --table
        // KEY` can go to standard output.
        tables = {table};
    }
    const QString target = parser.isSet(output) ? parser.value(output) : QStringLiteral("-");
    const RomImage image = LoadRom(parser.positionalArguments().front()).image;
    if (formatName == u"json") {
        WriteOutput(target, ExportJson(image, tables));
    } else if (tables.size() == 1) {
        WriteOutput(target, ExportCsv(image, *tables.front()));
    } else {
        // A target that does not exist yet passes, since it is created next; an existing file is
        // refused because a folder cannot take its place.
        if (IsStdio(target) || (QFileInfo::exists(target) && !QFileInfo(target).isDir())) {
            throw CliError(
                QStringLiteral("export: CSV holds one table per file: give --table, or "
                               "-o DIR for a file per table"));
        }
        // mkpath also makes missing parents and succeeds when the folder is already there, so a
        // second export into it replaces the files of the same names.
        if (!QDir().mkpath(target)) {
            throw CliError(QStringLiteral("export: cannot create the folder %1").arg(target));
        }
        for (const GameTable* table : tables) {
            WriteOutput(QDir(target).filePath(table->Key() + QStringLiteral(".csv")),
                        ExportCsv(image, *table));
        }
    }
    return kExitOk;
}
