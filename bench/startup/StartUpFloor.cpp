#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QVBoxLayout>

#include <string>

// The floor of the program's start-up: a Qt program that shows an empty dialog of the given size
// with one label, and waits.
int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QDialog dialog;
    if (argc == 3) {
        dialog.setFixedSize(std::stoi(argv[1]), std::stoi(argv[2]));
    }
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(new QLabel(QStringLiteral("Orvanta"), &dialog));
    dialog.show();
    return QApplication::exec();
}
