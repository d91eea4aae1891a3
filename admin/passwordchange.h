#pragma once
// passwordchange.h: the two-stage change of the signed-in user's own password, apart from
// the password window (admin/ui/tfrmpswd.h) and `ledgora-cli user passwd`.
//
// Stage 1 (confirmCurrent): the user `CurrentUserId` is found ignoring letter case; missing:
// "使用者代號不存在" (Step::UserMissing). The typed password is checked against the stored
// salted hash, exactly; wrong: "密碼不正確，請重新輸入！" (Step::Stay). Right: Step::NewPassword.
// Stage 2 (confirmNew): the two new texts must be equal, else "密碼不正確" (Step::Stay). An
// empty new password is accepted. One longer than kMaxPasswordLength characters is refused
// with "密碼最多 10 個字元" (the window's edits hold no more). The new password is stored as
// a fresh salted hash with the change stamps; then "密碼修改完成" and
// "使用者密碼已修改成功！請牢記使用者代號及密碼！系統將結束應用程式" + two line breaks +
// "請重新啟動系統！方始設定值生效！" are shown and the result is Step::Changed: the program ends.
// A failed write is shown as its error (shell/posterrors.h) and is Step::Stay.
// States: Current -confirmCurrent() ok-> New -confirmNew() ok-> Done.

#include <QString>

namespace db {
class Database;
}

namespace shell {
class Prompter;
struct SessionContext;
} // namespace shell

namespace admin {

class PasswordChange {
public:
    enum class Stage { Current, New, Done };
    enum class Step { Stay, UserMissing, NewPassword, Changed };

    PasswordChange(db::Database& company, shell::SessionContext& session,
                   shell::Prompter& prompter);

    Stage stage() const { return m_stage; }
    Step confirmCurrent(const QString& password);
    Step confirmNew(const QString& password, const QString& again);

private:
    db::Database& m_db;
    shell::SessionContext& m_session;
    shell::Prompter& m_prompter;
    Stage m_stage = Stage::Current;
};

} // namespace admin
