// companysettingscommand.cpp: the company registry record through the company window's logic
// (admin/companyeditor.h):
//   company show [--id ID]
//       the record of ID (default: the signed-in company), one "FIELD<TAB>VALUE" line per
//       field in the window's order
//   company set FIELD VALUE [--id ID]
//       changes one editable field and saves as the window does: stamps, then the template
//       tables the company's directory lacks (one "copied<TAB>TABLE" line each; why the copy
//       could not run, such as a missing directory, on standard error, still exit 0)
// Invariants:
//   (1) ID and Directory cannot be set ("FIELD cannot be set", exit 2); field rules refuse a
//       bad value with the window's message (exit 1) and nothing is written.
//   (2) Both need the right of the company window (PM), checked as the side bar checks it.
//   (3) Exit 0 on success, 1 when the system refused, 2 for usage errors before any sign-in.

#include "admin/companyeditor.h"
#include "cli/command.h"
#include "cli/signin.h"

namespace {

struct CompanyArgs {
    QStringList positional;
    QString id;
};

// --id and `positionals` arguments; nullopt after a usage error.
std::optional<CompanyArgs> parse(cli::Invocation& inv, int positionals) {
    cli::ArgReader args(inv.args);
    const QString id = args.take(QStringLiteral("--id")).value_or(QString());
    auto rest = args.finish(inv, positionals);
    if (!rest)
        return std::nullopt;
    return CompanyArgs{std::move(*rest), id};
}

// Selects the record of `id` (the signed-in company when empty); false when there is none.
bool selectRecord(cli::Invocation& inv, admin::CompanyEditor& editor, const QString& id) {
    if (auto s = editor.load(); !s) {
        inv.prompter.error(s.error().detail);
        return false;
    }
    if (!id.isEmpty()) {
        for (int i = 0; i < editor.records().size(); ++i)
            if (editor.records()[i].ID.compare(id.trimmed(), Qt::CaseInsensitive) == 0) {
                editor.setCurrent(i);
                return true;
            }
        inv.prompter.error(QStringLiteral("company %1 is not in the registry").arg(id));
        return false;
    }
    return editor.currentRecord() != nullptr;
}

int showCompany(cli::Invocation& inv) {
    const auto parsed = parse(inv, 0);
    if (!parsed)
        return cli::kExitUsage;
    int code = cli::kExitOk;
    auto signedIn = cli::signIn(inv, &code);
    if (!signedIn)
        return code;
    admin::CompanyEditor editor(signedIn->services->system(), inv.session, inv.prompter);
    if (!selectRecord(inv, editor, parsed->id))
        return cli::kExitRefused;
    for (const admin::CompanyFieldInfo& field : admin::companyFields())
        cli::printLine(QStringLiteral("%1\t%2").arg(QLatin1String(field.name),
                                                    editor.currentRecord()->*field.member));
    return cli::kExitOk;
}

int setCompany(cli::Invocation& inv) {
    const auto parsed = parse(inv, 2);
    if (!parsed)
        return cli::kExitUsage;
    const admin::CompanyFieldInfo* field = admin::companyField(parsed->positional[0]);
    if (!field || !field->editable) // (1)
        return cli::usageError(inv, QStringLiteral("%1 cannot be set").arg(parsed->positional[0]));
    int code = cli::kExitOk;
    auto signedIn = cli::signIn(inv, &code);
    if (!signedIn)
        return code;
    admin::CompanyEditor editor(signedIn->services->system(), inv.session, inv.prompter);
    if (!selectRecord(inv, editor, parsed->id))
        return cli::kExitRefused;
    db::CompanyRecord draft = *editor.currentRecord();
    draft.*field->member = parsed->positional[1];
    editor.edit();
    auto saved = editor.save(draft);
    if (!saved)
        return cli::kExitRefused;
    for (const QString& table : saved->copiedTables)
        cli::printLine(QStringLiteral("copied\t%1").arg(table));
    // The record is saved either way; a copy that could not run is told, not hidden.
    if (!saved->copyError.isEmpty())
        inv.prompter.warning(saved->copyError);
    return cli::kExitOk;
}

const cli::Registrar kShow{{QStringLiteral("company show"), QStringLiteral("[--id ID]"),
                            QStringLiteral("show a company's registry record"), showCompany,
                            cli::Needs::entry(cli::entry::kCompanySettings)}};
const cli::Registrar kSet{{QStringLiteral("company set"), QStringLiteral("FIELD VALUE [--id ID]"),
                           QStringLiteral("change a field of a company's registry record"),
                           setCompany, cli::Needs::entry(cli::entry::kCompanySettings)}};

} // namespace
