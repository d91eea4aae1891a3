// testmain.cpp: test entry with a QCoreApplication, the time zone and locale pinned.

#include <gmock/gmock.h>

#include <QCoreApplication>
#include <QLocale>

int main(int argc, char** argv) {
    qputenv("TZ", "Asia/Taipei");
    QLocale::setDefault(QLocale::c());
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleMock(&argc, argv);
    return RUN_ALL_TESTS();
}
