#pragma once
// bookoptions.h: the options the book commands of ledgora-cli share:
//   --from yyyymmdd --to yyyymmdd (valid dates)   [--decimals N] (text as typed; the book
//   checks it)   [--paper A4|Letter|Mid]   [--margins TOP,BOTTOM,LEFT,RIGHT] (mm, at least 0;
//   default 15,15,10,10)   --out FILE
// Each taker removes its options from the reader and sets `*error` (when still empty) on a
// wrong value.

#include <QString>

#include "books/bookprintoptions.h"
#include "cli/command.h"
#include "report/paperchoice.h"

namespace cli {

struct BookOptions {
    QString from, to, decimals = QStringLiteral("0"), out;
    report::PaperChoice paper = report::PaperChoice::A4;
    books::BookMargins margins;
};

BookOptions takeBookOptions(ArgReader& reader, QString* error);

// A valid date written as yyyymmdd.
bool isStoredDate(const QString& text);

} // namespace cli
