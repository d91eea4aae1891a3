#pragma once
// bookoptions.h: the options the book commands of ledgora-cli share besides their output
// (cli/outputoptions.h):
//   --from yyyymmdd --to yyyymmdd            both valid dates
//   [--margins TOP,BOTTOM,LEFT,RIGHT]        mm, at least 0 each
// Each taker removes its options from the reader and sets `*error` (when still empty) on a
// wrong value.

#include <optional>

#include <QString>

#include "books/bookprintoptions.h"
#include "cli/command.h"
#include "report/signaturesettings.h"

namespace db {
class Database;
}

namespace cli {

struct DateRange {
    QString from, to; // yyyymmdd
};
DateRange takeDateRange(ArgReader& reader, QString* error);

// The four margins of --margins; `margins` as given when the option is absent.
books::BookMargins takeMargins(ArgReader& reader, books::BookMargins margins, QString* error);

// A valid date written as yyyymmdd.
bool isStoredDate(const QString& text);

// The signature block of the report `reportId` ("Cash", "Trail", "Ladger", ...) with the
// signed-in user's name, the failure shown through the prompter (nullopt).
std::optional<report::SignatureBlock> loadBookSignature(Invocation& inv, db::Database& company,
                                                        const QString& reportId);

} // namespace cli
