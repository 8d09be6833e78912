// Writes a PNG of one X window, given by its id, once the window has been painted:
// `orvanta_window_shot WINDOW-ID FILE`. Ends with 0 when the file is written, with 1 while the
// window is not viewable or shows nothing yet (one colour), with 2 on wrong arguments or when
// the file cannot be written.

#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QSaveFile>
#include <QScreen>

#include <cstdio>

namespace {

bool ShowsSomething(const QImage& image) {
    const QRgb first = image.pixel(0, 0);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixel(x, y) != first) {
                return true;
            }
        }
    }
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    bool valid = false;
    const WId window = argc == 3 ? QString::fromLocal8Bit(argv[1]).toULongLong(&valid, 0) : 0;
    if (!valid) {
        std::fprintf(stderr, "usage: orvanta_window_shot WINDOW-ID FILE.png\n");
        return 2;
    }
    const QPixmap shot = QGuiApplication::primaryScreen()->grabWindow(window);
    if (shot.isNull() || !ShowsSomething(shot.toImage())) {
        return 1;
    }
    // The file appears only once it is complete.
    QSaveFile file(QString::fromLocal8Bit(argv[2]));
    if (!file.open(QIODevice::WriteOnly) || !shot.save(&file, "PNG") || !file.commit()) {
        std::fprintf(stderr, "cannot write %s: %s\n", argv[2], qPrintable(file.errorString()));
        return 2;
    }
    return 0;
}
