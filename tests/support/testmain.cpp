// testmain.cpp: test entry with a QCoreApplication, the time zone and locale pinned.

#include <gmock/gmock.h>

#include <QCoreApplication>
#include <QLocale>

#include "tests/support/testengine.h"

int main(int argc, char** argv) {
    qputenv("TZ", "Asia/Taipei");
    QLocale::setDefault(QLocale::c());
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleMock(&argc, argv);
    testing_support::addEngineEnvironment();
    return RUN_ALL_TESTS();
}
