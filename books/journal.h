#pragma once
// journal.h: the journal (日記簿) of a date range: every voucher line in date, number, side
// and line order, each receipt voucher led by one debit line "現收" and each payment voucher
// by one credit line "現支" on the voucher's cash account for the sum of its lines; the debit
// and credit totals of the range, added exactly.
//
//   date       number     account    memo   debit  credit
//   20090315   D98030001  1111 000   現收    600
//              (blank)    4111 000   sale A          100
//              (blank)    4111 000   sale B          200
//              (blank)    4111 000   sale C          300
// A date prints only when it differs from the previous line's, a number likewise (the two
// comparisons are independent). Leading lines without a date are skipped. Amounts are kept
// unrounded; rounding is for display only.
// Messages: "小數位數必須是 0,1,2 位數" (decimals), "這段期間內沒有傳票資料" (no line).
// The statement: journalstore.h. The printed layout: journallayout.h.

#include <optional>

#include <QList>
#include <QSqlQuery>
#include <QString>
#include <QStringList>

#include "core/money.h"
#include "core/result.h"

namespace shell {
class Prompter;
}

namespace books {

class JournalStore;

struct JournalRow {
    QString NoteDate; // yyyymmdd, or blank when equal to the previous line's date
    QString NoteNo;   // blank when equal to the previous line's number
    QString Nums;     // num_1 + " " + num_2, both trimmed
    QString CName;    // account name, blank when the account is missing
    QString Memo;     // line memo, or "現收" / "現支"
    core::Money DMoney;
    core::Money CMoney;
};

struct Journal {
    QList<JournalRow> rows;
    core::Money debitTotal;
    core::Money creditTotal;
};

// The walk from the statement's rows (journalstore.h) to journal rows, one row at a time:
// repeated dates and numbers blanked, leading lines without a date skipped.
class JournalWalk {
public:
    // The journal row of the query's current row; nullopt for a skipped line.
    std::optional<JournalRow> take(const QSqlQuery& q);

private:
    QString m_previousDate, m_previousNumber;
    bool m_started = false;
};

// The journal of day1..day2 (yyyymmdd, both inclusive; a start after the end finds nothing),
// held whole: for tests and small ranges; the printed book and its CSV stream
// (journalsource.h).
core::Result<Journal> computeJournal(JournalStore& store, const QString& day1, const QString& day2);

// The decimals of a run; nullopt after "小數位數必須是 0,1,2 位數".
std::optional<int> journalDecimals(const QString& text, shell::Prompter& prompter);

// The run of the journal: checks the decimals, and says "這段期間內沒有傳票資料" when the range
// has no line. nullopt after a message (or an engine error shown as one). The lines are read
// when the book is laid out or written (journalsource.h).
struct JournalRun {
    QString day1, day2;
    int decimals = 0;
};
std::optional<JournalRun> runJournal(JournalStore& store, shell::Prompter& prompter,
                                     const QString& decimalsText, const QString& day1,
                                     const QString& day2);

} // namespace books
