// ledger_bench.cpp: the ledgers against a generated company, and the plain-text journal of its
// postings for an outside double-entry tool.
//
//   ledger_bench run DIR [FROM TO]   times, on the company of the installation at DIR:
//       the floor: one sequential scan of every posted entry (AcACC), reading each row's
//                  account, date, kind, side and amount;
//       the general ledger with detail accounts of FROM..TO (default the year 2009), all
//                  accounts, through the same logic as the window and ledgora-cli;
//       the detail ledger of FROM..TO of the busiest account;
//       and prints each time with its ratio to the floor.
//   ledger_bench export DIR FILE     writes the company's ledger entries as a plain-text
//       journal, through the same export as ledgora-cli export journal
//       (books/journalexport.h).
// The company comes from voucher_bench generate; bench/ledger-bench.sh runs it all.

#include <chrono>
#include <cstdio>

#include <QCoreApplication>
#include <QSqlQuery>

#include "books/journalexport.h"
#include "books/journalexportstore.h"
#include "books/ledger.h"
#include "db/postingsums.h"
#include "books/ledgerstore.h"
#include "db/database.h"
#include "db/installation.h"
#include "shell/commonroutines.h"
#include "shell/prompter.h"
#include "shell/sessioncontext.h"
#include "shell/settingsstore.h"

using Clock = std::chrono::steady_clock;

namespace {

constexpr auto kScanAll = "SELECT num_1, num_2, notedate, notedef, DC, Moneys FROM AcACC";
constexpr auto kBusiest = "SELECT num_1, num_2, COUNT(*) FROM AcACC GROUP BY num_1, num_2 "
                          "ORDER BY 3 DESC LIMIT 1";

int fail(const char* what, const core::Error& e) {
    std::fprintf(stderr, "%s: %s\n", what, qPrintable(e.detail));
    return 1;
}

double secondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// The best of three runs of `f`, in seconds.
template <typename F> double best(F&& f) {
    double fastest = 1e300;
    for (int i = 0; i < 3; ++i) {
        const auto start = Clock::now();
        f();
        fastest = std::min(fastest, secondsSince(start));
    }
    return fastest;
}

int run(const QString& dir, const QString& from, const QString& to) {
    auto company = db::Database::openCompany(db::templateCompanyIn(dir));
    if (!company)
        return fail("open", company.error());
    shell::SessionContext session;
    auto settings = shell::readCompanySettings(*company);
    if (!settings)
        return fail("settings", settings.error());
    session.settings = *settings;
    session.resetWorkDate();
    shell::RefreshDerivedSettings(session);

    long rows = 0;
    double sum = 0;
    const double floor = best([&] {
        rows = 0;
        sum = 0;
        auto q = company->exec(QString::fromLatin1(kScanAll));
        while (q && q->next()) {
            ++rows;
            sum += q->value(5).toDouble();
            (void)q->value(0).toString(), (void)q->value(1).toString();
            (void)q->value(2).toString(), (void)q->value(3).toString();
            (void)q->value(4).toString();
        }
    });
    std::printf("floor: one scan of %ld entries        %8.3f s\n", rows, floor);

    books::LedgerStore store(*company);
    qsizetype lines = 0;
    const double general = best([&] {
        auto l =
            books::computeLedger(store, session, {books::LedgerKind::GeneralDetail, from, to, {}});
        lines = l ? l->balances.size() : -1;
    });
    std::printf("general ledger %s..%s (%lld lines)  %8.3f s  %.2f x floor\n", qPrintable(from),
                qPrintable(to), static_cast<long long>(lines), general, general / floor);
    // The same sums read from every entry (the definition the month rows stand in for), and a
    // range whose ends cut months, so that two partial months come from the entries.
    auto y = store.postings().carryForwardDate(from);
    const double fromEntries = best([&] {
        auto s = db::sumsFromEntries(store.postings(), {{}, y ? *y : QString(), from, to, false});
        lines = s ? s->size() : -1;
    });
    std::printf("general ledger sums from the entries  %8.3f s  %.2f x floor\n", fromEntries,
                fromEntries / floor);
    const QString cutFrom = from.left(6) + QStringLiteral("15");
    const QString cutTo = to.left(6) + QStringLiteral("15");
    const double cut = best([&] {
        auto l = books::computeLedger(store, session,
                                      {books::LedgerKind::GeneralDetail, cutFrom, cutTo, {}});
        lines = l ? l->balances.size() : -1;
    });
    std::printf("general ledger %s..%s (%lld lines)  %8.3f s  %.2f x floor\n", qPrintable(cutFrom),
                qPrintable(cutTo), static_cast<long long>(lines), cut, cut / floor);

    auto busiest = company->exec(QString::fromLatin1(kBusiest));
    if (!busiest || !busiest->next())
        return fail("busiest", busiest ? core::Error{} : busiest.error());
    const QString num_1 = busiest->value(0).toString(), num_2 = busiest->value(1).toString();
    const long entries = busiest->value(2).toLongLong();
    const books::AccountRange range{num_1, num_2, num_1, num_2};
    const double detail = best([&] {
        auto l = books::computeLedger(store, session, {books::LedgerKind::Detail, from, to, range});
        lines = l ? l->lines.size() : -1;
    });
    std::printf("detail ledger of %s/%s (%ld entries, %lld lines)  %8.3f s  %.2f x floor\n",
                qPrintable(num_1), qPrintable(num_2), entries, static_cast<long long>(lines),
                detail, detail / floor);
    return 0;
}

int exportJournal(const QString& dir, const QString& path) {
    auto company = db::Database::openCompany(db::templateCompanyIn(dir));
    if (!company)
        return fail("open", company.error());
    books::JournalExportStore store(*company);
    const auto counts = books::exportJournal(store, {}, {}, path);
    if (!counts)
        return fail("export", counts.error());
    std::printf("exported %lld transactions to %s\n", static_cast<long long>(counts->transactions),
                qPrintable(path));
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() >= 3 && args[1] == u"run")
        return run(args[2], args.value(3, QStringLiteral("20090101")),
                   args.value(4, QStringLiteral("20091231")));
    if (args.size() == 4 && args[1] == u"export")
        return exportJournal(args[2], args[3]);
    std::fprintf(stderr, "usage: ledger_bench run DIR [FROM TO] | export DIR FILE\n");
    return 2;
}
