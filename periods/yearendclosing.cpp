// yearendclosing.cpp: the checks, questions and run of the year-end closing.
// Invariants:
//   (1) Every row of one closing and the new `NowY` are written in one transaction; a failure
//       leaves the company as it was.
//   (2) Nothing is prepared outside the run: a failed run leaves no rows behind for a later one.
//   (3) The amounts written have three decimals; a sub-account whose year-end balance rounds
//       to zero gets no opening rows.
//   (4) The closing holds the books alone (vouchers/bookslock.h) from before it reads the
//       settings and the year's figures until it commits, so the rows it writes are the
//       year's final balances: a save under way finishes first, a later one waits and then
//       meets the closed year. A closing of a year that another workstation closed (or
//       took back) meanwhile, a lock not obtained in time, or a deadlock a server broke
//       five times running changes nothing and shows shell::busyMessage().
// Contract and a worked example: yearendclosing.h. Statements: periodstore.cpp.

#include "periods/yearendclosing.h"

#include <QList>
#include <QVariantMap>

#include "periods/booksrun.h"
#include "periods/closingdates.h"
#include "periods/parampost.h"
#include "periods/periodstore.h"
#include "shell/accountingperiods.h"
#include "shell/appinfo.h"
#include "shell/auditstamps.h"
#include "vouchers/voucherkind.h"
#include "shell/displaydates.h"
#include "shell/posterrors.h"
#include "shell/prompter.h"
#include "shell/sessioncontext.h"

namespace periods {

namespace {

const QString kCaution = QStringLiteral("注意");
const QString kDebit = QStringLiteral("借");
const QString kCredit = QStringLiteral("貸");

core::Money threeDecimals(core::Money amount) {
    return amount.rounded(3, core::Rounding::HalfAwayFromZero);
}

// A month row holding `balance` (positive: debit) on one side with a count of one; zero goes
// to the debit side.
QVariantMap monthRow(const QString& num_1, const QString& num_2, const QString& years,
                     const QString& months, const QString& acyear, const QString& acmonth,
                     core::Money balance, const shell::SessionContext& session) {
    const bool credit = balance < core::Money();
    QVariantMap row{{QStringLiteral("num_1"), num_1},
                    {QStringLiteral("num_2"), num_2},
                    {QStringLiteral("Years"), years},
                    {QStringLiteral("Months"), months},
                    {QStringLiteral("acyear"), acyear},
                    {QStringLiteral("acmonth"), acmonth},
                    {QStringLiteral("Dmoney"), credit ? 0.0 : balance.toStored()},
                    {QStringLiteral("debtno"), credit ? 0 : 1},
                    {QStringLiteral("Cmoney"), credit ? balance.abs().toStored() : 0.0},
                    {QStringLiteral("creditno"), credit ? 1 : 0}};
    shell::stampNew(row, shell::auditStampOf(session));
    return row;
}

// A closing entry of kind "X" holding `balance` (positive: debit) on `zeroSide` when zero.
QVariantMap entry(const QString& num_1, const QString& num_2, const QString& notedate,
                  const QString& noteno, const QString& memo, core::Money balance,
                  const QString& zeroSide, const shell::SessionContext& session) {
    const QString side = balance.isZero() ? zeroSide : balance > core::Money() ? kDebit : kCredit;
    QVariantMap row{{QStringLiteral("num_1"), num_1},
                    {QStringLiteral("num_2"), num_2},
                    {QStringLiteral("notedate"), notedate},
                    {QStringLiteral("notedef"), vouchers::closingKindCode()},
                    {QStringLiteral("noteno"), noteno},
                    {QStringLiteral("noteseq"), QStringLiteral("000")},
                    {QStringLiteral("memo"), memo},
                    {QStringLiteral("DC"), side},
                    {QStringLiteral("Moneys"), balance.abs().toStored()},
                    {QStringLiteral("deptno"), QStringLiteral("000")},
                    {QStringLiteral("prjno"), QString()},
                    {QStringLiteral("Acmoney"), 0.0},
                    {QStringLiteral("Acmoney1"), 0.0}};
    shell::stampNew(row, shell::auditStampOf(session));
    return row;
}

bool sameAccount(const YearEndBalance& b, const QString& num_1, const QString& num_2) {
    return b.num_1.compare(num_1, Qt::CaseInsensitive) == 0 &&
           b.num_2.compare(num_2, Qt::CaseInsensitive) == 0;
}

core::Error refused() {
    return core::makeError(core::ErrorCode::Refused, QString());
}

} // namespace

YearEndClosing::YearEndClosing(db::Database& company, shell::SessionContext& session,
                               shell::Prompter& prompter, NetIncomeOfYear netIncome)
    : m_company(company), m_session(session), m_prompter(prompter),
      m_netIncome(std::move(netIncome)) {}

ClosingView YearEndClosing::prepare() {
    PeriodStore store(m_company);
    if (auto s = reloadSettings(store, m_session); !s) {
        m_prompter.error(s.error().detail);
        return {};
    }
    bool ok = false;
    const int y = m_session.settings.NowY.toInt(&ok);
    auto dates = closingDatesOf(m_session.settings.NowY, m_session.settings.StartM);
    if (!ok || !dates) {
        m_prompter.error(dates ? QStringLiteral("現行曆年不正確") : dates.error().detail);
        return {};
    }
    // The accounting year of the working date: with a year that starts in July, January to
    // June still belong to the year begun the summer before, whose closing must wait.
    const QDate work = m_session.WorkDate;
    const int c = shell::AccountingYearOf(work.year(), work.month(), m_session);
    ClosingView view;
    view.yearText = QString::number(m_session.settings.Fyear ? y + 1 : shell::EraYear(y + 1));
    if (c <= y) {
        m_prompter.warning(QStringLiteral("尚未到結帳日，無法執行結帳作業！"));
        return view;
    }
    if (c - y > 1)
        m_prompter.warning(QStringLiteral("您有 %1 年度未做結帳，請依序做結帳作業！").arg(c - y));
    view.canClose = true;
    return view;
}

bool YearEndClosing::confirmAndRun(const Progress& progress) {
    const auto verified = m_prompter.ask(QStringLiteral("結帳作業前是否已作過【系統驗算】？"),
                                         shell::Buttons::YesNo, shell::Answer::Yes, kCaution);
    if (verified == shell::Answer::Yes) {
        const bool closed = static_cast<bool>(run(progress));
        m_session.resetWorkDate();
        return closed;
    }
    const auto verifyNow = m_prompter.ask(QStringLiteral("取消結帳作業並執行【系統驗算】？"),
                                          shell::Buttons::YesNo, shell::Answer::Yes, kCaution);
    if (verifyNow == shell::Answer::Yes)
        m_prompter.information(
            QStringLiteral("此功能已加強更新,將reprocess另製；請結束%1執行外部驗算")
                .arg(shell::productName()));
    return true;
}

// Reads the year's figures and computes every row of the closing; a refusal comes back as
// ErrorCode::Refused with its message. Runs inside the closing's transaction (4).
core::Result<YearEndClosing::Rows> YearEndClosing::closingRows(PeriodStore& store,
                                                               const Progress& progress) {
    auto refusal = [](const QString& text) {
        return core::makeError(core::ErrorCode::Refused, text);
    };
    const shell::CompanySettings settings = m_session.settings;
    auto dates = closingDatesOf(settings.NowY, settings.StartM);
    if (!dates)
        return refusal(dates.error().detail);
    // The closed year is NowY itself: its periods are keyed by that year also when the year
    // starts in July, whatever month the working date is in.
    const QString year = settings.NowY;
    const QString nextYear = QString::number(year.toInt() + 1);
    const QString profitMonth = QStringLiteral("12");
    const QString opening = QStringLiteral("00");

    if (auto s = checkParamRules(store, settings); !s)
        return refusal(s.error().detail);
    // A prior-period opening row of the next year can only be left from a closing whose NowY
    // was set back by hand; its figures would not be this run's, so the closing stops.
    auto carried = store.hasMonthRow(settings.LBE, settings.LBEnum2, nextYear, opening);
    if (!carried)
        return carried.error();
    if (*carried)
        return refusal(QStringLiteral("下一年度已有前期損益期初餘額，無法執行結帳作業！"));

    auto balances = store.yearEndBalances(year);
    if (!balances)
        return balances.error();
    Rows rows;
    core::Money profitPosted; // credits minus debits that vouchers posted on BE/BEnum2
    {
        const ProgressScope shown(progress, QStringLiteral("結帳作業處理中請稍待......."),
                                  static_cast<int>(balances->size()));
        int position = 0;
        for (const YearEndBalance& b : *balances) {
            progress.at(++position);
            if (sameAccount(b, settings.BE, settings.BEnum2)) {
                profitPosted = -b.balance();
                continue;
            }
            if (sameAccount(b, settings.LBE, settings.LBEnum2))
                continue; // rolled forward below
            const core::Money balance = threeDecimals(b.balance());
            if (balance.isZero())
                continue; // (3)
            rows.monthRows << monthRow(b.num_1, b.num_2, nextYear, opening, nextYear,
                                       settings.StartM, balance, m_session);
            rows.entries << entry(b.num_1, b.num_2, dates->openingDate, QStringLiteral("888"),
                                  QStringLiteral("期初金額"), balance, kDebit, m_session);
        }
    }

    auto netIncome = m_netIncome
                         ? m_netIncome(year)
                         : core::Result<core::Money>(core::makeError(
                               core::ErrorCode::Failed, QStringLiteral("無法計算本期損益")));
    if (!netIncome)
        return shell::isBusy(netIncome.error()) ? netIncome.error()
                                                : refusal(netIncome.error().detail);
    const core::Money ni = threeDecimals(*netIncome);
    rows.monthRows << monthRow(settings.BE, settings.BEnum2, year, profitMonth,
                               dates->closingYear(), dates->closingMonth(), -ni, m_session);
    rows.entries << entry(settings.BE, settings.BEnum2, dates->closingDate, QStringLiteral("999"),
                          QStringLiteral("本期損益"), -ni, kDebit, m_session);

    auto priorCredit = store.creditBalance(settings.LBE, settings.LBEnum2, year);
    if (!priorCredit)
        return priorCredit.error();
    const core::Money carriedProfit = threeDecimals(*priorCredit + ni + profitPosted);
    rows.monthRows << monthRow(settings.LBE, settings.LBEnum2, nextYear, opening, nextYear,
                               settings.StartM, -carriedProfit, m_session);
    rows.entries << entry(settings.LBE, settings.LBEnum2, dates->openingDate, QStringLiteral("999"),
                          QStringLiteral("上期結轉"), -carriedProfit, kCredit, m_session);
    rows.nextYear = nextYear;
    return rows;
}

core::Status YearEndClosing::run(const Progress& progress) {
    // The year the user was shown and agreed to close; another workstation may have closed
    // it (or taken a closing back) since.
    const QString shownYear = m_session.settings.NowY;
    PeriodStore store(m_company);
    auto closed = runHoldingBooks(store, m_session, [&]() -> core::Status { // (1), (4)
        if (m_session.settings.NowY != shownYear)
            return core::makeError(core::ErrorCode::Busy,
                                   QStringLiteral("NowY is no longer the year shown"));
        auto rows = closingRows(store, progress);
        if (!rows)
            return rows.error();
        for (const QVariantMap& row : rows->monthRows)
            if (auto s = store.addMonthRow(row); !s)
                return s;
        for (const QVariantMap& row : rows->entries)
            if (auto s = store.addEntry(row); !s)
                return s;
        return postParam(store, m_session, {{QStringLiteral("NowY"), rows->nextYear}});
    });
    // Whatever happened, the session shows the settings as they are now.
    const core::Status reloaded = reloadSettings(store, m_session);
    if (!closed) {
        const core::Error& e = closed.error();
        if (e.code == core::ErrorCode::Refused)
            m_prompter.error(e.detail);
        else if (shell::isBusy(e))
            m_prompter.error(shell::busyMessage());
        else
            m_prompter.error(QStringLiteral("結帳作業出錯，請重新執行\r") + e.detail);
        return refused();
    }
    if (!reloaded)
        m_prompter.error(reloaded.error().detail);
    m_prompter.information(QStringLiteral("本會計年度結轉完畢，系統自動開啟下一年度作業"));
    m_session.resetWorkDate();
    return {};
}

} // namespace periods
