// periodfixture.cpp: the company of the period tests and its read-backs.

#include "tests/periods/periodfixture.h"

#include <QSqlQuery>
#include <QSqlRecord>

#include "db/catalogue.h"
#include "db/database.h"

namespace testing_support {

// Runs the voucher fixture first and then writes these settings. Subclasses such as the deletion
// tests call this before changing the settings again.
void PeriodFixture::SetUp() {
    VoucherFixture::SetUp();
    changeSettings([](shell::CompanySettings& s) {
        s.NowY = QStringLiteral("2008");
        s.CloseY = QStringLiteral("2008");
        s.CloseM = QStringLiteral("01");
    });
}

// Only company-scope tables are read. For AcParam the fields Udate, Uuser and Utime are dropped,
// so two snapshots match whenever a run leaves the parameters themselves as they were.
PeriodFixture::Snapshot PeriodFixture::snapshot() {
    // A run that sets a parameter and another that sets it back still stamp the record.
    const QStringList paramStamps{QStringLiteral("Udate"), QStringLiteral("Uuser"),
                                  QStringLiteral("Utime")};
    Snapshot all;
    for (const db::TableDef& table : db::allTables()) {
        if (table.scope != db::TableScope::Company)
            continue;
        QStringList fields;
        for (const QString& f : table.fieldNames())
            if (table.name != QLatin1String("AcParam") || !paramStamps.contains(f))
                fields << f;
        all.insert(table.name, rows(table.name, fields.join(u','), QStringLiteral("1 = 1")));
    }
    return all;
}

// fields and where go into the SQL exactly as written; only the table name is quoted. A failed
// query adds a test failure and yields an empty list. Doubles use 15 significant digits, so
// 103800.0 reads 103800. Each row joins its values with '|', and the rows come back sorted, not in
// table order.
QStringList PeriodFixture::rows(const QString& table, const QString& fields, const QString& where) {
    auto q = company().exec(
        QStringLiteral("SELECT %1 FROM %2 WHERE %3").arg(fields, db::quoted(table), where));
    EXPECT_TRUE(q) << q.error().detail.toStdString();
    QStringList out;
    while (q && q->next()) {
        QStringList values;
        for (int i = 0; i < q->record().count(); ++i) {
            const QVariant v = q->value(i);
            values << (v.typeId() == QMetaType::Double ? QString::number(v.toDouble(), 'g', 15)
                                                       : v.toString());
        }
        out << values.join(u'|');
    }
    out.sort();
    return out;
}

// The net income callable ignores the year it is given and always returns netIncome.
periods::YearEndClosing PeriodFixture::closing(core::Money netIncome) {
    return periods::YearEndClosing(
        company(), m_session, m_prompter,
        [netIncome](const QString&) -> core::Result<core::Money> { return netIncome; });
}

core::Status PeriodFixture::close(core::Money netIncome) {
    return closing(netIncome).run();
}

// Empty when AcParam has no row.
QString PeriodFixture::nowY() {
    return rows(QStringLiteral("AcParam"), QStringLiteral("NowY"), QStringLiteral("1 = 1"))
        .value(0);
}

} // namespace testing_support
