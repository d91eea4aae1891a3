#pragma once
// voucherfixture.h: a fresh template company per test with the voucher service over it.
// Settings: NowY 2009, StartM "01", Year 1, lock 2009/"01" (nothing of 2009 locked),
// numbering scheme 1 for every kind, default cash account 1111/000, profit account
// 3353/000; today is 2009-03-20 and the user is TAVRO.
// Lines are written as "DC|NUM1|NUM2|DEPT|MEMO|AMOUNT|PRJ" (vouchers/linespec.h).

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>

#include <QStringList>

#include "shell/sessioncontext.h"
#include "tests/support/companyfixture.h"
#include "tests/support/scriptedprompter.h"
#include "vouchers/voucherservice.h"

namespace testing_support {

struct MonthRow {
    double Dmoney = 0, debtno = 0, Cmoney = 0, creditno = 0;
    QString acyear, acmonth, CDate, Udate;
};

struct EntryRow {
    QString num_1, num_2, noteseq, DC, memo, deptno, prjno, Cdate;
    double Moneys = 0, Acmoney = 0;
};

class VoucherFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    db::Database& company() { return m_company->company(); }
    vouchers::VoucherService& service() { return *m_service; }
    // Changes the settings in the database and in the session.
    void changeSettings(const std::function<void(shell::CompanySettings&)>& change);
    // An accounting year that starts in July (Year 2, StartM "07"), open from July of `nowY`
    // (NowY, and the lock at that July).
    void useJulyYear(const QString& nowY);

    // Enters a whole voucher (vouchers/voucherentry.h); the number, or the error of the first
    // step that failed (the voucher is then cancelled).
    core::Result<QString> enter(vouchers::VoucherKind kind, const QString& date,
                                const QStringList& lines);
    // enter() that must succeed.
    QString add(vouchers::VoucherKind kind, const QString& date, const QStringList& lines);
    // Changes a stored voucher (vouchers/voucherentry.h): line i takes lines[i], more lines
    // are appended, lines beyond are removed.
    core::Result<QString> change(const QString& kind, const QString& number,
                                 const QStringList& lines);

    static core::Result<QList<vouchers::VoucherLine>> parseLines(const QStringList& specs);

    std::optional<MonthRow> accountRow(const QString& account, const QString& years,
                                       const QString& months);
    std::optional<MonthRow> deptRow(const QString& dept, const QString& account,
                                    const QString& years, const QString& months);
    QList<EntryRow> entries(const QString& kind, const QString& number);
    int rowCount(const QString& table);
    // Adds a catalogue row through the row writer (links, asset rows, departments ...).
    void insertRow(const QString& table, const QVariantMap& row);

    std::unique_ptr<CompanyFixture> m_company;
    shell::SessionContext m_session;
    ScriptedPrompter m_prompter;
    std::unique_ptr<vouchers::VoucherService> m_service;
    vouchers::ExternalConnection m_external; // set before SetUp() ends to test clearing
};

} // namespace testing_support
