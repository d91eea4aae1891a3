// offsetbalances.cpp: the entries, the links and the remainders (rules in the header).

#include "books/offsetbalances.h"

#include <map>
#include <tuple>

#include <QSqlQuery>

#include "books/ledgerstore.h"
#include "db/database.h"
#include "db/postingreader.h"
#include "vouchers/voucher.h"

namespace books {

namespace {

using core::Money;

const QString kAccountName =
    QStringLiteral("SELECT CName FROM AcSBJD WHERE num_1 = :num_1 AND num_2 = :num_2");
// The :every flag lets one query serve one sub-account or all of them. Rows of kind 'X' count only
// when dated exactly on the carry-forward date y1; every other kind counts from y2 up to the day.
// The ORDER BY sets the order of the items that are returned.
const QString kEntries = QStringLiteral(
    "SELECT num_2, notedate, notedef, noteno, noteseq, memo, deptno, DC, Moneys FROM AcACC "
    "WHERE num_1 = :num_1 AND (num_2 = :num_2 OR :every = 1) "
    "AND ((notedef = 'X' AND notedate = :y1) OR "
    "(notedef <> 'X' AND notedate >= COALESCE(:y2, '') AND notedate <= :day)) "
    "ORDER BY num_2, notedate, notedef, noteno, noteseq");
// Links are not filtered by account here. Each one is matched in memory against the entries' keys,
// so a link whose ends lie outside the entries is dropped in the loop below.
const QString kLinks = QStringLiteral(
    "SELECT Dnotedef, Dnoteno, Dnoteseq, Notedef, Noteno, Noteseq, Notedate, Acmoney "
    "FROM AcCounter WHERE Notedate <= :day ORDER BY Notedate, Noteno, Noteseq");

using Key = std::tuple<QString, QString, QString>; // notedef, noteno, noteseq

} // namespace

// Any DC text other than debitText() counts as a credit, both for the sign of the remainder and
// for the side checks on links.
bool OffsetItem::isDebit() const {
    return DC == vouchers::debitText();
}

core::Result<OffsetBalances> readOffsetBalances(db::Database& company,
                                                const OffsetRequest& request) {
    OffsetBalances out;
    out.num_1 = request.num_1.trimmed();
    out.num_2 = request.num_2.trimmed();
    out.day = request.day;
    auto name = company.exec(
        kAccountName,
        {{QStringLiteral("num_1"), out.num_1},
         {QStringLiteral("num_2"), out.num_2.isEmpty() ? QStringLiteral("000") : out.num_2}});
    if (!name)
        return name.error();
    if (!name->next())
        return core::makeError(core::ErrorCode::NotFound, QStringLiteral("會計科目不存在"));
    out.name = name->value(0).toString();

    // The carry-forward date is the start of the year being read. When it is empty there was no
    // closing yet, and y2 then bounds nothing but the day.
    auto y = db::PostingReader(company).carryForwardDate(request.day);
    if (!y)
        return y.error();
    auto entries =
        company.exec(kEntries, {{QStringLiteral("num_1"), out.num_1},
                                {QStringLiteral("num_2"), out.num_2},
                                {QStringLiteral("every"), out.num_2.isEmpty() ? 1 : 0},
                                {QStringLiteral("y1"), y->isEmpty() ? QStringLiteral(" ") : *y},
                                {QStringLiteral("y2"), *y},
                                {QStringLiteral("day"), request.day}});
    if (!entries)
        return entries.error();
    QList<OffsetItem> all;
    // Maps (notedef, noteno, noteseq) to the entry's index in `all`. Because emplace keeps the
    // first index, a key met twice (for example one voucher line in two sub-accounts) always
    // resolves to the earlier entry.
    std::map<Key, qsizetype> byLine;
    while (entries->next()) {
        OffsetItem item;
        item.num_2 = entries->value(0).toString();
        item.notedate = entries->value(1).toString();
        item.notedef = entries->value(2).toString();
        item.noteno = entries->value(3).toString();
        item.noteseq = entries->value(4).toString();
        item.memo = entries->value(5).toString();
        item.deptno = entries->value(6).toString();
        item.DC = entries->value(7).toString();
        item.moneys = storedAmount(*entries, 8);
        // The remainder starts as the signed amount: a debit of 500 gives +500 and a credit of 500
        // gives −500. The balance is the sum of these starting values.
        item.remainder = item.isDebit() ? item.moneys : Money() - item.moneys;
        out.balance += item.remainder;
        byLine.emplace(Key{item.notedef, item.noteno, item.noteseq}, all.size());
        all << item;
    }
    if (core::Status ended = endOfRows(*entries); !ended)
        return ended.error();

    auto links = company.exec(kLinks, {{QStringLiteral("day"), request.day}});
    if (!links)
        return links.error();
    std::vector<bool> offset(all.size(), false);
    while (links->next()) {
        const auto item = byLine.find(Key{links->value(0).toString(), links->value(1).toString(),
                                          links->value(2).toString()});
        const auto line = byLine.find(Key{links->value(3).toString(), links->value(4).toString(),
                                          links->value(5).toString()});
        // A link with either end missing from the entries takes nothing off, so its entry stays
        // open by its whole amount.
        if (item == byLine.end() || line == byLine.end())
            continue;
        OffsetItem& target = all[item->second];
        OffsetItem& settler = all[line->second];
        // Both ends must be on opposite sides and in the same sub-account; otherwise the link is
        // ignored.
        if (target.isDebit() == settler.isDebit() || target.num_2 != settler.num_2)
            continue;
        const Money amount = storedAmount(*links, 7);
        target.offsets << OffsetLine{links->value(6).toString(), settler.notedef, settler.noteno,
                                     settler.noteseq, amount};
        // Trace: a debit item of 500 offset by a credit line of 200 with a link of 200. The item
        // goes 500 → 300 and the line goes −200 → 0. Together they lose 200 on one side and gain
        // 200 on the other, so the remainders still add up to the balance.
        target.remainder += target.isDebit() ? Money() - amount : amount;
        settler.remainder += settler.isDebit() ? Money() - amount : amount;
        // Only the offset entry is flagged, not the settling line. includeSettled therefore brings
        // back settled targets only.
        offset[item->second] = true;
    }
    if (core::Status ended = endOfRows(*links); !ended)
        return ended.error();

    // Items keep the query's order, and an entry with a nonzero remainder is always kept.
    for (qsizetype i = 0; i < all.size(); ++i)
        if (!all[i].remainder.isZero() || (request.includeSettled && offset[i]))
            out.items << all[i];
    return out;
}

} // namespace books
