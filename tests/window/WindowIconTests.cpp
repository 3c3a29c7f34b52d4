// The main window's icon: icon 128's own two images, and the larger drawings of the same piece
// for the docks and task switchers that ask for more.

#include <gtest/gtest.h>

#include <QIcon>
#include <QImage>
#include <QPixmap>

#include "window/MainFrm.h"
#include "window/zaptile3Doc.h"

namespace {

class NoApplication final : public CCmdTarget {
public:
    bool OnCmdMsg(win::UINT) override { return true; }
};

TEST(WindowIcon, OffersIcon128AndTheLargerSizes)
{
    CZaptile3Doc document;
    NoApplication application;
    const CMainFrame frame(document, application);
    const QIcon icon = frame.windowIcon();
    for (const int size : {16, 32, 48, 64, 128, 256}) {
        EXPECT_TRUE(icon.availableSizes().contains(QSize(size, size))) << size;
    }
    // The two small images are icon 128's, pixel for pixel.
    for (const int size : {16, 32}) {
        const QImage expected = QImage(QStringLiteral(":/res/zaptile3-%1.png").arg(size))
                                    .convertToFormat(QImage::Format_ARGB32);
        const QImage shown
            = icon.pixmap(QSize(size, size)).toImage().convertToFormat(QImage::Format_ARGB32);
        EXPECT_EQ(shown, expected) << size;
    }
}

} // namespace
