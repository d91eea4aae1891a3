// journal.cpp: the walk from the journal's statement to its printed lines and totals.
// Invariants:
//   (1) Totals are sums of the unrounded amounts in ten-thousandths.
//   (2) A line whose side is "借" is a debit; any other side is a credit.

#include "books/journal.h"

#include <QSqlError>
#include <QSqlQuery>

#include "books/bookprintoptions.h"
#include "books/journalstore.h"
#include "shell/prompter.h"

namespace books {

// The columns are read by position: 0 date, 1 number, 3 and 4 the account codes, 5 memo, 6 side, 7
// amount, 8 name. Date and number are each compared with the previous line's independently. For
// example, lines (20090315, D1), (20090315, D1), (20090316, D1) give a first row with both filled,
// a second with both blank, and a third with the date and a blank number.
std::optional<JournalRow> JournalWalk::take(const QSqlQuery& q) {
    const QString date = q.value(0).toString().trimmed();
    // Only lines before the first dated one are skipped. Once started, an undated line is kept,
    // and its empty date becomes the previous date, so the next dated line prints its date again.
    if (!m_started && date.isEmpty())
        return std::nullopt;
    m_started = true;
    const QString number = q.value(1).toString();
    JournalRow row;
    if (date != m_previousDate)
        row.NoteDate = m_previousDate = date;
    if (number != m_previousNumber)
        row.NoteNo = m_previousNumber = number;
    row.Nums = q.value(3).toString().trimmed() + u' ' + q.value(4).toString().trimmed();
    row.Memo = q.value(5).toString().trimmed();
    row.CName = q.value(8).toString().trimmed();
    // The stored amount becomes Money without rounding, so the totals in computeJournal stay
    // exact.
    const core::Money amount = core::Money::fromStored(q.value(7).toDouble());
    if (q.value(6).toString().trimmed() == u"借")
        row.DMoney = amount;
    else
        row.CMoney = amount;
    return row;
}

// Each kept row adds its unrounded debit and credit to the totals. A skipped row adds nothing.
// Since a row holds only one side, the other side adds zero.
core::Result<Journal> computeJournal(JournalStore& store, const QString& day1,
                                     const QString& day2) {
    auto q = store.lines(day1, day2);
    if (!q)
        return q.error();
    Journal journal;
    JournalWalk walk;
    while (q->next()) {
        std::optional<JournalRow> row = walk.take(*q);
        if (!row)
            continue;
        journal.debitTotal += row->DMoney;
        journal.creditTotal += row->CMoney;
        journal.rows << std::move(*row);
    }
    // A false next() can also mean a failed read. Checking after the loop keeps a truncated
    // journal from being returned as complete.
    if (q->lastError().isValid())
        return core::makeError(core::ErrorCode::Sql, q->lastError().text());
    return journal;
}

std::optional<int> journalDecimals(const QString& text, shell::Prompter& prompter) {
    const std::optional<int> decimals = decimalsFrom(text);
    if (!decimals)
        prompter.warning(QStringLiteral("小數位數必須是 0,1,2 位數"));
    return decimals;
}

std::optional<JournalRun> runJournal(JournalStore& store, shell::Prompter& prompter,
                                     const QString& decimalsText, const QString& day1,
                                     const QString& day2) {
    const std::optional<int> decimals = journalDecimals(decimalsText, prompter);
    if (!decimals)
        return std::nullopt;
    // The decimals are checked first, so bad input warns without touching the database. An engine
    // error is shown as a message and also ends the run.
    const core::Result<bool> any = store.hasLines(day1, day2);
    if (!any) {
        prompter.error(any.error().detail);
        return std::nullopt;
    }
    if (!*any) {
        prompter.warning(QStringLiteral("這段期間內沒有傳票資料"));
        return std::nullopt;
    }
    return JournalRun{day1, day2, *decimals};
}

} // namespace books
