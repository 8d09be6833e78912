#include "app/OrvantaApp.h"
#include "rom/RomFiles.h"

#include <QApplication>

int main(int argc, char** argv) {
    IgnoreFileSizeSignal();
    SetStartupAttributes();
    QApplication app(argc, argv);
    COrvantaApp orvanta;
    orvanta.InitInstance();
    return 0;
}
