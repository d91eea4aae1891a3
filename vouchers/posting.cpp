// posting.cpp: ledger entries and month totals of one voucher, added or taken back.
// Invariants:
//   (1) Month rows change by deltas only (VoucherStore::addAccountTotals/addDepartmentTotals),
//       all of a voucher's rows of one table in one statement; nothing read earlier is
//       written back.
//   (2) Adding and subtracting walk the same sources with the same side and amount, so a
//       post followed by an un-post leaves every row as it was (counts included).
//   (3) Nothing here commits: the caller's transaction holds entries, rows and links
//       together (voucherservice.cpp).
//   (4) A voucher costs a fixed number of statements whatever its number of lines (a server
//       answers each one over the network): its entries in one, each month table in one.
// SQL text: voucherstore.cpp. Periods: shell/accountingperiods.h.

#include "vouchers/posting.h"

#include "shell/accountingperiods.h"
#include "shell/sessioncontext.h"
#include "vouchers/voucherstore.h"

namespace vouchers {

namespace {

// The change one source makes to a row: its amount and a count of one on its side.
MonthDelta deltaOf(const QString& side, core::Money amount, int sign) {
    MonthDelta d;
    const core::Money signedAmount = sign < 0 ? -amount : amount;
    if (side == debitText()) {
        d.debit = signedAmount;
        d.debitCount = sign;
    } else if (side == creditText()) {
        d.credit = signedAmount;
        d.creditCount = sign;
    }
    return d;
}

core::Result<MonthRowKey> rowKey(const QString& num_1, const QString& num_2,
                                 const QString& notedate, const shell::SessionContext& session) {
    const QString year = notedate.left(4);
    const QString month = notedate.mid(4, 2);
    auto period = shell::ToAccountingPeriod(year, month, session);
    if (!period)
        return period.error().within(QStringLiteral("period of %1").arg(notedate));
    MonthRowKey key;
    key.num_1 = num_1;
    key.num_2 = num_2;
    key.Years = period->years;
    key.Months = period->months;
    key.acyear = year;
    key.acmonth = month;
    return key;
}

QString cashSide(const Voucher& v) {
    return v.header.notedef == kindCode(VoucherKind::Receipt) ? debitText() : creditText();
}

} // namespace

core::Money cashAmount(const Voucher& voucher) {
    if (!voucher.isCash())
        return {};
    // The balance check sets the cash total to the other side's running sum after each line.
    const bool receipt = voucher.header.notedef == kindCode(VoucherKind::Receipt);
    core::Money total;
    for (const VoucherLine& line : voucher.lines)
        if (receipt ? line.isCredit() : line.isDebit())
            total += line.Moneys;
    return total;
}

Posting::Posting(VoucherStore& store, const shell::SessionContext& session, QString stampDate)
    : m_store(store), m_session(session), m_stampDate(std::move(stampDate)) {}

// --- Month rows ---

// The changes of one voucher to its month rows, one per row: sources that meet on a row (two
// lines on one account and month) are summed, the keys compared ignoring case as the rows are.
class Posting::MonthChanges {
public:
    void add(const MonthRowKey& key, const MonthDelta& delta) {
        const QString name = QStringList{key.deptno, key.num_1, key.num_2, key.Years, key.Months}
                                 .join(u'\x1f')
                                 .toUpper();
        auto at = m_index.constFind(name);
        if (at == m_index.cend()) {
            m_index.insert(name, m_changes.size());
            m_changes << MonthChange{key, delta};
        } else {
            m_changes[*at].delta += delta;
            ++m_changes[*at].sources;
        }
    }
    const QList<MonthChange>& changes() const { return m_changes; }

private:
    QHash<QString, qsizetype> m_index;
    QList<MonthChange> m_changes;
};

core::Status Posting::collectAccount(MonthChanges& accounts, const QString& num_1,
                                     const QString& num_2, const QString& notedate,
                                     const QString& side, core::Money amount, int sign) {
    auto key = rowKey(num_1, num_2, notedate, m_session);
    if (!key)
        return key.error();
    accounts.add(*key, deltaOf(side, amount, sign));
    return {};
}

core::Status Posting::collectTotals(const Voucher& v, int sign, MonthChanges& accounts,
                                    MonthChanges& departments) {
    if (v.lines.isEmpty())
        return {}; // as post(): no cash side without lines
    for (const VoucherLine& line : v.lines) {
        if (auto s = collectAccount(accounts, line.num_1, line.num_2, line.notedate, line.DC,
                                    line.Moneys, sign);
            !s)
            return s;
        if (line.deptno.isEmpty())
            continue;
        auto key = rowKey(line.num_1, line.num_2, line.notedate, m_session);
        if (!key)
            return key.error();
        key->deptno = line.deptno;
        MonthDelta delta = deltaOf(line.DC, line.Moneys, sign);
        delta.debitCount = delta.creditCount = 0;
        departments.add(*key, delta);
    }
    if (!v.isCash())
        return {};
    return collectAccount(accounts, v.header.num_1, v.header.num_2, v.header.notedate, cashSide(v),
                          cashAmount(v), sign);
}

// Adding creates the missing rows; subtracting passes over them (posting.h).
core::Status Posting::changeTotals(const Voucher& v, int sign) {
    MonthChanges accounts, departments;
    if (auto s = collectTotals(v, sign, accounts, departments); !s)
        return s;
    const bool create = sign > 0;
    if (!accounts.changes().isEmpty())
        if (auto s = m_store.addAccountTotals(accounts.changes(), m_stampDate, create); !s)
            return s;
    if (departments.changes().isEmpty())
        return {};
    return m_store.addDepartmentTotals(departments.changes(), m_stampDate, create);
}

// --- Posting ---

core::Status Posting::post(const Voucher& v, const QHash<QString, core::Money>* settled) {
    QList<LedgerEntry> entries;
    for (const VoucherLine& line : v.lines) {
        LedgerEntry e;
        e.num_1 = line.num_1;
        e.num_2 = line.num_2;
        e.notedate = line.notedate;
        e.notedef = line.notedef;
        e.noteno = line.noteno;
        e.noteseq = line.noteseq;
        e.memo = line.memo;
        e.DC = line.DC;
        e.Moneys = line.Moneys;
        e.deptno = line.deptno;
        e.prjno = line.prjno;
        e.Cdate = m_stampDate;
        e.Acmoney = settled ? settled->value(line.noteseq) : line.Acmoney;
        entries << e;
    }
    const VoucherLine* first = v.firstLine();
    const VoucherLine* last = v.lastLine();
    if (v.isCash() && first) { // no cash entry without lines; the service never saves such a one
        LedgerEntry cash;
        cash.num_1 = v.header.num_1;
        cash.num_2 = v.header.num_2;
        cash.notedate = v.header.notedate;
        cash.notedef = v.header.notedef;
        cash.noteno = first->noteno;
        cash.noteseq = paddedLineNumber(lineNumber(last->noteseq) + 1);
        cash.memo = first->memo;
        cash.DC = cashSide(v);
        cash.Moneys = cashAmount(v);
        cash.deptno = first->deptno;
        cash.prjno = first->prjno;
        cash.Cdate = m_stampDate;
        entries << cash;
    }
    if (auto s = m_store.insertEntries(entries); !s)
        return s;
    return changeTotals(v, +1);
}

core::Status Posting::subtractTotals(const Voucher& v) {
    return changeTotals(v, -1);
}

core::Status Posting::addTotals(const Voucher& v) {
    return changeTotals(v, +1);
}

core::Status Posting::removeEntries(const Voucher& v) {
    return m_store.deleteEntries(v.header.notedef, v.header.noteno);
}

// --- Taking a posting back ---

// The links that the voucher's lines hold go; each settled entry keeps the sum of the links
// still pointing at it (the rebuild tool's invariant), so each removed link takes its own
// amount off.
core::Status Posting::releaseLinks(const Voucher& v) {
    auto links = m_store.settlingLinksOfVoucher(v.header.notedef, v.header.noteno);
    if (!links)
        return links.error();
    if (links->isEmpty())
        return {};
    for (const OffsetLink& link : *links)
        if (auto s = m_store.reduceEntrySettled(link.Dnotedef, link.Dnoteno, link.Dnoteseq,
                                                link.Acmoney);
            !s)
            return s;
    return m_store.deleteSettlingLinksOfVoucher(v.header.notedef, v.header.noteno);
}

// The voucher is the one stored: its lines are in AcNOTD while this runs.
core::Result<bool> Posting::unpost(const Voucher& v) {
    auto settledBy = m_store.settledLinkCountOfVoucher(v.header.notedef, v.header.noteno);
    if (!settledBy)
        return settledBy.error();
    if (*settledBy > 0)
        return false;
    if (auto s = removeEntries(v); !s)
        return s.error();
    if (auto s = changeTotals(v, -1); !s)
        return s.error();
    if (auto s = releaseLinks(v); !s)
        return s.error();
    return true;
}

} // namespace vouchers
