// posting.cpp: ledger entries and month totals of one voucher, added or taken back.
// Invariants:
//   (1) Month rows change by deltas only (VoucherStore::addAccountTotal/addDepartmentTotal);
//       nothing read earlier is written back.
//   (2) Adding and subtracting walk the same sources with the same side and amount, so a
//       post followed by an un-post leaves every row as it was (counts included).
//   (3) Nothing here commits: the caller's transaction holds entries, rows and links
//       together (voucherservice.cpp).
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

core::Status Posting::changeAccountRow(const QString& num_1, const QString& num_2,
                                       const QString& notedate, const QString& side,
                                       core::Money amount, int sign) {
    auto key = rowKey(num_1, num_2, notedate, m_session);
    if (!key)
        return key.error();
    const MonthDelta delta = deltaOf(side, amount, sign);
    auto changed = m_store.addAccountTotal(*key, delta, m_stampDate);
    if (!changed)
        return changed.error();
    if (*changed > 0 || sign < 0)
        return {};
    return m_store.insertAccountTotal(*key, delta, m_stampDate);
}

core::Status Posting::changeLineTotals(const VoucherLine& line, const QString& notedate, int sign) {
    if (auto s = changeAccountRow(line.num_1, line.num_2, notedate, line.DC, line.Moneys, sign); !s)
        return s;
    if (line.deptno.isEmpty())
        return {};
    auto key = rowKey(line.num_1, line.num_2, notedate, m_session);
    if (!key)
        return key.error();
    key->deptno = line.deptno;
    MonthDelta delta = deltaOf(line.DC, line.Moneys, sign);
    delta.debitCount = delta.creditCount = 0;
    auto changed = m_store.addDepartmentTotal(*key, delta, m_stampDate);
    if (!changed)
        return changed.error();
    if (*changed > 0 || sign < 0)
        return {};
    return m_store.insertDepartmentTotal(*key, delta, m_stampDate);
}

core::Status Posting::changeCashTotals(const Voucher& v, int sign) {
    if (!v.isCash())
        return {};
    return changeAccountRow(v.header.num_1, v.header.num_2, v.header.notedate, cashSide(v),
                            cashAmount(v), sign);
}

// --- Posting ---

core::Status Posting::post(const Voucher& v, const QHash<QString, core::Money>* settled) {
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
        if (auto s = m_store.insertEntry(e); !s)
            return s;
        if (auto s = changeLineTotals(line, line.notedate, +1); !s)
            return s;
    }
    if (!v.isCash())
        return {};
    const VoucherLine* first = v.firstLine();
    const VoucherLine* last = v.lastLine();
    if (!first)
        return {}; // nothing to post; the service never saves such a voucher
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
    if (auto s = m_store.insertEntry(cash); !s)
        return s;
    return changeCashTotals(v, +1);
}

core::Status Posting::subtractTotals(const Voucher& v) {
    for (const VoucherLine& line : v.lines)
        if (auto s = changeLineTotals(line, line.notedate, -1); !s)
            return s;
    return changeCashTotals(v, -1);
}

core::Status Posting::addTotals(const Voucher& v) {
    if (v.lines.isEmpty())
        return {}; // as post(): no cash side without lines
    for (const VoucherLine& line : v.lines)
        if (auto s = changeLineTotals(line, line.notedate, +1); !s)
            return s;
    return changeCashTotals(v, +1);
}

core::Status Posting::removeEntries(const Voucher& v) {
    return m_store.deleteEntries(v.header.notedef, v.header.noteno);
}

// --- Taking a posting back ---

core::Status Posting::releaseLinks(const VoucherLine& line) {
    auto links = m_store.settlingLinks(line.notedef, line.noteno, line.noteseq);
    if (!links)
        return links.error();
    // The settled entry keeps the sum of the links still pointing at it (the rebuild tool's
    // invariant), so each removed link takes its own amount off.
    for (const OffsetLink& link : *links)
        if (auto s = m_store.reduceEntrySettled(link.Dnotedef, link.Dnoteno, link.Dnoteseq,
                                                link.Acmoney);
            !s)
            return s;
    return m_store.deleteSettlingLinks(line.notedef, line.noteno, line.noteseq);
}

core::Result<bool> Posting::unpost(const Voucher& v) {
    for (const VoucherLine& line : v.lines) {
        auto n = m_store.settledLinkCount(line.notedef, line.noteno, line.noteseq);
        if (!n)
            return n.error();
        if (*n > 0)
            return false;
    }
    if (auto s = removeEntries(v); !s)
        return s.error();
    for (const VoucherLine& line : v.lines) {
        if (auto s = changeLineTotals(line, line.notedate, -1); !s)
            return s.error();
        if (auto s = releaseLinks(line); !s)
            return s.error();
    }
    if (!v.lines.isEmpty())
        if (auto s = changeCashTotals(v, -1); !s)
            return s.error();
    return true;
}

} // namespace vouchers
