#include "app/OrvantaApp.h"

#include <QApplication>

int main(int argc, char** argv) {
    SetStartupAttributes();
    QApplication app(argc, argv);
    COrvantaApp orvanta;
    orvanta.InitInstance();
    return 0;
}
