#pragma once

#include <QCommandLineParser>
#include <QString>

#include <optional>

// The program's command line: --help, --version and the ROM file to open at start.
class CommandLine {
public:
    CommandLine();

    // Answers --help and --version on standard output, or refuses arguments it does not
    // understand on standard error, and ends the program. Runs before the QApplication exists,
    // so none of these needs a display.
    void AnswerWithoutDisplay(int argc, char** argv);
    // Once the QApplication has taken its own options (-platform, -style, ...): the ROM file
    // named, as an absolute path. Ends the program with a message on standard error for
    // arguments it does not understand.
    [[nodiscard]] std::optional<QString> RomToOpen();

private:
    QCommandLineParser parser_;
};
