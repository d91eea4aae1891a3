// usercommand.cpp: the company's users through the user and password windows' logic
// (admin/usereditor.h, admin/passwordchange.h):
//   user list
//       one "ID<TAB>KIND<TAB>NAME<TAB>ENGLISH NAME<TAB>TITLE<TAB>RIGHTS" line per user, KIND
//       "1" system or "2" ordinary, RIGHTS the set flags as "PF,PU,PR,PQ,PC,PM"; passwords
//       are stored hashed and never printed
//   user add ID --new-password PW [--ordinary] [--name N] [--name1 N] [--title T] [--rights LIST]
//   user edit ID [--system | --ordinary] [--name N] [--name1 N] [--title T] [--rights LIST]
//       options left out keep the user's values; LIST is a comma list of PF PU PR PQ PC PM
//       (a system user always gets PC and PM, an ordinary user never)
//   user delete ID
//       asks "確定刪除此筆記錄?" (answered by --yes) and deletes the user with its rights
//   user passwd --new-password PW
//       changes the signed-in user's own password: the sign-in password is the current one
//       (stage 1), PW is the new one typed twice (stage 2); an empty PW is allowed
// Invariants:
//   (1) The messages are the windows' own; "請重新啟動系統！..." is printed as the window shows
//       it, and the command still exits 0 (a command line run ends anyway).
//   (2) list, add, edit and delete need the right of the user window (PM), checked as the
//       side bar checks it; passwd needs none.
//   (3) Exit 0 on success, 1 when the system refused or the question was not answered Yes,
//       2 for usage errors before any sign-in.

#include <optional>

#include "admin/passwordchange.h"
#include "admin/usereditor.h"
#include "cli/command.h"
#include "cli/signin.h"

namespace {

const QStringList kRightNames{QStringLiteral("PF"), QStringLiteral("PU"), QStringLiteral("PR"),
                              QStringLiteral("PQ"), QStringLiteral("PC"), QStringLiteral("PM")};
constexpr bool shell::Rights::*kFlags[] = {&shell::Rights::PF, &shell::Rights::PU,
                                           &shell::Rights::PR, &shell::Rights::PQ,
                                           &shell::Rights::PC, &shell::Rights::PM};

QString rightsText(const shell::Rights& rights) {
    QStringList set;
    for (int i = 0; i < kRightNames.size(); ++i)
        if (rights.*kFlags[i])
            set << kRightNames[i];
    return set.join(u',');
}

std::optional<shell::Rights> parseRights(const QString& list) {
    shell::Rights rights;
    for (const QString& name : list.split(u',', Qt::SkipEmptyParts)) {
        const auto i = kRightNames.indexOf(name.trimmed().toUpper());
        if (i < 0)
            return std::nullopt;
        rights.*kFlags[i] = true;
    }
    return rights;
}

// The options of add and edit; absent ones stay unset.
struct UserOptions {
    QStringList positional;
    std::optional<QString> password, name, name1, title, rights;
    bool system = false;
    bool ordinary = false;
    int exitCode = -1;
};

UserOptions parse(cli::Invocation& inv, int positionals) {
    cli::ArgReader args(inv.args);
    UserOptions o;
    o.password = args.take(QStringLiteral("--new-password"));
    o.name = args.take(QStringLiteral("--name"));
    o.name1 = args.take(QStringLiteral("--name1"));
    o.title = args.take(QStringLiteral("--title"));
    o.rights = args.take(QStringLiteral("--rights"));
    o.system = args.takeFlag(QStringLiteral("--system"));
    o.ordinary = args.takeFlag(QStringLiteral("--ordinary"));
    QString problem;
    if (o.system && o.ordinary)
        problem = QStringLiteral("--system and --ordinary exclude each other");
    else if (o.rights && !parseRights(*o.rights))
        problem = QStringLiteral("--rights takes PF,PU,PR,PQ,PC,PM");
    auto rest = args.finish(inv, positionals, problem);
    if (!rest)
        o.exitCode = cli::kExitUsage;
    else
        o.positional = std::move(*rest);
    return o;
}

void applyOptions(const UserOptions& o, admin::UserDraft& draft) {
    if (o.name)
        draft.Name = *o.name;
    if (o.name1)
        draft.Name1 = *o.name1;
    if (o.title)
        draft.Title = *o.title;
    if (o.rights)
        draft.rights = *parseRights(*o.rights);
    if (o.system)
        draft.Sys = QString::fromUtf16(admin::kSystemUser);
    if (o.ordinary)
        draft.Sys = QString::fromUtf16(admin::kOrdinaryUser);
    if (o.password)
        draft.password = *o.password;
}

// Signs in and loads the users; the editor, or nullopt with *code set.
struct Session {
    cli::SignedIn signedIn;
    std::unique_ptr<admin::UserEditor> editor;
};

std::optional<Session> open(cli::Invocation& inv, int* code) {
    auto signedIn = cli::signIn(inv, code);
    if (!signedIn)
        return std::nullopt;
    auto editor = std::make_unique<admin::UserEditor>(signedIn->services->company(), inv.session,
                                                      inv.prompter);
    if (auto s = editor->load(); !s) {
        inv.prompter.error(s.error().detail);
        *code = cli::kExitRefused;
        return std::nullopt;
    }
    return Session{std::move(*signedIn), std::move(editor)};
}

// Selects the user of `id`; false (message shown) when there is none.
bool select(cli::Invocation& inv, admin::UserEditor& editor, const QString& id) {
    const int row = editor.rowOf(id);
    if (row < 0) {
        inv.prompter.error(QStringLiteral("使用者代號不存在"));
        return false;
    }
    editor.setCurrent(row);
    return true;
}

int listUsers(cli::Invocation& inv) {
    const UserOptions o = parse(inv, 0);
    if (o.exitCode >= 0)
        return o.exitCode;
    int code = cli::kExitOk;
    auto session = open(inv, &code);
    if (!session)
        return code;
    admin::UserEditor& editor = *session->editor;
    for (int row = 0; row < editor.users().size(); ++row) {
        editor.setCurrent(row);
        auto draft = editor.currentDraft();
        if (!draft) {
            inv.prompter.error(draft.error().detail);
            return cli::kExitRefused;
        }
        cli::printLine(QStringList{draft->ID, draft->Sys, draft->Name, draft->Name1, draft->Title,
                                   rightsText(draft->rights)}
                           .join(u'\t'));
    }
    return cli::kExitOk;
}

int addUser(cli::Invocation& inv) {
    const UserOptions o = parse(inv, 1);
    if (o.exitCode >= 0)
        return o.exitCode;
    int code = cli::kExitOk;
    auto session = open(inv, &code);
    if (!session)
        return code;
    admin::UserDraft draft;
    draft.ID = o.positional[0];
    applyOptions(o, draft);
    session->editor->add();
    return session->editor->save(draft) ? cli::kExitOk : cli::kExitRefused;
}

int editUser(cli::Invocation& inv) {
    const UserOptions o = parse(inv, 1);
    if (o.exitCode >= 0)
        return o.exitCode;
    if (o.password)
        return cli::usageError(inv, QStringLiteral("passwords are changed with user passwd"));
    int code = cli::kExitOk;
    auto session = open(inv, &code);
    if (!session)
        return code;
    admin::UserEditor& editor = *session->editor;
    if (!select(inv, editor, o.positional[0]))
        return cli::kExitRefused;
    auto draft = editor.currentDraft();
    if (!draft) {
        inv.prompter.error(draft.error().detail);
        return cli::kExitRefused;
    }
    applyOptions(o, *draft);
    editor.edit();
    return editor.save(*draft) ? cli::kExitOk : cli::kExitRefused;
}

int deleteUser(cli::Invocation& inv) {
    const UserOptions o = parse(inv, 1);
    if (o.exitCode >= 0)
        return o.exitCode;
    int code = cli::kExitOk;
    auto session = open(inv, &code);
    if (!session)
        return code;
    if (!select(inv, *session->editor, o.positional[0]))
        return cli::kExitRefused;
    return session->editor->removeCurrent() ? cli::kExitOk : cli::kExitRefused;
}

int changePassword(cli::Invocation& inv) {
    const UserOptions o = parse(inv, 0);
    if (o.exitCode >= 0)
        return o.exitCode;
    if (!o.password)
        return cli::usageError(inv, QStringLiteral("--new-password is required"));
    int code = cli::kExitOk;
    auto signedIn = cli::signIn(inv, &code);
    if (!signedIn)
        return code;
    admin::PasswordChange change(signedIn->services->company(), inv.session, inv.prompter);
    if (change.confirmCurrent(cli::passwordOf(inv)) != admin::PasswordChange::Step::NewPassword)
        return cli::kExitRefused;
    return change.confirmNew(*o.password, *o.password) == admin::PasswordChange::Step::Changed
               ? cli::kExitOk
               : cli::kExitRefused;
}

const cli::Registrar kList{{QStringLiteral("user list"), QString(),
                            QStringLiteral("list the company's users and their rights"), listUsers,
                            cli::Needs::entry(cli::entry::kUsers)}};
const cli::Registrar kAdd{
    {QStringLiteral("user add"),
     QStringLiteral("ID --new-password PW [--ordinary] [--name N] [--name1 N] [--title T] "
                    "[--rights PF,PU,PR,PQ,PC,PM]"),
     QStringLiteral("add a user with its rights"), addUser, cli::Needs::entry(cli::entry::kUsers)}};
const cli::Registrar kEdit{
    {QStringLiteral("user edit"),
     QStringLiteral("ID [--system|--ordinary] [--name N] [--name1 N] [--title T] [--rights LIST]"),
     QStringLiteral("change a user and its rights"), editUser,
     cli::Needs::entry(cli::entry::kUsers)}};
const cli::Registrar kDelete{{QStringLiteral("user delete"), QStringLiteral("ID"),
                              QStringLiteral("delete a user with its rights"), deleteUser,
                              cli::Needs::entry(cli::entry::kUsers)}};
const cli::Registrar kPasswd{{QStringLiteral("user passwd"), QStringLiteral("--new-password PW"),
                              QStringLiteral("change the signed-in user's password"),
                              changePassword, cli::Needs::entry(cli::entry::kPassword)}};

} // namespace
