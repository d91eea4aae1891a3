// windowplacement_test.cpp: windows centred over their owner and kept on the screen, the focus
// given back after a modal box, a docked window's keys working as soon as its tab is chosen,
// and the interface language (Traditional Chinese texts of Qt's own buttons).

#include "shell/ui/windowplacement.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QGuiApplication>
#include <QLineEdit>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QTranslator>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include "shell/ui/interfacelanguage.h"
#include "shell/ui/pagecontrol.h"
#include "tests/support/printing.h"

using namespace shell;

namespace {

struct CentreCase {
    const char* name;
    QRect owner;     // relative to the screen's available area
    QPoint expected; // top-left of a 200x100 window, relative to the same area; x = -1:
                     // flush with the area's right edge
};
void PrintTo(const CentreCase& c, std::ostream* os) {
    testing_support::printFields(os, c.name, c.owner);
}

class CentreOver : public ::testing::TestWithParam<CentreCase> {};

TEST_P(CentreOver, CentresOverTheOwnerInsideTheScreen) {
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    QWidget owner;
    owner.setGeometry(GetParam().owner.translated(area.topLeft()));
    owner.show();
    QWidget window(&owner, Qt::Window);
    window.setFixedSize(200, 100);
    centreOver(&window, &owner);
    QPoint expected = GetParam().expected;
    if (expected.x() < 0)
        expected.setX(area.width() - 200);
    EXPECT_EQ(window.pos() - area.topLeft(), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Placement, CentreOver,
    ::testing::Values(CentreCase{"InTheMiddle", QRect(100, 100, 400, 300), QPoint(200, 200)},
                      // Over an owner at the corner the window still keeps to the screen.
                      CentreCase{"OwnerAtTheCorner", QRect(0, 0, 100, 60), QPoint(0, 0)},
                      CentreCase{"OwnerPastTheRight", QRect(700, 100, 400, 300), QPoint(-1, 200)}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FocusReturn, TheFocusComesBackAfterAModalBox) {
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* first = new QLineEdit(&window);
    auto* second = new QLineEdit(&window);
    layout->addWidget(first);
    layout->addWidget(second);
    window.show();
    QApplication::setActiveWindow(&window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    second->setFocus();
    {
        FocusReturn back;
        QDialog box(&window);
        auto* inside = new QLineEdit(&box);
        QTimer::singleShot(0, &box, [&] {
            inside->setFocus();
            box.accept();
        });
        box.exec();
    }
    // Activation reaches the application through the platform, a moment later.
    EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == second; }, 2000));
    EXPECT_EQ(QApplication::activeWindow(), &window);
}

TEST(PageControl, ChoosingATabPutsTheFocusInItsWindowSoItsKeysWork) {
    QWidget top;
    auto* pages = new PageControl(&top);
    auto* layout = new QVBoxLayout(&top);
    layout->addWidget(pages);
    top.show();
    QApplication::setActiveWindow(&top);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&top));
    auto* first = new QWidget;
    auto* firstEdit = new QLineEdit(first);
    auto* second = new QWidget;
    auto* secondEdit = new QLineEdit(second);
    int added = 0;
    auto* add = new QAction(QStringLiteral("新增"), second);
    QObject::connect(add, &QAction::triggered, [&] { ++added; });
    setActionKey(add, QKeySequence(Qt::ALT | Qt::Key_A), second);
    EXPECT_EQ(add->toolTip(), QStringLiteral("新增 (Alt+A)"));
    pages->dock(first);
    EXPECT_EQ(QApplication::focusWidget(), firstEdit);
    pages->dock(second);
    EXPECT_EQ(QApplication::focusWidget(), secondEdit);
    pages->setCurrentWidget(first);
    pages->setCurrentWidget(second);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::AltModifier);
    EXPECT_EQ(added, 1);
}

TEST(InterfaceLanguage, QtsOwnButtonsSpeakTraditionalChinese) {
    const QLocale before;
    const QFont font = QApplication::font();
    const bool translated = setUpInterfaceLanguage(*qApp);
    EXPECT_EQ(QLocale().name(), QStringLiteral("zh_TW"));
    EXPECT_TRUE(QApplication::font().families().contains(QStringLiteral("Noto Sans CJK TC")));
    if (translated) {
        QMessageBox box(QMessageBox::Question, QString(), QString(),
                        QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        EXPECT_FALSE(box.button(QMessageBox::Yes)->text().contains(u"Yes"));
        EXPECT_FALSE(box.button(QMessageBox::Cancel)->text().contains(u"Cancel"));
    } else {
        ADD_FAILURE() << "Qt's translations (qt6-translations-l10n) are not installed";
    }
    // Other tests of this program keep the language they were written for.
    for (QTranslator* t : qApp->findChildren<QTranslator*>()) {
        QCoreApplication::removeTranslator(t);
        delete t;
    }
    QLocale::setDefault(before);
    QApplication::setFont(font);
}

} // namespace
