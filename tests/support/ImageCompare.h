#pragma once

#include <QImage>
#include <QPoint>

#include <algorithm>
#include <optional>

namespace testing_support {

// The first pixel where two pictures differ, or where their sizes do; nothing if they are
// the same.
inline std::optional<QPoint> FirstDifference(const QImage& a, const QImage& b)
{
    if (a.size() != b.size()) {
        return QPoint(std::min(a.width(), b.width()), std::min(a.height(), b.height()));
    }
    const QImage left = a.convertToFormat(QImage::Format_RGB32);
    const QImage right = b.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < left.height(); ++y) {
        for (int x = 0; x < left.width(); ++x) {
            if (left.pixel(x, y) != right.pixel(x, y)) {
                return QPoint(x, y);
            }
        }
    }
    return std::nullopt;
}

} // namespace testing_support
