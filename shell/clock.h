#pragma once
// clock.h: today's date for the whole program. Tests and `ledgora-cli --today` fix it;
// otherwise it follows the computer's date.

#include <QDate>

namespace shell {

class Clock {
public:
    QDate today() const { return m_fixed.isValid() ? m_fixed : QDate::currentDate(); }
    void fix(QDate day) { m_fixed = day; }
    bool isFixed() const { return m_fixed.isValid(); }

private:
    QDate m_fixed;
};

} // namespace shell
