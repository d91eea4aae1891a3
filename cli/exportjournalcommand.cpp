// exportjournalcommand.cpp: "export journal": the ledger entries of a date range as a plain-text
// double-entry journal (books/journalexport.h).
//   [--from yyyymmdd] [--to yyyymmdd] --out FILE.journal
// Exit 0 when the file was written, 1 when the export failed (the reason on standard error;
// an existing file is left as it was), 2 for usage errors before any sign-in.

#include <QFileInfo>

#include "books/journalexport.h"
#include "books/journalexportstore.h"
#include "cli/bookoptions.h"
#include "cli/command.h"
#include "cli/outputoptions.h"
#include "shell/dataservices.h"

namespace {

int exportJournal(cli::Invocation& inv) {
    cli::ArgReader reader(inv.args);
    const QString from = reader.take(QStringLiteral("--from")).value_or(QString());
    const QString to = reader.take(QStringLiteral("--to")).value_or(QString());
    const QString out = reader.take(QStringLiteral("--out")).value_or(QString());
    QString error;
    if ((!from.isEmpty() && !cli::isStoredDate(from)) || (!to.isEmpty() && !cli::isStoredDate(to)))
        error = QStringLiteral("--from and --to want dates as yyyymmdd");
    else if (!from.isEmpty() && !to.isEmpty() && from > to)
        error = QStringLiteral("--from is after --to");
    else if (QFileInfo(out).suffix().compare(u"journal", Qt::CaseInsensitive) != 0)
        error = QStringLiteral("--out wants a FILE.journal");
    if (!reader.finish(inv, 0, error))
        return cli::kExitUsage;
    int code = cli::kExitOk;
    cli::OutputTarget target;
    target.path = out;
    const auto signedIn = cli::signInForOutput(inv, target, &code);
    if (!signedIn)
        return code;
    books::JournalExportStore store(signedIn->services->company());
    const auto counts = books::exportJournal(store, from, to, out);
    if (!counts) {
        inv.prompter.error(counts.error().detail);
        return cli::kExitRefused;
    }
    cli::printLine(QStringLiteral("%1 transactions, %2 postings: %3")
                       .arg(counts->transactions)
                       .arg(counts->postings)
                       .arg(out));
    return cli::kExitOk;
}

const cli::Registrar kExportJournal{
    {QStringLiteral("export journal"),
     QStringLiteral("[--from yyyymmdd] [--to yyyymmdd] --out FILE.journal"),
     QStringLiteral("the ledger entries as a plain-text double-entry journal"), exportJournal,
     cli::Needs::entry(cli::entry::kJournal)}};

} // namespace
