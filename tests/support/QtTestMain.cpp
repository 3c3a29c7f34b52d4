// The main of every test program that needs Qt: an application object on the offscreen
// platform (unless the run names another), the program's own texts handed to the platform
// as the program hands them, then all the tests.

#include <gtest/gtest.h>

#include <QApplication>

#include "platform/qt/DataExchange.h"
#include "res/Texts.h"

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    platform::SetFrameworkTexts(res::text::kFrameworkTexts);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
