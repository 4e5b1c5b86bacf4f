// The window tests run under Qt's offscreen platform; the test list itself is
// read by running this program too, so it chooses the platform on its own.
#include <QApplication>

#include <gtest/gtest.h>

#include "shell/forms/qt_host.h"

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    kestrum::SetUpJapaneseFonts();
    // A label the rules write to and no window registered fails the test.
    kestrum::QtHost::OnUnknownControl = [](const std::string& control) {
        ADD_FAILURE() << "the rules wrote to " << control << ", which no window registered";
    };
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
