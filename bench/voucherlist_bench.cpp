// voucherlist_bench.cpp: the voucher list page on generated companies (voucher_bench
// generate: vouchers with lines and ledger entries, written in date order and so out of
// number order). For each filter of the page it times, as the page does them:
//   - opening the list: its first page and the 40 rows a grid shows;
//   - repositioning after a save: opening the list on a voucher three quarters down it and on
//     its last voucher (the row look-up, the window around it, the 40 rows shown).
//     voucherlist_bench DIR [DIR...]     each DIR an installation made by voucher_bench
// Best of five runs each. With two companies the opening times are compared (the list should
// cost the same whatever the company holds).

#include <chrono>
#include <cstdio>
#include <vector>

#include <QCoreApplication>

#include "db/database.h"
#include "db/installation.h"
#include "vouchers/voucherlistpager.h"

namespace {

using Clock = std::chrono::steady_clock;
using vouchers::VoucherKind;
using vouchers::VoucherListFilter;
using vouchers::VoucherListPager;

double msSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

struct Filter {
    const char* name;
    VoucherListFilter filter;
};

const Filter kFilters[] = {
    {"everything (send empty)", {QStringLiteral("19900101"), std::nullopt}},
    {"everything, transfer tab", {QString(), VoucherKind::Transfer}},
    {"from the year's start (send 1)", {QStringLiteral("20090101"), std::nullopt}},
    {"current month (send 0)", {QStringLiteral("20091101"), std::nullopt}},
    {"current month, transfer tab", {QStringLiteral("20091101"), VoucherKind::Transfer}},
};

constexpr int kShown = 40;
constexpr int kRuns = 5;

// Best of kRuns of `run`, in ms.
template <typename Run> double best(Run run) {
    double fastest = 1e12;
    for (int i = 0; i < kRuns; ++i) {
        const auto start = Clock::now();
        if (!run())
            return -1;
        fastest = std::min(fastest, msSince(start));
    }
    return fastest;
}

bool show(VoucherListPager& pager, int from) {
    for (int r = from; r < std::min(pager.known(), from + kShown); ++r)
        if (!pager.at(r))
            return false;
    return true;
}

// Opening times per filter, in kFilters order.
std::vector<double> benchCompany(const QString& dir) {
    std::vector<double> opened;
    auto company = db::Database::openCompany(db::templateCompanyIn(dir));
    if (!company) {
        std::fprintf(stderr, "%s\n", qPrintable(company.error().detail));
        return opened;
    }
    vouchers::VoucherListStore store(*company);
    auto total = store.count({});
    std::printf("company %s: %d vouchers\n", qPrintable(dir), total ? *total : -1);
    for (const Filter& f : kFilters) {
        VoucherListPager pager(store);
        const double open = best([&] { return pager.open(f.filter).ok() && show(pager, 0); });
        auto count = store.count(f.filter);
        if (!count || *count == 0)
            continue;
        std::printf("  %-32s %7d rows  open %7.2f ms", f.name, *count, open);
        opened.push_back(open);
        for (int target : {*count * 3 / 4, *count - 1}) {
            auto rows = store.rowsAt(f.filter, {}, target, 1);
            if (!rows || rows->isEmpty())
                continue;
            const vouchers::VoucherListRow saved = rows->front();
            const double reposition = best([&] {
                if (!pager.open(f.filter))
                    return false;
                auto row = pager.locate(saved.notedef, saved.noteno);
                return row && *row && **row == target && show(pager, std::max(0, target - 20));
            });
            std::printf("  reposition at row %7d %7.2f ms", target, reposition);
        }
        std::printf("\n");
    }
    return opened;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList dirs = app.arguments().mid(1);
    if (dirs.isEmpty()) {
        std::fprintf(stderr, "usage: voucherlist_bench DIR [DIR...]\n");
        return 2;
    }
    std::vector<std::vector<double>> opened;
    for (const QString& dir : dirs)
        opened.push_back(benchCompany(dir));
    if (opened.size() >= 2 && opened.front().size() == opened.back().size())
        for (size_t i = 0; i < opened.front().size(); ++i)
            std::printf("opening, %-32s last / first company: %.2f\n", kFilters[i].name,
                        opened.back()[i] / opened.front()[i]);
    return 0;
}
