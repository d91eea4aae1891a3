// usereditor.cpp: adding, changing and deleting users with their rights rows.
// Invariants: those of usereditor.h.

#include "admin/usereditor.h"

#include "db/database.h"
#include "db/passwordhash.h"
#include "db/transaction.h"
#include "shell/auditstamps.h"
#include "shell/posterrors.h"
#include "shell/prompter.h"
#include "shell/rightsstore.h"
#include "shell/sessioncontext.h"
#include "shell/signin.h"
#include "vouchers/searchconditionstore.h"

namespace admin {

namespace {

const QString kUserTable = QStringLiteral("User");

// Text shown after a system user is saved; save() shows it and then sets endsProgram on its
// result.
QString systemUserSavedMessage() {
    return QStringLiteral("已新增或修改系統管理者之資料！請牢記使用者代號及密碼！\n\n"
                          "請重新啟動系統！方始設定值生效！");
}

} // namespace

// Only the exact string "1" counts as a system user; any other value, empty or " 1" included, is
// ordinary, so save() stores every other Sys as "2".
bool isSystemUser(const QString& sys) {
    return sys == QString::fromUtf16(kSystemUser);
}

// Takes the flags by value and forces PC and PM both to whether `sys` is a system user, leaving
// every other flag as given; for example, an ordinary user whose PC box was set comes back with PC
// cleared.
shell::Rights rightsForKind(shell::Rights rights, const QString& sys) {
    rights.PC = rights.PM = isSystemUser(sys);
    return rights;
}

UserEditor::UserEditor(db::Database& company, shell::SessionContext& session,
                       shell::Prompter& prompter)
    : m_db(company), m_session(session), m_prompter(prompter), m_store(company) {}

// The current user is copied before the list is replaced, because m_current indexes the old list.
// The new current falls back to row 0, or -1 when empty, and moves to the row with the same (Sys,
// ID) if it is still listed.
core::Status UserEditor::load() {
    const std::optional<shell::UserRecord> before = m_current >= 0 && m_current < m_users.size()
                                                        ? std::optional(m_users[m_current])
                                                        : std::nullopt;
    // On a store error the old list and current row stay as they were.
    auto users = m_store.users(m_filter);
    if (!users)
        return users.error();
    m_users = *users;
    m_current = m_users.isEmpty() ? -1 : 0;
    if (before) {
        for (int i = 0; i < m_users.size(); ++i)
            if (m_users[i].Sys == before->Sys && m_users[i].ID == before->ID)
                m_current = i;
    }
    return {};
}

// A clause that cannot be built leaves the previous filter in force; otherwise the list is read
// again under the new one.
core::Status UserEditor::setSearchFilter(const vouchers::SearchFilter& filter) {
    auto clause =
        vouchers::SearchConditionStore::filterClause(vouchers::SearchTarget::Users, filter);
    if (!clause)
        return clause.error();
    m_filter = UserFilter{clause->text, clause->binds};
    return load();
}

// Ignored outside Browse, because save() takes the record being edited from m_current; rows out of
// range are ignored too.
void UserEditor::setCurrent(int row) {
    if (m_mode == UserMode::Browse && row >= 0 && row < m_users.size())
        m_current = row;
}

// The ID is trimmed before comparing, and the first matching row wins.
int UserEditor::rowOf(const QString& id) const {
    for (int i = 0; i < m_users.size(); ++i)
        if (m_users[i].ID.compare(id.trimmed(), Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

// With no current user this gives the default draft, whose kind is system user. The password stays
// empty, and a user without a rights row gets default flags.
core::Result<UserDraft> UserEditor::currentDraft() const {
    if (m_current < 0)
        return UserDraft{};
    const shell::UserRecord& user = m_users[m_current];
    shell::RightsStore rights(m_db);
    auto flags = rights.rightsOf(user.ID);
    if (!flags)
        return flags.error();
    return UserDraft{
        user.Sys, user.ID, user.Name, user.Name1, user.Title, {}, flags->value_or(shell::Rights{})};
}

// m_current is left alone; only the password-click hint is reset so the next click is silent.
void UserEditor::add() {
    m_mode = UserMode::Adding;
    m_firstPasswordClick = true;
}

bool UserEditor::edit() {
    if (m_current < 0)
        return false;
    m_mode = UserMode::Editing;
    return true;
}

void UserEditor::cancel() {
    m_mode = UserMode::Browse;
}

// Warns through the prompter and returns Refused; the mode is not changed, so the record stays in
// edit.
core::Status UserEditor::refuse(const QString& message) {
    m_prompter.warning(message);
    return core::Error{core::ErrorCode::Refused, message};
}

// Checks run in order: mode, then (when adding) empty and over-long password, then empty trimmed
// ID, then duplicate ID.
core::Result<UserSaved> UserEditor::save(const UserDraft& draft) {
    if (m_mode == UserMode::Browse)
        return core::Error{core::ErrorCode::Invalid, QStringLiteral("no user is being edited")};
    const bool adding = m_mode == UserMode::Adding;
    if (adding && draft.password.isEmpty())
        return refuse(QStringLiteral("密碼未輸入！")).error();
    if (adding && draft.password.size() > shell::kMaxPasswordLength)
        return refuse(QStringLiteral("密碼最多 %1 個字元").arg(shell::kMaxPasswordLength)).error();
    const QString id = draft.ID.trimmed();
    if (id.isEmpty())
        return refuse(shell::requiredFieldMessage()).error();
    const QString sys = isSystemUser(draft.Sys) ? QString::fromUtf16(kSystemUser)
                                                : QString::fromUtf16(kOrdinaryUser);
    // Points into m_users, which is not changed until after the commit.
    const shell::UserRecord* before = adding ? nullptr : &m_users[m_current];
    // When adding, empty Sys and ID are passed, so no record is excepted from the count.
    auto taken = m_store.otherUsersWithId(id, before ? before->Sys : QString(),
                                          before ? before->ID : QString());
    if (!taken)
        return taken.error();
    if (*taken > 0)
        return refuse(shell::duplicateRecordMessage()).error(); // (3)

    QVariantMap row{{QStringLiteral("Sys"), sys},
                    {QStringLiteral("ID"), id},
                    {QStringLiteral("Name"), draft.Name},
                    {QStringLiteral("Name1"), draft.Name1},
                    {QStringLiteral("Title"), draft.Title}};
    db::Transaction tx(m_db);
    if (auto s = tx.begin(); !s)
        return s.error();
    core::Status written;
    if (adding) {
        // Only an insert carries PsWd, so an update never changes the stored hash.
        row.insert(QStringLiteral("PsWd"), db::hashPassword(draft.password)); // (1)
        shell::stampNew(row, m_session);
        shell::stampChanged(row, m_session);
        auto inserted = m_db.insert(kUserTable, row);
        if (!inserted)
            written = inserted.error();
    } else {
        // An update stamps only the change; an insert above gets both the new and the changed
        // stamps.
        shell::stampChanged(row, m_session);
        written =
            m_db.update(kUserTable, row,
                        {{QStringLiteral("Sys"), before->Sys}, {QStringLiteral("ID"), before->ID}});
    }
    // The old ID is passed so that the rights rows follow a renamed user; when adding, both IDs
    // are the same.
    if (written)
        written =
            m_store.writeRights(before ? before->ID : id, id, rightsForKind(draft.rights, sys));
    if (written)
        written = tx.commit();
    // Any failure of the row, the rights or the commit rolls back all of them and keeps the mode.
    if (!written) {
        tx.rollback();
        shell::HandlePostError(m_prompter, written.error());
        return written.error();
    }

    m_mode = UserMode::Browse;
    shell::UserRecord added; // found again by load()
    added.Sys = sys;
    added.ID = id;
    m_users.append(added);
    m_current = static_cast<int>(m_users.size()) - 1;
    if (auto s = load(); !s)
        return s.error();
    UserSaved saved;
    if (isSystemUser(sys)) { // (4)
        m_prompter.warning(systemUserSavedMessage());
        saved.endsProgram = true;
    }
    return saved;
}

core::Status UserEditor::removeCurrent() {
    if (m_current < 0)
        return core::Error{core::ErrorCode::NotFound, QStringLiteral("no user")};
    if (!shell::ConfirmDelete(m_prompter))
        return core::Error{core::ErrorCode::Cancelled, QStringLiteral("deletion declined")};
    core::Status removed = removeUserAndRights(m_users[m_current]);
    if (removed) {
        m_users.removeAt(m_current);
        // The current row is clamped to the shorter list: deleting row 2 of 3 leaves row 1, and
        // deleting the only user leaves -1.
        m_current = qMin(m_current, static_cast<int>(m_users.size()) - 1);
        removed = load();
    }
    // A busy engine gets its own message; any other failure shows the error's detail.
    if (!removed) // an engine's failure too: a delete that did not happen is always said
        m_prompter.error(shell::isBusy(removed.error()) ? shell::busyMessage()
                                                        : removed.error().detail);
    return removed;
}

// The rights rows go first, then the user row; on the first failure this returns without
// committing.
core::Status UserEditor::removeUserAndRights(const shell::UserRecord& user) {
    db::Transaction tx(m_db);
    if (auto s = tx.begin(); !s)
        return s;
    if (auto s = m_store.removeRights(user.ID); !s)
        return s;
    if (auto s = m_store.removeUser(user.Sys, user.ID); !s)
        return s;
    return tx.commit();
}

// True on every click except the first one after add(); since the flag starts false, clicks before
// any add() always answer true.
bool UserEditor::passwordClickNeedsHint() {
    if (m_firstPasswordClick) {
        m_firstPasswordClick = false;
        return false;
    }
    return true;
}

QString UserEditor::passwordHint() {
    return QStringLiteral("欲修改密碼請至【 使用者密碼修改】，修改密碼設定！");
}

} // namespace admin
