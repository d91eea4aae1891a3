// mastercodecommand.cpp: the department and project lists through the logic of their windows
// (admin/mastercodeeditor.h):
//   department list                      one "CODE<TAB>NAME" line per department, in code order
//   department add CODE NAME
//   department edit CODE NAME [--new-code NEW]
//   department delete CODE [--yes]       asks "確定刪除此筆記錄?" (answered by --yes, before
//                                        or after the command)
// and the same four for `project`. Not to be confused with `departments`, the renumbering
// tool's command (departmentscommand.cpp), which rewrites codes throughout a company.
// Invariants:
//   (1) The messages are the window's own: duplicates, widths in Big5 bytes, department 000,
//       a code in use (naming where).
//   (2) Each command needs the right of its window (部門資料 / 專案資料, PF).
//   (3) Exit 0 on success, 1 when the system refused or the question was not answered Yes,
//       2 for usage errors before any sign-in.

#include <memory>
#include <optional>

#include "admin/mastercodeeditor.h"
#include "cli/command.h"
#include "cli/signin.h"

namespace {

struct Opened {
    cli::SignedIn signedIn;
    std::unique_ptr<admin::MasterCodeEditor> editor;
};

// The editor answers its questions through `prompter` (inv.prompter, or one that says Yes).
std::optional<Opened> open(cli::Invocation& inv, admin::MasterKind kind, int* code,
                           shell::Prompter& prompter) {
    auto signedIn = cli::signIn(inv, code);
    if (!signedIn)
        return std::nullopt;
    auto editor = std::make_unique<admin::MasterCodeEditor>(signedIn->services->company(), kind,
                                                            inv.session, prompter);
    if (auto s = editor->load(); !s) {
        inv.prompter.error(s.error().detail);
        *code = cli::kExitRefused;
        return std::nullopt;
    }
    return Opened{std::move(*signedIn), std::move(editor)};
}

// Selects the record of `code`; false (message shown) when there is none.
bool select(cli::Invocation& inv, admin::MasterCodeEditor& editor, const QString& code) {
    const int row = editor.rowOf(code);
    if (row < 0) {
        inv.prompter.error(QStringLiteral("%1代號不存在：%2").arg(editor.spec().noun, code));
        return false;
    }
    editor.setCurrent(row);
    return true;
}

int list(cli::Invocation& inv, admin::MasterKind kind) {
    cli::ArgReader args(inv.args);
    if (!args.finish(inv, 0))
        return cli::kExitUsage;
    int code = cli::kExitOk;
    auto opened = open(inv, kind, &code, inv.prompter);
    if (!opened)
        return code;
    for (const admin::MasterCode& c : opened->editor->codes())
        cli::printLine(c.code + u'\t' + c.name);
    return cli::kExitOk;
}

int add(cli::Invocation& inv, admin::MasterKind kind) {
    cli::ArgReader args(inv.args);
    const auto rest = args.finish(inv, 2);
    if (!rest)
        return cli::kExitUsage;
    int code = cli::kExitOk;
    auto opened = open(inv, kind, &code, inv.prompter);
    if (!opened)
        return code;
    opened->editor->add();
    return opened->editor->save({(*rest)[0], (*rest)[1]}) ? cli::kExitOk : cli::kExitRefused;
}

int edit(cli::Invocation& inv, admin::MasterKind kind) {
    cli::ArgReader args(inv.args);
    const auto newCode = args.take(QStringLiteral("--new-code"));
    const auto rest = args.finish(inv, 2);
    if (!rest)
        return cli::kExitUsage;
    int code = cli::kExitOk;
    auto opened = open(inv, kind, &code, inv.prompter);
    if (!opened)
        return code;
    admin::MasterCodeEditor& editor = *opened->editor;
    if (!select(inv, editor, (*rest)[0]))
        return cli::kExitRefused;
    editor.edit();
    const QString stored = editor.codes()[editor.current()].code;
    return editor.save({newCode.value_or(stored), (*rest)[1]}) ? cli::kExitOk : cli::kExitRefused;
}

int remove(cli::Invocation& inv, admin::MasterKind kind) {
    cli::ArgReader args(inv.args);
    const bool yes = args.takeFlag(QStringLiteral("--yes"));
    const auto rest = args.finish(inv, 1);
    if (!rest)
        return cli::kExitUsage;
    int code = cli::kExitOk;
    shell::CliPrompter sayYes(shell::Answer::Yes);
    auto opened =
        open(inv, kind, &code, yes ? sayYes : static_cast<shell::Prompter&>(inv.prompter));
    if (!opened)
        return code;
    if (!select(inv, *opened->editor, (*rest)[0]))
        return cli::kExitRefused;
    return opened->editor->removeCurrent() ? cli::kExitOk : cli::kExitRefused;
}

struct Group {
    const char* word;
    const char* noun;
    admin::MasterKind kind;
    int entry;
};

// Registers the four commands of one list.
struct GroupRegistrar {
    explicit GroupRegistrar(const Group& g) {
        const QString word = QString::fromLatin1(g.word);
        const QString noun = QString::fromLatin1(g.noun);
        const admin::MasterKind kind = g.kind;
        const cli::Needs needs = cli::Needs::entry(g.entry);
        auto& registry = cli::CommandRegistry::instance();
        registry.add({word + QStringLiteral(" list"), QString(),
                      QStringLiteral("list the %1s (code and name)").arg(noun),
                      [kind](cli::Invocation& inv) { return list(inv, kind); }, needs});
        registry.add({word + QStringLiteral(" add"), QStringLiteral("CODE NAME"),
                      QStringLiteral("add a %1").arg(noun),
                      [kind](cli::Invocation& inv) { return add(inv, kind); }, needs});
        registry.add({word + QStringLiteral(" edit"), QStringLiteral("CODE NAME [--new-code NEW]"),
                      QStringLiteral("rename a %1, or recode one that nothing uses").arg(noun),
                      [kind](cli::Invocation& inv) { return edit(inv, kind); }, needs});
        registry.add({word + QStringLiteral(" delete"), QStringLiteral("CODE [--yes]"),
                      QStringLiteral("delete a %1 that nothing uses (asks; --yes)").arg(noun),
                      [kind](cli::Invocation& inv) { return remove(inv, kind); }, needs});
    }
};

const GroupRegistrar kDepartments{
    {"department", "department", admin::MasterKind::Department, cli::entry::kDepartments}};
const GroupRegistrar kProjects{
    {"project", "project", admin::MasterKind::Project, cli::entry::kProjects}};

} // namespace
