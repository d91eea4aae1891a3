#pragma once
// voucherservice.h: voucher entry without a window: the voucher being added or changed, its
// lines, and the save, change, delete and void operations with every rule and message of
// voucher entry. The voucher window, the template window and ledgora-cli all drive it.
//
// States and the calls that move between them:
//   Browsing -beginAdd()-> Adding -save() ok / cancel() / a refused or failed save that
//                                   discards the voucher-> Browsing
//   Browsing -beginChange()-> Changing -save() / cancel()-> Browsing
//   Browsing: remove() and voidVoucher() act on a stored voucher and stay in Browsing.
// Button states of the window follow from state() and canPrint() (see the accessors).
// The service owns the entry state of the voucher on screen (line numbering, totals); nothing
// of it is process-wide. Windows and the command line read it through the calls below.
//
// Invariants:
//   (1) Nothing is written before save(), remove() or voidVoucher(); each of them is one
//       transaction (BEGIN IMMEDIATE) that writes header, lines, ledger entries, month rows
//       and offset-link changes together or not at all.
//   (2) A new voucher's number is computed inside that transaction (numbering.h), so two
//       workstations saving vouchers of one kind on one date get consecutive numbers.
//   (3) A change takes the stored voucher's old figures back and removes its old entries
//       inside the saving transaction: a failed save leaves the stored voucher, its entries
//       and the totals as they were.
//   (4) Every refusal shows the system's message through the prompter once and comes back
//       as ErrorCode::Refused (message in the detail); a question answered so that the
//       operation stops is ErrorCode::Cancelled. Engine failures come back as their Error.
//   (5) A change, a restricted change, a delete or a void acts only on the voucher as it
//       was read: when another workstation changed, voided or deleted it meanwhile, the
//       operation is refused with "此張傳票已被其他使用者變更，請重新讀取" inside its
//       transaction and nothing is written (a change in edit is discarded).
//   (6) References in the external purchase and sales database are cleared only after the
//       company transaction committed, with bound values.
// Rules: voucherchecks.h. Posting: posting.h. Numbering: numbering.h. SQL: voucherstore.h.

#include <functional>
#include <memory>
#include <optional>

#include <QList>
#include <QString>

#include "core/result.h"
#include "vouchers/voucher.h"
#include "vouchers/voucherchecks.h"
#include "vouchers/voucherstore.h"

namespace db {
class Database;
}

namespace shell {
struct SessionContext;
class Prompter;
} // namespace shell

namespace vouchers {

enum class EditState { Browsing, Adding, Changing };

// The connection to the external purchase and sales database, or nullptr when none is
// configured (shell/externallink.h provides one).
using ExternalConnection = std::function<core::Result<db::Database*>()>;

class VoucherService {
public:
    VoucherService(db::Database& company, shell::SessionContext& session, shell::Prompter& prompter,
                   ExternalConnection external = {});
    ~VoucherService();
    VoucherService(const VoucherService&) = delete;
    VoucherService& operator=(const VoucherService&) = delete;

    EditState state() const { return m_state; }
    // Only the line texts may change (the voucher has offset links or asset data).
    bool isRestricted() const { return m_restricted; }
    // The voucher on screen: the one being edited, or the last shown or saved.
    const Voucher& current() const { return m_voucher; }
    bool kindChosen() const { return !m_voucher.header.notedef.isEmpty(); }
    // Button states of the window.
    bool canBrowse() const { return m_state == EditState::Browsing; } // add, change, delete ...
    bool canSave() const { return m_state != EditState::Browsing; }   // save and cancel
    bool canUseTemplate() const { return m_state == EditState::Adding; }
    bool canPrint() const { return canBrowse() && !m_voucher.header.noteno.isEmpty(); }
    // The balance check's sums of the voucher on screen (cash vouchers: both the cash side).
    BalanceTotals balance() const { return balanceTotals(m_voucher); }
    // The name (`CName`) of an account, looked up ignoring case; empty when there is none.
    QString accountName(const QString& num_1, const QString& num_2);
    // Whether a line with this account takes a department: true unless the account exists
    // without department management (an unknown account is refused at its own check).
    bool takesDepartment(const QString& num_1, const QString& num_2);
    // For lists and look-ups outside entry (ledgora-cli, tests).
    VoucherStore& store() { return m_store; }

    // --- Browsing ---
    // Makes a stored voucher current (Browsing only); NotFound when it does not exist.
    core::Status show(const QString& notedef, const QString& noteno);
    // The kinds of the stored vouchers with that number.
    core::Result<QList<VoucherKind>> kindsOfNumber(const QString& noteno);

    // --- Adding ---
    // A new header numbered and dated WorkDateText, no kind, no lines.
    core::Status beginAdd();
    // Sets the kind and, for "D" and "C", the default cash account (Dnum1/Dnum2,
    // Cnum1/Cnum2). Refused once a line exists.
    core::Status chooseKind(VoucherKind kind);
    // The voucher date (yyyymmdd). Refused: "日期輸入錯誤" for no date, "輸入日期不得在結帳之前".
    // WorkDate becomes the date (stamps and prefixes follow it).
    core::Status setDate(const QString& notedate);
    // The header account of a cash voucher. With a default account configured any other
    // account is refused ("您所選取之會計科目與參數設定值不符！") and the default restored.
    core::Status setCashAccount(const QString& num_1, const QString& num_2);
    // Takes over a template (kind, cash account, lines) before a kind is chosen; afterwards
    // "點取常用傳票請勿先點選【傳票性質】，請重新輸入！" and the voucher is cancelled.
    core::Status takeOverTemplate(const Voucher& tmpl);

    // --- Lines (Adding and Changing) ---
    // Each edit first runs the date-lock check; before a kind is chosen "請選擇傳票性質！".
    // Appends a line with the defaults (next number, the kind's side, department "000"); its
    // index. Refused with "請輸入總帳科目、明細科目及金額欄必需都輸入資料！" when the line
    // with the cursor has a side but no account.
    core::Result<int> appendLine();
    // The same for 新增一行資料: the new line is numbered after the last line, whatever
    // numbers lines removed meanwhile had taken.
    core::Result<int> appendLineAfterLast();
    // Sets side, account, department, text, amount and project of a line. Cash vouchers keep
    // their kind's side. In restricted edit only the text may differ (ErrorCode::Invalid).
    // When the account changes and the department is still the default "000", an account
    // without department management takes none (it would be refused at save).
    core::Status setLine(int index, const VoucherLine& values);
    core::Status removeLine(int index);
    // The line with the cursor; save() asks about it when it has no amount, unless nothing
    // was typed into it (a line just appended), when it asks about the line above. -1: none.
    void setCurrentLine(int index) { m_currentLine = index; }
    // The line validation of one line (the window runs it when the cursor leaves a line).
    core::Status checkLine(int index);
    // The totals routine over the lines being edited; refused after the width message.
    core::Result<VoucherTotals> totals();

    // --- Save and cancel ---
    // Saves the voucher being added or changed; returns its number. On a refusal the voucher
    // stays in edit; "資料有誤，系統將取消此張傳票，重新作業" after a failed transaction and
    // a "No" to the incomplete-voucher questions discard it (state Browsing).
    core::Result<QString> save();
    // Every check and question of save() on the voucher being added, the texts of its lines
    // against their fields included, without writing anything (the check of an import before
    // it enters its first voucher). A passed check leaves the voucher in edit; a failed one
    // as save() would. The settings are the session's: save() checks the period rules again
    // when it holds the write lock.
    core::Status checkSave();
    // Discards the edit; Browsing. WorkDate := today.
    void cancel();

    // --- Change, delete, void (from Browsing) ---
    core::Status beginChange(const QString& notedef, const QString& noteno);
    core::Status remove(const QString& notedef, const QString& noteno);
    core::Status voidVoucher(const QString& notedef, const QString& noteno);

private:
    core::Status requireEditing();
    core::Status checkCursorLineComplete();
    int questionedLine() const;
    core::Status checkEditable();
    VoucherLine newLine();
    core::Result<Voucher> loadStored(const QString& notedef, const QString& noteno);
    // Inside a transaction: the stored voucher, when it is still exactly `seen` (header and
    // lines); refused with "此張傳票已被其他使用者變更，請重新讀取" when it was changed,
    // voided or deleted since.
    core::Result<Voucher> unchangedSince(const Voucher& seen);
    // First inside a writing transaction: shares the books with other voucher writers
    // (bookslock.h) and checks `notedate` against the closed year and the period lock as
    // stored now, so a closing or lock committed while this workstation waited refuses it.
    core::Status enterBooks(const QString& notedate, LockUse use);
    core::Status validateAll();
    core::Status checkBeforeWriting();
    core::Result<QString> write(Voucher& voucher, const QString& stampDate);
    void showWritten(Voucher voucher);
    core::Result<QString> writeTexts();
    core::Result<QString> discard(core::Error error);
    void stamp(Voucher& voucher, const QString& date) const;
    void enterBrowsing();
    core::Status unpostAndApply(const Voucher& voucher, bool removeVoucher);
    void clearExternal(const Voucher& voucher);

    VoucherStore m_store;
    shell::SessionContext& m_session;
    shell::Prompter& m_prompter;
    ExternalConnection m_external;
    EditState m_state = EditState::Browsing;
    bool m_restricted = false;
    Voucher m_voucher;
    std::optional<Voucher> m_stored; // the stored voucher being changed
    int m_currentLine = -1;
    int m_lastLineNo = 0; // the highest line number given in this edit; new lines take the next
};

} // namespace vouchers
