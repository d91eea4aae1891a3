// testmain_gui.cpp: test entry for window and report tests: a QApplication on the
// offscreen platform, the time zone and locale pinned.

#include <gmock/gmock.h>

#include <QApplication>
#include <QLocale>

#include "tests/support/testengine.h"

int main(int argc, char** argv) {
    qputenv("TZ", "Asia/Taipei");
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QLocale::setDefault(QLocale::c());
    QApplication app(argc, argv);
    ::testing::InitGoogleMock(&argc, argv);
    testing_support::addEngineEnvironment();
    return RUN_ALL_TESTS();
}
