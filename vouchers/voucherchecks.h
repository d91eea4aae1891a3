#pragma once
// voucherchecks.h: the rules a voucher must pass before it is stored, each reporting through
// the prompter with the system's own message (a warning with an OK button) and returning
// false / an Error of ErrorCode::Refused when it fails:
//
//   totals        an amount longer than 12 digits (13 characters with a decimal point):
//                 "金額欄位超出十二碼,請重新輸入!!"; transfer vouchers sum "借" lines into the
//                 debit total and every other line into the credit total, cash vouchers every
//                 line into the one-sided total; all in ten-thousandths.
//                 A total that no longer fits the amount type is refused with
//                 "傳票金額合計超出範圍,請減少分錄或金額!!" (never wrapped round).
//   sides         a line with an amount whose side is not "借" or "貸" (on a cash voucher:
//                 not its kind's side): "借貸別只能為「借」或「貸」，請重新輸入!!".
//   balance       "借貸不平衡" when the "借" and "貸" sums differ; on a "D" voucher the debit
//                 sum follows the credit sum, on a "C" voucher the reverse, so cash vouchers
//                 always pass.
// Every refusal is ErrorCode::Refused with the message shown as its detail.
//
//   date locks    a year-month before NowY + StartM: "輸入日期不得在結帳之前"; before
//                 CloseY + CloseM (the lock month itself stays open): "日期不得在關帳之前"
//                 (adding), "此張傳票已關帳，不得修改" (changing), "此張傳票已關帳，不得刪除"
//                 (deleting), "此張傳票已關帳，不得作廢" (voiding).
//   line rules    December and the current-period profit account `BE`/`BEnum2`; unknown
//                 account; control account; missing kind or account; unknown project;
//                 department management (an unknown department is a notice only, the line
//                 is accepted). The header of a cash voucher passes the first two.
//
// Example: 借 100 against 貸 99.99 fails the totals comparison; 借 100.005 twice against
// 貸 200.01 passes, the amounts being compared in units of 1/10000.
// The service that runs these in the documented order: voucherservice.h.

#include <optional>

#include <QString>

#include "core/money.h"
#include "core/result.h"
#include "vouchers/voucher.h"

namespace shell {
struct CompanySettings;
class Prompter;
} // namespace shell

namespace vouchers {

class VoucherStore;
struct Account;

struct VoucherTotals {
    core::Money debit;    // transfer vouchers: "借" lines
    core::Money credit;   // transfer vouchers: every other line
    core::Money oneSided; // cash vouchers: every line
};

// The 12-digit rule on one amount, read as its plain text ("12345678901.5" passes,
// "1234567890123" does not).
bool fitsAmountWidth(core::Money amount);

// The totals routine; refused after the width message.
core::Result<VoucherTotals> computeTotals(const Voucher& voucher, shell::Prompter& prompter);

// The side of every line with an amount; refused after the sides message.
core::Status checkSides(const Voucher& voucher, shell::Prompter& prompter);

struct BalanceTotals {
    core::Money debit;  // "借" lines (a "D" voucher: equal to credit)
    core::Money credit; // "貸" lines (a "C" voucher: equal to debit)
};
// The sums of the balance check, without a message.
BalanceTotals balanceTotals(const Voucher& voucher);
// The balance check; "借貸不平衡" when the sums differ.
core::Status checkBalance(const Voucher& voucher, shell::Prompter& prompter);

enum class LockUse { Adding, Changing, Deleting, Voiding };
// Passes when `notedate`'s month is not before NowY + StartM (else "輸入日期不得在結帳之前").
core::Status checkOpenYear(const QString& notedate, const shell::CompanySettings& settings,
                           shell::Prompter& prompter);
// checkOpenYear, then the period lock with the message of `use`.
core::Status checkDateLocks(const QString& notedate, const shell::CompanySettings& settings,
                            LockUse use, shell::Prompter& prompter);

// The line validation of voucher entry.
class LineRules {
public:
    LineRules(VoucherStore& store, const shell::CompanySettings& settings,
              shell::Prompter& prompter);

    // ErrorCode::Refused after the message, which ends with the line's number
    // ("會計科目不存在（第 2 行）"); engine errors of the look-ups unchanged.
    core::Status checkLine(const VoucherLine& line);
    // The header of a "D" or "C" voucher (steps 1 and 2); a transfer header passes.
    core::Status checkHeader(const VoucherHeader& header);

private:
    // Steps 1 and 2 for one account; the account's row when it passes.
    // `where` follows each message (the line's number; empty for a header).
    core::Result<Account> checkAccount(const QString& notedate, const QString& num_1,
                                       const QString& num_2, const QString& where = {});

    VoucherStore& m_store;
    const shell::CompanySettings& m_settings;
    shell::Prompter& m_prompter;
};

// The Error of a check that already showed its message.
core::Error refused(const QString& message);
// Shows `message` as a warning and returns refused(message).
core::Error refusedWith(shell::Prompter& prompter, const QString& message);

} // namespace vouchers
