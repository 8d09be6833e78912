/*
 * Runs the built command-line program as a child process and checks its exit code, its two output
 * streams and the files it leaves behind. Each test has a temporary folder with rom.nes, written
 * from the image in rom_; a test that changes rom_ has to write the file again before it runs a
 * command on it. Commands run inside that folder and take bare file names, while the test reaches
 * the same files through Path(). Two table-driven suites share the fixture: one feeds edits with
 * awkward text, the other command lines that must be refused.
 */
#include "changes/RomPatch.h"
#include "tests/changes/TableFixture.h"
#include "tests/support/FailingSave.h"
#include "tests/support/MonsterFixture.h"
#include "tests/support/RomFixture.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#ifndef _WIN32
#include <unistd.h>
#endif

#include <algorithm>
#include <utility>

namespace {

// What one run left behind. The output stays raw bytes because it can be a whole ROM image or
// patch result, while standard error is decoded for comparing messages.
struct CliRun {
    int exitCode = -1;
    QByteArray out;
    QString err;
};

// Runs the built orvanta-cli in `dir` with `args`, feeding `input` to its standard input.
CliRun RunProcess(const QString& dir, const QStringList& args, const QByteArray& input = {}) {
    QProcess process;
    process.setWorkingDirectory(dir);
    process.start(QStringLiteral(ORVANTA_CLI), args);
    EXPECT_TRUE(process.waitForStarted());
    process.write(input);
    // A command that reads standard input to its end needs this close; without it the command
    // would keep waiting and the run would use up its time limit.
    process.closeWriteChannel();
    EXPECT_TRUE(process.waitForFinished(60000));
    // After a crash QProcess has no valid exit code, so the result is -1, which differs from the
    // 0, 1 and 2 that the tests expect.
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            process.readAllStandardOutput(),
            QString::fromLocal8Bit(process.readAllStandardError())};
}

// Googletest constructs this anew for each test, so files and changes to rom_ do not carry over,
// and the folder goes away with dir_.
class CliProcessTest : public testing::Test {
protected:
    void SetUp() override {
        // A fatal failure here keeps the test body from running without a folder.
        ASSERT_TRUE(dir_.isValid());
        fixture::WriteFile(Path("rom.nes"), fixture::Bytes(rom_));
    }
    QString Path(const QString& name) const { return dir_.filePath(name); }
    CliRun Cli(const QStringList& args, const QByteArray& input = {}) const {
        return RunProcess(dir_.path(), args, input);
    }

    QTemporaryDir dir_;
    // The image in memory, and the source of the expected bytes. Changing it does not change
    // rom.nes, which SetUp() has already written by the time a test body runs.
    RomImage rom_ = fixture::LaidOutImage();
};

TEST_F(CliProcessTest, HelpListsTheFiveCommandsAndEachCommandHasItsOwn) {
    const CliRun help = Cli({"--help"});
    EXPECT_EQ(help.exitCode, 0);
    for (const char* command :
         {"info ROM", "export ROM", "import ROM EDITS", "diff A B", "patch create|apply"}) {
        EXPECT_TRUE(help.out.contains(command)) << command;
    }
    // Only the first list names its type. That makes the braces a std::initializer_list of
    // QStringList; the nested braces after it could not supply the type themselves.
    for (const QStringList& args : {QStringList{"info", "--help"},
                                    {"export", "-h"},
                                    {"import", "--help"},
                                    {"diff", "--help"},
                                    {"patch", "--help"},
                                    {"patch", "create", "--help"},
                                    {"patch", "apply", "--help"}}) {
        const CliRun run = Cli(args);
        EXPECT_EQ(run.exitCode, 0) << args.join(' ').toStdString();
        // args.front() is the command without its action, so the help of patch create is checked
        // only as far as "Usage: orvanta-cli patch".
        EXPECT_TRUE(run.out.startsWith("Usage: orvanta-cli " + args.front().toUtf8()))
            << run.out.toStdString();
        EXPECT_TRUE(run.err.isEmpty());
    }
    const CliRun version = Cli({"--version"});
    EXPECT_EQ(version.exitCode, 0);
    // The version is spelled out here, so it has to change together with the one the program
    // prints.
    EXPECT_TRUE(version.out.startsWith("orvanta-cli 0.0.4.0")) << version.out.toStdString();
}

// Every line fits a terminal of 80 columns, so none is broken again mid-sentence, and every
// command that reads files says that - reads standard input.
TEST_F(CliProcessTest, HelpFitsEightyColumnsAndNamesStandardInput) {
    // The general help is measured like the others but need not mention standard input, hence its
    // false.
    const struct {
        QStringList args;
        bool readsFiles;
    } helps[] = {
        {{"--help"}, false},
        {{"info", "--help"}, true},
        {{"export", "--help"}, true},
        {{"import", "--help"}, true},
        {{"diff", "--help"}, true},
        {{"patch", "--help"}, true},
        {{"patch", "create", "--help"}, true},
        {{"patch", "apply", "--help"}, true},
    };
    for (const auto& help : helps) {
        const CliRun run = Cli(help.args);
        SCOPED_TRACE(run.out.toStdString());
        EXPECT_EQ(run.exitCode, 0);
        // The size counts bytes, so a character outside ASCII counts as more than one column. The
        // empty piece after the last line end passes as a line of length 0.
        for (const QByteArray& line : run.out.split('\n')) {
            EXPECT_LE(line.size(), 80) << line.toStdString();
        }
        if (help.readsFiles) {
            // The help texts put this in two ways, and either one is enough.
            EXPECT_TRUE(run.out.contains("- for standard input") ||
                        run.out.contains("- means standard input"));
        }
    }
}

TEST_F(CliProcessTest, ExportThenImportReproducesTheRomByteForByte) {
    ASSERT_EQ(Cli({"export", "rom.nes", "-o", "tables.json"}).exitCode, 0);
    ASSERT_EQ(Cli({"import", "rom.nes", "tables.json", "-o", "copy.nes"}).exitCode, 0);
    EXPECT_EQ(fixture::ReadFile(Path("copy.nes")), fixture::Bytes(rom_));

    // For CSV without --table the output name is a folder, which receives one file for each table.
    ASSERT_EQ(Cli({"export", "rom.nes", "--format", "csv", "-o", "csv"}).exitCode, 0);
    // Sorting by name fixes the order, since the list is compared as a whole.
    const QStringList csv = QDir(Path("csv")).entryList({"*.csv"}, QDir::Files, QDir::Name);
    EXPECT_EQ(csv, (QStringList{"armor.csv", "golddrops.csv", "monsters.csv", "shops.csv",
                                "weapons.csv"}));
    // All the CSV files go into a single import, so together they have to reproduce the image.
    QStringList args{"import", "rom.nes"};
    for (const QString& name : csv) {
        args.append("csv/" + name);
    }
    // A second output name keeps the copy made from JSON from passing for the result of this
    // import.
    ASSERT_EQ(Cli(args + QStringList{"-o", "copy2.nes"}).exitCode, 0);
    EXPECT_EQ(fixture::ReadFile(Path("copy2.nes")), fixture::Bytes(rom_));
}

TEST_F(CliProcessTest, StandardInputAndOutputStandForFiles) {
    // Here the dash stands for the ROM, so the whole image travels through standard input.
    const CliRun exported =
        Cli({"export", "-", "--table", "armor", "--format", "csv"}, fixture::Bytes(rom_));
    ASSERT_EQ(exported.exitCode, 0);
    // The first entry's value comes from the test pattern, so the comparison stops just before it.
    EXPECT_TRUE(exported.out.startsWith("armor,Defense\nNo Armor,"));
    // The two dashes differ: as EDITS one reads the CSV from standard input, and after -o the
    // other sends the finished image to standard output.
    const CliRun imported =
        Cli({"import", "rom.nes", "-", "-o", "-"}, "armor,Defense\nTanned Hide,1C\n");
    ASSERT_EQ(imported.exitCode, 0) << imported.err.toStdString();
    RomImage expected = rom_;
    expected[0x34BD1] = 0x1C;
    // The output is compared whole, so even one message printed among the image's bytes would fail
    // this.
    EXPECT_EQ(imported.out, fixture::Bytes(expected));
}

TEST_F(CliProcessTest, AJsonFileWithAByteOrderMarkIsImported) {
    // The three bytes EF BB BF come before the opening brace. The value is hexadecimal text, and
    // its single digit 5 has to arrive as the byte 05.
    fixture::WriteFile(Path("b.json"),
                       "\xEF\xBB\xBF{\"armor\":[{\"entry\":\"No Armor\",\"Defense\":\"5\"}]}");
    const CliRun run = Cli({"import", "rom.nes", "b.json", "-o", "out.nes"});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    RomImage expected = rom_;
    expected[0x34BD0] = 0x05;  // No Armor's defense
    EXPECT_EQ(fixture::ReadFile(Path("out.nes")), fixture::Bytes(expected));
}

TEST_F(CliProcessTest, ARomThroughPipesGivesWhatFilesGive) {
    // Bytes a text-mode stream would change: 0x1A would end the input, 0x0A would gain a 0x0D.
    rom_[0x20] = 0x0A;
    rom_[0x21] = 0x1A;
    // The pair 0D 0A covers the opposite change: text mode would shrink it to a single 0A on
    // reading.
    rom_[0x22] = 0x0D;
    rom_[0x23] = 0x0A;
    // SetUp() wrote rom.nes before these bytes were set. Without writing it again, the runs on
    // files and the runs on pipes would start from different images.
    fixture::WriteFile(Path("rom.nes"), fixture::Bytes(rom_));
    fixture::WriteFile(Path("edit.csv"), "armor,Defense\nTanned Hide,1C\n");
    ASSERT_EQ(Cli({"import", "rom.nes", "edit.csv", "-o", "edited.nes"}).exitCode, 0);
    ASSERT_EQ(Cli({"patch", "create", "rom.nes", "edited.nes", "-o", "edit.ips"}).exitCode, 0);

    const CliRun info = Cli({"info", "-"}, fixture::Bytes(rom_));
    EXPECT_EQ(info.exitCode, 0) << info.err.toStdString();
    // The two reports may differ only in the File line, which repeats the argument, so that line
    // is made equal before comparing.
    EXPECT_EQ(info.out,
              Cli({"info", "rom.nes"})
                  .out.replace("File:                 rom.nes", "File:                 -"));
    // 0x60010 is 0x60000 + 0x10, or 393216 + 16 = 393232, so the size also shows that no byte was
    // lost or added in the pipe.
    EXPECT_TRUE(info.out.contains("Size:                 393232 bytes (0x60010)\n"));

    const CliRun imported = Cli({"import", "rom.nes", "edit.csv", "-o", "-"});
    EXPECT_EQ(imported.exitCode, 0) << imported.err.toStdString();
    EXPECT_EQ(imported.out, fixture::ReadFile(Path("edited.nes")));

    // The ROM comes in and the result goes out through pipes in the same run; only the patch is a
    // file.
    const CliRun patched =
        Cli({"patch", "apply", "-", "edit.ips", "-o", "-"}, fixture::Bytes(rom_));
    EXPECT_EQ(patched.exitCode, 0) << patched.err.toStdString();
    EXPECT_EQ(patched.out, fixture::ReadFile(Path("edited.nes")));
}

#ifdef __linux__  // watches the command through /proc
// Whether `process` waits in a read of its standard input.
bool ReadingStandardInput(const QProcess& process) {
    QFile syscall(QStringLiteral("/proc/%1/syscall").arg(process.processId()));
    // This file starts with the number of the system call the process is blocked in, followed by
    // its arguments. On x86-64 call 0 is read, and the first argument 0x0 is descriptor 0,
    // standard input. A process that is not blocked shows "running" and does not match.
    return syscall.open(QIODevice::ReadOnly) && syscall.readAll().startsWith("0 0x0 ");
}

// Both commands take their edits from standard input, which gives the test a point to hold them
// at: the ROM has been read, but nothing can be written until the edits arrive. The file is
// changed in that gap.
TEST_F(CliProcessTest, WritingOverItsInputRefusesWhenAnotherProgramChangedIt) {
    const QByteArray edits = "armor,Defense\nTanned Hide,1C\n";
    // An IPS patch with one record: offset 000010 in three bytes, length 0001 in two, then the
    // data byte AB. These match the offset and value of the second case below.
    const QByteArray ips = QByteArray("PATCH") +
                           QByteArray::fromHex(
                               "000010"
                               "0001"
                               "AB") +
                           "EOF";
    struct Case {
        const char* what;
        QStringList args;
        QByteArray input;
        std::size_t offset;  // where the command writes `value`
        std::uint8_t value;
    };
    const Case cases[] = {
        {"import --in-place", {"import", "rom.nes", "-", "--in-place"}, edits, 0x34BD1, 0x1C},
        {"patch apply onto its input",
         {"patch", "apply", "rom.nes", "-", "-o", "rom.nes"},
         ips,
         0x10,
         0xAB},
    };
    const QByteArray theirs = fixture::Bytes(fixture::PatternedImage(99));
    for (const Case& c : cases) {
        // The round without a change is the control: it shows that the refusal comes from the
        // change and not from the way the command is run.
        for (const bool changed : {false, true}) {
            SCOPED_TRACE(std::string(c.what) + (changed ? ", changed meanwhile" : ""));
            // The round before left either the edited image or the other program's bytes here, so
            // every round starts by restoring the file.
            fixture::WriteFile(Path("rom.nes"), fixture::Bytes(rom_));
            QProcess process;
            process.setWorkingDirectory(dir_.path());
            process.start(QStringLiteral(ORVANTA_CLI), c.args);
            ASSERT_TRUE(process.waitForStarted());
            // The ROM is read; the command now waits for its edits on standard input.
            for (int poll = 0; poll < 2000 && !ReadingStandardInput(process); ++poll) {
                // At most 2000 polls of 5 ms, about ten seconds, before the assertion below ends
                // the test.
                QThread::msleep(5);
            }
            ASSERT_TRUE(ReadingStandardInput(process));
            if (changed) {
                QFile rom(Path("rom.nes"));
                // WriteOnly empties the existing file and fills it again, so its name still leads
                // to the same file, only with other contents.
                ASSERT_TRUE(rom.open(QIODevice::WriteOnly));  // the same file, rewritten
                ASSERT_EQ(rom.write(theirs), theirs.size());
                // Closing flushes what QFile still buffers, so the change is complete before the
                // command receives its edits and goes on.
                rom.close();
            }
            process.write(c.input);
            process.closeWriteChannel();
            ASSERT_TRUE(process.waitForFinished(60000));
            const QString err = QString::fromLocal8Bit(process.readAllStandardError());
            if (changed) {
                EXPECT_EQ(process.exitCode(), 2);
                EXPECT_TRUE(
                    err.contains("rom.nes was changed by another program while this "
                                 "command ran; it was not written"))
                    << err.toStdString();
                // A refusal must also leave the other program's bytes alone, neither overwritten
                // nor replaced by the old image.
                EXPECT_EQ(fixture::ReadFile(Path("rom.nes")), theirs);
            } else {
                EXPECT_EQ(process.exitCode(), 0) << err.toStdString();
                RomImage expected = rom_;
                expected[c.offset] = c.value;
                EXPECT_EQ(fixture::ReadFile(Path("rom.nes")), fixture::Bytes(expected));
            }
        }
    }
}
#endif

TEST_F(CliProcessTest, AnEditedHpShowsInDiffAndTravelsInBothPatchFormats) {
    // A known value replaces the pattern's byte, so that the line from diff can be spelled out in
    // full as 3A -> 14.
    rom_[fixture::RecordOffsetIn(rom_, 80) + 8] = 0x3A;  // Blue Slime's HP
    fixture::WriteFile(Path("rom.nes"), fixture::Bytes(rom_));
    ASSERT_EQ(Cli({"export", "rom.nes", "-o", "tables.json"}).exitCode, 0);
    fixture::WriteFile(Path("edited.json"),
                       fixture::WithJsonValue(fixture::ReadFile(Path("tables.json")), "monsters",
                                              "(80) Blue Slime", "HP", "14"));
    ASSERT_EQ(Cli({"import", "rom.nes", "edited.json", "-o", "edited.nes"}).exitCode, 0);

    const CliRun diff = Cli({"diff", "rom.nes", "edited.nes"});
    // An exit code of 1 means that the images differ, not that the command failed: equal images
    // give 0, as below, and errors give 2.
    EXPECT_EQ(diff.exitCode, 1);
    EXPECT_EQ(diff.out, "Monsters, (80) Blue Slime, HP: 3A -> 14\n");
    EXPECT_EQ(Cli({"diff", "rom.nes", "rom.nes"}).exitCode, 0);

    for (const auto& [patch, format] :
         {std::pair{"edit.ips", "ips"}, std::pair{"edit.bps", "bps"}}) {
        // No --format is given, so the patch's format follows from the extension of its name.
        ASSERT_EQ(Cli({"patch", "create", "rom.nes", "edited.nes", "-o", patch}).exitCode, 0);
        // Both rounds use the same output names, so the second also covers writing over a file
        // that exists.
        ASSERT_EQ(Cli({"patch", "apply", "rom.nes", patch, "-o", "patched.nes"}).exitCode, 0);
        EXPECT_EQ(fixture::ReadFile(Path("patched.nes")), fixture::ReadFile(Path("edited.nes")))
            << patch;
        // A --format that agrees with the patch's first bytes is accepted.
        ASSERT_EQ(
            Cli({"patch", "apply", "rom.nes", patch, "-o", "confirmed.nes", "--format", format})
                .exitCode,
            0);
        EXPECT_EQ(fixture::ReadFile(Path("confirmed.nes")), fixture::ReadFile(Path("edited.nes")))
            << patch;
    }
}

TEST_F(CliProcessTest, InfoWarnsAboutAFileThatIsNoImageOfTheGameButDescribesIt) {
    // Four signature bytes and 60 zeros make the 64 bytes that the warning and the JSON both
    // report.
    fixture::WriteFile(Path("short.bin"), "NES\x1A" + QByteArray(60, '\0'));
    const CliRun run = Cli({"info", "short.bin", "--json"});
    EXPECT_EQ(run.exitCode, 0);
    // The warning goes to standard error, which keeps the JSON on standard output free of other
    // text.
    EXPECT_TRUE(run.err.contains("warning: short.bin: the file is 64 bytes long"))
        << run.err.toStdString();
    EXPECT_TRUE(run.out.contains("\"size\": 64"));
}

TEST_F(CliProcessTest, AFailingSaveLeavesTheRomAsItWas) {
    fixture::WriteFile(Path("edit.csv"), "armor,Defense\nTanned Hide,1C\n");
    CliRun run;
    {
        // The block ends the failure before the file is read back, so the checks below run under
        // normal conditions.
        const fixture::FailingSave failing(Path("rom.nes"));  // reaches the child process too
        run = Cli({"import", "rom.nes", "edit.csv", "--in-place"});
    }
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_TRUE(run.err.contains("cannot write rom.nes")) << run.err.toStdString();
    // The option writes over the input itself, so after a failed save this file must still hold
    // every old byte.
    EXPECT_EQ(fixture::ReadFile(Path("rom.nes")), fixture::Bytes(rom_));
}

TEST_F(CliProcessTest, ApplyReadsThePatchsFormatFromItsFirstBytesWhateverItsName) {
    RomImage edited = rom_;
    // Flipping all eight bits makes the byte differ from the original whatever the pattern put
    // there, so the patch is not empty.
    edited[0x34BD1] ^= 0xFF;
    fixture::WriteFile(Path("edited.nes"), fixture::Bytes(edited));
    // The name "edit" has no extension to take a format from, so --format has to give it.
    ASSERT_EQ(
        Cli({"patch", "create", "rom.nes", "edited.nes", "-o", "edit", "--format", "ips"}).exitCode,
        0);
    EXPECT_TRUE(fixture::ReadFile(Path("edit")).startsWith("PATCH"));
    QFile::rename(Path("edit"), Path("edit.bps"));  // an IPS patch under a BPS name
    const CliRun run = Cli({"patch", "apply", "rom.nes", "edit.bps", "-o", "patched.nes"});
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(fixture::ReadFile(Path("patched.nes")), fixture::Bytes(edited));
}

// The window makes and applies patches through the core; the command line must agree with it.
TEST_F(CliProcessTest, PatchesOfTheCoreAndOfTheCommandLineApplyEachWithTheOther) {
    RomImage edited = rom_;
    edited[fixture::RecordOffsetIn(rom_, 80) + 8] = 0x14;
    edited[0x21E64] = 0x99;
    fixture::WriteFile(Path("edited.nes"), fixture::Bytes(edited));
    for (const PatchFormat format : {PatchFormat::kIps, PatchFormat::kBps}) {
        // This direction makes the patch with CreatePatch() and applies it with the command; the
        // one below makes it with the command and applies it with ApplyPatchToImage().
        const QString ours = format == PatchFormat::kIps ? "core.ips" : "core.bps";
        fixture::WriteFile(Path(ours), CreatePatch(format, rom_, edited));
        ASSERT_EQ(Cli({"patch", "apply", "rom.nes", ours, "-o", "patched.nes"}).exitCode, 0);
        EXPECT_EQ(fixture::ReadFile(Path("patched.nes")), fixture::Bytes(edited));

        const QString theirs = format == PatchFormat::kIps ? "cli.ips" : "cli.bps";
        ASSERT_EQ(Cli({"patch", "create", "rom.nes", "edited.nes", "-o", theirs}).exitCode, 0);
        const PatchedImage patched = ApplyPatchToImage(rom_, fixture::ReadFile(Path(theirs)));
        // Fatal, because the next line dereferences the image; on failure the message gives the
        // reason for the refusal.
        ASSERT_TRUE(patched.image.has_value()) << patched.refusal.toStdString();
        EXPECT_EQ(*patched.image, edited);
    }
}

// The patch holds a zero byte, at which a plain string would end, so its length is given: 5 for
// PATCH, 3 for the offset, 2 for the length, 2 of data and 3 for EOF make 15. The literal is split
// after \x02 because a and b are hexadecimal digits and would otherwise become part of that
// escape.
TEST_F(CliProcessTest, AnIpsPatchGrowingTheRomIsAppliedWithAWarningGivingTheNewSize) {
    // One record of two bytes at 0xFFFFFE: the result is 16 MiB long.
    fixture::WriteFile(Path("grow.ips"), QByteArray("PATCH\xFF\xFF\xFE\x00\x02"
                                                    "abEOF",
                                                    15));
    const CliRun run = Cli({"patch", "apply", "rom.nes", "grow.ips", "-o", "grown.bin"});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.err,
              "orvanta-cli: warning: rom.nes: the patch changes the file's size from 393232 to "
              "16777216 (0x1000000) bytes; Orvanta opens only ROM images of 393232 (0x60010) "
              "bytes\n");
    const QByteArray grown = fixture::ReadFile(Path("grown.bin"));
    // The record starts at 0xFFFFFE, or 16777214, and its two bytes end the file at 16777216. The
    // check of the last two bytes shows that the data landed there.
    EXPECT_EQ(grown.size(), 0x1000000);
    EXPECT_EQ(grown.last(2), "ab");
}

#ifndef _WIN32  // only the POSIX save writes in place behind a backup
TEST_F(CliProcessTest, AnInterruptedSavesBackupInTheWayIsNamedWithWhatToDo) {
    // A second name: the file is written in place, behind a backup that must not exist yet.
    ASSERT_EQ(::link(QFile::encodeName(Path("rom.nes")).constData(),
                     QFile::encodeName(Path("same.nes")).constData()),
              0);
    // A different image from rom_, so the checks at the end can tell the two files apart and show
    // that neither was written over the other.
    const QByteArray earlier = fixture::Bytes(fixture::PatternedImage(5));
    fixture::WriteFile(Path("rom.nes.orvanta-backup"), earlier);
    fixture::WriteFile(Path("edit.csv"), "armor,Defense\nTanned Hide,1C\n");

    const CliRun run = Cli({"import", "rom.nes", "edit.csv", "--in-place"});
    EXPECT_EQ(run.exitCode, 2);
    // The message gives the path with symbolic links resolved, and the temporary folder may be
    // reached through one, so the expected path is resolved as well.
    const QString backup = QDir(dir_.path()).canonicalPath() + "/rom.nes.orvanta-backup";
    EXPECT_EQ(run.err,
              "orvanta-cli: cannot write rom.nes: an earlier save of this file was "
              "interrupted, and the file as it was before that save is in " +
                  backup + "; move or remove that file, then try again\n");
    EXPECT_EQ(fixture::ReadFile(Path("rom.nes")), fixture::Bytes(rom_));
    EXPECT_EQ(fixture::ReadFile(Path("rom.nes.orvanta-backup")), earlier);
}
#endif

TEST_F(CliProcessTest, ImportCountsItsProblemsInWords) {
    // Values are hexadecimal: 100 is 256, one more than the largest accepted value, FF. Each such
    // row counts as one problem.
    fixture::WriteFile(Path("one.csv"), "armor,Defense\nNo Armor,100\n");
    fixture::WriteFile(Path("two.csv"), "armor,Defense\nNo Armor,100\nNo Shield,1FF\n");
    // The line end in front shows that the count stands on a line of its own, after the problems.
    EXPECT_TRUE(Cli({"import", "rom.nes", "one.csv", "-o", "out.nes"})
                    .err.endsWith("\norvanta-cli: import: 1 problem; nothing was written\n"));
    EXPECT_TRUE(Cli({"import", "rom.nes", "two.csv", "-o", "out.nes"})
                    .err.endsWith("\norvanta-cli: import: 2 problems; nothing was written\n"));
    EXPECT_FALSE(QFile::exists(Path("out.nes")));
}

// Standard error after a refused import: each line one of the command's messages, every
// character shown as text, and the report ends with its count.
void ExpectWholeReport(const CliRun& run, qsizetype problems) {
    EXPECT_EQ(run.exitCode, 2);
    // ASSERT_TRUE needs a function that returns void, and it leaves only this helper: the calling
    // test goes on with its own checks.
    ASSERT_TRUE(run.err.endsWith(u'\n')) << run.err.toStdString();
    // Without the chop, the final line end would yield an empty last line, which lacks the prefix
    // and would fail.
    for (const QString& line : run.err.chopped(1).split(u'\n')) {
        EXPECT_TRUE(line.startsWith("orvanta-cli: ")) << line.toStdString();
    }
    // Apart from the line end, no control character may get through: neither those below the space
    // nor the range 7F to 9F. Anything from A0 up passes, such as the ellipsis U+2026 that marks a
    // cut value.
    const bool shown = std::all_of(run.err.begin(), run.err.end(), [](QChar c) {
        return c == u'\n' || (c >= u' ' && (c < u'\x7F' || c > u'\x9F'));
    });
    EXPECT_TRUE(shown) << run.err.toStdString();
    EXPECT_TRUE(run.err.endsWith(
        problems == 1
            ? QString("orvanta-cli: import: 1 problem; nothing was written\n")
            : QString("orvanta-cli: import: %1 problems; nothing was written\n").arg(problems)))
        << run.err.toStdString();
}

// The text is a QByteArray so that it can hold zero bytes, and the name becomes part of the test's
// name.
struct HostileEdits {
    const char* name;
    QByteArray text;
    QString shown;  // how standard error shows the value
};

// Puts the mark FF FE before the text's code units, two bytes each. On a little-endian machine "a"
// becomes 61 00, so a reader that takes the bytes one by one finds a zero after every ASCII
// letter.
QByteArray Utf16(const QString& text) {
    return QByteArray("\xFF\xFE") +
           QByteArray(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
}

const HostileEdits kHostileEdits[] = {
    {"EscapedNulInJson", R"({"armor": [{"entry": "No Armor", "Defense": "1\u00002"}]})",
     R"(Defense: "1\u00002" is not a hexadecimal number)"},
    {"RawNulInCsv", QByteArray("armor,Defense\nNo Armor,1") + '\0' + "2\n",
     R"(Defense: "1\u00002" is not a hexadecimal number)"},
    {"Utf16Csv", Utf16("armor,Defense\nNo Armor,1\n"),
     R"(a\u0000r\u0000m\u0000o\u0000r\u0000" in the first cell)"},
    {"TerminalTitle", "armor,Defense\nNo Armor,\x1B]0;owned\x07\n",
     R"(Defense: "\u001B]0;owned\u0007" is not)"},
    {"ClearScreenInAnEntry", "armor,Defense\n\x1B[2J\x1B[H,1\n",
     R"(unknown entry "\u001B[2J\u001B[H")"},
    {"ReturnOverTheLine", "armor,Defense\nNo Armor,\"1\rorvanta-cli: ok\"\n",
     R"(Defense: "1\rorvanta-cli: ok" is not)"},
    {"MillionCharacterValue", "armor,Defense\nNo Armor," + QByteArray(1'000'000, '7') + "\n",
     "Defense: \"" + QString(64, u'7') + "\u2026\" (1000000 characters) is not"},
};

// CliProcessTest already derives from testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second testing::Test base.
class HostileEditsTest : public CliProcessTest, public testing::WithParamInterface<HostileEdits> {};

TEST_P(HostileEditsTest, TheReportShowsTheValueEscapedAndCutAndEndsWithItsCount) {
    // Without an extension, the text's first character tells JSON from CSV.
    fixture::WriteFile(Path("edits"), GetParam().text);
    const CliRun run = Cli({"import", "rom.nes", "edits", "-o", "out.nes"});
    ExpectWholeReport(run, 1);
    EXPECT_TRUE(run.err.contains(GetParam().shown)) << run.err.toStdString();
    // Bounds the whole report and not just one line, so the long value cannot turn up uncut
    // anywhere else in it.
    EXPECT_LT(run.err.size(), 1000);
    EXPECT_FALSE(QFile::exists(Path("out.nes")));
}

INSTANTIATE_TEST_SUITE_P(Files, HostileEditsTest, testing::ValuesIn(kHostileEdits),
                         [](const auto& info) { return info.param.name; });

TEST_F(CliProcessTest, ALongReportListsTheFirstHundredProblemsAndCountsTheRest) {
    // None of the 150 rows names a known entry, so each gives one problem.
    QByteArray csv = "armor,Defense\n";
    for (int i = 0; i < 150; ++i) {
        csv += "Armor " + QByteArray::number(i) + ",1\n";
    }
    fixture::WriteFile(Path("edits.csv"), csv);
    const CliRun run = Cli({"import", "rom.nes", "edits.csv", "-o", "out.nes"});
    ExpectWholeReport(run, 150);
    const QStringList lines = run.err.chopped(1).split(u'\n');
    // 100 problems, the line "and 50 more" and the closing count make 102 lines.
    ASSERT_EQ(lines.size(), 102);
    EXPECT_EQ(lines[0], "orvanta-cli: edits.csv:2: armor: unknown entry \"Armor 0\"");
    EXPECT_EQ(lines[99], "orvanta-cli: edits.csv:101: armor: unknown entry \"Armor 99\"");
    EXPECT_EQ(lines[100], "orvanta-cli: and 50 more");
}

#ifndef _WIN32
TEST_F(CliProcessTest, AFileNameThatIsNotUtf8IsPrintedAsItsBytesAndRefusedForWhatItIs) {
    // The message is kept as bytes and compared undecoded, since the file name inside it is not
    // valid UTF-8.
    struct Case {
        const char* script;
        QByteArray message;
    };
    // Octal 351 is the byte E9, which cannot stand before a plain dot in UTF-8. The rows cover an
    // input that does not exist, one that does, and an output name. With exec the program takes
    // the shell's place, so the exit code and the messages are its own.
    const Case cases[] = {
        {R"sh(exec "$0" import rom.nes "$(printf 'caf\351.csv')" -o out.nes)sh",
         "orvanta-cli: cannot open caf\xE9.csv: its name is not valid UTF-8; rename the file to "
         "open it\n"},
        {R"sh(printf 'armor,Defense\n' > "$(printf 'the\351.csv')";
              exec "$0" import rom.nes "$(printf 'the\351.csv')" -o out.nes)sh",
         "orvanta-cli: cannot open the\xE9.csv: its name is not valid UTF-8; rename the file to "
         "open it\n"},
        {R"sh(printf 'armor,Defense\nNo Armor,5\n' > e.csv;
              exec "$0" import rom.nes e.csv -o "$(printf 'out\351.nes')")sh",
         "orvanta-cli: cannot write out\xE9.nes: its name is not valid UTF-8; give a name that "
         "is\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        // The shell passes a name's bytes as they are, which a QString argument cannot.
        QProcess process;
        process.setWorkingDirectory(dir_.path());
        // The first argument after the script of sh -c becomes $0, which is how the scripts get
        // the program's path without quoting it themselves.
        process.start("/bin/sh", {"-c", c.script, QStringLiteral(ORVANTA_CLI)});
        ASSERT_TRUE(process.waitForFinished(60000));
        EXPECT_EQ(process.exitCode(), 2);
        EXPECT_EQ(process.readAllStandardError(), c.message);
    }
}
#endif

struct BadRun {
    const char* name;
    QStringList args;
    const char* message;  // a part of what standard error says
};

// The rows rely on the files that BadRunTest writes before each run. The names missing.nes and
// missing.json and the folders no and no/such are not created there, which is what their rows
// need. A new row with another output name also needs its own check that no such file appeared.
const BadRun kBadRuns[] = {
    {"NoCommand", {}, "no command given"},
    {"UnknownCommand", {"frobnicate"}, "unknown command \"frobnicate\""},
    {"InfoMissingFile", {"info", "missing.nes"}, "missing.nes: no such file"},
    {"InfoOfAFolder", {"info", "."}, ". is a folder"},
    {"InfoUnknownOption", {"info", "rom.nes", "--colour"}, "Unknown option 'colour'"},
    {"InfoTwoFiles", {"info", "rom.nes", "rom.nes"}, "too many arguments"},
    {"ExportWrongSize",
     {"export", "wrong.nes", "-o", "out.json"},
     "wrong.nes is 100 bytes long, not a ROM image"},
    {"ExportUnknownTable",
     {"export", "rom.nes", "--table", "spells", "-o", "out.json"},
     "unknown table \"spells\""},
    {"ExportUnknownFormat",
     {"export", "rom.nes", "--format", "xml", "-o", "out.json"},
     "unknown format \"xml\""},
    {"ExportCsvOfAllTablesToOneFile",
     {"export", "rom.nes", "--format", "csv", "-o", "bad.json"},
     "CSV holds one table per file"},
    {"ExportIntoAMissingFolder",
     {"export", "rom.nes", "-o", "no/such/out.json"},
     "cannot write no/such/out.json"},
    {"ImportWithoutOutput", {"import", "rom.nes", "bad.json"}, "give either -o OUT or --in-place"},
    {"ImportMalformedJson",
     {"import", "rom.nes", "bad.json", "-o", "out.json"},
     "bad.json:3: malformed JSON"},
    {"ImportOutOfRange",
     {"import", "rom.nes", "range.csv", "-o", "out.json"},
     "range.csv:2: Armor, No Armor, Defense: 100 is out of range (0 to FF)"},
    {"ImportUnknownEntry",
     {"import", "rom.nes", "entry.csv", "-o", "out.json"},
     "entry.csv:3: armor: unknown entry \"Iron\""},
    {"ImportMissingEdits",
     {"import", "rom.nes", "missing.json", "-o", "out.json"},
     "missing.json: no such file"},
    {"ImportIntoAMissingFolder",
     {"import", "rom.nes", "range_ok.csv", "-o", "no/out.json"},
     "cannot write no/out.json"},
    {"DiffMissingFile", {"diff", "rom.nes", "missing.nes"}, "missing.nes: no such file"},
    {"DiffWrongSize", {"diff", "wrong.nes", "rom.nes"}, "wrong.nes is 100 bytes long"},
    {"PatchWithoutAction", {"patch", "make"}, "expected create or apply"},
    {"PatchCreateUnknownFormat",
     {"patch", "create", "rom.nes", "other.nes", "-o", "out.json"},
     "cannot tell the format"},
    {"PatchCreateWithoutOutput",
     {"patch", "create", "rom.nes", "other.nes"},
     "give the patch file with -o PATCH"},
    {"PatchApplyTruncatedIps",
     {"patch", "apply", "rom.nes", "cut.ips", "-o", "out.json"},
     "cut short"},
    {"PatchApplyCorruptBps",
     {"patch", "apply", "rom.nes", "corrupt.bps", "-o", "out.json"},
     "damaged"},
    {"PatchApplyToTheWrongRom",
     {"patch", "apply", "other.nes", "good.bps", "-o", "out.json"},
     "made for another file"},
    {"PatchApplyUnknownPatch",
     {"patch", "apply", "rom.nes", "bad.json", "-o", "out.json"},
     "cannot tell the format"},
    {"PatchCreateFormatContradictingTheExtension",
     {"patch", "create", "rom.nes", "other.nes", "-o", "out.json.ips", "--format", "bps"},
     "--format bps contradicts the name out.json.ips, which says ips"},
    {"PatchCreateUnknownFormatOption",
     {"patch", "create", "rom.nes", "other.nes", "-o", "out.json", "--format", "ups"},
     "unknown format \"ups\": use ips or bps"},
    {"PatchApplyFormatContradictingTheSignature",
     {"patch", "apply", "rom.nes", "good.ips", "-o", "out.json", "--format", "bps"},
     "--format bps contradicts the patch good.ips, whose first bytes say ips"},
    {"PatchApplyUnknownFormatOption",
     {"patch", "apply", "rom.nes", "good.ips", "-o", "out.json", "--format", "ups"},
     "unknown format \"ups\": use ips or bps"},
};

class BadRunTest : public CliProcessTest, public testing::WithParamInterface<BadRun> {};

TEST_P(BadRunTest, ExitsWithTwoNamingTheProblemAndWritesNothing) {
    fixture::WriteFile(Path("wrong.nes"), QByteArray(100, 'x'));
    // The comma before the closing brace is the error, and it stands on the third line, hence
    // bad.json:3. The same file serves as a patch of unknown format, since it starts like neither
    // IPS nor BPS.
    fixture::WriteFile(Path("bad.json"), "{\n\"armor\": [\n{\"entry\": \"No Armor\",}\n]}");
    fixture::WriteFile(Path("range.csv"), "armor,Defense\nNo Armor,100\n");
    // A valid edit, so that in its row only the missing output folder can stop the import.
    fixture::WriteFile(Path("range_ok.csv"), "armor,Defense\nNo Armor,10\n");
    fixture::WriteFile(Path("entry.csv"), "armor,Defense\nNo Armor,1\nIron,2\n");
    RomImage other = rom_;
    // One changed byte is enough: a BPS patch carries a checksum of its source, so the one made
    // for rom.nes is refused for other.nes.
    other[0x34BD1] ^= 0xFF;
    fixture::WriteFile(Path("other.nes"), fixture::Bytes(other));
    ASSERT_EQ(Cli({"patch", "create", "rom.nes", "other.nes", "-o", "good.bps"}).exitCode, 0);
    ASSERT_EQ(Cli({"patch", "create", "rom.nes", "other.nes", "-o", "good.ips"}).exitCode, 0);
    // The last three bytes are the EOF mark, so the records stay whole and only the end of the
    // patch is missing.
    fixture::WriteFile(Path("cut.ips"), fixture::ReadFile(Path("good.ips")).chopped(3));
    QByteArray corrupt = fixture::ReadFile(Path("good.bps"));
    // Flips one bit behind the four signature bytes, so the file is still recognised as BPS and
    // the damage has to be found from its contents.
    corrupt[8] = static_cast<char>(corrupt[8] ^ 0x40);
    fixture::WriteFile(Path("corrupt.bps"), corrupt);

    const CliRun run = Cli(GetParam().args);
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_TRUE(run.err.startsWith("orvanta-cli: ")) << run.err.toStdString();
    EXPECT_TRUE(run.err.contains(QString::fromUtf8(GetParam().message))) << run.err.toStdString();
    EXPECT_TRUE(run.out.isEmpty());
    EXPECT_FALSE(QFile::exists(Path("out.json")));
    EXPECT_FALSE(QFile::exists(Path("out.json.ips")));
    // One row exports all tables as CSV with -o bad.json, so no file may appear under that name
    // with .csv added.
    EXPECT_FALSE(QFile::exists(Path("bad.json.csv")));
    EXPECT_EQ(fixture::ReadFile(Path("rom.nes")), fixture::Bytes(rom_));
}

// The names in the table become test names, so each must be unique and consist of letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Commands, BadRunTest, testing::ValuesIn(kBadRuns),
                         [](const auto& info) { return info.param.name; });

}  // namespace
