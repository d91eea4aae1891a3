// periodlock.cpp: the show checks, question and run of the period lock.
// Invariants:
//   (1) The lock only moves forward through this run (compared as `yyyymm` text).
//   (2) The lock month is written with two digits.
//   (3) The lock cannot be taken back, so its question defaults to No.
//   (4) The current lock is compared and the new one written while the run holds the books
//       alone (booksrun.h): two workstations locking at once cannot move the lock back.
// Contract: periodlock.h. The closing it waits for: yearendclosing.h.

#include "periods/periodlock.h"

#include "periods/booksrun.h"
#include "periods/closingdates.h"
#include "periods/parampost.h"
#include "periods/periodstore.h"
#include "shell/posterrors.h"
#include "shell/prompter.h"
#include "shell/sessioncontext.h"

namespace periods {

namespace {

QString currentLock(const shell::CompanySettings& s) {
    return s.CloseY + s.CloseM;
}

} // namespace

PeriodLock::PeriodLock(db::Database& company, shell::SessionContext& session,
                       shell::Prompter& prompter)
    : m_company(company), m_session(session), m_prompter(prompter) {}

LockView PeriodLock::prepare() {
    PeriodStore store(m_company);
    LockView view;
    if (auto s = reloadSettings(store, m_session); !s) {
        m_prompter.error(s.error().detail);
        return view;
    }
    const shell::CompanySettings& s = m_session.settings;
    const int c = m_session.WorkDate.year();
    view.current = currentLock(s);
    view.target = QString::number(c - 1) + QStringLiteral("12");
    if (QString::number(c) == s.NowY) {
        if (view.current == view.target) {
            m_prompter.warning(
                QStringLiteral("本年度尚未結束且本年度尚未結帳，故無法執行關帳作業！"));
            return view;
        }
        view.canLock = true;
        return view;
    }
    auto dates = closingDatesOf(s.NowY, s.StartM);
    auto closed = dates ? store.hasEntry(dates->closingDate, QStringLiteral("本期損益"))
                        : core::Result<bool>(false);
    if (!closed) {
        m_prompter.error(closed.error().detail);
        return view;
    }
    if (!*closed) {
        m_prompter.warning(QStringLiteral("上年度資料未結帳，請先執行結帳作業，再執行關帳作業！"));
        return view;
    }
    view.canLock = true;
    return view;
}

bool PeriodLock::confirmAndRun(const QString& target) {
    const auto answer =
        m_prompter.ask(QStringLiteral("執行關帳作業後則無法再恢復至關帳前之模式！"
                                      "\r\n\r\n您確定要執行關帳作業嗎？！"),
                       shell::Buttons::YesNo, shell::Answer::No, QStringLiteral("注意")); // (3)
    return answer == shell::Answer::Yes && lock(target);
}

core::Status PeriodLock::lock(const QString& target) {
    auto refuse = [this](const QString& text) {
        m_prompter.warning(text);
        return core::makeError(core::ErrorCode::Refused, QString());
    };
    const QString year = target.left(4);
    bool monthOk = false;
    const int monthNumber = target.mid(4).toInt(&monthOk);
    if (target.size() != 6 || !monthOk || monthNumber < 1 || monthNumber > 12)
        return refuse(QStringLiteral("請輸入月份 1 - 12"));
    const QString month = QStringLiteral("%1").arg(monthNumber, 2, 10, QLatin1Char('0')); // (2)

    PeriodStore store(m_company);
    auto posted = runHoldingBooks(store, m_session, [&]() -> core::Status { // (4)
        const QString current = currentLock(m_session.settings);
        if (year + month == current)
            return core::makeError(core::ErrorCode::Refused,
                                   QStringLiteral("本次關帳年月應與目前關帳年月不同"));
        if (year + month < current) // (1)
            return core::makeError(core::ErrorCode::Refused,
                                   QStringLiteral("本次關帳年月不得於目前關帳年月之前"));
        return postParam(store, m_session,
                         {{QStringLiteral("CloseY"), year}, {QStringLiteral("CloseM"), month}});
    });
    const core::Status reloaded = reloadSettings(store, m_session);
    if (!posted) {
        const core::Error& e = posted.error();
        if (e.code == core::ErrorCode::Refused)
            return refuse(e.detail);
        m_prompter.error(shell::isBusy(e) ? shell::busyMessage() : e.detail);
        return core::makeError(core::ErrorCode::Refused, QString());
    }
    if (!reloaded)
        m_prompter.error(reloaded.error().detail);
    m_prompter.information(QStringLiteral("關帳成功"));
    m_session.resetWorkDate();
    return {};
}

} // namespace periods
