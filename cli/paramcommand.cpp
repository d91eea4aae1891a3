// paramcommand.cpp: the accounting parameters through the parameter window's logic
// (admin/parameditor.h):
//   param show
//       one "FIELD<TAB>VALUE" line per field the window edits, as the window shows it (years
//       of the calendar in force, star as display digits when send is "1")
//   param set FIELD VALUE [FIELD VALUE ...]
//       edits, sets the fields in the order given and saves with the window's checks: a
//       refused value or a failed check shows the window's message and nothing is written
// Invariants:
//   (1) An unknown field or one the window never edits (StartM) is a usage error (exit 2)
//       reported after sign-in, as only the editor knows the fields.
//   (2) Both need the right of the parameter window (PM), checked as the side bar checks it.
//   (3) Exit 0 on success, 1 when the system refused, 2 for usage errors.

#include "admin/parameditor.h"
#include "cli/command.h"
#include "cli/signin.h"

namespace {

int showParams(cli::Invocation& inv) {
    cli::ArgReader args(inv.args);
    if (!args.finish(inv))
        return cli::kExitUsage;
    int code = cli::kExitOk;
    auto signedIn = cli::signIn(inv, &code);
    if (!signedIn)
        return code;
    admin::ParamEditor editor(signedIn->services->company(), inv.session, inv.prompter);
    if (auto s = editor.open(); !s) {
        inv.prompter.error(s.error().detail);
        return cli::kExitRefused;
    }
    for (const auto& [field, value] : editor.fieldValues())
        cli::printLine(QStringLiteral("%1\t%2").arg(field, value));
    return cli::kExitOk;
}

int setParams(cli::Invocation& inv) {
    cli::ArgReader args(inv.args);
    const auto pairs = args.finish(inv, cli::ArgReader::kAnyCount);
    if (!pairs)
        return cli::kExitUsage;
    const QStringList& rest = *pairs;
    if (rest.isEmpty() || rest.size() % 2 != 0)
        return cli::usageError(inv, QStringLiteral("expected FIELD VALUE pairs"));
    int code = cli::kExitOk;
    auto signedIn = cli::signIn(inv, &code);
    if (!signedIn)
        return code;
    admin::ParamEditor editor(signedIn->services->company(), inv.session, inv.prompter);
    if (auto s = editor.open(); !s) {
        inv.prompter.error(s.error().detail);
        return cli::kExitRefused;
    }
    editor.edit();
    for (int i = 0; i < rest.size(); i += 2) {
        auto s = editor.setField(rest[i], rest[i + 1]);
        if (s)
            continue;
        if (s.error().code == core::ErrorCode::Invalid)
            return cli::usageError(inv, s.error().detail);
        return cli::kExitRefused; // the message has been shown
    }
    if (!editor.save())
        return cli::kExitRefused;
    editor.finish();
    return cli::kExitOk;
}

const cli::Registrar kShow{{QStringLiteral("param show"), QString(),
                            QStringLiteral("show the accounting parameters"), showParams,
                            cli::Needs::entry(cli::entry::kParameters)}};
const cli::Registrar kSet{{QStringLiteral("param set"),
                           QStringLiteral("FIELD VALUE [FIELD VALUE ...]"),
                           QStringLiteral("change accounting parameters with the window's checks"),
                           setParams, cli::Needs::entry(cli::entry::kParameters)}};

} // namespace
