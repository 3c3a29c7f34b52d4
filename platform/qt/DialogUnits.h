#pragma once

// Dialog units, converted to pixels from the dialog font the way the Windows dialog manager
// does it, so that the layouts the dialogs were drawn with come out the same.

#include <QRect>

class QFontMetrics;

namespace platform {

// number * numerator / denominator, rounded half away from zero; -1 for a zero denominator.
constexpr int MulDiv(int number, int numerator, int denominator)
{
    if (denominator == 0) {
        return -1;
    }
    const long long product = static_cast<long long>(number) * numerator;
    const bool negative = (product < 0) != (denominator < 0);
    const long long num = product < 0 ? -product : product;
    const long long den = denominator < 0 ? -static_cast<long long>(denominator) : denominator;
    const long long quotient = (num + den / 2) / den;
    return static_cast<int>(negative ? -quotient : quotient);
}

// The dialog font's average character width and its height, in pixels: four horizontal and
// eight vertical dialog units.
struct DialogBaseUnits {
    int cx = 0;
    int cy = 0;

    constexpr int X(int dialogUnits) const { return MulDiv(dialogUnits, cx, 4); }
    constexpr int Y(int dialogUnits) const { return MulDiv(dialogUnits, cy, 8); }
    constexpr QRect Map(int x, int y, int width, int height) const
    {
        return QRect(X(x), Y(y), X(width), Y(height));
    }

    friend constexpr bool operator==(const DialogBaseUnits&, const DialogBaseUnits&) = default;
};

// Measured as Windows measures it: the width of the 52 Latin letters, averaged and rounded
// half up, and the line height.
DialogBaseUnits BaseUnitsOf(const QFontMetrics& metrics);

} // namespace platform
