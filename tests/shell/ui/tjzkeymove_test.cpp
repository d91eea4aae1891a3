#include "shell/ui/tjzkeymove.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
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

// A radio group keeps the arrows: they choose within it, wrapping round and passing over a
// disabled button, and never jump to the check box after it; Enter moves on.
TEST(KeyMoveRadioGroup, ArrowsChooseWithinTheGroup) {
    QWidget form;
    auto* layout = new QVBoxLayout(&form);
    auto* edit = new QLineEdit;
    auto* kinds = new QGroupBox(QStringLiteral("使用區分"));
    auto* kindLayout = new QVBoxLayout(kinds);
    QRadioButton* radios[4];
    for (int i = 0; i < 4; ++i)
        kindLayout->addWidget(radios[i] = new QRadioButton(QString::number(i)));
    auto* box = new QCheckBox(QStringLiteral("基本檔案"));
    layout->addWidget(edit);
    layout->addWidget(kinds);
    layout->addWidget(box);
    radios[2]->setEnabled(false);
    radios[0]->setChecked(true);
    form.show();
    QApplication::setActiveWindow(&form);
    ASSERT_TRUE(TjzKeyMove::install(&form).ok());
    radios[0]->setFocus();
    const struct {
        Qt::Key key;
        int chosen;
    } steps[] = {{Qt::Key_Down, 1}, {Qt::Key_Down, 3}, {Qt::Key_Down, 0},
                 {Qt::Key_Up, 3},   {Qt::Key_Left, 1}, {Qt::Key_Right, 3}};
    for (const auto& s : steps) {
        QTest::keyClick(QApplication::focusWidget(), s.key);
        EXPECT_EQ(QApplication::focusWidget(), radios[s.chosen]) << "after key " << s.key;
        EXPECT_TRUE(radios[s.chosen]->isChecked()) << "after key " << s.key;
    }
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), box);
    EXPECT_FALSE(box->isChecked());
    // Outside the group the arrows move through the window as before; like Tab they stop on
    // the group's chosen button only.
    QTest::keyClick(box, Qt::Key_Up);
    EXPECT_EQ(QApplication::focusWidget(), radios[3]);
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), radios[3]);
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
