// paramstore.cpp: statements of the parameter window and its bank picker.
// Invariants: (1) every value is bound; the LIKE patterns are built from the typed text and
// bound whole, so the text never becomes SQL.

#include "admin/paramstore.h"

#include <QSqlQuery>

#include "db/database.h"

namespace admin {

namespace {

constexpr auto kVoucherCount =
    "SELECT COUNT(*) FROM AcNOTH WHERE (:anyKind = '' OR NoteDef = :kind)";
constexpr auto kAccountEntries =
    "SELECT COUNT(*) FROM AcACC WHERE Num_1 = :num_1 AND Num_2 = :num_2";
constexpr auto kBanks = "SELECT IDNO, Name, Bank FROM NBank WHERE IDNO <> '' "
                        "AND (:idno = '' OR upper(IDNO) LIKE upper(:idnoPattern)) "
                        "AND (:name = '' OR upper(Name) LIKE upper(:namePattern)) "
                        "AND (:bank = '' OR upper(Bank) LIKE upper(:bankPattern)) ORDER BY IDNO";

// A null text would be bound as NULL, which equals nothing, not even ''.
QString bindable(const QString& text) {
    return text.isNull() ? QStringLiteral("") : text;
}

core::Result<int> countOf(db::Database& db, const char* statement, const QVariantMap& binds) {
    auto q = db.exec(QString::fromLatin1(statement), binds);
    if (!q)
        return q.error();
    return q->next() ? q->value(0).toInt() : 0;
}

} // namespace

core::Result<int> ParamStore::voucherCount(const QString& kind) const {
    return countOf(
        m_db, kVoucherCount,
        {{QStringLiteral("anyKind"), bindable(kind)}, {QStringLiteral("kind"), bindable(kind)}});
}

core::Result<int> ParamStore::accountEntries(const QString& num_1, const QString& num_2) const {
    return countOf(m_db, kAccountEntries,
                   {{QStringLiteral("num_1"), num_1}, {QStringLiteral("num_2"), num_2}});
}

core::Result<QList<BankAccount>> ParamStore::banks(const QString& idno, const QString& name,
                                                   const QString& bank) const {
    const QString percent = QStringLiteral("%");
    auto q = m_db.exec(QString::fromLatin1(kBanks),
                       {{QStringLiteral("idno"), bindable(idno)},
                        {QStringLiteral("idnoPattern"), idno + percent},
                        {QStringLiteral("name"), bindable(name)},
                        {QStringLiteral("namePattern"), percent + name + percent},
                        {QStringLiteral("bank"), bindable(bank)},
                        {QStringLiteral("bankPattern"), percent + bank + percent}});
    if (!q)
        return q.error();
    QList<BankAccount> rows;
    while (q->next())
        rows << BankAccount{q->value(0).toString(), q->value(1).toString(), q->value(2).toString()};
    return rows;
}

} // namespace admin
