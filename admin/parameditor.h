#pragma once
// parameditor.h: the accounting parameters (`AcParam`) and shared settings (`AcShare`) as the
// parameter window (admin/ui/tzfparam.h) and `ledgora-cli param` edit them.
//
// Locks, computed once by open() and kept while the editor lives:
//   - once any voucher exists, the calendar (Fdate) and the three numbering schemes cannot
//     change: "已有傳票資料 不可更改曆別!!!" (the pending AcShare changes are dropped) and
//     "已有傳票, 不可變更傳票單號設定";
//   - the default cash account of receipts is locked once a receipt voucher exists ("已有現收
//     傳票"), that of payments once a payment voucher exists ("已有現支傳票"); each profit
//     account once it has a posted entry in AcACC ("已有相關傳票"). Setting a locked account
//     is refused with that text.
// Fields and their rules:
//   Fdate 1..6 (Fyear follows: true for 4..6); Dcode/Ccode/Tcode 1..5, the prefix of a kind
//   used only with scheme 5; NowY and CloseY are typed as years of the calendar in force
//   (an era year gets 1911 added; not an integer: "請輸入正確年份") and stored as Western
//   years; CloseM 1..12, stored as two digits ("請輸入月份 1 - 12"); send "0"/"1"; star a
//   display date of the calendar in force ("請輸入有效日期"). StartM is never changed here.
// Save: checks 1 to 4 of the shared AcParam rules (shell/paramrules.h), then the prefix
// check; the first failure is shown and named by failedField(); nothing is written. Then
// Tax := 5, Dollar := "NT", and AcShare and AcParam are written in one transaction, AcParam
// through PostParamRecord().
// Closing while editing asks "儲存編輯中的資料?" (Yes/No/Cancel, Cancel the default, the
// window's caption as title): Cancel keeps the editor open, Yes saves (a failed check keeps
// it open), No drops the pending changes. finish() then reads the saved records into the
// session and refreshes the date masks, WorkDateText and the voucher prefixes.
// Outside editing every change is refused (false, nothing shown).
// States: Browse -edit()-> Editing -save() ok / cancel()-> Browse.

#include <optional>

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include "admin/paramstore.h"
#include "core/result.h"
#include "shell/companysettings.h"
#include "shell/paramrules.h"
#include "vouchers/voucherkind.h"
#include "shell/sessioncontext.h"

namespace shell {
class Prompter;
}

namespace admin {

enum class AccountSlot { Receipt, Payment, Profit, PriorProfit };
enum class BankSlot { Received, Paid }; // NGBill, NPBill
enum class YearField { NowY, CloseY };

struct ParamLocks {
    bool vouchers = false;
    bool receipts = false;
    bool payments = false;
    bool profitUsed = false;
    bool priorProfitUsed = false;
};

// "EEE/MM/DD  (民國年月日)" ... for Fdate 1..6.
const QStringList& calendarNames();
// "西元年1碼+月日+流水號 ymmddnnnn" ... for schemes 1..5.
const QStringList& schemeNames();
QString parameterCaption(); // "參數設定"

class ParamEditor {
public:
    ParamEditor(db::Database& company, shell::SessionContext& session, shell::Prompter& prompter);

    // Reads both records (a company without them starts from the defaults) and the locks.
    core::Status open();
    const shell::CompanySettings& record() const { return m_record; }
    const ParamLocks& locks() const { return m_locks; }
    ParamStore& store() { return m_store; }

    bool isEditing() const { return m_editing; }
    void edit() { m_editing = true; }
    void cancel();

    bool isAccountEditable(AccountSlot slot) const;
    bool isAccountLocked(AccountSlot slot) const;
    QString lockText(AccountSlot slot) const; // "已有現收傳票", ...
    bool isPrefixEnabled(vouchers::VoucherKind kind) const;

    bool setFdate(int fdate);
    bool setScheme(vouchers::VoucherKind kind, int scheme);
    bool setPrefix(vouchers::VoucherKind kind, const QString& prefix);
    bool setAccount(AccountSlot slot, const QString& num_1, const QString& num_2);
    QPair<QString, QString> account(AccountSlot slot) const;
    bool setBank(BankSlot slot, const QString& idno);
    bool setYear(YearField field, const QString& text);
    QString yearText(YearField field) const;
    bool setCloseMonth(const QString& text);
    bool setSend(bool fromDate);
    bool isStarEnabled() const { return m_record.send == QLatin1String("1"); }
    bool setStar(const QString& displayText);
    // `star` in the display digits of the calendar in force; today when empty or invalid.
    QString starDisplay() const;
    // A date picked from the calendar becomes the working date; its display digits.
    QString pickStarDate(QDate date);

    // False when a check failed (shown; failedField() names the edit) or the write failed.
    bool save();
    std::optional<shell::ParamRuleField> failedField() const { return m_failed; }
    // The close question; true when the window may close (then call finish()).
    bool confirmClose();
    void finish();

    // --- By field name, for the command line ---
    // The editable fields with their values as the window shows them.
    QList<QPair<QString, QString>> fieldValues() const;
    // Sets one field by name (ignoring case); an unknown or fixed field is ErrorCode::Invalid,
    // a refused value ErrorCode::Refused (its message shown).
    core::Status setField(const QString& name, const QString& value);

private:
    shell::SessionContext displayContext() const;
    bool refuse(const QString& message);
    QString& prefixOf(vouchers::VoucherKind kind);
    int& schemeOf(vouchers::VoucherKind kind);

    db::Database& m_db;
    shell::SessionContext& m_session;
    shell::Prompter& m_prompter;
    ParamStore m_store;
    shell::CompanySettings m_stored; // as last read or saved
    shell::CompanySettings m_record; // with the pending changes
    ParamLocks m_locks;
    bool m_editing = false;
    std::optional<shell::ParamRuleField> m_failed;
};

} // namespace admin
