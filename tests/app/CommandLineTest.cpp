/*
 * Runs the built program as a child process and checks its exit code, standard output and standard
 * error. RunOrvanta does each run, and the environment passed to it decides what the program can
 * reach. WithoutDisplay takes the display away, for answers that must come before a window is
 * needed. WithLogProbe gives it an offscreen window whose log is printed to standard output, so
 * the tests that open a ROM read the log there. An empty standard output in that environment
 * therefore means that the log was empty or that no window came up.
 */
#include "tests/support/RomFixture.h"

#include <QDir>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

struct Outcome {
    int exitCode = -1;
    QString out;
    QString err;
};

// Runs the installed-to-be program, as a user would from a shell.
Outcome RunOrvanta(const QStringList& arguments, const QProcessEnvironment& environment,
                   const QString& workingDirectory = {}) {
    QProcess process;
    process.setProcessEnvironment(environment);
    // With the default empty string the child inherits the working directory of the test process.
    process.setWorkingDirectory(workingDirectory);
    process.start(QStringLiteral(ORVANTA_EXECUTABLE), arguments);
    // Also false when the program could not be started, which errorString then tells. The
    // expectation is not fatal, so an Outcome is returned in any case and the caller's own checks
    // still run.
    EXPECT_TRUE(process.waitForFinished(30000)) << process.errorString().toStdString();
    // After a crash the exit code means nothing, so this has to hold for exitCode to be worth
    // comparing.
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
    // Both streams are read only once the process has ended, so the texts are complete and can be
    // compared as a whole.
    return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError())};
}

// No display of any kind: a program that tried to open a window would fail to start. An empty
// `platform` leaves Qt to its default.
QProcessEnvironment WithoutDisplay(const QString& platform = QStringLiteral("no-such-platform")) {
    // Starts from the full environment because the program may still need entries such as library
    // paths. The three removals below keep the desktop session of whoever runs the tests from
    // leaking in.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("DISPLAY"));
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
    // A platform name that Qt has no plugin for makes it abort as soon as a GUI application object
    // is built. With an empty name the variable stays unset, as removed above.
    if (!platform.isEmpty()) {
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), platform);
    }
    return environment;
}

// Offscreen windows, with a probe that prints the main window's log and then closes it. The
// program's settings (its recent files) go to a folder of this test run.
QProcessEnvironment WithLogProbe() {
    // Being static, the folder is made on the first call, shared by all later runs of this test
    // process and deleted when the process ends. Settings written by one run are thus there for
    // the next.
    static const QTemporaryDir settings;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("ORVANTA_PROBE_SETTINGS"), settings.path());
    // Qt loads the generic plugins named in QT_QPA_GENERIC_PLUGINS while the GUI application
    // starts, and QT_PLUGIN_PATH adds the folder where it finds the probe. Both are needed, and
    // the program itself needs no option for it.
    environment.insert(QStringLiteral("QT_PLUGIN_PATH"), QStringLiteral(ORVANTA_LOG_PROBE_PLUGINS));
    environment.insert(QStringLiteral("QT_QPA_GENERIC_PLUGINS"), QStringLiteral("orvantalogprobe"));
    return environment;
}

TEST(CommandLineTest, VersionAndHelpAnswerOnStandardOutputWithoutADisplay) {
    const Outcome version = RunOrvanta({QStringLiteral("--version")}, WithoutDisplay());
    EXPECT_EQ(version.exitCode, 0);
    // The whole output is compared, newline included, so a new version number has to be entered
    // here too.
    EXPECT_EQ(version.out, QStringLiteral("Orvanta 0.0.4.0\n"));
    EXPECT_EQ(version.err, QString());

    for (const char* option : {"--help", "-h"}) {
        SCOPED_TRACE(option);
        const Outcome help = RunOrvanta({QString::fromLatin1(option)}, WithoutDisplay());
        EXPECT_EQ(help.exitCode, 0);
        // Only fragments of the help are checked, so descriptions of options can be reworded
        // without touching this test.
        EXPECT_TRUE(help.out.startsWith(QStringLiteral("Usage: "))) << help.out.toStdString();
        EXPECT_TRUE(help.out.contains(QStringLiteral("[options] [rom]")));
        EXPECT_TRUE(help.out.contains(QStringLiteral("--version")));
        EXPECT_EQ(help.err, QString());
    }
}

TEST(CommandLineTest, ArgumentsItDoesNotUnderstandEndItWithAMessage) {
    // Each message is the entire expected standard error. In the second case "-style fusion"
    // belongs to Qt, so the complaint must name only "bogus".
    const struct {
        QStringList arguments;
        const char* message;
    } cases[] = {
        {{QStringLiteral("--frobnicate")}, "Orvanta: Unknown option 'frobnicate'.\n"},
        {{QStringLiteral("-style"), QStringLiteral("fusion"), QStringLiteral("--bogus")},
         "Orvanta: Unknown option 'bogus'.\n"},
        {{QStringLiteral("a.nes"), QStringLiteral("b.nes")},
         "Orvanta: give one ROM file at a time (see --help).\n"},
    };
    // Refused before a window is needed: with no display at all, and with Qt's own default
    // platform or X11 named without a display to reach.
    const struct {
        const char* name;
        QProcessEnvironment environment;
    } environments[] = {
        {"offscreen", WithLogProbe()},
        {"no display, default platform", WithoutDisplay(QString())},
        {"no display, xcb", WithoutDisplay(QStringLiteral("xcb"))},
    };
    // Three environments by three argument lists make nine runs, each of which must end the same
    // way.
    for (const auto& e : environments) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(e.name) + ": " + c.message);
            const Outcome run = RunOrvanta(c.arguments, e.environment);
            EXPECT_EQ(run.exitCode, 1);
            // An exact match also fails if Qt adds a complaint of its own about the display or
            // platform.
            EXPECT_EQ(run.err, QString::fromLatin1(c.message));
            EXPECT_EQ(run.out, QString());  // no window came up to be probed
        }
    }
}

TEST(CommandLineTest, ARomNamedOnTheCommandLineIsOpenedAsOpenRomWould) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    fixture::WriteFile(dir.filePath("good.nes"), fixture::Bytes(fixture::PatternedImage(9)));
    // This file exists and can be read, so its size of 0x60011 bytes (393233) is what must get it
    // refused.
    fixture::WriteFile(dir.filePath("short.nes"), QByteArray(0x60011, '\0'));
    const QString sizeError = QStringLiteral(
        "Error: File size incorrect. Closing. Note: This program requires a headered ROM.");

    // The log is expected to show the full path in the platform's own separators, even where the
    // argument is the bare name "good.nes".
    const QString opened = QStringLiteral("File Opened Successfully\nOpen file: ") +
                           QDir::toNativeSeparators(dir.filePath("good.nes"));
    const struct {
        QStringList arguments;
        QString line;
    } cases[] = {
        {{dir.filePath("good.nes")}, opened},
        {{QStringLiteral("good.nes")}, opened},
        {{QStringLiteral("-platform"), QStringLiteral("offscreen"), QStringLiteral("good.nes")},
         opened},
        {{dir.filePath("short.nes")}, sizeError},
        {{dir.filePath("missing.nes")}, QStringLiteral("Error Opening File")},
        {{dir.path()}, QStringLiteral("Error Opening File")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments.join(' ').toStdString());
        // Working in the temporary folder is what lets the relative name "good.nes" be found.
        const Outcome run = RunOrvanta(c.arguments, WithLogProbe(), dir.path());
        // A file that cannot be opened is reported in the log only, so the exit code is 0 for the
        // failing cases as well.
        EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
        EXPECT_EQ(run.out, QStringLiteral("Opening ROM: \n") + c.line + '\n');
    }

    const Outcome plain = RunOrvanta({}, WithLogProbe());
    EXPECT_EQ(plain.exitCode, 0);
    EXPECT_EQ(plain.out, QString());  // started without a ROM, the log stays empty
}

}  // namespace
