/*
 * Derives dialog base units from font metrics: a 52-letter width of 338 gives (13 + 1) / 2 = 7.
 */
#include "platform/qt/DialogUnits.h"

#include <QFontMetrics>
#include <QString>

namespace platform {

DialogBaseUnits BaseUnitsOf(const QFontMetrics& metrics)
{
    static const QString letters
        = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    return DialogBaseUnits{(metrics.horizontalAdvance(letters) / 26 + 1) / 2, metrics.height()};
}

} // namespace platform
