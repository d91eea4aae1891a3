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
#include "cli/reportoutput.h"
#include "cli/signin.h"
#include "report/csvfile.h"
#include "report/pagepainter.h"
#include "report/paperchoice.h"
#include "shell/amountformats.h"
#include "shell/dataservices.h"

namespace {

struct Options {
    books::OffsetRequest request;
    QString decimals, paper, out;
    cli::OutputFormat format = cli::OutputFormat::Pdf;
};

std::optional<Options> parse(cli::ArgReader& reader, QString* error) {
    Options o;
    const QString account = reader.take(QStringLiteral("--account")).value_or(QString());
    o.request.day = reader.take(QStringLiteral("--date")).value_or(QString());
    o.request.includeSettled = reader.takeFlag(QStringLiteral("--all"));
    o.decimals = reader.take(QStringLiteral("--decimals")).value_or(QStringLiteral("0"));
    o.paper = reader.take(QStringLiteral("--paper")).value_or(QStringLiteral("A4"));
    o.out = reader.take(QStringLiteral("--out")).value_or(QString());
    const QStringList parts = account.split(u'/');
    o.request.num_1 = parts.value(0).trimmed();
    o.request.num_2 = parts.value(1).trimmed();
    const std::optional<cli::OutputFormat> format = cli::outputFormatOf(o.out);
    if (o.request.num_1.isEmpty() || parts.size() > 2)
        *error = QStringLiteral("--account NUM1[/NUM2] is required");
    else if (!QDate::fromString(o.request.day, QStringLiteral("yyyyMMdd")).isValid())
        *error = QStringLiteral("--date YYYYMMDD is required");
    else if (!format || *format == cli::OutputFormat::Xlsx)
        *error = QStringLiteral("--out FILE.pdf|.png|.csv is required");
    else if (const auto paper = report::paperChoiceFrom(o.paper);
             !paper || *paper == report::PaperChoice::Excel)
        *error = QStringLiteral("--paper wants A4, Letter or Mid");
    if (format)
        o.format = *format;
    return error->isEmpty() ? std::optional<Options>(std::move(o)) : std::nullopt;
}

int reportOffsetBalances(cli::Invocation& inv) {
    cli::ArgReader reader(inv.args);
    QString error;
    std::optional<Options> options = parse(reader, &error);
    if (!reader.finish(inv, 0, error) || !options)
        return cli::kExitUsage;
    int code = cli::kExitOk;
    const auto signedIn = cli::signIn(inv, &code);
    if (!signedIn)
        return code;
    shell::DataServices& data = *signedIn->services;
    const std::optional<int> decimals = books::checkBookDecimals(options->decimals, inv.prompter);
    if (!decimals)
        return cli::kExitRefused;
    books::startBookRun(*decimals, inv.session);

    auto balances = books::readOffsetBalances(data.company(), options->request);
    if (!balances) {
        inv.prompter.warning(balances.error().detail);
        return cli::kExitRefused;
    }
    core::Status written;
    if (options->format == cli::OutputFormat::Csv) {
        written =
            report::writeCsvFile(options->out, books::offsetBalanceRows(*balances, inv.session));
    } else {
        auto doc = books::renderOffsetBalances(*balances, options->paper, inv.session);
        written = !doc ? core::Status(doc.error())
                  : options->format == cli::OutputFormat::Pdf
                      ? report::writePdf(*doc, options->out)
                      : report::writePng(*doc, 0, options->out);
    }
    if (!written) {
        inv.prompter.error(written.error().detail);
        return cli::kExitRefused;
    }
    return cli::kExitOk;
}

const cli::Registrar kReportOffsetBalances{
    {QStringLiteral("report offset-balances"),
     QStringLiteral("--account NUM1[/NUM2] --date YYYYMMDD [--all] [--decimals N] "
                    "[--paper A4|Letter|Mid] --out FILE.pdf|.png|.csv"),
     QStringLiteral("the offset balances (對沖科目餘額表) of an account: open items and their "
                    "offsets"),
     reportOffsetBalances, cli::Needs::entry(cli::entry::kOffsetBalances)}};

} // namespace
