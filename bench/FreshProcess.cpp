/*
 * Times an opening in a child process and hands the figure back to the benchmark. The parent
 * starts its own executable with the flag, a run name and an editor; the child prints nanoseconds
 * and the parent converts them to seconds. The child's standard output must hold nothing but that
 * number, because the parent parses all of it.
 */
#include "bench/FreshProcess.h"

#include "bench/OpenToPaint.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QProcess>

#include <cstdio>
#include <cstring>
#include <string>

namespace {

const char kFlag[] = "--fresh-process";

// Prints the nanoseconds from the start of the opening to its first finished paint.
int FirstOpening(const std::string& what, const BenchEditor& editor, int argc, char** argv) {
    QApplication app(argc, argv);
    ShownMainWindow();
    std::unique_ptr<Dialog> dialog = editor.make();
    const FloorDialog floor = FloorFor(editor);
    // Started after the dialog and floor are built, so their construction is not counted.
    QElapsedTimer timer;
    timer.start();
    const bool painted =
        what == "first-open" ? OpenToFirstPaint(*dialog) : OpenFloorToFirstPaint(floor) != nullptr;
    const qint64 elapsed = timer.nsecsElapsed();
    if (!painted) {
        return 1;
    }
    std::printf("%lld\n", static_cast<long long>(elapsed));
    return 0;
}

}  // namespace

std::optional<int> RunFreshProcessIfAsked(int argc, char** argv) {
    if (argc < 3 || std::strcmp(argv[1], kFlag) != 0) {
        return std::nullopt;
    }
    const std::string what = argv[2];
    const BenchEditor* editor = argc == 4 ? FindBenchEditor(argv[3]) : nullptr;
    if ((what == "first-open" || what == "first-floor") && editor) {
        return FirstOpening(what, *editor, argc, argv);
    }
    std::fprintf(stderr, "unknown fresh-process run: %s\n", argv[2]);
    return 2;
}

std::optional<double> TimeInFreshProcess(const QStringList& arguments) {
    QProcess process;
    process.start(QCoreApplication::applicationFilePath(),
                  QStringList{QString::fromLatin1(kFlag)} + arguments);
    // A timeout after 30 seconds, a crash and a non-zero exit status all end without a figure.
    if (!process.waitForFinished(30000) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0) {
        return std::nullopt;
    }
    bool ok = false;
    const qint64 figure = process.readAllStandardOutput().trimmed().toLongLong(&ok);
    if (!ok) {
        return std::nullopt;
    }
    // Nanoseconds to seconds: 2500000 becomes 0.0025.
    return static_cast<double>(figure) * 1e-9;
}
