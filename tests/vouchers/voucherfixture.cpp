// voucherfixture.cpp: the company, session and service of the voucher tests, and read-backs
// of what posting wrote.

#include "tests/vouchers/voucherfixture.h"

#include <QSqlQuery>

#include "shell/commonroutines.h"
#include "shell/settingsstore.h"
#include "vouchers/linespec.h"
#include "vouchers/voucherentry.h"

namespace testing_support {

using namespace vouchers;

// Builds a fresh company and fixes today and the user. It then writes the header's settings into
// both the company and the session, and finally builds the service over them.
void VoucherFixture::SetUp() {
    m_company = std::make_unique<CompanyFixture>(QDate(2009, 1, 2));
    ASSERT_TRUE(m_company->isValid()) << m_company->error().toStdString();
    m_session.clock.fix(QDate(2009, 3, 20));
    m_session.CurrentUserId = QStringLiteral("TAVRO");
    // `changeSettings` writes these to the database and then refreshes the session from them.
    changeSettings([](shell::CompanySettings& s) {
        s.NowY = QStringLiteral("2009");
        s.StartM = QStringLiteral("01");
        s.CloseY = QStringLiteral("2009");
        s.CloseM = QStringLiteral("01");
        s.Year = 1;
        s.Dcode = s.Ccode = s.Tcode = 1;
    });
    // The lambda reads `m_external` each time the service asks, so a test may set it later. While
    // it is empty, the service gets a successful null connection.
    m_service = std::make_unique<VoucherService>(
        company(), m_session, m_prompter, [this]() -> core::Result<db::Database*> {
            return m_external ? m_external() : core::Result<db::Database*>(nullptr);
        });
}

// The service is released before the company it was built on.
void VoucherFixture::TearDown() {
    m_service.reset();
    m_company.reset();
}

// For example, `useJulyYear("2008")` gives `Year` 2, `StartM` "07", `NowY` "2008" and a lock at
// 2008/"07".
void VoucherFixture::useJulyYear(const QString& nowY) {
    changeSettings([&](shell::CompanySettings& s) {
        s.Year = 2;
        s.StartM = QStringLiteral("07");
        s.NowY = nowY;
        s.CloseY = nowY;
        s.CloseM = QStringLiteral("07");
    });
}

// Read, change, write, then copy into the session. A failed read or write returns early, leaving
// the session's settings as they were.
void VoucherFixture::changeSettings(const std::function<void(shell::CompanySettings&)>& change) {
    auto settings = shell::readCompanySettings(company());
    ASSERT_TRUE(settings) << settings.error().detail.toStdString();
    change(*settings);
    ASSERT_TRUE(shell::writeCompanySettings(company(), *settings));
    m_session.settings = *settings;
    // The work date and the derived settings are recomputed only after the new settings are in the
    // session, since they may depend on them.
    m_session.resetWorkDate();
    shell::RefreshDerivedSettings(m_session);
}

// A line that fails to parse returns its error without touching the service.
core::Result<QString> VoucherFixture::enter(VoucherKind kind, const QString& date,
                                            const QStringList& lines) {
    auto parsed = parseLines(lines);
    if (!parsed)
        return parsed.error();
    return enterVoucher(service(), VoucherDraft{kind, date, QString(), *parsed});
}

// A failure is recorded, but the test continues with an empty number.
QString VoucherFixture::add(VoucherKind kind, const QString& date, const QStringList& lines) {
    auto number = enter(kind, date, lines);
    EXPECT_TRUE(number) << number.error().detail.toStdString();
    return number ? *number : QString();
}

core::Result<QString> VoucherFixture::change(const QString& kind, const QString& number,
                                             const QStringList& lines) {
    auto parsed = parseLines(lines);
    if (!parsed)
        return parsed.error();
    return changeVoucher(service(), kind, number, *parsed);
}

core::Result<QList<VoucherLine>> VoucherFixture::parseLines(const QStringList& specs) {
    return parseLineSpecs(specs);
}

namespace {

// A failed statement records a test failure and yields a default query. Its `next()` is false, so
// callers see no rows.
QSqlQuery select(db::Database& db, const QString& statement, const QVariantMap& binds) {
    auto q = db.exec(statement, binds);
    EXPECT_TRUE(q) << q.error().detail.toStdString();
    return q ? std::move(*q) : QSqlQuery();
}

// "1111/000" gives {"1111", "000"}. Without a slash the second part is empty, because `value()`
// returns an empty string past the end.
std::pair<QString, QString> split(const QString& account) {
    const QStringList parts = account.split(u'/');
    return {parts.value(0), parts.value(1)};
}

} // namespace

// Only the first matching `AcBLCE` row is read; no row gives `nullopt`.
std::optional<MonthRow> VoucherFixture::accountRow(const QString& account, const QString& years,
                                                   const QString& months) {
    const auto [n1, n2] = split(account);
    QSqlQuery q = select(company(),
                         QStringLiteral("SELECT Dmoney, debtno, Cmoney, creditno, acyear, acmonth, "
                                        "CDate, Udate FROM AcBLCE WHERE num_1 = :a AND num_2 = :b "
                                        "AND Years = :y AND Months = :m"),
                         {{"a", n1}, {"b", n2}, {"y", years}, {"m", months}});
    if (!q.next())
        return std::nullopt;
    // The selected columns are in the same order as `MonthRow`'s fields.
    return MonthRow{q.value(0).toDouble(), q.value(1).toDouble(), q.value(2).toDouble(),
                    q.value(3).toDouble(), q.value(4).toString(), q.value(5).toString(),
                    q.value(6).toString(), q.value(7).toString()};
}

// `AcDEPT` has no count columns, so `debtno` and `creditno` stay 0.
std::optional<MonthRow> VoucherFixture::deptRow(const QString& dept, const QString& account,
                                                const QString& years, const QString& months) {
    const auto [n1, n2] = split(account);
    QSqlQuery q = select(company(),
                         QStringLiteral("SELECT Dmoney, Cmoney, acyear, acmonth, Cdate, Udate "
                                        "FROM AcDEPT WHERE deptno = :d AND num_1 = :a AND "
                                        "num_2 = :b AND Years = :y AND Months = :m"),
                         {{"d", dept}, {"a", n1}, {"b", n2}, {"y", years}, {"m", months}});
    if (!q.next())
        return std::nullopt;
    MonthRow row;
    row.Dmoney = q.value(0).toDouble();
    row.Cmoney = q.value(1).toDouble();
    row.acyear = q.value(2).toString();
    row.acmonth = q.value(3).toString();
    row.CDate = q.value(4).toString();
    row.Udate = q.value(5).toString();
    return row;
}

// Rows come back in `noteseq` order, so index i is the voucher's i-th stored entry.
QList<EntryRow> VoucherFixture::entries(const QString& kind, const QString& number) {
    QSqlQuery q = select(company(),
                         QStringLiteral("SELECT num_1, num_2, noteseq, DC, memo, deptno, prjno, "
                                        "Cdate, Moneys, Acmoney FROM AcACC WHERE notedef = :k AND "
                                        "noteno = :n ORDER BY noteseq"),
                         {{"k", kind}, {"n", number}});
    QList<EntryRow> rows;
    while (q.next())
        rows << EntryRow{q.value(0).toString(), q.value(1).toString(), q.value(2).toString(),
                         q.value(3).toString(), q.value(4).toString(), q.value(5).toString(),
                         q.value(6).toString(), q.value(7).toString(), q.value(8).toDouble(),
                         q.value(9).toDouble()};
    return rows;
}

// The table name is quoted into the text, since identifiers can't be bound. A failed count gives
// -1, not 0.
int VoucherFixture::rowCount(const QString& table) {
    QSqlQuery q =
        select(company(), QStringLiteral("SELECT count(*) FROM ") + db::quoted(table), {});
    return q.next() ? q.value(0).toInt() : -1;
}

void VoucherFixture::insertRow(const QString& table, const QVariantMap& row) {
    auto inserted = company().insert(table, row);
    ASSERT_TRUE(inserted) << inserted.error().detail.toStdString();
}

} // namespace testing_support
