// What the status bar says of a gamepad coming and going, in English: with pads that exist
// only in SDL, read through the build's gamepad module, and the English catalogue installed
// before the program starts, as main installs it for an en_* locale.

#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QTest>

#include <memory>
#include <optional>

#include "QtWaitUntil.h"
#include "VirtualPad.h"
#include "cli/CommandLine.h"
#include "platform/qt/Catalogue.h"
#include "window/MainFrm.h"
#include "window/zaptile3.h"

namespace {

TEST(EnglishPads, TheStatusBarSaysAPadCameAndWentInEnglish)
{
    qputenv("ZAPTILE3_GAMEPAD", "1");
    platform::Catalogue catalogue(platform::Language::English);
    auto pad = std::make_unique<testing_support::VirtualPad>("Test pad");
    {
        CZaptile3App app;
        app.UseGamepadModule(QStringLiteral(ZAPTILE_TEST_GAMEPAD_MODULE));
        ASSERT_TRUE(app.InitInstance(cli::ParseCommandLine({QStringLiteral("zaptile3")})));
        const CMainFrame& frame = *app.MainFrame();
        const auto says = [&](const QString& text) {
            return testing_support::WaitUntil(
                [&] { return frame.MessageText() == text; }, QDeadlineTimer(10'000));
        };
        EXPECT_TRUE(says(QStringLiteral("Gamepad connected: Test pad")))
            << frame.MessageText().toStdString();
        pad.reset();
        EXPECT_TRUE(says(QStringLiteral("Gamepad disconnected")))
            << frame.MessageText().toStdString();
        app.MainFrame()->close();
    }
    qunsetenv("ZAPTILE3_GAMEPAD");
}

} // namespace
