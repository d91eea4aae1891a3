// voucherchecks.cpp: totals, balance, date locks and line validation of vouchers.
// Invariants:
//   (1) Amounts are compared in ten-thousandths (core::Money), never as doubles.
//   (2) Each failing check shows exactly one warning and returns; nothing is written here.
//   (3) Year-months are compared as text (yyyymm), as the system stores them.
// Messages are the system's own; the order in which they are tried is voucherservice.cpp's.

#include "vouchers/voucherchecks.h"

#include "shell/companysettings.h"
#include "shell/prompter.h"
#include "vouchers/voucherstore.h"

namespace vouchers {

namespace {

// Both codes are trimmed and compared without case, so " be " matches "BE" and padded stored codes
// still match the settings.
bool sameCode(const QString& a, const QString& b) {
    return a.trimmed().compare(b.trimmed(), Qt::CaseInsensitive) == 0;
}

// The line a message is about, after the message: "會計科目不存在（第 3 行）".
QString lineSuffix(const VoucherLine& line) {
    return QStringLiteral("（第 %1 行）").arg(lineNumber(line.noteseq));
}

} // namespace

core::Error refused(const QString& message) {
    return {core::ErrorCode::Refused, message};
}

// The shown message is also the Error's detail, so callers that collect errors keep the same text
// the user saw.
core::Error refusedWith(shell::Prompter& prompter, const QString& message) {
    prompter.warning(message);
    return refused(message);
}

// --- Totals and balance ---

bool fitsAmountWidth(core::Money amount) {
    // A decimal point takes one character, so 13 characters are allowed with one and 12 without:
    // "12345678901.5" passes, "1234567890123" does not.
    const QString text = amount.toPlainText();
    return text.size() <= (text.contains(u'.') ? 13 : 12);
}

core::Result<VoucherTotals> computeTotals(const Voucher& voucher, shell::Prompter& prompter) {
    VoucherTotals totals;
    // Any kind other than "D" or "C", including an empty notedef, is summed by side as a transfer.
    const bool transfer = !voucher.isCash();
    for (const VoucherLine& line : voucher.lines) {
        if (!fitsAmountWidth(line.Moneys))
            return refusedWith(prompter, QStringLiteral("金額欄位超出十二碼,請重新輸入!!"));
        // On a transfer voucher only "借" lines go to debit; "貸" lines and lines with any other
        // stored side text all go to credit.
        core::Money& total = !transfer        ? totals.oneSided
                             : line.isDebit() ? totals.debit
                                              : totals.credit;
        // plus() yields nothing when the sum no longer fits, so the total is refused rather than
        // wrapped round.
        const auto sum = total.plus(line.Moneys);
        if (!sum)
            return refusedWith(prompter, QStringLiteral("傳票金額合計超出範圍,請減少分錄或金額!!"));
        total = *sum;
    }
    return totals;
}

core::Status checkSides(const Voucher& voucher, shell::Prompter& prompter) {
    const QString& kind = voucher.header.notedef;
    for (const VoucherLine& line : voucher.lines) {
        // A zero line is not checked, so an empty line left at the end of entry never blocks the
        // voucher.
        if (line.Moneys.isZero())
            continue; // dropped when the voucher is stored
        // A receipt allows only "貸" lines, a payment only "借" lines, any other kind either side; a
        // "借" 100 line on a "D" voucher is refused.
        const bool fits = kind == kindCode(VoucherKind::Receipt) ? line.isCredit()
                          : kind == kindCode(VoucherKind::Payment)
                              ? line.isDebit()
                              : line.isDebit() || line.isCredit();
        if (!fits)
            return refusedWith(prompter,
                               QStringLiteral("借貸別只能為「借」或「貸」，請重新輸入!!"));
    }
    return {};
}

BalanceTotals balanceTotals(const Voucher& voucher) {
    BalanceTotals t;
    const QString& kind = voucher.header.notedef;
    for (const VoucherLine& line : voucher.lines) {
        // A line whose side text is neither "借" nor "貸" counts on neither side.
        if (line.isDebit())
            t.debit += line.Moneys;
        if (line.isCredit())
            t.credit += line.Moneys;
        // The copy runs after every line, so the cash side always ends equal: "貸" 300 and 200 on a
        // "D" voucher give debit 500 and credit 500.
        if (kind == kindCode(VoucherKind::Receipt))
            t.debit = t.credit;
        if (kind == kindCode(VoucherKind::Payment))
            t.credit = t.debit;
    }
    return t;
}

core::Status checkBalance(const Voucher& voucher, shell::Prompter& prompter) {
    const BalanceTotals t = balanceTotals(voucher);
    if (t.debit == t.credit)
        return {};
    return refusedWith(prompter, QStringLiteral("借貸不平衡"));
}

// --- Date locks ---

core::Status checkOpenYear(const QString& notedate, const shell::CompanySettings& settings,
                           shell::Prompter& prompter) {
    // Fixed-width yyyymm text compares like a number: notedate "20240315" with NowY "2024" and
    // StartM "01" gives "202403" >= "202401", which passes.
    if (notedate.left(6) >= settings.NowY + settings.StartM)
        return {};
    return refusedWith(prompter, QStringLiteral("輸入日期不得在結帳之前"));
}

core::Status checkDateLocks(const QString& notedate, const shell::CompanySettings& settings,
                            LockUse use, shell::Prompter& prompter) {
    // The open-year check runs first, so a date before it gets that message and never the lock
    // message.
    if (auto open = checkOpenYear(notedate, settings, prompter); !open)
        return open;
    // The comparison is >=, so a date in the lock month itself still passes.
    if (notedate.left(6) >= settings.CloseY + settings.CloseM)
        return {};
    switch (use) {
    case LockUse::Adding:
        return refusedWith(prompter, QStringLiteral("日期不得在關帳之前"));
    case LockUse::Changing:
        return refusedWith(prompter, QStringLiteral("此張傳票已關帳，不得修改"));
    case LockUse::Deleting:
        return refusedWith(prompter, QStringLiteral("此張傳票已關帳，不得刪除"));
    case LockUse::Voiding:
        return refusedWith(prompter, QStringLiteral("此張傳票已關帳，不得作廢"));
    }
    return {};
}

// --- Line validation ---

LineRules::LineRules(VoucherStore& store, const shell::CompanySettings& settings,
                     shell::Prompter& prompter)
    : m_store(store), m_settings(settings), m_prompter(prompter) {}

core::Result<Account> LineRules::checkAccount(const QString& notedate, const QString& num_1,
                                              const QString& num_2, const QString& where) {
    // The December rule is tried before the look-up, so a December voucher on that account is
    // refused even before the account is found.
    if (notedate.mid(4, 2) == u"12" && sameCode(num_1, m_settings.BE) &&
        sameCode(num_2, m_settings.BEnum2)) {
        return refusedWith(
            m_prompter, QStringLiteral("此科目為系統結轉時所使用；請避開12月份開立傳票") + where);
    }
    auto account = m_store.account(num_1.trimmed(), num_2.trimmed());
    // An engine error of the look-up is passed on without a message; only a missing row is refused
    // with one.
    if (!account)
        return account.error();
    if (!*account) {
        return refusedWith(m_prompter, QStringLiteral("會計科目不存在") + where);
    }
    if ((*account)->num_2 == u"000" && (*account)->detail) {
        return refusedWith(m_prompter, QStringLiteral("會計科目不得為統制帳戶") + where);
    }
    return **account;
}

core::Status LineRules::checkHeader(const VoucherHeader& header) {
    const auto kind = kindFromCode(header.notedef);
    // A header without a kind passes as well as a transfer header.
    if (!kind || *kind == VoucherKind::Transfer)
        return {};
    // No `where` is passed, so header messages carry no line number.
    auto account = checkAccount(header.notedate, header.num_1, header.num_2);
    if (!account)
        return account.error();
    return {};
}

core::Status LineRules::checkLine(const VoucherLine& line) {
    const QString where = lineSuffix(line);
    // The account rules come first, so the kind, account, project and department messages appear
    // only for a line whose account passed.
    auto account = checkAccount(line.notedate, line.num_1, line.num_2, where);
    if (!account)
        return account.error();
    auto fail = [this, &where](const QString& text) -> core::Status {
        return refusedWith(m_prompter, text + where);
    };
    if (line.notedef.trimmed().isEmpty())
        return fail(QStringLiteral("請選擇傳票性質"));
    if (line.num_1.trimmed().isEmpty())
        return fail(QStringLiteral("請輸入總帳科目"));
    // The project is looked up only when one is given; an empty prjno passes.
    if (!line.prjno.trimmed().isEmpty()) {
        auto known = m_store.projectExists(line.prjno.trimmed());
        if (!known)
            return known.error();
        if (!*known)
            return fail(QStringLiteral("專案代號不存在"));
    }
    const QString deptno = line.deptno.trimmed();
    // A department-managed account requires a department; an unknown one only shows a notice and
    // the line still passes.
    if (account->dptma) {
        if (deptno.isEmpty())
            return fail(QStringLiteral("此科目需作部門管理，請輸入部門代號"));
        auto known = m_store.departmentExists(deptno);
        if (!known)
            return known.error();
        if (!*known)
            m_prompter.information(QStringLiteral("部門代號不存在!!!!") + where);
    } else if (!deptno.isEmpty()) {
        return fail(QStringLiteral("此科目不需作部門管理，不須輸入部門代號"));
    }
    return {};
}

} // namespace vouchers
