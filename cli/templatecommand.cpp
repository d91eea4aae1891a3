// templatecommand.cpp: voucher templates from the command line, through the same logic as
// the template window (vouchers/templateservice.h) and the voucher window's take-over
// (VoucherService::takeOverTemplate):
//     template save VOUCHERNO            stores the voucher as a template (code = its number)
//     template list                      kind <TAB> code <TAB> account <TAB> name, one a line
//     template use CODE --date yyyymmdd [--kind D|C|T]
//                                        adds a voucher dated yyyymmdd from the template and
//                                        prints its number
// Invariants:
//   (1) The system's refusals ("此張常用傳票已經存在,所以不予儲存！", the voucher rules) are on
//       standard error through the prompter and exit 1; nothing is written then.
//   (2) A code that several kinds share needs --kind; a voucher number that several kinds
//       share likewise.

#include "cli/command.h"
#include "cli/signin.h"
#include "shell/dataservices.h"
#include "shell/externallink.h"
#include "vouchers/templateservice.h"
#include "vouchers/voucherservice.h"

namespace {

using vouchers::VoucherKind;

int refusedWith(const core::Error& error, shell::Prompter& prompter) {
    // Refusals and cancelled questions have shown their message already.
    if (error.code != core::ErrorCode::Refused && error.code != core::ErrorCode::Cancelled)
        prompter.error(error.detail);
    return cli::kExitRefused;
}

// The one kind among `kinds`, or the one --kind names; nullopt (after a message) otherwise.
std::optional<QString> pickKind(const QStringList& kinds, const std::optional<QString>& wanted,
                                const QString& what, shell::Prompter& prompter) {
    if (wanted) {
        const QString k = wanted->trimmed().toUpper();
        if (kinds.contains(k))
            return k;
    } else if (kinds.size() == 1) {
        return kinds.front();
    }
    prompter.error(kinds.isEmpty()
                       ? what + QStringLiteral(" does not exist")
                       : what + QStringLiteral(" exists for several kinds; give --kind"));
    return std::nullopt;
}

int saveTemplate(cli::Invocation& inv) {
    cli::ArgReader args(inv.args);
    const auto kind = args.take(QStringLiteral("--kind"));
    const auto rest = args.finish(inv, 1);
    if (!rest)
        return cli::kExitUsage;
    int code = cli::kExitOk;
    auto signedIn = cli::signIn(inv, &code);
    if (!signedIn)
        return code;
    shell::DataServices& data = *signedIn->services;
    vouchers::VoucherService vouchers(data.company(), inv.session, inv.prompter);
    auto kinds = vouchers.kindsOfNumber(rest->front());
    if (!kinds)
        return refusedWith(kinds.error(), inv.prompter);
    QStringList codes;
    for (VoucherKind k : *kinds)
        codes << vouchers::kindCode(k);
    const auto chosen =
        pickKind(codes, kind, QStringLiteral("voucher ") + rest->front(), inv.prompter);
    if (!chosen)
        return cli::kExitRefused;
    if (auto shown = vouchers.show(*chosen, rest->front()); !shown)
        return refusedWith(shown.error(), inv.prompter);
    vouchers::TemplateService templates(data.company(), inv.session, inv.prompter);
    if (auto prepared = templates.prepare(vouchers.current()); !prepared)
        return refusedWith(prepared.error(), inv.prompter);
    auto saved = templates.save();
    if (!saved)
        return refusedWith(saved.error(), inv.prompter);
    cli::printLine(*saved);
    return cli::kExitOk;
}

int listTemplates(cli::Invocation& inv) {
    cli::ArgReader args(inv.args);
    if (!args.finish(inv))
        return cli::kExitUsage;
    int code = cli::kExitOk;
    auto signedIn = cli::signIn(inv, &code);
    if (!signedIn)
        return code;
    vouchers::TemplateService templates(signedIn->services->company(), inv.session, inv.prompter);
    auto rows = templates.store().list();
    if (!rows)
        return refusedWith(rows.error(), inv.prompter);
    for (const vouchers::TemplateListRow& r : *rows) {
        const QString account =
            r.header.num_1.isEmpty() ? QString() : r.header.num_1 + u'/' + r.header.num_2;
        cli::printLine(QStringLiteral("%1\t%2\t%3\t%4")
                           .arg(r.header.notedef, r.header.noteco, account, r.CName1));
    }
    return cli::kExitOk;
}

int useTemplate(cli::Invocation& inv) {
    cli::ArgReader args(inv.args);
    const auto date = args.take(QStringLiteral("--date"));
    const auto kind = args.take(QStringLiteral("--kind"));
    const auto rest =
        args.finish(inv, 1, date ? QString() : QStringLiteral("--date yyyymmdd is required"));
    if (!rest)
        return cli::kExitUsage;
    int code = cli::kExitOk;
    auto signedIn = cli::signIn(inv, &code);
    if (!signedIn)
        return code;
    shell::DataServices& data = *signedIn->services;
    vouchers::TemplateService templates(data.company(), inv.session, inv.prompter);
    auto kinds = templates.store().kindsOfCode(rest->front());
    if (!kinds)
        return refusedWith(kinds.error(), inv.prompter);
    const auto chosen =
        pickKind(*kinds, kind, QStringLiteral("template ") + rest->front(), inv.prompter);
    if (!chosen)
        return cli::kExitRefused;
    auto tmpl = templates.load(*chosen, rest->front());
    if (!tmpl)
        return refusedWith(tmpl.error(), inv.prompter);

    vouchers::VoucherService vouchers(data.company(), inv.session, inv.prompter,
                                      [&data] { return data.external().connection(); });
    if (auto s = vouchers.beginAdd(); !s)
        return refusedWith(s.error(), inv.prompter);
    if (auto s = vouchers.setDate(*date); !s)
        return refusedWith(s.error(), inv.prompter);
    if (auto s = vouchers.takeOverTemplate(vouchers::voucherFromTemplate(*tmpl)); !s)
        return refusedWith(s.error(), inv.prompter);
    vouchers.setCurrentLine(-1);
    auto saved = vouchers.save();
    if (!saved)
        return refusedWith(saved.error(), inv.prompter);
    cli::printLine(*saved);
    return cli::kExitOk;
}

const cli::Registrar kSave{{QStringLiteral("template save"),
                            QStringLiteral("VOUCHERNO [--kind D|C|T]"),
                            QStringLiteral("store a voucher as a voucher template"), saveTemplate,
                            cli::Needs::entry(cli::entry::kVouchers)}};
const cli::Registrar kList{{QStringLiteral("template list"), QString(),
                            QStringLiteral("list the voucher templates"), listTemplates,
                            cli::Needs::entry(cli::entry::kVouchers)}};
const cli::Registrar kUse{{QStringLiteral("template use"),
                           QStringLiteral("CODE --date yyyymmdd [--kind D|C|T]"),
                           QStringLiteral("add a voucher from a template; prints its number"),
                           useTemplate, cli::Needs::entry(cli::entry::kVouchers)}};

} // namespace
