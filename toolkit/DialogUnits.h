#pragma once

#include <QFont>
#include <QRect>

// Converts dialog units to pixels from a font's metrics: a horizontal unit is a quarter of the
// average character width, a vertical unit an eighth of the character height.
class DialogUnits {
public:
    explicit DialogUnits(const QFont& font);

    [[nodiscard]] int X(int units) const { return Scale(units, baseX_, 4); }
    [[nodiscard]] int Y(int units) const { return Scale(units, baseY_, 8); }
    [[nodiscard]] QRect ToPixels(const QRect& units) const;

private:
    // units * base / divisor, rounded to the nearest pixel.
    [[nodiscard]] static int Scale(int units, int base, int divisor);

    int baseX_;
    int baseY_;
};
