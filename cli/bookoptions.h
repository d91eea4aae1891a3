#pragma once
// bookoptions.h: the options the book commands of ledgora-cli share:
//   --from yyyymmdd --to yyyymmdd (valid dates)   [--decimals N] (text as typed; the book
//   checks it)   [--paper A4|Letter|Mid]   [--margins TOP,BOTTOM,LEFT,RIGHT] (mm, at least 0;
//   default 15,15,10,10)   --out FILE
// Each taker removes its options from the reader and sets `*error` (when still empty) on a
// wrong value.

#include <optional>

#include <QString>

#include "books/bookprintoptions.h"
#include "cli/command.h"
#include "report/paperchoice.h"
#include "report/signaturesettings.h"

namespace db {
class Database;
}

namespace cli {

struct BookOptions {
    QString from, to, decimals = QStringLiteral("0"), out;
    report::PaperChoice paper = report::PaperChoice::A4;
    books::BookMargins margins;
};

BookOptions takeBookOptions(ArgReader& reader, QString* error);

// A valid date written as yyyymmdd.
bool isStoredDate(const QString& text);

// A paper a book prints on: "A4", "Letter" or "Mid" (not "Excel").
bool isPrintPaper(const QString& text);

// The signature block of the report `reportId` ("Cash", "Trail", "Ladger", ...) with the
// signed-in user's name, the failure shown through the prompter (nullopt).
std::optional<report::SignatureBlock> loadBookSignature(Invocation& inv, db::Database& company,
                                                        const QString& reportId);

} // namespace cli
