// voucher_bench.cpp: the voucher generator and the posting benchmarks.
//
//   voucher_bench generate DIR ENTRIES   lays down an installation at DIR and fills its company
//                                        with realistic vouchers until AcACC holds ENTRIES rows
//   voucher_bench save-one DIR N         saves N vouchers one by one through the service
//   voucher_bench import DIR N           imports a file of N vouchers (voucher import), each
//                                        voucher durable and then with --atomic; then up to
//                                        1,000 vouchers as the import did before (rollback
//                                        journal, a transaction each) for the rates' ratio
//   voucher_bench copy DIR ADDRESS       copies DIR's company to a postgresql:// database
// With LEDGORA_BENCH_COMPANY set to a postgresql:// address, save-one and import work on that
// server company instead of DIR's (the server benchmark, bench/server-bench.sh).
//
// Company: the template chart plus 240 sub-accounts (1141, 2141, 4111, 5121 with 60 each),
// 10 departments, 20 projects. Vouchers: cash receipts, cash payments and transfers (1:1:2),
// 2 to 8 lines, departments on managed accounts, a project on one line in five, dates over
// January to November 2009. The generator writes through the same store, numbering and
// posting code as the service, 2,000 vouchers per transaction.
//
// Each measured voucher is paired with the bare cost of the same SQLite writes (header,
// lines, entries, month-row updates or inserts) as prepared statements in one transaction,
// under another number, so both run against the same company size and journal mode; the two
// take turns at going first (the second finds the pages of those rows in the cache). Printed:
// mean, median and 99th percentile per voucher of both, and their ratios. The import is
// compared with the bare writes of the same rows, a transaction each and one for all, and
// prints the peak memory of the process.
// Run through bench/vouchers-bench.sh.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <random>

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryFile>

#include <sys/resource.h>

#include "db/companycopy.h"
#include "db/database.h"
#include "db/installation.h"
#include "db/passwordhash.h"
#include "db/transaction.h"
#include "shell/accountingperiods.h"
#include "shell/commonroutines.h"
#include "shell/prompter.h"
#include "shell/sessioncontext.h"
#include "shell/settingsstore.h"
#include "vouchers/numbering.h"
#include "vouchers/posting.h"
#include "vouchers/voucherentry.h"
#include "vouchers/voucherimport.h"
#include "vouchers/voucherservice.h"

using namespace vouchers;
using Clock = std::chrono::steady_clock;

namespace {

struct PostableAccount {
    QString num_1, num_2;
    bool dptma = false;
};

class QuietPrompter : public shell::Prompter {
public:
    void show(shell::MessageKind, const QString& text, const QString&) override {
        std::fprintf(stderr, "%s\n", qPrintable(text));
    }
    shell::Answer ask(const QString& text, shell::Buttons, shell::Answer, const QString&) override {
        std::fprintf(stderr, "? %s\n", qPrintable(text));
        return shell::Answer::No;
    }
};

int fail(const QString& what, const core::Error& e) {
    std::fprintf(stderr, "voucher_bench: %s: %s\n", qPrintable(what), qPrintable(e.detail));
    return 1;
}

QString companyDirOf(const QString& dir) {
    const QString server = qEnvironmentVariable("LEDGORA_BENCH_COMPANY");
    return server.isEmpty() ? db::templateCompanyIn(dir) : server;
}

// --- The company ---

core::Status extendChart(db::Database& company) {
    db::Transaction tx(company);
    if (auto s = tx.begin(); !s)
        return s;
    for (const char* general : {"1141", "2141", "4111", "5121"}) {
        if (auto s = company.update(QStringLiteral("AcSBJD"), {{"detail", 1}},
                                    {{"num_1", general}, {"num_2", "000"}});
            !s)
            return s;
        for (int i = 1; i <= 60; ++i) {
            auto added =
                company.insert(QStringLiteral("AcSBJD"),
                               {{"num_0", QString::fromLatin1(general).left(3)},
                                {"num_1", general},
                                {"num_2", QStringLiteral("%1").arg(i, 3, 10, QLatin1Char('0'))},
                                {"CName", QStringLiteral("明細%1").arg(i)}});
            if (!added)
                return added.error();
        }
    }
    for (int d = 1; d <= 10; ++d) {
        auto added = company.insert(QStringLiteral("Depart"),
                                    {{"Deptno", QString::number(90 + d * 10)},
                                     {"DeptName", QStringLiteral("部門%1").arg(d)}});
        if (!added)
            return added.error();
    }
    for (int p = 1; p <= 20; ++p) {
        auto added =
            company.insert(QStringLiteral("project"),
                           {{"Prjno", QStringLiteral("P%1").arg(p, 3, 10, QLatin1Char('0'))},
                            {"Prjname", QStringLiteral("專案%1").arg(p)}});
        if (!added)
            return added.error();
    }
    return tx.commit();
}

core::Result<QList<PostableAccount>> postableAccounts(db::Database& company) {
    auto q = company.exec(QStringLiteral(
        "SELECT num_1, num_2, dptma FROM AcSBJD WHERE NOT (num_2 = '000' AND detail <> 0) "
        "AND num_1 NOT IN ('3353', '1111') ORDER BY num_1, num_2"));
    if (!q)
        return q.error();
    QList<PostableAccount> accounts;
    while (q->next())
        accounts << PostableAccount{q->value(0).toString(), q->value(1).toString(),
                                    q->value(2).toInt() != 0};
    return accounts;
}

core::Status prepareSession(db::Database& company, shell::SessionContext& session) {
    auto settings = shell::readCompanySettings(company);
    if (!settings)
        return settings.error();
    session.settings = *settings;
    session.clock.fix(QDate(2009, 12, 31));
    session.CurrentUserId = QStringLiteral("BENCH");
    session.resetWorkDate();
    shell::RefreshDerivedSettings(session);
    return {};
}

// --- Realistic vouchers ---

class VoucherMaker {
public:
    VoucherMaker(QList<PostableAccount> accounts, unsigned seed)
        : m_accounts(std::move(accounts)), m_random(seed) {}

    VoucherDraft next() {
        VoucherDraft d;
        const int pick = int(m_random() % 4);
        d.kind = pick == 0   ? VoucherKind::Receipt
                 : pick == 1 ? VoucherKind::Payment
                             : VoucherKind::Transfer;
        d.notedate =
            QDate(2009, 1, 1).addDays(int(m_random() % 330)).toString(QStringLiteral("yyyyMMdd"));
        const int count = 2 + int(m_random() % 7);
        if (d.kind != VoucherKind::Transfer) {
            const QString side = d.kind == VoucherKind::Receipt ? creditText() : debitText();
            for (int i = 0; i < count; ++i)
                d.lines << line(side, amount());
            return d;
        }
        const int debits = 1 + int(m_random() % (count - 1));
        core::Money total;
        for (int i = 0; i < debits; ++i) {
            const core::Money a = amount();
            total += a;
            d.lines << line(debitText(), a);
        }
        const int credits = count - debits;
        const std::int64_t share = total.units() / credits;
        for (int i = 0; i < credits; ++i) {
            const std::int64_t units =
                i + 1 < credits ? share : total.units() - share * (credits - 1);
            d.lines << line(creditText(), core::Money::fromUnits(units));
        }
        return d;
    }

private:
    core::Money amount() {
        return core::Money::fromUnits(100 * (1 + std::int64_t(m_random() % 5'000'000)));
    }

    VoucherLine line(const QString& side, core::Money amount) {
        const PostableAccount& a = m_accounts[int(m_random() % m_accounts.size())];
        VoucherLine l;
        l.DC = side;
        l.num_1 = a.num_1;
        l.num_2 = a.num_2;
        l.deptno = a.dptma ? QString::number(100 + int(m_random() % 10) * 10) : QString();
        l.memo = QStringLiteral("摘要%1").arg(m_random() % 1000);
        l.Moneys = amount;
        if (m_random() % 5 == 0)
            l.prjno = QStringLiteral("P%1").arg(1 + m_random() % 20, 3, 10, QLatin1Char('0'));
        return l;
    }

    QList<PostableAccount> m_accounts;
    std::mt19937 m_random;
};

// The rows a saved draft gives, written by posting inside the caller's transaction.
core::Status writeDraft(VoucherStore& store, const shell::SessionContext& session,
                        const VoucherDraft& d) {
    auto number = nextVoucherNumber(store, session, d.kind, d.notedate);
    if (!number)
        return number.error();
    Voucher v;
    v.header.notedef = kindCode(d.kind);
    v.header.noteno = *number;
    v.header.notedate = d.notedate;
    if (d.kind == VoucherKind::Receipt) {
        v.header.num_1 = session.settings.Dnum1;
        v.header.num_2 = session.settings.Dnum2;
    } else if (d.kind == VoucherKind::Payment) {
        v.header.num_1 = session.settings.Cnum1;
        v.header.num_2 = session.settings.Cnum2;
    }
    v.header.stamps.Cdate = d.notedate;
    v.header.stamps.Cuser = session.CurrentUserId;
    int seq = 0;
    for (VoucherLine line : d.lines) {
        line.notedef = v.header.notedef;
        line.noteno = v.header.noteno;
        line.noteseq = paddedLineNumber(++seq);
        line.notedate = d.notedate;
        line.stamps = v.header.stamps;
        v.lines << line;
    }
    if (auto s = store.insertHeader(v.header); !s)
        return s;
    for (const VoucherLine& line : v.lines)
        if (auto s = store.insertLine(line); !s)
            return s;
    return Posting(store, session, d.notedate).post(v);
}

int generate(const QString& dir, long entries) {
    db::setPasswordIterations(10);
    if (!QDir().mkpath(dir))
        return fail(QStringLiteral("mkpath"), {core::ErrorCode::Io, dir});
    auto made = db::createInstallation(dir, {}, QDate(2009, 1, 2));
    if (!made)
        return fail(QStringLiteral("installation"), made.error());
    auto company = db::Database::openCompany(companyDirOf(dir));
    if (!company)
        return fail(QStringLiteral("open"), company.error());
    if (auto s = extendChart(*company); !s)
        return fail(QStringLiteral("chart"), s.error());
    shell::SessionContext session;
    if (auto s = prepareSession(*company, session); !s)
        return fail(QStringLiteral("settings"), s.error());
    auto accounts = postableAccounts(*company);
    if (!accounts)
        return fail(QStringLiteral("accounts"), accounts.error());
    VoucherMaker maker(*accounts, 20090101);
    VoucherStore store(*company);
    long written = 0, vouchers = 0;
    const auto start = Clock::now();
    while (written < entries) {
        db::Transaction tx(*company);
        if (auto s = tx.begin(); !s)
            return fail(QStringLiteral("begin"), s.error());
        for (int i = 0; i < 2000 && written < entries; ++i, ++vouchers) {
            const VoucherDraft d = maker.next();
            if (auto s = writeDraft(store, session, d); !s)
                return fail(QStringLiteral("write"), s.error());
            written += d.lines.size() + (d.kind == VoucherKind::Transfer ? 0 : 1);
        }
        if (auto s = tx.commit(); !s)
            return fail(QStringLiteral("commit"), s.error());
        std::fprintf(stderr, "\r%ld entries", written);
    }
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    std::printf("\ngenerated %ld vouchers, %ld ledger entries in %.1f s\n", vouchers, written,
                seconds);
    return 0;
}

// --- The bare writes ---

// The same statements posting runs, prepared once, with exact keys; nothing is read.
class BareWriter {
public:
    explicit BareWriter(db::Database& db) : m_db(db) {
        const char* texts[] = {
            "INSERT INTO AcNOTH (notedef, noteno, notedate, num_1, num_2, outcode, Cdate, Cuser, "
            "Udate, Uuser) VALUES (?, ?, ?, ?, ?, 0, ?, ?, '', '')",
            "INSERT INTO AcNOTD (notedef, noteno, noteseq, num_1, num_2, deptno, memo, DC, Moneys, "
            "prjno, notedate, Cdate, Cuser, Udate, Uuser, Acmoney, Rotate) "
            "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, '', '', 0, '')",
            "INSERT INTO AcACC (num_1, num_2, notedate, notedef, noteno, noteseq, memo, DC, "
            "Moneys, "
            "deptno, prjno, Cdate, Cuser, Udate, Uuser, Acmoney, Acmoney1) "
            "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, '', '', '', 0, 0)",
            "UPDATE AcBLCE SET Dmoney = Dmoney + ?, debtno = debtno + ?, Cmoney = Cmoney + ?, "
            "creditno = creditno + ?, Udate = ? WHERE num_1 = ? AND num_2 = ? AND Years = ? "
            "AND Months = ?",
            "INSERT INTO AcBLCE (num_1, num_2, Years, Months, acyear, acmonth, Dmoney, debtno, "
            "Cmoney, creditno, CDate, Cuser, Udate, Uuser) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
            "?, '', '', '')",
            "UPDATE AcDEPT SET Dmoney = Dmoney + ?, Cmoney = Cmoney + ?, Udate = ? WHERE deptno = "
            "? "
            "AND num_1 = ? AND num_2 = ? AND Years = ? AND Months = ?",
            "INSERT INTO AcDEPT (deptno, num_1, num_2, Years, Months, acyear, acmonth, Dmoney, "
            "Cmoney, Cdate, Cuser, Udate, Uuser) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, '', '', '')",
        };
        for (const char* t : texts) {
            m_q.emplace_back(m_db.sql());
            m_q.back().prepare(QString::fromUtf8(t));
        }
    }

    // `own`: in a transaction of its own; otherwise in the caller's.
    bool write(const VoucherDraft& d, const QString& number, bool own = true) {
        if (own && !m_db.exec(m_db.beginStatement()))
            return false;
        const QString kind = kindCode(d.kind);
        const bool cash = d.kind != VoucherKind::Transfer;
        const QString y = d.notedate.left(4), m = d.notedate.mid(4, 2);
        bool ok = run(0, {kind, number, d.notedate, cash ? "1111" : "", cash ? "000" : "",
                          d.notedate, "BENCH"});
        int seq = 0;
        core::Money total;
        for (const VoucherLine& l : d.lines) {
            const QString s = paddedLineNumber(++seq);
            total += l.Moneys;
            ok = ok && run(1, {kind, number, s, l.num_1, l.num_2, l.deptno, l.memo, l.DC,
                               l.Moneys.toStored(), l.prjno, d.notedate, d.notedate, "BENCH"});
            ok = ok && run(2, {l.num_1, l.num_2, d.notedate, kind, number, s, l.memo, l.DC,
                               l.Moneys.toStored(), l.deptno, l.prjno, d.notedate});
            ok = ok && month(l.num_1, l.num_2, y, m, l.DC == debitText(), l.Moneys, d.notedate);
            if (!l.deptno.isEmpty())
                ok = ok && dept(l, y, m, d.notedate);
        }
        if (cash) {
            const bool debit = d.kind == VoucherKind::Receipt;
            const VoucherLine& f = d.lines.first();
            ok = ok && run(2, {"1111", "000", d.notedate, kind, number, paddedLineNumber(seq + 1),
                               f.memo, debit ? debitText() : creditText(), total.toStored(),
                               f.deptno, f.prjno, d.notedate});
            ok = ok && month("1111", "000", y, m, debit, total, d.notedate);
        }
        return ok && (!own || m_db.exec(QStringLiteral("COMMIT")));
    }

private:
    bool run(int i, const QVariantList& values) {
        for (int v = 0; v < values.size(); ++v) {
            const QVariant& x = values[v];
            const bool nullText = x.typeId() == QMetaType::QString && x.toString().isNull();
            m_q[i].bindValue(v, nullText ? QVariant(QStringLiteral("")) : x);
        }
        if (m_q[i].exec())
            return true;
        std::fprintf(stderr, "bare statement %d: %s\n", i, qPrintable(m_q[i].lastError().text()));
        return false;
    }
    bool month(const QString& n1, const QString& n2, const QString& y, const QString& m, bool debit,
               core::Money a, const QString& date) {
        const double d = debit ? a.toStored() : 0, c = debit ? 0 : a.toStored();
        if (!run(3, {d, debit ? 1 : 0, c, debit ? 0 : 1, date, n1, n2, y, m}))
            return false;
        if (m_q[3].numRowsAffected() > 0)
            return true;
        return run(4, {n1, n2, y, m, y, m, d, debit ? 1 : 0, c, debit ? 0 : 1, date});
    }
    bool dept(const VoucherLine& l, const QString& y, const QString& m, const QString& date) {
        const bool debit = l.DC == debitText();
        const double d = debit ? l.Moneys.toStored() : 0, c = debit ? 0 : l.Moneys.toStored();
        if (!run(5, {d, c, date, l.deptno, l.num_1, l.num_2, y, m}))
            return false;
        if (m_q[5].numRowsAffected() > 0)
            return true;
        return run(6, {l.deptno, l.num_1, l.num_2, y, m, y, m, d, c, date});
    }

    db::Database& m_db;
    std::vector<QSqlQuery> m_q;
};

// --- Measuring ---

struct Timings {
    std::vector<double> service, bare;  // wall-clock microseconds per voucher
    double serviceCpu = 0, bareCpu = 0; // processor seconds in all
};

// Processor time of this process: on a busy machine the wall clock measures the neighbours.
double cpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

double mean(const std::vector<double>& v) {
    double sum = 0;
    for (double x : v)
        sum += x;
    return v.empty() ? 0 : sum / double(v.size());
}

// The q-quantile (0.5: the median, 0.99: the 99th percentile).
double percentile(std::vector<double> v, double q) {
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, size_t(double(v.size()) * q))];
}

double p99(const std::vector<double>& v) {
    return percentile(v, 0.99);
}
double p50(const std::vector<double>& v) {
    return percentile(v, 0.5);
}

void report(const char* what, const Timings& t) {
    std::printf("%s: %zu vouchers\n", what, t.service.size());
    std::printf("  service  mean %9.1f us   p99 %9.1f us\n", mean(t.service), p99(t.service));
    std::printf("  bare     mean %9.1f us   p99 %9.1f us\n", mean(t.bare), p99(t.bare));
    std::printf("  ratio    mean %9.2f      p99 %9.2f\n", mean(t.service) / mean(t.bare),
                p99(t.service) / p99(t.bare));
    std::printf("  p50      service %.1f us, bare %.1f us, ratio %.2f\n", p50(t.service),
                p50(t.bare), p50(t.service) / p50(t.bare));
    const double n = double(t.service.size());
    std::printf("  cpu      service %.1f us, bare %.1f us per voucher, ratio %.2f\n",
                t.serviceCpu / n * 1e6, t.bareCpu / n * 1e6, t.serviceCpu / t.bareCpu);
}

double since(Clock::time_point start) {
    return std::chrono::duration<double, std::micro>(Clock::now() - start).count();
}

struct Bench {
    std::optional<db::Database> company;
    shell::SessionContext session;
    QList<PostableAccount> accounts;
    long existingEntries = 0;
};

int openBench(const QString& dir, Bench& b) {
    auto company = db::Database::openCompany(companyDirOf(dir));
    if (!company)
        return fail(QStringLiteral("open"), company.error());
    b.company.emplace(std::move(*company));
    if (auto s = prepareSession(*b.company, b.session); !s)
        return fail(QStringLiteral("settings"), s.error());
    auto accounts = postableAccounts(*b.company);
    if (!accounts)
        return fail(QStringLiteral("accounts"), accounts.error());
    b.accounts = *accounts;
    auto q = b.company->exec(QStringLiteral("SELECT count(*) FROM AcACC"));
    if (q && q->next())
        b.existingEntries = q->value(0).toLongLong();
    std::printf("company with %ld ledger entries\n", b.existingEntries);
    return 0;
}

QString bareNumber(long n) {
    return QStringLiteral("B%1").arg(n, 8, 10, QLatin1Char('0'));
}

int saveOne(const QString& dir, long count) {
    Bench b;
    if (int rc = openBench(dir, b))
        return rc;
    QuietPrompter prompter;
    VoucherService service(*b.company, b.session, prompter);
    BareWriter bare(*b.company);
    VoucherMaker maker(b.accounts, unsigned(b.existingEntries));
    const long base = 10'000'000 + (b.existingEntries % 1'000'000) * 10;
    Timings t;
    // The second writer of the same rows finds their pages in the cache that the first one
    // read from the file, so the two take turns at going first.
    for (long i = 0; i < count; ++i) {
        const VoucherDraft d = maker.next();
        auto serviceSave = [&]() -> core::Status {
            const auto start = Clock::now();
            const double cpu = cpuSeconds();
            auto number = enterVoucher(service, d);
            t.service.push_back(since(start));
            t.serviceCpu += cpuSeconds() - cpu;
            if (!number)
                return number.error();
            return {};
        };
        auto bareSave = [&]() -> core::Status {
            const auto start = Clock::now();
            const double cpu = cpuSeconds();
            if (!bare.write(d, bareNumber(base + i)))
                return core::Error{core::ErrorCode::Failed, QStringLiteral("bare")};
            t.bare.push_back(since(start));
            t.bareCpu += cpuSeconds() - cpu;
            return {};
        };
        const bool serviceFirst = i % 2 == 0;
        if (auto s = serviceFirst ? serviceSave() : bareSave(); !s)
            return fail(QStringLiteral("save"), s.error());
        if (auto s = serviceFirst ? bareSave() : serviceSave(); !s)
            return fail(QStringLiteral("save"), s.error());
    }
    report("save one voucher", t);
    return 0;
}

// Writes N generated vouchers as an import file, one voucher at a time.
bool writeCsv(QFileDevice& out, VoucherMaker& maker, long count) {
    out.write("key,kind,date,account,dc,num_1,num_2,deptno,memo,amount,prjno\n");
    for (long i = 0; i < count; ++i) {
        const VoucherDraft d = maker.next();
        for (const VoucherLine& l : d.lines)
            out.write(QStringLiteral("V%1,%2,%3,,%4,%5,%6,%7,%8,%9,%10\n")
                          .arg(i)
                          .arg(kindCode(d.kind), d.notedate, l.DC, l.num_1, l.num_2, l.deptno,
                               l.memo, l.Moneys.toPlainText(), l.prjno)
                          .toUtf8());
    }
    return out.error() == QFileDevice::NoError;
}

// Peak resident memory of this process so far, in MiB.
double peakMiB() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return double(u.ru_maxrss) / 1024.0;
}

// Seconds to import `file` from its start, every voucher accepted.
core::Result<double> timedImport(VoucherService& service, KeyedPrompter& keyed, QFile& file,
                                 bool atomic) {
    if (!file.seek(0))
        return core::Error{core::ErrorCode::Io, file.fileName()};
    const auto start = Clock::now();
    auto done = importVoucherFile(service, keyed, file, atomic);
    const double seconds = since(start) / 1e6;
    if (!done)
        return done.error();
    if (done->refused)
        return core::Error{core::ErrorCode::Refused, QStringLiteral("refused vouchers")};
    return seconds;
}

// Vouchers imported the way the import worked before, for the comparison (a save in the rollback
// journal flushes four times, so a large file would take long for no better rate).
constexpr long kJournalCompared = 1000;

// Imports `count` vouchers as the import did before (rollback journal with synchronous FULL,
// each voucher its own transaction: four flushes a voucher) on the same company, and prints
// that rate against `nowRate`, the rate of the import as it is. The company is back in the
// write-ahead log afterwards.
int compareWithBefore(Bench& b, VoucherService& service, KeyedPrompter& keyed, unsigned seed,
                      long count, double nowRate) {
    QTemporaryFile file;
    VoucherMaker maker(b.accounts, seed);
    if (!file.open() || !writeCsv(file, maker, count) || !file.flush() || !file.seek(0))
        return fail(QStringLiteral("csv"), {core::ErrorCode::Io, file.fileName()});
    auto vouchers = readVoucherCsv(file.readAll());
    if (!vouchers)
        return fail(QStringLiteral("csv"), vouchers.error());
    auto journal = [&](const char* mode) -> core::Status {
        auto set = b.company->exec(QStringLiteral("PRAGMA journal_mode = %1").arg(mode));
        if (!set)
            return set.error();
        if (!set->next() ||
            set->value(0).toString().compare(QLatin1String(mode), Qt::CaseInsensitive) != 0)
            return core::Error{
                core::ErrorCode::Failed,
                QStringLiteral("journal mode stays %1").arg(set->value(0).toString())};
        return {};
    };
    if (auto s = journal("DELETE"); !s)
        return fail(QStringLiteral("rollback journal"), s.error());
    const auto start = Clock::now();
    const auto outcomes = importVouchers(service, keyed, *vouchers);
    const double before = double(count) / (since(start) / 1e6);
    if (auto s = journal("WAL"); !s)
        return fail(QStringLiteral("write-ahead log"), s.error());
    for (const ImportOutcome& o : outcomes)
        if (o.number.isEmpty())
            return fail(QStringLiteral("import (rollback journal)"),
                        {core::ErrorCode::Refused, o.message});
    std::printf("import, each voucher durable: now %.0f vouchers/s; before (rollback journal, a "
                "transaction per voucher, %ld vouchers) %.0f vouchers/s; ratio %.2f\n",
                nowRate, count, before, nowRate / before);
    return 0;
}

// Vouchers the bare writes store a transaction each (a flush each).
constexpr long kBareEach = 2000;

// Seconds for the bare writes of `count` vouchers of the maker's `seed`, numbered from
// `first`, committed every `group` vouchers.
core::Result<double> bareInGroups(Bench& b, BareWriter& bare, unsigned seed, long first, long count,
                                  long group) {
    VoucherMaker maker(b.accounts, seed);
    const auto start = Clock::now();
    for (long i = 0; i < count; i += group) {
        if (!b.company->exec(b.company->beginStatement()))
            return core::Error{core::ErrorCode::Sql, QStringLiteral("begin")};
        for (long j = i; j < std::min(count, i + group); ++j)
            if (!bare.write(maker.next(), bareNumber(first + j), false))
                return core::Error{core::ErrorCode::Sql, QStringLiteral("write")};
        if (!b.company->exec(QStringLiteral("COMMIT")))
            return core::Error{core::ErrorCode::Sql, QStringLiteral("commit")};
    }
    return since(start) / 1e6;
}

// Imports N vouchers from a file through the import the command line runs, each voucher its
// own transaction and then the same file again with --atomic (under other numbers), against
// the bare writes of the same rows: one transaction per voucher, and one for all.
int import(const QString& dir, long count) {
    Bench b;
    if (int rc = openBench(dir, b))
        return rc;
    const unsigned seed = unsigned(b.existingEntries) + 7;
    QTemporaryFile file;
    if (!file.open())
        return fail(QStringLiteral("csv"), {core::ErrorCode::Io, file.fileName()});
    {
        VoucherMaker maker(b.accounts, seed);
        if (!writeCsv(file, maker, count))
            return fail(QStringLiteral("csv"), {core::ErrorCode::Io, file.fileName()});
        file.flush();
    }
    std::printf("import file: %ld vouchers, %.1f MiB; peak memory before importing %.1f MiB\n",
                count, double(file.size()) / 1048576.0, peakMiB());

    QuietPrompter quiet;
    KeyedPrompter keyed(quiet);
    VoucherService service(*b.company, b.session, keyed);
    double seconds[2] = {0, 0};
    for (bool atomic : {false, true}) {
        auto took = timedImport(service, keyed, file, atomic);
        if (!took)
            return fail(QStringLiteral("import"), took.error());
        seconds[atomic] = *took;
    }

    const long base = 20'000'000 + (b.existingEntries % 1'000'000) * 10;
    BareWriter bare(*b.company);
    double bareSeconds[2] = {0, 0};
    // A flush a voucher: a few thousand tell the rate.
    const long bareEach = std::min(count, kBareEach);
    for (bool one : {false, true}) {
        VoucherMaker maker(b.accounts, seed);
        const auto start = Clock::now();
        if (one && !b.company->exec(b.company->beginStatement()))
            return fail(QStringLiteral("bare"), {});
        for (long i = 0; i < (one ? count : bareEach); ++i)
            if (!bare.write(maker.next(), bareNumber(base + (one ? count : 0) + i), !one))
                return fail(QStringLiteral("bare"), {});
        if (one && !b.company->exec(QStringLiteral("COMMIT")))
            return fail(QStringLiteral("bare"), {});
        bareSeconds[one] = since(start) / 1e6;
    }
    const double perVoucher = double(count) / seconds[0];
    const double barePerVoucher = double(bareEach) / bareSeconds[0];
    std::printf("import, each voucher durable: %.1f s, %.0f vouchers/s (%.1f x 318/s); bare, a "
                "transaction per voucher (%ld vouchers) %.0f vouchers/s; ratio of the rates %.2f\n",
                seconds[0], perVoucher, perVoucher / 318.0, bareEach, barePerVoucher,
                barePerVoucher / perVoucher);
    // The import commits about a second's worth of vouchers at a time: its honest floor is the
    // bare writes committed in groups of that size, not a flush a voucher.
    const long groupSize = std::clamp(long(perVoucher), 1L, 5000L);
    auto grouped = bareInGroups(b, bare, seed, base + 2 * count, count, groupSize);
    if (!grouped)
        return fail(QStringLiteral("bare"), grouped.error());
    std::printf("bare, a commit every %ld vouchers (the import's groups): %.1f s, %.0f "
                "vouchers/s; import against it %.2f\n",
                groupSize, *grouped, double(count) / *grouped, seconds[0] / *grouped);
    std::printf(
        "import --atomic: %.1f s, %.0f vouchers/s; bare, one transaction %.1f s; ratio %.2f\n",
        seconds[1], double(count) / seconds[1], bareSeconds[1], seconds[1] / bareSeconds[1]);
    std::printf("peak memory of the whole run: %.1f MiB\n", peakMiB());
    return compareWithBefore(b, service, keyed, seed + 1, std::min(count, kJournalCompared),
                             perVoucher);
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 4) {
        std::fprintf(stderr, "usage: voucher_bench generate|save-one|import DIR COUNT\n"
                             "       voucher_bench copy DIR postgresql://...\n");
        return 2;
    }
    const QString& mode = args[1];
    const long count = args[3].toLong();
    if (mode == u"generate")
        return generate(args[2], count);
    if (mode == u"save-one")
        return saveOne(args[2], count);
    if (mode == u"import")
        return import(args[2], count);
    if (mode == u"copy") {
        if (auto s = db::copyCompany(db::templateCompanyIn(args[2]), args[3]); !s)
            return fail(QStringLiteral("copy"), s.error());
        return 0;
    }
    std::fprintf(stderr, "voucher_bench: unknown mode %s\n", qPrintable(mode));
    return 2;
}
