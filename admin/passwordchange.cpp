// passwordchange.cpp: the stages of the password change (see passwordchange.h).
// Invariant: (1) neither the typed passwords nor the stored hash leave this file; the user
// is found again at stage 2, so a change made meanwhile by another workstation is not lost.

#include "admin/passwordchange.h"

#include <QVariantMap>

#include "db/database.h"
#include "db/passwordhash.h"
#include "shell/auditstamps.h"
#include "shell/posterrors.h"
#include "shell/prompter.h"
#include "shell/sessioncontext.h"
#include "shell/signin.h"
#include "shell/userstore.h"

namespace admin {

PasswordChange::PasswordChange(db::Database& company, shell::SessionContext& session,
                               shell::Prompter& prompter)
    : m_db(company), m_session(session), m_prompter(prompter) {}

// A failed lookup and a missing user both end the change as UserMissing; a wrong password keeps
// the current stage so it can be retried.
PasswordChange::Step PasswordChange::confirmCurrent(const QString& password) {
    auto user = shell::UserStore(m_db).findIgnoringCase(m_session.CurrentUserId);
    if (!user || !*user) {
        m_prompter.warning(QStringLiteral("使用者代號不存在"));
        return Step::UserMissing;
    }
    if (!db::verifyPassword(password, (*user)->PsWd)) {
        m_prompter.warning(QStringLiteral("密碼不正確，請重新輸入！"));
        return Step::Stay;
    }
    // Reaching this stage is what enables confirmNew().
    m_stage = Stage::New;
    return Step::NewPassword;
}

PasswordChange::Step PasswordChange::confirmNew(const QString& password, const QString& again) {
    // Without a confirmed current password nothing is checked or shown.
    if (m_stage != Stage::New)
        return Step::Stay;
    // The two entries are compared before the length, so a mismatch is reported first.
    if (password != again) {
        m_prompter.warning(QStringLiteral("密碼不正確"));
        return Step::Stay;
    }
    if (password.size() > shell::kMaxPasswordLength) {
        m_prompter.warning(QStringLiteral("密碼最多 %1 個字元").arg(shell::kMaxPasswordLength));
        return Step::Stay;
    }
    auto user = shell::UserStore(m_db).findIgnoringCase(m_session.CurrentUserId); // (1)
    if (!user || !*user) {
        m_prompter.warning(QStringLiteral("使用者代號不存在"));
        return Step::UserMissing;
    }
    // Only the new hash and the change stamp are written, keyed by the Sys and ID of the row that
    // was just found again.
    QVariantMap values{{QStringLiteral("PsWd"), db::hashPassword(password)}};
    shell::stampChanged(values, shell::auditStampOf(m_session));
    if (auto s = m_db.update(
            QStringLiteral("User"), values,
            {{QStringLiteral("Sys"), (*user)->Sys}, {QStringLiteral("ID"), (*user)->ID}});
        !s) {
        shell::HandlePostError(m_prompter, s.error());
        return Step::Stay;
    }
    // Marking the stage Done makes any further confirmNew() call return Stay.
    m_stage = Stage::Done;
    m_prompter.information(QStringLiteral("密碼修改完成"));
    m_prompter.warning(
        QStringLiteral("使用者密碼已修改成功！請牢記使用者代號及密碼！系統將結束應用程式"
                       "\n\n請重新啟動系統！方始設定值生效！"));
    return Step::Changed;
}

} // namespace admin
