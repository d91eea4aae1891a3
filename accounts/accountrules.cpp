// accountrules.cpp: what adding, changing and deleting an account checks and writes.
// Invariants:
//   (1) A "000" row's `detail` is set when its ledger code reaches two rows in the group
//       (the first sub-account) and cleared when a delete leaves one; the flag changes in the
//       same transaction as the row that moves it, with Udate = WorkDateText.
//   (2) No account with the same ledger code and sub-account exists in any group after a
//       save (the duplicate check), whatever the group.
//   (3) An account used by a voucher line, a voucher header or a budget row is never changed
//       or deleted here.
//   (4) Messages are shown only outside a transaction, so no lock is held while a question
//       or warning waits for the user.
//   (5) The stock system's customer table gets its statement only for a stock-system
//       account of one of six ledger codes, and only when the external connection exists;
//       its failure rolls the delete back.
// Statements: accountstore.cpp. Window states: accounteditor.cpp.

#include "accounts/accountrules.h"

#include <optional>

#include "accounts/accountstore.h"
#include "db/database.h"
#include "shell/posterrors.h"
#include "shell/prompter.h"
#include "shell/sessioncontext.h"

namespace accounts {

QString stockSystemChangeRefusal() {
    return QStringLiteral("此【會計科目】為進銷存拋轉之會計科目，故無法修改！");
}
QString assetChangeRefusal() {
    return QStringLiteral("此【會計科目】為財產資料之會計科目，故無法修改！");
}
QString voucherUseChangeRefusal() {
    return QStringLiteral("傳票記錄有科目，不能修改總帳科目、明細科目及部門管理");
}
QString budgetUseChangeRefusal() {
    return QStringLiteral("預算管理有科目，不能修改總帳科目、明細科目及部門管理");
}
QString hasSubAccountsChangeRefusal() {
    return QStringLiteral("此科目下已設明細科目，科目代號不允許修改");
}
QString stockSystemDeleteNotice() {
    return QStringLiteral("此【會計科目】為進銷存拋轉之會計科目！");
}
QString hasSubAccountsDeleteRefusal() {
    return QStringLiteral("此科目設立明細科目，不能刪除");
}
QString voucherUseDeleteRefusal() {
    return QStringLiteral("傳票記錄有科目，不能刪除");
}
QString budgetUseDeleteRefusal() {
    return QStringLiteral("預算管理有科目，不能刪除");
}
QString groupRefusal() {
    return QStringLiteral("科目層級不存在或不能設立會計科目，請檢查後重新輸入");
}
QString ledgerCodeRefusal() {
    return QStringLiteral("總帳科目須以科目層級代號開頭並加上科目本身代號，請檢查後重新輸入");
}
QString noGeneralLedgerRefusal() {
    return QStringLiteral("此明細科目之總帳科目不存在，請先新增總帳科目");
}

namespace {

// The stock system's customer column that holds accounts of a ledger code.
std::optional<CustomerAccountColumn> customerColumnOf(const QString& num_1) {
    static const struct {
        const char* ledger;
        CustomerAccountColumn column;
    } kColumns[] = {
        {"2120", CustomerAccountColumn::GETACCNO1}, {"1123", CustomerAccountColumn::GETACCNO2},
        {"1121", CustomerAccountColumn::GETACCNO3}, {"1141", CustomerAccountColumn::PAYACCNO1},
        {"2112", CustomerAccountColumn::PAYACCNO2}, {"2110", CustomerAccountColumn::PAYACCNO3},
    };
    for (const auto& c : kColumns)
        if (num_1 == QLatin1String(c.ledger))
            return c.column;
    return std::nullopt;
}

struct UseCounts {
    int voucherLines = 0;
    int voucherHeaders = 0;
    int budgets = 0;

    bool any() const { return voucherLines > 0 || voucherHeaders > 0 || budgets > 0; }
};

core::Result<UseCounts> useCounts(const AccountStore& store, const Account& row) {
    UseCounts counts;
    auto lines = store.voucherLineUses(row.num_1, row.num_2);
    if (!lines)
        return lines.error();
    auto headers = store.voucherHeaderUses(row.num_1, row.num_2);
    if (!headers)
        return headers.error();
    auto budgets = store.budgetUses(row.num_1, row.num_2);
    if (!budgets)
        return budgets.error();
    counts.voucherLines = *lines;
    counts.voucherHeaders = *headers;
    counts.budgets = *budgets;
    return counts;
}

// Shows one warning per use, in the order voucher lines, voucher headers, budgets.
void showUses(shell::Prompter& prompter, const UseCounts& uses, const QString& voucherText,
              const QString& budgetText) {
    if (uses.voucherLines > 0)
        prompter.warning(voucherText);
    if (uses.voucherHeaders > 0)
        prompter.warning(voucherText);
    if (uses.budgets > 0)
        prompter.warning(budgetText);
}

} // namespace

AccountRules::AccountRules(AccountStore& store, const shell::SessionContext& session,
                           shell::Prompter& prompter, ExternalConnection external)
    : m_store(store), m_session(session), m_prompter(prompter), m_external(std::move(external)) {}

Account AccountRules::newAccount(const AccountKey& pending) const {
    Account a;
    a.num_0 = pending.num_0;
    a.num_1 = pending.num_1;
    a.num_2 = pending.num_2;
    a.dptma = true;
    a.detail = false;
    a.code = false;
    a.Cdate = m_session.WorkDateText;
    a.Cuser = m_session.CurrentUserId;
    return a;
}

SaveOutcome AccountRules::failed(const core::Error& error) {
    return shell::HandlePostError(m_prompter, error) == shell::PostErrorAction::CancelChanges
               ? SaveOutcome::Cancelled
               : SaveOutcome::KeepEditing;
}

// --- Change ---

bool AccountRules::mayChange(const Account& row) {
    if (row.isStockSystem()) {
        m_prompter.warning(stockSystemChangeRefusal());
        return false;
    }
    if (row.isAsset()) {
        m_prompter.warning(assetChangeRefusal());
        return false;
    }
    const auto uses = useCounts(m_store, row);
    if (!uses) {
        m_prompter.error(uses.error().detail);
        return false;
    }
    if (uses->any()) {
        showUses(m_prompter, *uses, voucherUseChangeRefusal(), budgetUseChangeRefusal());
        return false;
    }
    if (row.isGeneralLedger() && row.detail) {
        m_prompter.warning(hasSubAccountsChangeRefusal());
        return false;
    }
    return true;
}

bool AccountRules::isInUse(const Account& row) {
    const auto uses = useCounts(m_store, row);
    // A count that cannot be read keeps the codes locked: the safe side.
    return !uses || uses->any();
}

// --- Save ---

bool AccountRules::checkCodes(const Account& a) {
    if (a.num_1.isEmpty() || a.num_2.isEmpty()) {
        m_prompter.warning(shell::requiredFieldMessage());
        return false;
    }
    const auto group = m_store.group(a.num_0);
    if (!group) {
        m_prompter.error(group.error().detail);
        return false;
    }
    if (!*group || !(*group)->holdsAccounts() || a.num_0.size() != kAccountGroupLength) {
        m_prompter.warning(groupRefusal());
        return false;
    }
    if (a.num_1.size() <= a.num_0.size() || !a.num_1.startsWith(a.num_0, Qt::CaseInsensitive)) {
        m_prompter.warning(ledgerCodeRefusal());
        return false;
    }
    if (!a.isGeneralLedger()) {
        const auto ledger =
            m_store.account({a.num_0, a.num_1, QString::fromUtf16(kGeneralLedgerSub)});
        if (!ledger) {
            m_prompter.error(ledger.error().detail);
            return false;
        }
        if (!*ledger) {
            m_prompter.warning(noGeneralLedgerRefusal());
            return false;
        }
    }
    return true;
}

SaveOutcome AccountRules::saveNew(Account& account) {
    if (!checkCodes(account))
        return SaveOutcome::KeepEditing;
    bool duplicate = false;
    core::Status written = [&]() -> core::Status {
        auto tx = m_store.transaction();
        if (auto s = tx.begin(); !s)
            return s;
        const auto same = m_store.accountsWithCodes(account.num_1, account.num_2);
        if (!same)
            return same.error();
        if (!same->isEmpty()) {
            duplicate = true;
            return {};
        }
        if (auto s = m_store.insert(account); !s)
            return s;
        const auto rows = m_store.rowsOfLedger(account.num_0, account.num_1);
        if (!rows)
            return rows.error();
        // Invariant (1): the "000" row and this first sub-account.
        if (*rows == 2) {
            if (auto s =
                    m_store.setDetail(account.num_0, account.num_1, true, m_session.WorkDateText);
                !s)
                return s;
        }
        return tx.commit();
    }();
    if (!written)
        return failed(written.error());
    if (duplicate) {
        m_prompter.warning(shell::duplicateRecordMessage());
        return SaveOutcome::Cancelled;
    }
    return SaveOutcome::Saved;
}

SaveOutcome AccountRules::saveChanged(const AccountKey& before, Account& account) {
    const bool ledgerChanged = account.num_1.compare(before.num_1, Qt::CaseInsensitive) != 0;
    const bool subChanged = account.num_2.compare(before.num_2, Qt::CaseInsensitive) != 0;
    if ((ledgerChanged || subChanged) && !checkCodes(account))
        return SaveOutcome::KeepEditing;
    bool duplicate = false;
    Account stamped = account;
    stamped.Udate = m_session.WorkDateText;
    stamped.Uuser = m_session.CurrentUserId;
    core::Status written = [&]() -> core::Status {
        auto tx = m_store.transaction();
        if (auto s = tx.begin(); !s)
            return s;
        if (ledgerChanged || subChanged) {
            const auto same = m_store.accountsWithCodes(account.num_1, account.num_2);
            if (!same)
                return same.error();
            // Any other row with the new codes is a duplicate (invariant 2), also when two
            // already exist.
            if (!same->isEmpty()) {
                duplicate = true;
                return {};
            }
        }
        if (auto s = m_store.update(before, stamped); !s)
            return s;
        return tx.commit();
    }();
    if (!written)
        return failed(written.error());
    if (duplicate) {
        m_prompter.warning(shell::duplicateRecordMessage());
        return SaveOutcome::Cancelled;
    }
    account = stamped;
    return SaveOutcome::Saved;
}

// --- Delete ---

core::Status AccountRules::clearStockSystemCustomer(const Account& row) {
    const auto column = customerColumnOf(row.num_1);
    if (!column || !m_external)
        return {};
    auto external = m_external();
    if (!external)
        return external.error();
    if (*external == nullptr)
        return {};
    return AccountStore::clearCustomerAccount(**external, *column, row.num_1 + row.num_2,
                                              row.num_2.mid(2));
}

DeleteOutcome AccountRules::remove(const Account& row) {
    const bool stockSystem = row.isStockSystem();
    if (stockSystem)
        m_prompter.warning(stockSystemDeleteNotice());
    if (!shell::ConfirmDelete(m_prompter))
        return DeleteOutcome::Declined;

    const auto rows = m_store.rowsOfLedger(row.num_0, row.num_1);
    if (!rows) {
        m_prompter.error(rows.error().detail);
        return DeleteOutcome::Refused;
    }
    // Every guard runs and shows its message; any of them stops the delete.
    bool refused = false;
    if (row.isGeneralLedger() && *rows >= 2) {
        m_prompter.warning(hasSubAccountsDeleteRefusal());
        refused = true;
    }
    const auto uses = useCounts(m_store, row);
    if (!uses) {
        m_prompter.error(uses.error().detail);
        return DeleteOutcome::Refused;
    }
    showUses(m_prompter, *uses, voucherUseDeleteRefusal(), budgetUseDeleteRefusal());
    if (refused || uses->any())
        return DeleteOutcome::Refused;

    core::Status written = [&]() -> core::Status {
        auto tx = m_store.transaction();
        if (auto s = tx.begin(); !s)
            return s;
        if (auto s = m_store.remove(row.key()); !s)
            return s;
        // Invariant (1): this was the last sub-account of its ledger code.
        // A sub-account whose "000" row is missing has no flag to clear.
        if (!row.isGeneralLedger() && *rows == 2) {
            auto s = m_store.setDetail(row.num_0, row.num_1, false, m_session.WorkDateText);
            if (!s && s.error().code != core::ErrorCode::NotFound)
                return s;
        }
        // Invariant (5): the external statement last, so that its failure undoes the delete.
        if (stockSystem) {
            if (auto s = clearStockSystemCustomer(row); !s)
                return s;
        }
        return tx.commit();
    }();
    if (!written) {
        m_prompter.error(written.error().detail);
        return DeleteOutcome::Refused;
    }
    return DeleteOutcome::Deleted;
}

} // namespace accounts
