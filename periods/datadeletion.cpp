// datadeletion.cpp: the checks, questions and runs of data deletion.
// Invariants:
//   (1) A run is one transaction on the company database: it is done whole or not at all.
//   (2) The external database's voucher numbers are cleared only when the company's deletions
//       all succeeded, and committed just before them.
//   (3) Month rows are deleted by accounting period, so a range of a year that starts in July
//       and spans two calendar years deletes its months and nothing of another year.
//   (4) A run holds the books alone from before it reads (booksrun.h): a voucher save under
//       way finishes first and goes with the range, a later one waits, so the month rows left
//       always equal the entries left. Its checks run again on the settings as they are
//       then; a closing taken back or made by another workstation meanwhile, or a lock not
//       obtained in time, changes nothing and shows shell::busyMessage().
// Contract: datadeletion.h. Statements: periodstore.cpp.

#include "periods/datadeletion.h"

#include <QDate>

#include "db/database.h"
#include "db/transaction.h"
#include "periods/booksrun.h"
#include "periods/closingdates.h"
#include "periods/parampost.h"
#include "periods/periodstore.h"
#include "shell/accountingperiods.h"
#include "shell/displaydates.h"
#include "shell/posterrors.h"
#include "shell/prompter.h"
#include "shell/sessioncontext.h"

namespace periods {

namespace {

const QString kCaution = QStringLiteral("注意");

bool isStoredDate(const QString& text) {
    return text.size() == 8 && QDate::fromString(text, QStringLiteral("yyyyMMdd")).isValid();
}

// The era form of a stored date that the external database keeps: 20070105 is "96/01/05".
QString eraDate(const QString& stored) {
    return QStringLiteral("%1/%2/%3")
        .arg(shell::EraYear(stored.left(4).toInt()))
        .arg(stored.mid(4, 2), stored.mid(6, 2));
}

} // namespace

DataDeletion::DataDeletion(db::Database& company, shell::SessionContext& session,
                           shell::Prompter& prompter, ExternalDatabase external)
    : m_company(company), m_session(session), m_prompter(prompter),
      m_external(std::move(external)) {}

QString DataDeletion::closingYearText() {
    const int year = m_session.settings.NowY.toInt();
    return QString::number(m_session.settings.Fyear ? year : shell::EraYear(year));
}

DataDeletion::Outcome DataDeletion::afterRun(const QString& doneMessage) {
    m_prompter.information(doneMessage);
    // Yes goes on to the next deletion: Enter alone must not (default No).
    const auto more = m_prompter.ask(QStringLiteral("是否繼續執行【系統刪除作業】！"),
                                     shell::Buttons::YesNo, shell::Answer::No, kCaution);
    return more == shell::Answer::Yes ? Outcome::Continue : Outcome::Finished;
}

// --- 結帳資料 ---

DataDeletion::Outcome DataDeletion::takeBackClosing(const Progress& progress) {
    PeriodStore store(m_company);
    const QString failed = QStringLiteral("系統【刪除結轉作業】失敗");
    auto fail = [&](const core::Error& error) {
        m_session.resetWorkDate();
        m_prompter.error(shell::isBusy(error) ? shell::busyMessage()
                                              : failed + u'\r' + error.detail);
        return Outcome::Failed;
    };
    if (auto s = reloadSettings(store, m_session); !s)
        return fail(s.error());
    const QString nowY = m_session.settings.NowY;
    const QString closedYear = QString::number(nowY.toInt() - 1);
    auto dates = closingDatesOf(closedYear, m_session.settings.StartM);
    if (!dates)
        return fail(dates.error());
    if (m_prompter.ask(QStringLiteral("確定刪除結轉至 %1 年度的結帳資料？").arg(closingYearText()),
                       shell::Buttons::YesNo, shell::Answer::No, kCaution) != shell::Answer::Yes)
        return Outcome::Declined;

    const core::Status done = runHoldingBooks(store, m_session, [&]() -> core::Status { // (1)
        if (m_session.settings.NowY != nowY)                                            // (4)
            return core::makeError(core::ErrorCode::Busy,
                                   QStringLiteral("NowY is no longer the year shown"));
        const ProgressScope shown(progress,
                                  QStringLiteral("系統【刪除結轉作業】處理中請稍待......."), 6);
        int position = 1;
        progress.at(position);
        if (auto s = store.removeClosingMonthRows(closedYear, nowY, dates->closingDate); !s)
            return s;
        progress.at(++position);
        for (VoucherTable table : kVoucherTables) {
            if (auto s = store.removeClosingVouchers(table, dates->closingDate, dates->openingDate);
                !s)
                return s;
            progress.at(++position);
        }
        return postParam(store, m_session, {{QStringLiteral("NowY"), closedYear}});
    });
    if (auto s = reloadSettings(store, m_session); !s && done)
        m_prompter.error(s.error().detail);
    if (!done)
        return fail(done.error());
    m_session.resetWorkDate();
    return afterRun(QStringLiteral("系統【刪除結轉作業】完成"));
}

// --- 全部資料 ---

DataDeletion::Outcome DataDeletion::deleteRange(const QString& from, const QString& to,
                                                const Progress& progress) {
    PeriodStore store(m_company);
    const QString failed = QStringLiteral("系統【刪除區間資料作業】失敗");
    auto fail = [&](const core::Error& error) {
        m_session.resetWorkDate();
        m_prompter.error(shell::isBusy(error) ? shell::busyMessage()
                                              : failed + u'\r' + error.detail);
        return Outcome::Failed;
    };
    auto refuse = [&](const QString& text) {
        m_prompter.warning(text);
        return Outcome::Refused;
    };
    if (auto s = reloadSettings(store, m_session); !s)
        return fail(s.error());
    if (!isStoredDate(from) || !isStoredDate(to))
        return refuse(QStringLiteral("日期輸入錯誤"));
    if (auto s = checkRangeOpen(from); !s)
        return refuse(s.error().detail);
    if (!shell::CheckDateRange(from, to, m_session, m_prompter))
        return Outcome::Refused;
    if (m_prompter.ask(QStringLiteral("確定刪除 %1 ~ %2 的所有資料？")
                           .arg(shell::FormatStoredDate(from, m_session),
                                shell::FormatStoredDate(to, m_session)),
                       shell::Buttons::YesNo, shell::Answer::No, kCaution) != shell::Answer::Yes)
        return Outcome::Declined;

    db::Database* external = nullptr;
    if (m_external) {
        auto connected = m_external();
        if (!connected)
            return fail(connected.error());
        external = *connected;
    }
    const core::Status done = runHoldingBooks(store, m_session, [&]() -> core::Status { // (1)
        // (4) The checks again, on the settings as they are now.
        if (auto s = checkRangeOpen(from); !s)
            return s;
        auto first = shell::ToAccountingPeriod(from.left(4), from.mid(4, 2), m_session);
        auto last = shell::ToAccountingPeriod(to.left(4), to.mid(4, 2), m_session);
        if (!first)
            return first.error();
        if (!last)
            return last.error();
        // (3) The year's opening rows ("00") go with a range that starts in its first month.
        const QString fromMonth =
            from.mid(4, 2) == m_session.settings.StartM ? QStringLiteral("00") : first->months;
        auto assetDays = store.assetDays(from, to);
        if (!assetDays)
            return assetDays.error();
        const int steps = 8 + (external ? 6 : 0) + 4 * static_cast<int>(assetDays->size()) + 2;
        const ProgressScope shown(
            progress, QStringLiteral("系統【刪除區間資料作業】處理中請稍待......."), steps);
        int position = 0;
        auto step = [&] { progress.at(++position); };
        for (VoucherTable table : kVoucherTables) {
            step();
            if (auto r = store.removeVouchersInRange(table, from, to); !r)
                return r;
        }
        step();
        if (auto r = store.removeMonthRows(first->years, fromMonth, last->months); !r)
            return r;
        step();
        step();
        if (auto r = store.removeBudgets(first->years); !r)
            return r;
        step();
        for (const QString& day : *assetDays)
            if (auto r = store.removeAssetVouchers(day, step); !r)
                return r;
        if (auto r = store.removeAssetsInRange(from, to); !r)
            return r;
        step();
        step();
        if (external) { // (2)
            db::Transaction externalTx(*external);
            if (auto r = externalTx.begin(); !r)
                return r;
            if (auto r = PeriodStore::clearExternalVoucherNumbers(*external, eraDate(from),
                                                                  eraDate(to), step);
                !r)
                return r;
            if (auto r = externalTx.commit(); !r)
                return r;
        }
        return {};
    });
    if (!done && done.error().code == core::ErrorCode::Refused)
        return refuse(done.error().detail);
    if (!done)
        return fail(done.error());
    m_session.resetWorkDate();
    return afterRun(QStringLiteral("系統【刪除區間資料作業】完成！\r\n\r\n"
                                   "建議您順便執行【系統驗算】使資料更準確！"));
}

// The first day of a range to delete against the closed year and the period lock.
core::Status DataDeletion::checkRangeOpen(const QString& from) const {
    const shell::CompanySettings& s = m_session.settings;
    if (from.left(6) < s.NowY + s.StartM)
        return core::makeError(core::ErrorCode::Refused,
                               QStringLiteral("不得刪除結帳之前的資料，請重新輸入"));
    if (from.left(6) < s.CloseY + s.CloseM)
        return core::makeError(core::ErrorCode::Refused,
                               QStringLiteral("不得刪除已關帳的資料，請重新輸入！"));
    return {};
}

} // namespace periods
