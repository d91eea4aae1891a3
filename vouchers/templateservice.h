#pragma once
// templateservice.h: voucher templates without a window: preparing a template from the
// voucher on screen, saving it, deleting one, and reading them for the list and for taking
// one over into a new voucher. The template window (vouchers/ui/tfrmunote.h) and
// ledgora-cli (`template save`, `template list`, `template use`) drive it.
//
// States and the calls that move between them:
//   Browsing -prepare() ok-> Preparing -save() ok / cancel()-> Browsing
//   Browsing: remove(), list and look-ups.
// Invariants:
//   (1) Nothing is written before save() or remove(); each is one transaction (header and
//       lines together or not at all).
//   (2) A voucher whose template exists already is refused by prepare() with
//       "此張常用傳票已經存在,所以不予儲存！" and nothing is prepared.
//   (3) cancel() discards the whole prepared template, header included, so a later save
//       cannot store a header without lines.
//   (4) Refusals and answered questions come back as ErrorCode::Refused / Cancelled after
//       their message; engine failures of save() go through the shared post-error handling
//       (shell/posterrors.h) and come back as their Error; a failed remove() is rolled back
//       without a message.
// Storage: templatestore.h. Taking a template over: VoucherService::takeOverTemplate().

#include <optional>

#include <QString>

#include "core/result.h"
#include "vouchers/template.h"
#include "vouchers/templatestore.h"
#include "vouchers/voucherstore.h"

namespace db {
class Database;
}

namespace shell {
struct SessionContext;
class Prompter;
} // namespace shell

namespace vouchers {

enum class TemplateState { Browsing, Preparing };

class TemplateService {
public:
    TemplateService(db::Database& company, shell::SessionContext& session,
                    shell::Prompter& prompter);

    TemplateState state() const { return m_state; }
    TemplateStore& store() { return m_store; }
    // The template being prepared (Preparing only).
    const VoucherTemplate& pending() const { return m_pending; }

    // Prepares the template of a stored voucher (noteco := its number, cdate := WorkDateText,
    // cuser := CurrentUserId). Refused (invariant 2) when one exists; Invalid for a voucher
    // without kind or number.
    core::Status prepare(const Voucher& voucher);
    // Stores the prepared template; its code. WorkDate := today.
    core::Result<QString> save();
    // Discards the prepared template (invariant 3).
    void cancel();

    // Asks "是否確定要刪除此張常用傳票？" (title "注意", Yes/No); Yes deletes the template,
    // lines first, in one transaction; No is ErrorCode::Cancelled.
    core::Status remove(const QString& notedef, const QString& noteco);

    // The name (`CName`) of an account, looked up ignoring case; empty when there is none.
    QString accountName(const QString& num_1, const QString& num_2);

    // Whether any template is stored.
    core::Result<bool> hasTemplates();
    // A stored template; NotFound when it does not exist.
    core::Result<VoucherTemplate> load(const QString& notedef, const QString& noteco);

    // Question texts of the window.
    static QString existsMessage();  // "此張常用傳票已經存在,所以不予儲存！"
    static QString deleteQuestion(); // "是否確定要刪除此張常用傳票？"
    static QString unsavedQuestion(); // "您尚未做儲存的動作，是否要存為常用傳票？"
    static QString takeOverQuestion();   // "是否取用此張常用常用傳票？？"
    static QString noTemplatesMessage(); // "無常用傳票可供選取！"

private:
    TemplateStore m_store;
    VoucherStore m_accounts; // account names
    shell::SessionContext& m_session;
    shell::Prompter& m_prompter;
    TemplateState m_state = TemplateState::Browsing;
    VoucherTemplate m_pending;
};

} // namespace vouchers
