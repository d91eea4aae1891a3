// trialbalance_bench.cpp: the trial balance of a year against one sequential scan of the
// ledger entries, on a company filled by the voucher generator.
//
//   trialbalance_bench DIR [REPEAT]   DIR as laid down by "voucher_bench generate DIR ENTRIES"
//
// Measured, REPEAT times each (default 5), in the same run against the same company:
//   - the trial balance of months 1 to 12 of the company's year (2009 for the generator), both
//     kinds, exactly as the window and ledgora-cli read it (books/trialbalance.h): it reads the
//     month totals of AcBLCE, never the entries;
//   - one sequential scan of AcACC that reads every entry's account, side and amount and sums
//     them per side: the least that any report summing the entries must do (the floor);
//   - the balance sheet at the end of the year's December, both levels, from the month rows
//     (statements/balancesheet.h) as the window and ledgora-cli read it, with its ratio to the
//     trial balance, and once more from every entry (its definition).
// Printed: the best and the mean time of each, the entry and month-row counts, and how many
// times faster the trial balance is than the scan.
// Run through bench/trialbalance-bench.sh.

#include <algorithm>
#include <chrono>
#include <cstdio>

#include <QCoreApplication>
#include <QDir>
#include <QSqlQuery>

#include "books/trialbalance.h"
#include "statements/balancesheet.h"
#include "statements/balancesheetstore.h"
#include "db/database.h"
#include "db/installation.h"
#include "shell/commonroutines.h"
#include "shell/sessioncontext.h"
#include "shell/settingsstore.h"

namespace {

using Clock = std::chrono::steady_clock;

struct Timing {
    double best = 1e300, total = 0;
    int runs = 0;
    void add(double ms) {
        best = std::min(best, ms);
        total += ms;
        ++runs;
    }
    double mean() const { return runs ? total / runs : 0; }
};

template <typename F> double timed(F&& work) {
    const auto start = Clock::now();
    work();
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// A scan of the whole entry table, summed per side.
double scanEntries(db::Database& company, qint64* rows) {
    QSqlQuery q(company.sql());
    q.setForwardOnly(true);
    double debit = 0, credit = 0;
    *rows = 0;
    if (!q.exec(QStringLiteral("SELECT num_1, num_2, DC, Moneys FROM AcACC")))
        return 0;
    while (q.next()) {
        const double amount = q.value(3).toDouble();
        (q.value(2).toString() == QStringLiteral("借") ? debit : credit) += amount;
        ++*rows;
    }
    return debit - credit;
}

qint64 countOf(db::Database& company, const QString& table) {
    QSqlQuery q(company.sql());
    return q.exec(QStringLiteral("SELECT COUNT(*) FROM ") + table) && q.next()
               ? q.value(0).toLongLong()
               : -1;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 2) {
        std::fprintf(stderr, "usage: trialbalance_bench DIR [REPEAT]\n");
        return 2;
    }
    const int repeat = args.size() > 2 ? std::max(1, args[2].toInt()) : 5;
    auto company = db::Database::openCompany(db::templateCompanyIn(args[1]));
    if (!company) {
        std::fprintf(stderr, "%s\n", qPrintable(company.error().detail));
        return 1;
    }
    shell::SessionContext session;
    auto settings = shell::readCompanySettings(*company);
    if (!settings) {
        std::fprintf(stderr, "%s\n", qPrintable(settings.error().detail));
        return 1;
    }
    session.settings = *settings;
    session.resetWorkDate();
    shell::RefreshDerivedSettings(session);
    const QString year =
        session.settings.NowY.isEmpty() ? QStringLiteral("2009") : session.settings.NowY;

    db::PostingReader store(*company);
    statements::BalanceSheetStore sheets(*company);
    const QString december = statements::monthEnd(year + QStringLiteral("12"));
    auto sheetOf = [&](statements::BalanceSheetLevel level, statements::BalanceSource source) {
        return timed([&] {
            (void)statements::buildBalanceSheet(sheets, session.settings, level, december, source);
        });
    };
    Timing adjusted, afterClosing, scan, sheetGeneral, sheetDetail, sheetEntries;
    int accounts = 0;
    qint64 entries = 0;
    for (int i = 0; i < repeat; ++i) {
        adjusted.add(timed([&] {
            auto book =
                books::readTrialBalance(store, session, year + QStringLiteral("01"),
                                        year + QStringLiteral("12"), books::TrialKind::Adjusted);
            accounts = book ? static_cast<int>(book->rows.size()) : -1;
        }));
        afterClosing.add(timed([&] {
            (void)books::readTrialBalance(store, session, year + QStringLiteral("01"),
                                          year + QStringLiteral("12"),
                                          books::TrialKind::AfterClosing);
        }));
        scan.add(timed([&] { (void)scanEntries(*company, &entries); }));
        sheetGeneral.add(
            sheetOf(statements::BalanceSheetLevel::General, statements::BalanceSource::MonthRows));
        sheetDetail.add(
            sheetOf(statements::BalanceSheetLevel::Detail, statements::BalanceSource::MonthRows));
        sheetEntries.add(
            sheetOf(statements::BalanceSheetLevel::Detail, statements::BalanceSource::Entries));
    }
    std::printf("company: %lld entries (AcACC), %lld month rows (AcBLCE); year %s, %d accounts\n",
                static_cast<long long>(entries),
                static_cast<long long>(countOf(*company, QStringLiteral("AcBLCE"))),
                qPrintable(year), accounts);
    std::printf("trial balance, adjusted:      best %9.2f ms  mean %9.2f ms\n", adjusted.best,
                adjusted.mean());
    std::printf("trial balance, after closing: best %9.2f ms  mean %9.2f ms\n", afterClosing.best,
                afterClosing.mean());
    std::printf("scan of AcACC (floor):        best %9.2f ms  mean %9.2f ms\n", scan.best,
                scan.mean());
    std::printf("the trial balance takes %.1fx less time than one scan of the entries\n",
                adjusted.best > 0 ? scan.best / adjusted.best : 0.0);
    std::printf("balance sheet of %s, general:  best %9.2f ms  mean %9.2f ms  (%.2fx the trial "
                "balance)\n",
                qPrintable(december), sheetGeneral.best, sheetGeneral.mean(),
                adjusted.best > 0 ? sheetGeneral.best / adjusted.best : 0.0);
    std::printf("balance sheet of %s, detail:   best %9.2f ms  mean %9.2f ms  (%.2fx the trial "
                "balance)\n",
                qPrintable(december), sheetDetail.best, sheetDetail.mean(),
                adjusted.best > 0 ? sheetDetail.best / adjusted.best : 0.0);
    std::printf("balance sheet from every entry: best %9.2f ms  mean %9.2f ms\n", sheetEntries.best,
                sheetEntries.mean());
    return 0;
}
