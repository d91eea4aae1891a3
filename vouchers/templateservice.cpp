// templateservice.cpp: preparing, saving and deleting voucher templates.
// Invariants: those of templateservice.h.
// States: Browsing -prepare()-> Preparing -save()/cancel()-> Browsing.

#include "vouchers/templateservice.h"

#include "db/database.h"
#include "db/transaction.h"
#include "shell/posterrors.h"
#include "shell/prompter.h"
#include "shell/sessioncontext.h"

namespace vouchers {

namespace {

core::Error invalid(const QString& text) {
    return {core::ErrorCode::Invalid, text};
}

} // namespace

QString TemplateService::existsMessage() {
    return QStringLiteral("此張常用傳票已經存在,所以不予儲存！");
}
QString TemplateService::deleteQuestion() {
    return QStringLiteral("是否確定要刪除此張常用傳票？");
}
QString TemplateService::unsavedQuestion() {
    return QStringLiteral("您尚未做儲存的動作，是否要存為常用傳票？");
}
QString TemplateService::takeOverQuestion() {
    return QStringLiteral("是否取用此張常用常用傳票？？");
}
QString TemplateService::noTemplatesMessage() {
    return QStringLiteral("無常用傳票可供選取！");
}

TemplateService::TemplateService(db::Database& company, shell::SessionContext& session,
                                 shell::Prompter& prompter)
    : m_store(company), m_accounts(company), m_session(session), m_prompter(prompter) {}

QString TemplateService::accountName(const QString& num_1, const QString& num_2) {
    return m_accounts.accountName(num_1, num_2);
}

core::Status TemplateService::prepare(const Voucher& voucher) {
    // Only one template can be prepared at a time; a second prepare() before save() or cancel() is
    // refused and leaves the pending one unchanged.
    if (m_state != TemplateState::Browsing)
        return invalid(QStringLiteral("a template is being prepared"));
    // A voucher needs a kind and a non-blank number, since the number becomes the template code.
    if (!voucher.kind() || voucher.header.noteno.trimmed().isEmpty())
        return invalid(QStringLiteral("no stored voucher to save as a template"));
    auto exists = m_store.exists(voucher.header.notedef, voucher.header.noteno);
    // A failed look-up returns the store's error without a message, and the state stays Browsing.
    if (!exists)
        return exists.error();
    if (*exists) {
        m_prompter.warning(existsMessage());
        return core::Error{core::ErrorCode::Refused, existsMessage()};
    }
    // The creation date is the session's work date, not the current date.
    m_pending = templateFromVoucher(voucher, m_session.WorkDateText, m_session.CurrentUserId);
    m_state = TemplateState::Preparing;
    return {};
}

core::Result<QString> TemplateService::save() {
    if (m_state != TemplateState::Preparing)
        return invalid(QStringLiteral("no template is prepared"));
    db::Transaction tx(m_store.database());
    // Begin, insert and commit run in a lambda, so a failure in any of them takes the single
    // rollback path below.
    auto written = [&]() -> core::Status {
        if (auto s = tx.begin(); !s)
            return s;
        if (auto s = m_store.insert(m_pending); !s)
            return s;
        return tx.commit();
    }();
    if (!written) {
        tx.rollback();
        // The post-error handling decides the state: CancelChanges discards the prepared template,
        // and any other answer keeps Preparing so save() can be tried again.
        if (shell::HandlePostError(m_prompter, written.error()) ==
            shell::PostErrorAction::CancelChanges)
            cancel();
        return written.error();
    }
    // The code is read before cancel() clears the pending template.
    const QString code = m_pending.header.noteco;
    cancel();
    // After a successful save, the session work date is reset.
    m_session.resetWorkDate();
    return code;
}

void TemplateService::cancel() {
    m_pending = VoucherTemplate{};
    m_state = TemplateState::Browsing;
}

core::Status TemplateService::remove(const QString& notedef, const QString& noteco) {
    // Any answer other than Yes returns Cancelled before the transaction begins.
    if (m_prompter.askYesNo(deleteQuestion(), shell::Answer::Yes, QStringLiteral("注意")) !=
        shell::Answer::Yes)
        return core::Error{core::ErrorCode::Cancelled, QStringLiteral("cancelled")};
    db::Transaction tx(m_store.database());
    if (auto s = tx.begin(); !s)
        return s;
    // A failed delete returns the store's error without any message.
    if (auto s = m_store.remove(notedef, noteco); !s)
        return s;
    return tx.commit();
}

core::Result<bool> TemplateService::hasTemplates() {
    auto n = m_store.count();
    if (!n)
        return n.error();
    // A count of zero gives false; a failed count passes on its error.
    return *n > 0;
}

core::Result<VoucherTemplate> TemplateService::load(const QString& notedef, const QString& noteco) {
    auto found = m_store.load(notedef, noteco);
    if (!found)
        return found.error();
    // The store tells a failed read (outer error) apart from a missing template (empty value); the
    // latter becomes NotFound naming kind and code.
    if (!*found)
        return core::Error{core::ErrorCode::NotFound,
                           QStringLiteral("template %1 %2 does not exist").arg(notedef, noteco)};
    return std::move(**found);
}

} // namespace vouchers
