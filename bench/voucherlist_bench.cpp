// voucherlist_bench.cpp: the voucher list on a company of many vouchers: how long opening the
// list takes (query, first screen of rows) for each default range, and how long positioning
// on a voucher near the end takes (row look-up, fetching up to it), as the window does it.
//     voucherlist_bench [VOUCHERS]      default 200,000 vouchers over three years
// The list is read through the same store and a QSqlQueryModel, as the list page reads it.

#include <chrono>
#include <cstdio>

#include <QCoreApplication>
#include <QDate>
#include <QSqlError>
#include <QSqlQueryModel>
#include <QTemporaryDir>

#include "db/database.h"
#include "db/schema.h"
#include "db/transaction.h"
#include "vouchers/voucherliststore.h"

namespace {

using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

bool fill(db::Database& company, int count) {
    db::Transaction tx(company);
    if (!tx.begin())
        return false;
    QSqlQuery q(company.sql());
    q.prepare(
        QStringLiteral("INSERT INTO AcNOTH (notedef, noteno, notedate, num_1, num_2, outcode, "
                       "Cdate, Cuser, Udate, Uuser) VALUES (?, ?, ?, '', '', 0, ?, 'B', '', '')"));
    const QDate first(2007, 1, 1);
    const int perDay = std::max(1, count / (3 * 365));
    for (int i = 0; i < count; ++i) {
        const QDate day = first.addDays(i / perDay);
        const QString date = day.toString(QStringLiteral("yyyyMMdd"));
        const QString number = QString::number(day.year() - 1911).right(2) +
                               day.toString(QStringLiteral("MMdd")) +
                               QStringLiteral("%1").arg(i % perDay + 1, 3, 10, QLatin1Char(u'0'));
        q.addBindValue(QStringLiteral("DCT").mid(i % 3, 1));
        q.addBindValue(number);
        q.addBindValue(date);
        q.addBindValue(date);
        if (!q.exec()) {
            std::fprintf(stderr, "%s\n", q.lastError().text().toUtf8().constData());
            return false;
        }
    }
    return tx.commit().ok();
}

void openList(vouchers::VoucherListStore& store, const char* what, vouchers::VoucherListFilter f) {
    const auto start = Clock::now();
    auto query = store.headersQuery(f);
    if (!query)
        return;
    QSqlQueryModel model;
    model.setQuery(std::move(*query));
    for (int r = 0; r < std::min(40, model.rowCount()); ++r)
        (void)model.index(r, 1).data();
    const double opened = msSince(start);
    std::printf("%-34s open %8.1f ms (%d rows fetched)\n", what, opened, model.rowCount());

    // Positioning on the last voucher of the range, as after saving one.
    if (model.rowCount() == 0)
        return;
    QString lastKind, lastNumber;
    {
        auto all = store.headersQuery(f);
        QSqlQuery& q = *all;
        if (q.last()) {
            lastKind = q.value(0).toString();
            lastNumber = q.value(1).toString();
        }
    }
    const auto seek = Clock::now();
    auto row = store.rowOf(f, {}, lastKind, lastNumber);
    if (!row || !*row)
        return;
    while (model.rowCount() <= **row && model.canFetchMore())
        model.fetchMore();
    std::printf("%-34s reposition on row %d %8.1f ms\n", what, **row, msSince(seek));
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const int count = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 200'000;
    QTemporaryDir dir;
    auto company = db::Database::openCompany(dir.path(), db::OpenMode::Create);
    if (!company) {
        std::fprintf(stderr, "%s\n", company.error().detail.toUtf8().constData());
        return 1;
    }
    if (auto schema = db::ensureSchema(*company); !schema) {
        std::fprintf(stderr, "%s\n", schema.error().detail.toUtf8().constData());
        return 1;
    }
    if (!fill(*company, count)) {
        std::fprintf(stderr, "voucherlist_bench: cannot build the company\n");
        return 1;
    }
    std::printf("%d vouchers\n", count);
    vouchers::VoucherListStore store(*company);
    openList(store, "everything (send empty)", {QStringLiteral("19900101"), std::nullopt});
    openList(store, "from a date a year back (send 1)", {QStringLiteral("20090101"), std::nullopt});
    openList(store, "current month (send 0)", {QStringLiteral("20091201"), std::nullopt});
    openList(store, "current month, transfer tab",
             {QStringLiteral("20091201"), vouchers::VoucherKind::Transfer});
    return 0;
}
