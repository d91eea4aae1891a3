// reprocess.cpp: the rebuild run (reprocess.h).
// Invariants:
//   (1) Nothing is written before the four checks pass, and everything written stays inside
//       the one transaction; every way out except success and MissingLines rolls it back.
//   (2) Entries and month rows come from vouchers::BulkPosting, the set form of posting that
//       its test holds to vouchers::Posting, so a rebuild cannot drift from posting.

#include "tools/reprocess/reprocess.h"

#include <utility>

#include <QHash>

#include "db/database.h"
#include "db/journalmode.h"
#include "db/transaction.h"
#include "shell/accountingperiods.h"
#include "shell/posterrors.h"
#include "shell/prompter.h"
#include "shell/sessioncontext.h"
#include "vouchers/bookslock.h"
#include "vouchers/bulkposting.h"
#include "vouchers/voucherstore.h"

namespace reprocess {

namespace {

// Rebuilds the books for a date range inside one database transaction. go rejects bad ranges,
// opens the transaction and takes the books for itself, then runs checks, restoreHeaders,
// lineOffsets and regenerate in that order, ending at the first one that returns an engaged
// optional. Every stage reports through the optional Progress callbacks and polls stopRequested,
// so a stop takes effect between writes. Run keeps the range both as QDate (m_from, m_to) and as
// text in kDateFormat (m_day1, m_day2), which is the form the store queries and row stamps take:
// four-digit year, month and day with no separators.
const QString kDateFormat = QStringLiteral("yyyyMMdd");

// One Run serves one call of go; it holds references to the caller's database, session, prompter
// and progress, so it must not outlive them.
class Run {
public:
    Run(db::Database& company, const shell::SessionContext& session, shell::Prompter& prompter,
        const Progress& progress)
        : m_company(company), m_session(session), m_prompter(prompter), m_progress(progress),
          m_store(company), m_vouchers(company) {}

    Result go(const QDate& day1, const QDate& day2);

private:
    // The step's status text; false when the user asked to stop.
    bool step(const QString& text) {
        // Each Progress callback is optional; an empty std::function is skipped rather than
        // called.
        if (m_progress.step)
            m_progress.step(text);
        return !stopRequested();
    }
    // Reports done of total, then polls for a stop, so every progress tick is also a point where
    // the run can end.
    bool advanced(int done, int total) {
        if (m_progress.advanced)
            m_progress.advanced(done, total);
        return !stopRequested();
    }
    // With no stopRequested callback set, the run never stops on request.
    bool stopRequested() const { return m_progress.stopRequested && m_progress.stopRequested(); }

    // The single exit for every outcome: it stamps outcome, message and finish time into m_result.
    // An empty message returns without prompting; Done shows as information, Failed as an error,
    // and every other outcome as a warning.
    Result ended(Outcome outcome, const QString& message) {
        m_result.outcome = outcome;
        m_result.message = message;
        m_result.finished = QDateTime::currentDateTime();
        if (message.isEmpty())
            return m_result;
        if (outcome == Outcome::Done)
            m_prompter.information(message);
        else if (outcome == Outcome::Failed)
            m_prompter.error(message);
        else
            m_prompter.warning(message);
        return m_result;
    }
    // A failure's message is the error's detail text, shown through the prompter's error.
    Result failed(const core::Error& e) { return ended(Outcome::Failed, e.detail); }
    // The stop message tells the user the rebuild has to be run again.
    Result stopped() {
        return ended(Outcome::Stopped, QStringLiteral("使用者中止, 驗算必須重新進行!"));
    }

    // The four checks; an engaged optional ends the run.
    std::optional<Result> checks();
    std::optional<Result> restoreHeaders();
    std::optional<Result> lineOffsets();
    std::optional<Result> regenerate();
    std::optional<Result> regenerateEntries(vouchers::BulkPosting& bulk);
    std::optional<Result> regenerateMonthRows(vouchers::BulkPosting& bulk, MonthTable table,
                                              const QList<vouchers::MonthTotal>& totals);

    db::Database& m_company;
    const shell::SessionContext& m_session;
    shell::Prompter& m_prompter;
    const Progress& m_progress;
    // m_store and m_vouchers are both built on m_company, the database that go's transaction is
    // opened on.
    ReprocessStore m_store;
    vouchers::VoucherStore m_vouchers;
    // Filled as the run goes: grid from a failed check, problemKeys from both link passes, and the
    // start and finish times.
    Result m_result;
    // Empty until go has validated the dates; every stage reads them, so the stages must only run
    // after go sets them.
    QString m_day1, m_day2;
    QDate m_from, m_to;
};

// Runs the four read-only queries in order. The first that returns any rows puts them in
// m_result.grid, hands them to the found callback and ends the run as DamageFound, so the later
// checks do not run. A query error ends it as Failed. Unlike the others, the fourth query takes no
// date range.
std::optional<Result> Run::checks() {
    struct Check {
        QString step;
        QString message;
        std::function<core::Result<CheckRows>()> rows;
    };
    const Check all[] = {
        {QStringLiteral("檢查 有頭無尾的傳票"), QStringLiteral("發現以下傳票缺明細資料!"),
         [this] { return m_store.headersWithoutLines(m_day1, m_day2); }},
        {QStringLiteral("檢查 傳票種類出現無效資訊的傳票資料"),
         QStringLiteral("發現以下傳票的傳票種類無效!"),
         [this] { return m_store.invalidKinds(m_day1, m_day2); }},
        {QStringLiteral("檢查 無有效傳票的對沖資料"),
         QStringLiteral("發現以下對沖資料, 並無有效傳票存在!"),
         [this] { return m_store.linksWithoutVoucher(m_day1, m_day2); }},
        {QStringLiteral("檢查 是對沖項又是被對沖項的對沖記錄"),
         QStringLiteral("發現以下傳票明細, 出現在對沖檔的對沖項, 且出現在對沖檔的被沖項!"),
         [this] { return m_store.linesSettlingAndSettled(); }},
    };
    for (const Check& check : all) {
        // The step comes before each query, so a stop is seen between checks.
        if (!step(check.step))
            return stopped();
        auto rows = check.rows();
        if (!rows)
            return failed(rows.error());
        if (rows->rows.isEmpty())
            continue;
        // The grid is kept in the result as well, so the caller has the damaged rows even with no
        // found callback.
        m_result.grid = *rows;
        if (m_progress.found)
            m_progress.found(m_result.grid);
        return ended(Outcome::DamageFound, check.message);
    }
    return std::nullopt;
}

// Lines whose header is gone get one back: the kind's default cash account, not voided.
std::optional<Result> Run::restoreHeaders() {
    if (!step(QStringLiteral("檢查 有尾無頭的傳票")))
        return stopped();
    // When no line is headless, the run moves on without showing the second status text.
    auto headless = m_store.linesWithoutHeader(m_day1, m_day2);
    if (!headless)
        return failed(headless.error());
    if (headless->isEmpty())
        return std::nullopt;
    if (!step(QStringLiteral("增補 傳票表頭")))
        return stopped();
    const shell::CompanySettings& s = m_session.settings;
    for (int i = 0; i < headless->size(); ++i) {
        const HeadlessVoucher& h = headless->at(i);
        vouchers::VoucherHeader header;
        header.notedef = h.notedef;
        header.noteno = h.noteno;
        header.notedate = h.notedate;
        // Kind C takes the C accounts from the company settings and kind D the D accounts; any
        // other kind keeps VoucherHeader's default num_1 and num_2.
        if (h.notedef == QLatin1String("C")) {
            header.num_1 = s.Cnum1;
            header.num_2 = s.Cnum2;
        } else if (h.notedef == QLatin1String("D")) {
            header.num_1 = s.Dnum1;
            header.num_2 = s.Dnum2;
        }
        // The restored header carries the creation date and user that the store reports for the
        // headless voucher.
        header.stamps.Cdate = h.Cdate;
        header.stamps.Cuser = h.Cuser;
        if (auto w = m_vouchers.insertHeader(header); !w)
            return failed(w.error());
        if (!advanced(i + 1, headless->size()))
            return stopped();
    }
    return std::nullopt;
}

// A line's Acmoney is the sum of the links it settles with.
std::optional<Result> Run::lineOffsets() {
    // Every line in the range is cleared first, so a line no link settles ends at zero rather than
    // keeping an old figure.
    if (!step(QStringLiteral("清除 明細的已沖金額")))
        return stopped();
    if (auto s = m_store.clearLineOffsets(m_day1, m_day2); !s)
        return failed(s.error());
    if (!step(QStringLiteral("計算 明細的已沖金額")))
        return stopped();
    auto totals = m_store.settlingTotals(m_day1, m_day2);
    if (!totals)
        return failed(totals.error());
    for (int i = 0; i < totals->size(); ++i) {
        const LinkTotal& t = totals->at(i);
        auto changed = m_store.setLineOffset(t);
        if (!changed)
            return failed(changed.error());
        // Zero changed rows means the link names a line that does not exist. The key is recorded
        // and the run ends as MissingLines right away, before any later stage or the commit.
        if (*changed == 0) {
            // The key is the voucher number and line sequence joined by a dash, e.g. "A001" and
            // "3" give "A001-3".
            m_result.problemKeys << t.noteno + QLatin1Char('-') + t.noteseq;
            return ended(Outcome::MissingLines,
                         QStringLiteral("在對沖檔中出現不存在於傳票明細檔的單據 (傳票編號=[%1] "
                                        "明細序號=[%2]!")
                             .arg(t.noteno, t.noteseq));
        }
        if (!advanced(i + 1, totals->size()))
            return stopped();
    }
    return std::nullopt;
}

// The range's entries: deleted and written again from the vouchers in two set statements.
std::optional<Result> Run::regenerateEntries(vouchers::BulkPosting& bulk) {
    if (!step(QStringLiteral("清除 範圍內的分類帳資料")))
        return stopped();
    // An entry that existed keeps the date it was first posted (a change of its text alone
    // stamps the voucher but does not post it again).
    auto kept = m_store.keptEntryStamps(m_day1, m_day2);
    if (!kept)
        return failed(kept.error());
    if (auto s = m_store.deleteEntries(m_day1, m_day2); !s)
        return failed(s.error());
    if (!step(QStringLiteral("產生 分類帳資料")))
        return stopped();
    if (auto s = bulk.insertEntries(m_day1, m_day2); !s)
        return failed(s.error());
    // The kept stamps are put back only after the set insert has written the entries again.
    for (const EntryStamp& e : *kept)
        if (auto s = m_store.setEntryStamp(e); !s)
            return failed(s.error());
    // The rebuild counts three ticks: entries, then account month rows, then department month
    // rows.
    if (!advanced(1, 3))
        return stopped();
    return std::nullopt;
}

// The month rows of the range's whole months, as posting leaves them. A stored row whose
// figures come out as they were is left alone, stamp included; a corrected row gets today's
// date; a row posting would have created is created with the stamps it would have had.
std::optional<Result> Run::regenerateMonthRows(vouchers::BulkPosting& bulk, MonthTable table,
                                               const QList<vouchers::MonthTotal>& totals) {
    // Account and department rows go through the same path, and table selects the store calls.
    // Worked through: if the stored row has figures equal to the computed total, it is skipped; if
    // its figures differ, they are overwritten with today's date; a total with no stored row is
    // inserted; and any stored row left unmatched is set to zero.
    const bool accounts = table == MonthTable::Accounts;
    if (!step(accounts ? QStringLiteral("產生 科目餘額檔") : QStringLiteral("產生 部門餘額檔")))
        return stopped();
    // The range widens to whole months. From the 10th of one month to the 20th of a later one, it
    // covers the 1st of the first month through the last day of the last.
    const QDate first(m_from.year(), m_from.month(), 1);
    const QDate last(m_to.year(), m_to.month(), m_to.daysInMonth());
    QHash<QString, MonthRowFigures> stored;
    // Stepping from day 1 by addMonths(1) stays on day 1, so each calendar month is visited once
    // and mapped to its accounting period before its stored rows are read.
    for (QDate month = first; month <= last; month = month.addMonths(1)) {
        auto p = shell::ToAccountingPeriod(QString::number(month.year()),
                                           month.toString(QStringLiteral("MM")), m_session);
        if (!p)
            return failed(p.error());
        auto rows = m_store.monthRows(table, p->years, p->months);
        if (!rows)
            return failed(rows.error());
        for (const MonthRowFigures& r : *rows)
            stored.insert(r.matchKey, r);
    }
    const QString today = m_session.clock.today().toString(kDateFormat);
    vouchers::VoucherStore& rows = m_vouchers;
    for (const vouchers::MonthTotal& t : totals) {
        // The lookup key must be built the same way as a stored row's matchKey, or every total
        // would look new and be inserted again.
        const auto old = stored.constFind(vouchers::monthRowMatchKey(
            t.key.deptno, t.key.num_1, t.key.num_2, t.key.Years, t.key.Months));
        if (old != stored.cend()) {
            const MonthRowFigures found = *old;
            // Erasing each match leaves in stored only the rows no computed total reaches, which
            // the final loop handles.
            stored.erase(old);
            if (found.figures() == t.figures)
                continue;
            if (auto s = m_store.setMonthRowFigures(table, found.key, t.figures, today); !s)
                return failed(s.error());
            continue;
        }
        // A new row gets the stamps BulkPosting says posting would have given it, as its first and
        // second members.
        auto stamps = bulk.createdRowStamps(t);
        if (!stamps)
            return failed(stamps.error());
        auto s = accounts
                     ? rows.insertAccountTotal(t.key, t.figures, stamps->first, stamps->second)
                     : rows.insertDepartmentTotal(t.key, t.figures, stamps->first, stamps->second);
        if (!s)
            return failed(s.error());
    }
    // Rows no voucher touches any more go back to zero.
    for (const MonthRowFigures& r : std::as_const(stored)) {
        // A row that is already zero is left alone, so its stamp is kept.
        if (r.figures() == vouchers::MonthDelta{})
            continue;
        if (auto s = m_store.setMonthRowFigures(table, r.key, {}, today); !s)
            return failed(s.error());
    }
    // Account rows make tick 2 of 3 and department rows tick 3 of 3.
    if (!advanced(accounts ? 2 : 3, 3))
        return stopped();
    return std::nullopt;
}

std::optional<Result> Run::regenerate() {
    // One BulkPosting serves the entries, the month totals and both month tables.
    vouchers::BulkPosting bulk(m_company, m_session);
    if (auto end = regenerateEntries(bulk))
        return end;
    // These are the same whole-month bounds that regenerateMonthRows computes for its stored rows,
    // so the totals and the stored rows cover the same months.
    const QDate first(m_from.year(), m_from.month(), 1);
    const QDate last(m_to.year(), m_to.month(), m_to.daysInMonth());
    auto totals = bulk.monthTotals(first.toString(kDateFormat), last.toString(kDateFormat));
    if (!totals)
        return failed(totals.error());
    if (auto end = regenerateMonthRows(bulk, MonthTable::Accounts, totals->accounts))
        return end;
    if (auto end = regenerateMonthRows(bulk, MonthTable::Departments, totals->departments))
        return end;

    if (!step(QStringLiteral("計算 累計已對沖金額")))
        return stopped();
    auto settled = m_store.settledTotals(m_day1, m_day2);
    if (!settled)
        return failed(settled.error());
    for (int i = 0; i < settled->size(); ++i) {
        const LinkTotal& t = settled->at(i);
        auto changed = m_store.setEntrySettled(t);
        if (!changed)
            return failed(changed.error());
        // Unlike lineOffsets, a settled total that matches no entry does not end the run. Its key
        // is collected, and go reports MissingLines once the commit is done.
        if (*changed == 0)
            m_result.problemKeys << t.noteno + QLatin1Char('-') + t.noteseq;
        if (!advanced(i + 1, settled->size()))
            return stopped();
    }
    return std::nullopt;
}

// Refusals happen before anything is opened. Both dates must be valid and in order, and both must
// fall in the same accounting year.
Result Run::go(const QDate& day1, const QDate& day2) {
    m_result.started = QDateTime::currentDateTime();
    if (!day1.isValid() || !day2.isValid())
        return ended(Outcome::Refused, QStringLiteral("日期輸入錯誤"));
    if (day2 < day1)
        return ended(Outcome::Refused, QStringLiteral("截止日期應在開始日期之後!"));
    if (shell::AccountingYearOf(day1.year(), day1.month(), m_session) !=
        shell::AccountingYearOf(day2.year(), day2.month(), m_session))
        return ended(Outcome::Refused, QStringLiteral("必須在同一會計年度!"));
    m_from = day1;
    m_to = day2;
    m_day1 = day1.toString(kDateFormat);
    m_day2 = day2.toString(kDateFormat);

    if (!step(QStringLiteral("連接資料庫")))
        return stopped();
    // The transaction is begun first and the books are taken inside it. A busy database is refused
    // with a message asking the user to close the main program; any other error is a failure.
    db::Transaction tx(m_company);
    core::Status taken = tx.begin();
    if (taken)
        // What the run reads its figures from and writes: no other program writes them
        // meanwhile.
        taken = vouchers::takeBooksAlone(m_company);
    if (!taken) {
        if (shell::isBusy(taken.error()))
            return ended(Outcome::Refused,
                         QStringLiteral("公司資料庫正由其他程式使用中, 請先結束主程式再驗算!"));
        return failed(taken.error());
    }
    // The stages run in this order through member pointers. The checks must pass before anything
    // is written, headers are restored before line offsets, and the rebuild comes last.
    for (auto part : {&Run::checks, &Run::restoreHeaders, &Run::lineOffsets, &Run::regenerate})
        if (auto end = (this->*part)())
            return *end;
    // A final poll before commit means a stop that arrives after the last tick still leaves the
    // transaction uncommitted.
    if (stopRequested())
        return stopped();
    if (auto s = tx.commit(); !s)
        return failed(s.error());
    // The rebuild wrote a year of pages into the write-ahead log: fold them in now rather
    // than during the next save (best effort: a reader of another program may hold it).
    (void)db::checkpoint(m_company, db::CheckpointMode::Passive);
    // This outcome is returned after the commit, so the rebuilt books stay written even though
    // some settled links matched no entry.
    if (!m_result.problemKeys.isEmpty())
        return ended(Outcome::MissingLines, QStringLiteral("在對沖檔中出現不存在於分類帳檔的單據"));
    if (m_progress.step)
        m_progress.step(QStringLiteral("完成"));
    // The finish time is set here for the duration in the message; ended sets it again.
    m_result.finished = QDateTime::currentDateTime();
    const QString format = QStringLiteral("yyyy/MM/dd hh:mm:ss");
    const QString message =
        QStringLiteral("驗算完成!\n%1 至 %2 共費時 %3")
            .arg(m_result.started.toString(format), m_result.finished.toString(format),
                 durationText(m_result.started.secsTo(m_result.finished)));
    return ended(Outcome::Done, message);
}

} // namespace

// Splits seconds into whole days and a zero-padded h:m:s clock. For example, 90061 gives 1 day and
// 3661 remaining seconds, which yields "1 01:01:01", while 59 gives "00:00:59" with no day prefix.
QString durationText(qint64 seconds) {
    const qint64 days = seconds / 86400;
    const qint64 rest = seconds % 86400;
    const QString clock = QStringLiteral("%1:%2:%3")
                              .arg(rest / 3600, 2, 10, QLatin1Char('0'))
                              .arg(rest % 3600 / 60, 2, 10, QLatin1Char('0'))
                              .arg(rest % 60, 2, 10, QLatin1Char('0'));
    return days > 0 ? QString::number(days) + QLatin1Char(' ') + clock : clock;
}

Result run(db::Database& company, const shell::SessionContext& session, shell::Prompter& prompter,
           const QDate& day1, const QDate& day2, const Progress& progress) {
    // A temporary Run does the whole rebuild in one call, so the references passed in need only
    // live for this call.
    return Run(company, session, prompter, progress).go(day1, day2);
}

} // namespace reprocess
