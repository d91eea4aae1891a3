// reportoffsetcommand.cpp: "report offset-balances": the offset balances (對沖科目餘額表) of
// an account as at a day (books/offsetbalances.h), as the window prints them.
//   --account NUM1[/NUM2] --date YYYYMMDD [--all] [--decimals N] [--paper A4|Letter|Mid]
//   --out FILE.pdf|.png|.csv
// --all also lists the items offset in full. The user needs the books right, as in the main
// window. Exit 0 when the file was written, 1 when refused (the message on standard error),
// 2 for usage errors before any sign-in.

#include <QDate>
#include <QStringList>

#include "books/bookreportparts.h"
#include "books/offsetbalanceslayout.h"
#include "cli/command.h"
#include "cli/outputoptions.h"
#include "cli/reportwriter.h"
#include "cli/signin.h"
#include "shell/dataservices.h"

namespace {

// The offset balances make pages and their printed lines, no workbook.
constexpr cli::OutputForms kOffsetForms = cli::kWithLines;

int reportOffsetBalances(cli::Invocation& inv) {
    cli::ArgReader reader(inv.args);
    QString error;
    books::OffsetRequest request;
    const QString account = reader.take(QStringLiteral("--account")).value_or(QString());
    request.day = reader.take(QStringLiteral("--date")).value_or(QString());
    request.includeSettled = reader.takeFlag(QStringLiteral("--all"));
    const QStringList parts = account.split(u'/');
    request.num_1 = parts.value(0).trimmed();
    request.num_2 = parts.value(1).trimmed();
    if (request.num_1.isEmpty() || parts.size() > 2)
        error = QStringLiteral("--account NUM1[/NUM2] is required");
    else if (!QDate::fromString(request.day, QStringLiteral("yyyyMMdd")).isValid())
        error = QStringLiteral("--date YYYYMMDD is required");
    const auto output = cli::takeOutputOptions(reader, kOffsetForms, &error);
    int code = cli::kExitOk;
    const auto signedIn = cli::startReport(inv, reader, error, output, &code);
    if (!signedIn)
        return code;
    shell::DataServices& data = *signedIn->services;
    const std::optional<int> decimals = books::checkBookDecimals(output->decimals, inv.prompter);
    if (!decimals)
        return cli::kExitRefused;
    // The command owns its session: the layout prints in its amount format.
    inv.session.AmountFormat = books::bookRunFormat(*decimals);

    auto balances = books::readOffsetBalances(data.company(), request);
    if (!balances) {
        inv.prompter.warning(balances.error().detail);
        return cli::kExitRefused;
    }
    const QString paper =
        output->paperText().isEmpty() ? QStringLiteral("A4") : output->paperText();
    cli::ReportForms forms;
    forms.document = [&] { return books::renderOffsetBalances(*balances, paper, inv.session); };
    forms.csvRows = [&] { return books::offsetBalanceRows(*balances, inv.session); };
    return cli::writeReport(inv, output->target, forms);
}

const cli::Registrar kReportOffsetBalances{
    {QStringLiteral("report offset-balances"),
     QStringLiteral("--account NUM1[/NUM2] --date YYYYMMDD [--all] ") +
         cli::outputSynopsis(kOffsetForms),
     QStringLiteral("the offset balances (對沖科目餘額表) of an account: open items and their "
                    "offsets"),
     reportOffsetBalances, cli::Needs::entry(cli::entry::kOffsetBalances)}};

} // namespace
