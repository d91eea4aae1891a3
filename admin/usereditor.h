#pragma once
// usereditor.h: maintenance of the company's users (`User`) and their rights rows (`Powr`),
// apart from the window: what the user window (admin/ui/tfrmuser.h) and `ledgora-cli user`
// do.
//
// Kinds of user: `Sys` "1" system user, "2" ordinary user. rightsForKind() is the one rule
// on the flags: a system user always has 成本設定 (PC) and 參數設定 (PM); an ordinary user
// never has them (the window clears and disables both boxes as soon as it is chosen).
//
// Invariants:
//   (1) Passwords are stored only as salted hashes (db/passwordhash.h). A password is typed
//       once, when the user is added (at most kMaxPasswordLength characters); an empty one
//       is refused with "密碼未輸入！". Editing a user never touches the password: it is
//       changed in the password window (passwordchange.h). Nothing here reads the hash.
//   (2) A user and its rights row are written, and deleted, in one transaction.
//   (3) An ID that another user already has, in either kind and in any letter case, is
//       refused as a duplicate ("資料重覆，請檢查後重新輸入"): sign-in and the rights look-up
//       find users by ID alone. An empty ID is refused with "欄位不允許空值，請檢查後重新輸入".
//       Both refusals keep the record in edit.
//   (4) Saving a system user shows "已新增或修改系統管理者之資料！請牢記使用者代號及密碼！"
//       + two line breaks + "請重新啟動系統！方始設定值生效！" and the result says the program
//       must end; saving an ordinary user returns to browse mode.
//   (5) Deleting asks "確定刪除此筆記錄?" (anything but Yes keeps the user, ErrorCode::Cancelled)
//       and removes the rights row with the user. Nothing else guards a deletion.
// States: Browse -add()/edit()-> Adding/Editing -save() ok, cancel()-> Browse.
// Statements: useraccountstore.h. Search conditions: vouchers/searchcondition.h.

#include <optional>

#include <QList>
#include <QString>

#include "admin/useraccountstore.h"
#include "core/result.h"
#include "shell/dispatcher.h"
#include "shell/userstore.h"

namespace shell {
class Prompter;
struct SessionContext;
} // namespace shell

namespace vouchers {
struct SearchFilter;
}

namespace admin {

inline constexpr char16_t kSystemUser[] = u"1";
inline constexpr char16_t kOrdinaryUser[] = u"2";

// What the second page of the user window holds.
struct UserDraft {
    QString Sys = QString::fromUtf16(kSystemUser);
    QString ID;
    QString Name;  // Chinese name
    QString Name1; // English name
    QString Title;
    QString password; // as typed; used only when the user is added
    shell::Rights rights;
};

enum class UserMode { Browse, Adding, Editing };

struct UserSaved {
    bool endsProgram = false; // a system user was saved
};

// The flags a user of kind `sys` gets from the boxes `rights`.
shell::Rights rightsForKind(shell::Rights rights, const QString& sys);
bool isSystemUser(const QString& sys);

class UserEditor {
public:
    UserEditor(db::Database& company, shell::SessionContext& session, shell::Prompter& prompter);

    // Reads the users (with the search filter, if any) and keeps the current user by key.
    core::Status load();
    // Applies a search of the condition window (SearchTarget::Users); the list is read again.
    core::Status setSearchFilter(const vouchers::SearchFilter& filter);
    bool isFiltered() const { return !m_filter.text.isEmpty(); }

    const QList<shell::UserRecord>& users() const { return m_users; }
    int current() const { return m_current; } // -1 when the list is empty
    void setCurrent(int row);
    // The row of the user with that ID (ignoring letter case), or -1.
    int rowOf(const QString& id) const;
    // The current user with its rights as the second page shows them.
    core::Result<UserDraft> currentDraft() const;

    UserMode mode() const { return m_mode; }
    void add();
    // False when there is no current user.
    bool edit();
    void cancel();
    // An Error with ErrorCode::Refused (message shown) or the store's error keeps the mode.
    core::Result<UserSaved> save(const UserDraft& draft);
    // Asks "確定刪除此筆記錄?"; ErrorCode::Cancelled when not answered Yes. The store's failure is
    // shown through the prompter and returned; the user and its rights row stay then.
    core::Status removeCurrent();

    // The password edit's first click after add() is silent; every other click answers
    // true: the window then shows passwordHint().
    bool passwordClickNeedsHint();
    static QString passwordHint();

private:
    core::Status refuse(const QString& message);
    core::Status removeUserAndRights(const shell::UserRecord& user);

    db::Database& m_db;
    shell::SessionContext& m_session;
    shell::Prompter& m_prompter;
    UserAccountStore m_store;
    UserFilter m_filter;
    QList<shell::UserRecord> m_users;
    int m_current = -1;
    UserMode m_mode = UserMode::Browse;
    bool m_firstPasswordClick = false;
};

} // namespace admin
