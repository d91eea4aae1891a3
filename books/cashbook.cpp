// cashbook.cpp: the cash book's lines, opening and running balance, and its run.
// Invariants:
//   (1) Amounts are summed as Money, exactly; a line's amount counts on one side only.
//   (2) Running the book twice over the same data gives the same rows: nothing is kept
//       between runs.
// Statements: cashbookstore.cpp. Layout: cashbooklayout.cpp.

#include "books/cashbook.h"

#include <QSqlRecord>

#include "shell/displaydates.h"
#include "shell/prompter.h"
#include "shell/sessioncontext.h"

namespace books {

namespace {

// The DC column values that cashMoveOf compares against; any other value counts on neither side.
const QString kDebit = QStringLiteral("借");
const QString kCredit = QStringLiteral("貸");

// At most one of the two amounts is non-zero.
struct CashMove {
    core::Money received, paid;
};

// The line's amount as cash received or paid (header comment of cashbook.h).
CashMove cashMoveOf(const QString& notedef, const QString& dc, core::Money amount) {
    // For a transfer voucher ("T"), the debit side is cash received and the credit side is cash
    // paid; every other voucher kind reverses the sides.
    const bool transfer = notedef == u"T";
    const QString& receivedSide = transfer ? kDebit : kCredit;
    const QString& paidSide = transfer ? kCredit : kDebit;
    if (dc == receivedSide)
        return {amount, {}};
    if (dc == paidSide)
        return {{}, amount};
    return {};
}

QString text(const QSqlQuery& q, const char* name) {
    return q.value(QLatin1String(name)).toString();
}

} // namespace

// Sums Dmoney over all rows; an empty book gives a default-constructed Money.
core::Money CashBook::received() const {
    core::Money sum;
    for (const CashTempRow& row : rows)
        sum += row.Dmoney;
    return sum;
}

core::Money CashBook::paid() const {
    core::Money sum;
    for (const CashTempRow& row : rows)
        sum += row.Cmoney;
    return sum;
}

// The order Dnum1, Dnum2, Cnum1, Cnum2 is the order of CashAccounts' members.
CashAccounts cashAccountsOf(const shell::SessionContext& session) {
    const shell::CompanySettings& s = session.settings;
    return {s.Dnum1, s.Dnum2, s.Cnum1, s.Cnum2};
}

// Works in two passes: the lines before `start` only add to the opening balance, and the lines in
// the period each become a row carrying the balance after it. For example, an opening of 100, then
// 50 received, then 30 paid gives Moneys of 150 and then 120. An error from either query is
// returned as it is.
core::Result<CashBook> readCashBook(const CashBookStore& store,
                                    const shell::SessionContext& session, const QString& start,
                                    const QString& end) {
    const CashAccounts cash = cashAccountsOf(session);
    CashBook book;
    auto earlier = store.earlierLines(cash, start);
    if (!earlier)
        return earlier.error();
    while (earlier->next()) {
        const CashMove move = cashMoveOf(
            text(*earlier, "notedef"), text(*earlier, "DC"),
            core::Money::fromStored(earlier->value(QStringLiteral("Moneys")).toDouble()));
        book.opening += move.received - move.paid;
    }
    auto lines = store.periodLines(cash, start, end);
    if (!lines)
        return lines.error();
    // Starting from the opening means the first row's balance already includes every earlier line.
    core::Money balance = book.opening;
    while (lines->next()) {
        CashTempRow row;
        // Seqno counts 1, 2, 3, … in the order the query returns the lines.
        row.Seqno = static_cast<int>(book.rows.size()) + 1;
        row.Notedef = text(*lines, "notedef");
        row.Noteno = text(*lines, "noteno");
        row.DCName = text(*lines, "DCName");
        row.Memo = text(*lines, "memo");
        row.Deptno = text(*lines, "deptno");
        row.Prjno = text(*lines, "prjno");
        row.Notedate = shell::FormatStoredDate(text(*lines, "notedate"), session);
        const CashMove move =
            cashMoveOf(row.Notedef, text(*lines, "DC"),
                       core::Money::fromStored(lines->value(QStringLiteral("Moneys")).toDouble()));
        row.Dmoney = move.received;
        row.Cmoney = move.paid;
        balance += move.received - move.paid;
        row.Moneys = balance;
        book.rows << row;
    }
    return book;
}

// Checks run in this order: decimals, start date, end date; the first failure stops the run. The
// format is returned only once the decimals are valid, so a Decimals stop carries an empty format.
CashBookOutcome CashBookRun::prepare(const CashBookInputs& inputs) {
    const std::optional<int> decimals = checkBookDecimals(inputs.decimals, m_prompter);
    if (!decimals)
        return {BookStop::Decimals, {}, {}};
    const QString format = bookRunFormat(*decimals);
    const auto start = shell::DisplayToStoredDate(inputs.startDate, m_session, m_prompter);
    if (!start)
        return {BookStop::Date, {}, format};
    const auto end = shell::DisplayToStoredDate(inputs.endDate, m_session, m_prompter);
    if (!end)
        return {BookStop::Date, {}, format};
    // DisplayToStoredDate gives only calendar dates.
    return run({core::Date::fromStored(*start).value_or(core::Date()),
                core::Date::fromStored(*end).value_or(core::Date()), *decimals});
}

// Recomputes the format from the request so that every outcome carries it; a read error goes to
// the prompter as an error (Failed), and an empty period shows the no-data warning (NoRows).
CashBookOutcome CashBookRun::run(const CashBookRequest& request) {
    const QString format = bookRunFormat(request.decimals);
    auto book = readCashBook(m_store, m_session, request.start.stored(), request.end.stored());
    if (!book) {
        m_prompter.error(book.error().detail);
        return {BookStop::Failed, {}, format};
    }
    if (book->rows.isEmpty()) {
        warnNoData(m_prompter);
        return {BookStop::NoRows, {}, format};
    }
    return {BookStop::None, std::move(*book), format};
}

// The field order must match the value order in cashTempValues.
QStringList cashTempFields() {
    return {QStringLiteral("Seqno"),  QStringLiteral("Notedef"), QStringLiteral("Noteno"),
            QStringLiteral("DCName"), QStringLiteral("Memo"),    QStringLiteral("Deptno"),
            QStringLiteral("Dmoney"), QStringLiteral("Cmoney"),  QStringLiteral("Moneys"),
            QStringLiteral("Prjno"),  QStringLiteral("Notedate")};
}

// Money columns are written through toStored; the other columns are passed as they are.
QVariantList cashTempValues(const CashTempRow& row) {
    return {row.Seqno,
            row.Notedef,
            row.Noteno,
            row.DCName,
            row.Memo,
            row.Deptno,
            row.Dmoney.toStored(),
            row.Cmoney.toStored(),
            row.Moneys.toStored(),
            row.Prjno,
            row.Notedate};
}

} // namespace books
