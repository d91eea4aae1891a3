// bulkposting.cpp: the set statements of range posting (bulkposting.h).
// Invariants:
//   (1) The statements read the same sources as Posting: a valid header (outcode 0) and its
//       lines by kind and number; a line entry copies the line, dated with the line's date; the
//       cash side is the other side's sum of a "D" or "C" voucher's lines.
//   (2) Amounts go through ten-thousandths (ROUND(x * 10000)), as Money::fromStored does, so
//       an amount written here equals the one posting writes.
//   (3) The posting order of vouchers is notedate, notedef, noteno; notedate and notedef have
//       a fixed width, so the text notedate || notedef || noteno sorts in that order.
//   (4) A row's figures are merged in C++ from the lines part and the cash part (and from
//       spellings of one key that differ in case), both keyed as posting matches rows.
//   (5) A year-end closing adds its profit to the closed year's last period row (month 12)
//       and writes the same amount as a "X" entry dated on the year's last day; that entry
//       counts in the row as the closing counted it. The closing's other "X" entries open the
//       next year and belong to its "00" rows, which are no month's.

#include "vouchers/bulkposting.h"

#include <algorithm>
#include <cmath>

#include <QMap>
#include <QSqlQuery>
#include <QStringList>
#include <QVariantMap>

#include "db/database.h"
#include "shell/accountingperiods.h"
#include "shell/sessioncontext.h"

namespace vouchers {

namespace {

// The voucher's stamp: the date posting ran with for its last save.
const QString kStamp = QStringLiteral("COALESCE(NULLIF(B.Udate, ''), B.Cdate)");
// The posting order (invariant 3).
const QString kOrder = QStringLiteral("B.notedate || B.notedef || B.noteno");

const QString kLineEntries =
    QStringLiteral(
        "INSERT INTO AcACC (num_1, num_2, notedate, notedef, noteno, noteseq, memo, DC, Moneys, "
        "deptno, prjno, Cdate, Cuser, Udate, Uuser, Acmoney, Acmoney1) "
        "SELECT A.num_1, A.num_2, A.notedate, A.notedef, A.noteno, A.noteseq, A.memo, A.DC, "
        "ROUND(A.Moneys * 10000) / 10000, A.deptno, A.prjno, ") +
    kStamp +
    QStringLiteral(", '', '', '', "
                   "ROUND(A.Acmoney * 10000) / 10000, 0 "
                   "FROM AcNOTH B JOIN AcNOTD A ON A.notedef = B.notedef AND A.noteno = B.noteno "
                   "WHERE B.outcode = 0 AND B.notedate >= :day1 AND B.notedate <= :day2");

// Per cash voucher with lines: its first and last line and the cash amount in 1/10000.
const QString kCashEntries =
    QStringLiteral(
        "INSERT INTO AcACC (num_1, num_2, notedate, notedef, noteno, noteseq, memo, DC, Moneys, "
        "deptno, prjno, Cdate, Cuser, Udate, Uuser, Acmoney, Acmoney1) "
        "SELECT B.num_1, B.num_2, B.notedate, B.notedef, F.noteno, "
        "CASE WHEN S.lastno < 9 THEN '000' WHEN S.lastno < 99 THEN '00' WHEN S.lastno < 999 "
        "THEN '0' ELSE '' END || CAST(S.lastno + 1 AS VARCHAR(10)), F.memo, "
        "CASE WHEN B.notedef = :receipt1 THEN :debit1 ELSE :credit1 END, S.cash / 10000, "
        "F.deptno, F.prjno, ") +
    kStamp +
    QStringLiteral(
        ", '', '', '', 0, 0 "
        "FROM AcNOTH B JOIN ("
        "SELECT L.notedef, L.noteno, MIN(L.noteseq) AS firstseq, "
        "CAST(MAX(L.noteseq) AS INTEGER) AS lastno, "
        "SUM(CASE WHEN (L.notedef = :receipt2 AND L.DC = :credit2) "
        "OR (L.notedef = :payment1 AND L.DC = :debit2) THEN ROUND(L.Moneys * 10000) ELSE 0 END) "
        "AS cash "
        "FROM AcNOTH H JOIN AcNOTD L ON L.notedef = H.notedef AND L.noteno = H.noteno "
        "WHERE H.outcode = 0 AND H.notedef IN (:receipt3, :payment2) "
        "AND H.notedate >= :day1 AND H.notedate <= :day2 GROUP BY L.notedef, L.noteno) S "
        "ON S.notedef = B.notedef AND S.noteno = B.noteno "
        "JOIN AcNOTD F ON F.notedef = S.notedef AND F.noteno = S.noteno AND F.noteseq = "
        "S.firstseq");

// Debit units and count, credit units and count, touches of the rows A.
const QString kSideSums =
    QStringLiteral("SUM(CASE WHEN A.DC = :debit1 THEN ROUND(A.Moneys * 10000) ELSE 0 END), "
                   "SUM(CASE WHEN A.DC = :debit2 THEN 1 ELSE 0 END), "
                   "SUM(CASE WHEN A.DC = :credit1 THEN ROUND(A.Moneys * 10000) ELSE 0 END), "
                   "SUM(CASE WHEN A.DC = :credit2 THEN 1 ELSE 0 END), COUNT(*), ");
// Columns of the totals statements: deptno, num_1, num_2, calendar month (yyyymm), debit
// units, debit count, credit units, credit count, touches, first and last voucher. The lines
// are grouped by department too, so that one read gives the account and the department rows.
const QString kLineTotals =
    QStringLiteral("SELECT A.deptno, A.num_1, A.num_2, substr(A.notedate, 1, 6), ") + kSideSums +
    QStringLiteral("MIN(") + kOrder + QStringLiteral("), MAX(") + kOrder +
    QStringLiteral(") "
                   "FROM AcNOTH B JOIN AcNOTD A ON A.notedef = B.notedef AND A.noteno = B.noteno "
                   "WHERE B.outcode = 0 AND B.notedate >= :day1 AND B.notedate <= :day2 "
                   "GROUP BY A.deptno, A.num_1, A.num_2, substr(A.notedate, 1, 6)");
const QString kCashTotals =
    QStringLiteral(
        "SELECT '', B.num_1, B.num_2, substr(B.notedate, 1, 6), "
        "SUM(CASE WHEN B.notedef = :receipt1 AND A.DC = :credit1 THEN ROUND(A.Moneys * 10000) "
        "ELSE 0 END), COUNT(DISTINCT CASE WHEN B.notedef = :receipt2 THEN B.noteno END), "
        "SUM(CASE WHEN B.notedef = :payment1 AND A.DC = :debit1 THEN ROUND(A.Moneys * 10000) "
        "ELSE 0 END), COUNT(DISTINCT CASE WHEN B.notedef = :payment2 THEN B.noteno END), 0, "
        "MIN(") +
    kOrder + QStringLiteral("), MAX(") + kOrder +
    QStringLiteral(") "
                   "FROM AcNOTH B JOIN AcNOTD A ON A.notedef = B.notedef AND A.noteno = B.noteno "
                   "WHERE B.outcode = 0 AND B.notedef IN (:receipt3, :payment3) "
                   "AND B.notedate >= :day1 AND B.notedate <= :day2 "
                   "GROUP BY B.num_1, B.num_2, substr(B.notedate, 1, 6)");

// The year-end entries (invariant 5), in the columns of the totals statements.
const QString kClosingTotals =
    QStringLiteral("SELECT '', A.num_1, A.num_2, substr(A.notedate, 1, 6), ") + kSideSums +
    QStringLiteral("MIN(A.notedate || A.notedef || A.noteno), "
                   "MAX(A.notedate || A.notedef || A.noteno) "
                   "FROM AcACC A WHERE A.notedef = :closing "
                   "AND A.notedate >= :day1 AND A.notedate <= :day2 "
                   "GROUP BY A.num_1, A.num_2, substr(A.notedate, 1, 6)");
const QString kClosingPeriod = QStringLiteral("12");

const QString kStampOf = QStringLiteral(
    " B WHERE B.notedate = :notedate AND B.notedef = :notedef AND B.noteno = :noteno");
const QString kVoucherStamp =
    QStringLiteral("SELECT ") + kStamp + QStringLiteral(" FROM AcNOTH") + kStampOf;
// A closing entry's stamp stands for its voucher's.
const QString kClosingStamp =
    QStringLiteral("SELECT ") + kStamp + QStringLiteral(" FROM AcACC") + kStampOf;

QVariantMap kindsAndSides(const QString& day1, const QString& day2) {
    const QString receipt = kindCode(VoucherKind::Receipt);
    const QString payment = kindCode(VoucherKind::Payment);
    QVariantMap binds{{QStringLiteral("day1"), day1},
                      {QStringLiteral("day2"), day2},
                      {QStringLiteral("closing"), closingKindCode()}};
    for (const char* n : {"1", "2", "3"}) {
        binds.insert(QStringLiteral("receipt") + QLatin1String(n), receipt);
        binds.insert(QStringLiteral("payment") + QLatin1String(n), payment);
        binds.insert(QStringLiteral("debit") + QLatin1String(n), debitText());
        binds.insert(QStringLiteral("credit") + QLatin1String(n), creditText());
    }
    return binds;
}

// Only the names a statement uses may be bound.
QVariantMap bindsOf(const QString& statement, const QVariantMap& all) {
    QVariantMap used;
    for (auto it = all.cbegin(); it != all.cend(); ++it)
        if (statement.contains(u':' + it.key()))
            used.insert(it.key(), it.value());
    return used;
}

core::Status run(db::Database& db, const QString& statement, const QVariantMap& all) {
    auto q = db.exec(statement, bindsOf(statement, all));
    if (!q)
        return q.error();
    return {};
}

core::Money units(const QVariant& v) {
    return core::Money::fromUnits(static_cast<std::int64_t>(std::llround(v.toDouble())));
}

} // namespace

QString monthRowMatchKey(const QString& deptno, const QString& num_1, const QString& num_2,
                         const QString& years, const QString& months) {
    return QStringList{deptno.toUpper(), num_1.toUpper(), num_2.toUpper(), years, months}.join(
        QLatin1Char('\t'));
}

BulkPosting::BulkPosting(db::Database& company, const shell::SessionContext& session)
    : m_db(company), m_session(session) {}

core::Status BulkPosting::insertEntries(const QString& day1, const QString& day2) {
    const QVariantMap binds = kindsAndSides(day1, day2);
    if (auto s = run(m_db, kLineEntries, binds); !s)
        return s.error().within(QStringLiteral("line entries"));
    if (auto s = run(m_db, kCashEntries, binds); !s)
        return s.error().within(QStringLiteral("cash entries"));
    return {};
}

core::Result<MonthTotalSets> BulkPosting::monthTotals(const QString& day1, const QString& day2) {
    const QVariantMap binds = kindsAndSides(day1, day2);
    const QString firstMonth = day1.left(6), lastMonth = day2.left(6);
    QMap<QString, MonthTotal> accounts, departments; // by match key, so in key order
    const auto merge = [](QMap<QString, MonthTotal>& into, const MonthTotal& t) {
        const QString key =
            monthRowMatchKey(t.key.deptno, t.key.num_1, t.key.num_2, t.key.Years, t.key.Months);
        auto it = into.find(key);
        if (it == into.end()) {
            into.insert(key, t);
            return;
        }
        MonthTotal& m = *it;
        if (t.firstVoucher < m.firstVoucher) {
            m.key = t.key; // the first voucher's spelling
            m.firstVoucher = t.firstVoucher;
        }
        m.lastVoucher = std::max(m.lastVoucher, t.lastVoucher);
        m.figures.debit += t.figures.debit;
        m.figures.debitCount += t.figures.debitCount;
        m.figures.credit += t.figures.credit;
        m.figures.creditCount += t.figures.creditCount;
        m.touches += t.touches;
    };
    QHash<QString, shell::AccountingPeriod> periods;
    for (const QString* statement : {&kLineTotals, &kCashTotals, &kClosingTotals}) {
        auto q = m_db.exec(*statement, bindsOf(*statement, binds));
        if (!q)
            return q.error().within(QStringLiteral("month totals"));
        while (q->next()) {
            const QString month = q->value(3).toString();
            if (month < firstMonth || month > lastMonth)
                continue; // a line dated outside its voucher's month
            auto period = periods.constFind(month);
            if (period == periods.cend()) {
                auto p = shell::ToAccountingPeriod(month.left(4), month.mid(4, 2), m_session);
                if (!p)
                    return p.error();
                period = periods.insert(month, *p);
            }
            if (statement == &kClosingTotals && period->months != kClosingPeriod)
                continue; // the next year's opening entries (invariant 5)
            MonthTotal t;
            t.key.num_1 = q->value(1).toString();
            t.key.num_2 = q->value(2).toString();
            t.key.Years = period->years;
            t.key.Months = period->months;
            t.key.acyear = month.left(4);
            t.key.acmonth = month.mid(4, 2);
            t.figures.debit = units(q->value(4));
            t.figures.debitCount = q->value(5).toInt();
            t.figures.credit = units(q->value(6));
            t.figures.creditCount = q->value(7).toInt();
            t.touches = statement == &kLineTotals ? q->value(8).toInt()
                                                  : t.figures.debitCount + t.figures.creditCount;
            t.firstVoucher = q->value(9).toString();
            t.lastVoucher = q->value(10).toString();
            merge(accounts, t);
            const QString deptno = q->value(0).toString();
            if (deptno.isEmpty())
                continue; // the cash side, closing entries and lines without a department
            t.key.deptno = deptno;
            t.figures.debitCount = t.figures.creditCount = 0;
            merge(departments, t);
        }
    }
    return MonthTotalSets{accounts.values(), departments.values()};
}

core::Result<QString> BulkPosting::stampOf(const QString& voucher) {
    if (auto it = m_stamps.constFind(voucher); it != m_stamps.cend())
        return *it;
    const QString kind = voucher.mid(8, 1);
    auto q = m_db.exec(kind == closingKindCode() ? kClosingStamp : kVoucherStamp,
                       {{QStringLiteral("notedate"), voucher.left(8)},
                        {QStringLiteral("notedef"), kind},
                        {QStringLiteral("noteno"), voucher.mid(9)}});
    if (!q)
        return q.error().within(QStringLiteral("voucher stamp"));
    const QString stamp = q->next() ? q->value(0).toString() : QString();
    m_stamps.insert(voucher, stamp);
    return stamp;
}

core::Result<std::pair<QString, QString>> BulkPosting::createdRowStamps(const MonthTotal& total) {
    auto created = stampOf(total.firstVoucher);
    if (!created)
        return created.error();
    if (total.touches <= 1)
        return std::pair{*created, QString()};
    auto changed = stampOf(total.lastVoucher);
    if (!changed)
        return changed.error();
    return std::pair{*created, *changed};
}

} // namespace vouchers
