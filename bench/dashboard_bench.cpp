// dashboard_bench.cpp: the whole dashboard of a year (every figure of its five charts and the
// CSV behind them) on a company filled by the voucher generator.
//
//   dashboard_bench DIR [REPEAT]   DIR as laid down by "voucher_bench generate DIR ENTRIES"
//
// Measured, REPEAT times (default 5): buildDashboard() for the company's year (2009 for the
// generator) with last year beside it, exactly as the window and ledgora-cli read it (month
// rows of AcBLCE and the chart of accounts, never the entries), then its CSV rows.
// Printed: the best and the mean time, the entry and month-row counts. Goal: under 200 ms at
// 1,000,000 entries. Run through bench/dashboard-bench.sh.

#include <algorithm>
#include <chrono>
#include <cstdio>

#include <QCoreApplication>
#include <QSqlQuery>

#include "dashboard/dashboard.h"
#include "dashboard/dashboardstore.h"
#include "dashboard/dashboardtext.h"
#include "db/database.h"
#include "db/installation.h"
#include "shell/commonroutines.h"
#include "shell/sessioncontext.h"
#include "shell/settingsstore.h"

namespace {

using Clock = std::chrono::steady_clock;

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
        std::fprintf(stderr, "usage: dashboard_bench DIR [REPEAT]\n");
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
    const int year = session.settings.NowY.isEmpty() ? 2009 : session.settings.NowY.toInt();

    const dashboard::DashboardStore store(*company);
    double best = 1e300, total = 0;
    int rows = 0;
    for (int i = 0; i < repeat; ++i) {
        const auto start = Clock::now();
        auto d =
            dashboard::buildDashboard(store, session.settings, {year, QDate(year, 12, 31), {}, {}});
        if (!d) {
            std::fprintf(stderr, "%s\n", qPrintable(d.error().detail));
            return 1;
        }
        rows = int(dashboard::dashboardCsvRows(*d, session.settings).size());
        const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        best = std::min(best, ms);
        total += ms;
    }
    std::printf("company: %lld entries (AcACC), %lld month rows (AcBLCE); year %d\n",
                static_cast<long long>(countOf(*company, QStringLiteral("AcACC"))),
                static_cast<long long>(countOf(*company, QStringLiteral("AcBLCE"))), year);
    std::printf("dashboard (figures and %d CSV rows): best %9.2f ms  mean %9.2f ms\n", rows, best,
                total / repeat);
    return 0;
}
