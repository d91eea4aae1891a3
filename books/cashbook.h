#pragma once
// cashbook.h: the cash book (現金簿): every voucher line that moves one of the two cash
// accounts of the parameters in a date range, seen from the cash account, with the balance
// carried forward from every earlier voucher and a running balance after each line.
//
// Cash direction of a line:
//   receipt or payment voucher (notedef not "T"): the header holds the cash account and the
//     lines are its counter-entries, so a line's side turns round: "貸" is cash received,
//     "借" cash paid;
//   transfer voucher ("T"): the line is on the cash account itself: "借" received, "貸" paid.
// Voided vouchers count nowhere. The opening balance adds received − paid over every earlier
// voucher in the tables, of whatever year.
//
// The rows are those of the work table CashTemp (Seqno, Notedef, Noteno, DCName, Memo, Deptno,
// Dmoney, Cmoney, Moneys, Prjno, Notedate), kept privately for the run: two users printing at
// once never overwrite each other's rows, and a memo keeps every character it holds.
//
// The run (CashBookRun::prepare), in this order:
//   1. the decimals box (bookreportparts.h; stop Decimals);
//   2. the print format: MakeAmountFormat(decimals + 1)'s pattern, returned with the outcome;
//   3. both display dates to yyyymmdd (DisplayToStoredDate shows its message: stop Date); the
//      range itself is not checked, an inverted one simply finds nothing;
//   4. no line in the range: "沒有相關資料可供列印" titled "警告" (stop NoRows);
//   5. the opening balance and the rows (a read failure: its text shown, stop Failed).
// CashBookRun::run takes the checked values (dates, decimals) and does 4 and 5: the command
// line, which has its dates as dates already, starts there. No step writes the session: the
// window resets WorkDate itself.
// The layout: cashbooklayout.h. The statements: cashbookstore.h.

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include "books/bookreportparts.h"
#include "books/cashbookstore.h"
#include "core/date.h"
#include "core/money.h"
#include "core/result.h"

namespace shell {
class Prompter;
struct SessionContext;
} // namespace shell

namespace books {

struct CashTempRow {
    int Seqno = 0;
    QString Notedef;
    QString Noteno;
    QString DCName;
    QString Memo;
    QString Deptno;
    core::Money Dmoney; // cash received by the line
    core::Money Cmoney; // cash paid by the line
    core::Money Moneys; // running balance after the line
    QString Prjno;
    QString Notedate; // the voucher date in the company's display form with separators
};

struct CashBook {
    core::Money opening; // 前期餘額
    QList<CashTempRow> rows;

    core::Money received() const;
    core::Money paid() const;
    core::Money closing() const { return opening + received() - paid(); }
};

// The cash accounts of the company's parameters.
CashAccounts cashAccountsOf(const shell::SessionContext& session);

// Builds the book of a stored date range (yyyymmdd).
core::Result<CashBook> readCashBook(const CashBookStore& store,
                                    const shell::SessionContext& session, const QString& start,
                                    const QString& end);

struct CashBookInputs {
    QString startDate; // 開始日期, display digits
    QString endDate;   // 結束日期
    QString decimals = QStringLiteral("0");
};

struct CashBookRequest {
    core::Date start, end;
    int decimals = 0;
};

struct CashBookOutcome {
    BookStop stop = BookStop::None;
    CashBook book;
    QString amountFormat; // what the book prints its amounts in
};

class CashBookRun {
public:
    CashBookRun(db::Database& company, const shell::SessionContext& session,
                shell::Prompter& prompter)
        : m_store(company), m_session(session), m_prompter(prompter) {}

    CashBookOutcome prepare(const CashBookInputs& inputs);
    CashBookOutcome run(const CashBookRequest& request);

private:
    CashBookStore m_store;
    const shell::SessionContext& m_session;
    shell::Prompter& m_prompter;
};

// CashTemp's field names, and a row's values in that order (the report's data).
QStringList cashTempFields();
QVariantList cashTempValues(const CashTempRow& row);

} // namespace books
