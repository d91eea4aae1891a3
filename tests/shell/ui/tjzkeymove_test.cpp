#include "shell/ui/tjzkeymove.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

#include <gtest/gtest.h>

using shell::TjzKeyMove;

namespace {

// A window with three edits, a combo box and a button, in that tab order.
class KeyMoveForm : public ::testing::Test {
protected:
    void SetUp() override {
        auto* layout = new QVBoxLayout(&form);
        for (QWidget* w : {static_cast<QWidget*>(first), static_cast<QWidget*>(second),
                           static_cast<QWidget*>(third), static_cast<QWidget*>(combo),
                           static_cast<QWidget*>(button)})
            layout->addWidget(w);
        combo->addItems({QStringLiteral("AND"), QStringLiteral("OR")});
        form.show();
        QApplication::setActiveWindow(&form);
    }
    void focusOn(QWidget* w) {
        w->setFocus();
        ASSERT_EQ(QApplication::focusWidget(), w);
    }
    static void press(Qt::Key key) { QTest::keyClick(QApplication::focusWidget(), key); }

    QWidget form;
    QLineEdit* first = new QLineEdit;
    QLineEdit* second = new QLineEdit;
    QLineEdit* third = new QLineEdit;
    QComboBox* combo = new QComboBox;
    QPushButton* button = new QPushButton(QStringLiteral("確認"));
};

TEST_F(KeyMoveForm, EnterAndArrowsMoveThroughTheTabOrder) {
    ASSERT_TRUE(TjzKeyMove::install(&form).ok());
    focusOn(first);
    struct Step {
        Qt::Key key;
        QWidget* focus;
    } steps[] = {{Qt::Key_Return, second}, {Qt::Key_Enter, third},  {Qt::Key_Up, second},
                 {Qt::Key_Down, third},    {Qt::Key_Down, combo},   {Qt::Key_Up, third},
                 {Qt::Key_Down, combo},    {Qt::Key_Return, button}};
    for (const Step& s : steps) {
        press(s.key);
        EXPECT_EQ(QApplication::focusWidget(), s.focus) << "after key " << s.key;
    }
    // The arrows moved the focus out of the combo box without changing its choice.
    EXPECT_EQ(combo->currentIndex(), 0);
    // Enter on a push button is the button's; the focus stays.
    press(Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), button);
    // Down from the last control wraps round; hidden and disabled controls are skipped.
    second->setEnabled(false);
    third->hide();
    press(Qt::Key_Down);
    EXPECT_EQ(QApplication::focusWidget(), first);
    press(Qt::Key_Down);
    EXPECT_EQ(QApplication::focusWidget(), combo);
}

TEST_F(KeyMoveForm, OnlyOnePerWindow) {
    const auto once = TjzKeyMove::install(&form);
    ASSERT_TRUE(once.ok());
    const auto twice = TjzKeyMove::install(&form);
    ASSERT_FALSE(twice.ok());
    EXPECT_EQ(twice.error().detail,
              QStringLiteral("TjzKeyMove can have only one instance per form"));
    // The first keeps working, and moves the focus once per key.
    focusOn(first);
    press(Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), second);
}

TEST_F(KeyMoveForm, SwitchedOffOrWithoutAnOptionKeysStayWithTheControl) {
    auto keys = TjzKeyMove::install(&form);
    ASSERT_TRUE(keys.ok());
    QSignalSpy returned(first, &QLineEdit::returnPressed);

    (*keys)->setActive(false);
    focusOn(first);
    press(Qt::Key_Return);
    press(Qt::Key_Down);
    EXPECT_EQ(QApplication::focusWidget(), first);
    EXPECT_EQ(returned.count(), 1);

    (*keys)->setActive(true);
    (*keys)->setOptions({.enterMoves = true, .arrowsMove = false, .noBeep = true});
    press(Qt::Key_Down);
    EXPECT_EQ(QApplication::focusWidget(), first);
    // With no beep on, the Enter that moves the focus never reaches the edit box.
    press(Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), second);
    EXPECT_EQ(returned.count(), 1);

    (*keys)->setOptions({.enterMoves = true, .arrowsMove = true, .noBeep = false});
    focusOn(first);
    press(Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), second);
    EXPECT_EQ(returned.count(), 2);

    // Keys with a modifier are left alone.
    QTest::keyClick(second, Qt::Key_Down, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), second);
}

TEST_F(KeyMoveForm, KeysOfOtherWindowsAreNotTouched) {
    ASSERT_TRUE(TjzKeyMove::install(&form).ok());
    QWidget other;
    auto* a = new QLineEdit(&other);
    auto* b = new QLineEdit(&other);
    b->move(0, 40);
    other.show();
    QApplication::setActiveWindow(&other);
    a->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), a);
    press(Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), a);
}

} // namespace
