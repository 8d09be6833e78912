/*
 * Runs the program: the command line gets its chance to answer before QApplication, which needs a
 * display, is built.
 */
#include "app/CommandLine.h"
#include "app/OrvantaApp.h"
#include "rom/RomFiles.h"

#include <QApplication>

int main(int argc, char** argv) {
    IgnoreFileSizeSignal();
    SetStartupAttributes();
    COrvantaApp orvanta;
    CommandLine commandLine;
    commandLine.AnswerWithoutDisplay(argc, argv);
    QApplication app(argc, argv);
    orvanta.OpenAtStart(commandLine.RomToOpen());
    orvanta.InitInstance();
    return 0;
}
