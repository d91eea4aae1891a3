// balancesheetstore.cpp: the statements of the balance sheets, each beside the function that
// runs it. Values reach SQL only as bound parameters.

#include "statements/balancesheetstore.h"

#include <QSqlQuery>
#include <QVariantMap>

#include "db/database.h"

namespace statements {

namespace {

// Only a closing writes the carried-forward entry, as kind "X": the kind's index
// (AcACC_voucher: notedef, noteno) finds it without reading the year's entries.
constexpr auto kFiscalStart =
    "SELECT MAX(NoteDate) FROM AcACC "
    "WHERE notedef = 'X' AND NoteNo = :noteno AND Memo = :memo AND NoteDate <= :day";

// Text comparison: every account number beginning with "1", "2" or "3".
constexpr auto kBalances =
    "SELECT Num_1, Num_2, DC, SUM(Moneys) FROM AcACC "
    "WHERE NoteDate >= :day1 AND NoteDate <= :day2 AND Num_1 >= '1' AND Num_1 < '4' "
    "AND NOT (NoteNo = :noteno AND Memo = :memo) "
    "GROUP BY Num_1, Num_2, DC ORDER BY Num_1, Num_2, DC";

constexpr auto kProfit = "SELECT DC, SUM(Moneys) FROM AcACC "
                         "WHERE Num_1 >= '4' AND NoteDate >= :day1 AND NoteDate <= :day2 "
                         "GROUP BY DC";

constexpr auto kAccountNames = "SELECT num_1, num_2, CName FROM AcSBJD";
constexpr auto kGroupNames = "SELECT num_0, CName FROM AcSBJH";

// The entries a closing writes.
const QString kClosingNo = QStringLiteral("999");
const QString kCarriedForward = QStringLiteral("上期結轉");
const QString kYearProfit = QStringLiteral("本期損益");
const QString kDebit = QStringLiteral("借");

QString text(const char* statement) {
    return QString::fromUtf8(statement);
}

// An empty start date is no lower bound; the database layer binds an empty text as NULL,
// which no date would pass.
QString lowerBound(const QString& day1) {
    return day1.isEmpty() ? QStringLiteral("0") : day1;
}

} // namespace

QString BalanceSheetStore::accountKey(const QString& num_1, const QString& num_2) {
    return num_1.trimmed() + u'|' + num_2.trimmed();
}

core::Result<QString> BalanceSheetStore::fiscalStart(const QString& day) const {
    auto q = m_db.exec(text(kFiscalStart), {{QStringLiteral("noteno"), kClosingNo},
                                            {QStringLiteral("memo"), kCarriedForward},
                                            {QStringLiteral("day"), day}});
    if (!q)
        return q.error();
    return q->next() ? q->value(0).toString().trimmed() : QString();
}

core::Result<QList<LedgerSum>> BalanceSheetStore::balances(const QString& day1,
                                                           const QString& day2) const {
    auto q = m_db.exec(text(kBalances), {{QStringLiteral("day1"), lowerBound(day1)},
                                         {QStringLiteral("day2"), day2},
                                         {QStringLiteral("noteno"), kClosingNo},
                                         {QStringLiteral("memo"), kYearProfit}});
    if (!q)
        return q.error();
    QList<LedgerSum> sums;
    while (q->next())
        sums << LedgerSum{q->value(0).toString().trimmed(), q->value(1).toString().trimmed(),
                          q->value(2).toString().trimmed() == kDebit,
                          core::Money::fromStored(q->value(3).toDouble())};
    return sums;
}

core::Result<core::Money> BalanceSheetStore::profit(const QString& day1,
                                                    const QString& day2) const {
    auto q = m_db.exec(text(kProfit), {{QStringLiteral("day1"), lowerBound(day1)},
                                       {QStringLiteral("day2"), day2}});
    if (!q)
        return q.error();
    core::Money p;
    while (q->next()) {
        const core::Money m = core::Money::fromStored(q->value(1).toDouble());
        if (q->value(0).toString().trimmed() == kDebit)
            p -= m;
        else
            p += m;
    }
    return p;
}

core::Result<QHash<QString, QString>> BalanceSheetStore::accountNames() const {
    auto q = m_db.exec(text(kAccountNames));
    if (!q)
        return q.error();
    QHash<QString, QString> names;
    while (q->next())
        names.insert(accountKey(q->value(0).toString(), q->value(1).toString()),
                     q->value(2).toString().trimmed());
    return names;
}

core::Result<QHash<QString, QString>> BalanceSheetStore::groupNames() const {
    auto q = m_db.exec(text(kGroupNames));
    if (!q)
        return q.error();
    QHash<QString, QString> names;
    while (q->next())
        names.insert(q->value(0).toString().trimmed(), q->value(1).toString().trimmed());
    return names;
}

} // namespace statements
