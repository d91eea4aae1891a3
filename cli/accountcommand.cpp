// accountcommand.cpp: the chart-of-accounts commands of ledgora-cli, each through the logic
// the account window and the account list window run (accounts/):
//   account list [--detail]
//       the account list's rows as CSV on standard output (a header line, then one line per
//       row in the list's order): num_0,CName,num_1,num_2,CName_1,depttext,DetailText
//   account add NUM_0 NUM_1 NUM_2 NAME [--foreign TEXT] [--memo TEXT]
//       a general-ledger account (NUM_2 "000") or a sub-account of an existing one
//   account delete NUM_1 NUM_2
//       asks "確定刪除此筆記錄?" (answered by --yes; without it nothing is deleted)
//   report account-list [--detail] [--accountant NAME] and the output options of
//       cli/outputoptions.h (.pdf, .png or a printer)
//       the printed list; without --paper the design page, as when the paper dialog closes
//       without a choice
// Invariants:
//   (1) Every check, message and stamp is the window's: the commands call AccountRules and
//       the account list functions and nothing else writes.
//   (2) Exit 0 when the action happened, 1 when the system refused or the question was not
//       answered Yes (messages on standard error), 2 for usage errors before any sign-in.

#include <QStringList>

#include "accounts/accountlist.h"
#include "accounts/accountlistlayout.h"
#include "accounts/accountrules.h"
#include "accounts/accountstore.h"
#include "cli/command.h"
#include "cli/outputoptions.h"
#include "cli/reportwriter.h"
#include "report/csvfile.h"
#include "shell/dataservices.h"
#include "shell/displaydates.h"
#include "shell/externallink.h"

namespace {

// Signs in (refusing `target` inside the company) and reads the account list's rows; nullopt
// with *exitCode set when refused.
std::optional<QList<accounts::AccountListRow>>
signedInRows(cli::Invocation& inv, bool detail, const cli::OutputTarget& target, int* exitCode) {
    const auto signedIn = cli::signInForOutput(inv, target, exitCode);
    if (!signedIn)
        return std::nullopt;
    accounts::AccountStore store(signedIn->services->company());
    auto rows = accounts::accountListRows(store, detail);
    if (!rows) {
        inv.prompter.error(rows.error().detail);
        *exitCode = cli::kExitRefused;
        return std::nullopt;
    }
    return std::move(*rows);
}

int accountList(cli::Invocation& inv) {
    cli::ArgReader reader(inv.args);
    const bool detail = reader.takeFlag(QStringLiteral("--detail"));
    if (!reader.finish(inv))
        return cli::kExitUsage;
    int code = cli::kExitOk;
    const auto rows = signedInRows(inv, detail, {}, &code);
    if (!rows)
        return code;
    cli::printLine(
        report::csvLine({QStringLiteral("num_0"), QStringLiteral("CName"), QStringLiteral("num_1"),
                         QStringLiteral("num_2"), QStringLiteral("CName_1"),
                         QStringLiteral("depttext"), QStringLiteral("DetailText")}));
    for (const accounts::AccountListRow& r : *rows)
        cli::printLine(report::csvLine({r.num_0, r.CName, r.num_1, r.num_2, r.CName_1,
                                        r.hasAccount() ? r.depttext : QString(),
                                        r.hasAccount() ? r.DetailText : QString()}));
    return cli::kExitOk;
}

int accountAdd(cli::Invocation& inv) {
    cli::ArgReader reader(inv.args);
    const auto foreign = reader.take(QStringLiteral("--foreign"));
    const auto memo = reader.take(QStringLiteral("--memo"));
    const auto codes = reader.finish(inv, 4);
    if (!codes)
        return cli::kExitUsage;
    int code = cli::kExitOk;
    const auto signedIn = cli::signIn(inv, &code);
    if (!signedIn)
        return code;
    shell::DataServices& data = *signedIn->services;
    accounts::AccountStore store(data.company());
    accounts::AccountRules rules(store, inv.session, inv.prompter);
    accounts::Account account = rules.newAccount({codes->at(0), codes->at(1), codes->at(2)});
    account.CName = codes->at(3);
    account.FName = foreign.value_or(QString());
    account.memo = memo.value_or(QString());
    return rules.saveNew(account) == accounts::SaveOutcome::Saved ? cli::kExitOk
                                                                  : cli::kExitRefused;
}

int accountDelete(cli::Invocation& inv) {
    cli::ArgReader reader(inv.args);
    const auto codes = reader.finish(inv, 2);
    if (!codes)
        return cli::kExitUsage;
    int code = cli::kExitOk;
    const auto signedIn = cli::signIn(inv, &code);
    if (!signedIn)
        return code;
    shell::DataServices& data = *signedIn->services;
    accounts::AccountStore store(data.company());
    const auto found = store.accountsWithCodes(codes->at(0), codes->at(1));
    if (!found) {
        inv.prompter.error(found.error().detail);
        return cli::kExitRefused;
    }
    if (found->isEmpty()) {
        inv.prompter.warning(
            QStringLiteral("查無此會計科目：%1 %2").arg(codes->at(0), codes->at(1)));
        return cli::kExitRefused;
    }
    accounts::AccountRules rules(store, inv.session, inv.prompter,
                                 [&data] { return data.external().connection(); });
    return rules.remove(found->front()) == accounts::DeleteOutcome::Deleted ? cli::kExitOk
                                                                            : cli::kExitRefused;
}

int reportAccountList(cli::Invocation& inv) {
    cli::ArgReader reader(inv.args);
    QString problem;
    const bool detail = reader.takeFlag(QStringLiteral("--detail"));
    const auto accountant = reader.take(QStringLiteral("--accountant"));
    const auto output = cli::takeOutputOptions(reader, cli::kPagesOnly, &problem);
    if (!reader.finish(inv, 0, problem))
        return cli::kExitUsage;
    int code = cli::kExitOk;
    const auto rows = signedInRows(inv, detail, output->target, &code);
    if (!rows)
        return code;
    const accounts::AccountListNames names{
        inv.session.CurrentCompanyName, accountant.value_or(QString()), inv.session.CurrentUserName,
        shell::PrintDateText(inv.session)};
    cli::ReportForms forms;
    forms.document = [&] {
        return accounts::renderAccountList(*rows, output->paperText(), names,
                                           inv.session.clock.today());
    };
    return cli::writeReport(inv, output->target, forms);
}

const cli::Registrar kAccountList{{QStringLiteral("account list"), QStringLiteral("[--detail]"),
                                   QStringLiteral("the account list as CSV (with --detail: "
                                                  "every group and sub-account)"),
                                   accountList, cli::Needs::entry(cli::entry::kAccountList)}};
const cli::Registrar kAccountAdd{
    {QStringLiteral("account add"),
     QStringLiteral("NUM_0 NUM_1 NUM_2 NAME [--foreign TEXT] [--memo TEXT]"),
     QStringLiteral("add a general-ledger account (NUM_2 000) or a sub-account"), accountAdd,
     cli::Needs::entry(cli::entry::kAccounts)}};
const cli::Registrar kAccountDelete{{QStringLiteral("account delete"),
                                     QStringLiteral("NUM_1 NUM_2"),
                                     QStringLiteral("delete an account (needs --yes)"),
                                     accountDelete, cli::Needs::entry(cli::entry::kAccounts)}};
const cli::Registrar kReportAccountList{
    {QStringLiteral("report account-list"),
     QStringLiteral("[--detail] [--accountant NAME] ") + cli::outputSynopsis(cli::kPagesOnly),
     QStringLiteral("print the account list (科目一覽表)"), reportAccountList,
     cli::Needs::entry(cli::entry::kAccountList)}};

} // namespace
