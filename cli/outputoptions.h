#pragma once
// outputoptions.h: the one reader of what a report command of ledgora-cli writes and where.
// Every command that writes a report, book, statement or list reads its output through
// takeOutputOptions() and writes through writeReport() (cli/reportwriter.h):
//   --out FILE.pdf|.png|.csv|.xlsx   the kind by the extension (compared ignoring case); the
//                                    command's OutputForms say which kinds it makes
//   --pdf FILE | --png FILE          the same as --out with that kind, whatever the extension
//   --page N  --dpi N                the page of a PNG (from 1, default 1) and its resolution
//                                    (10 to 1200, default 150)
//   --printer NAME [--copies N]      instead of a file: the PDF's pages on a queue of the
//                                    system's print service (report/printqueue.h), 1 to 99
//   --paper A4|Letter|Mid            none: the report's design paper
//   --decimals N                     the text as typed ("0" when absent); the run checks it
// Exactly one of --out, --pdf, --png and --printer is wanted. A file target meets the
// output-target rule (db/outputtarget.h) once the company is known, its own directory counted
// among the protected places: signInForOutput() does both.
//
//     cli::ArgReader reader(inv.args);
//     QString error;
//     const auto output = cli::takeOutputOptions(reader, cli::kWithWorkbook, &error);
//     int code = cli::kExitOk;
//     const auto signedIn = cli::startReport(inv, reader, error, output, &code);
//     if (!signedIn)
//         return code;                         // output is set from here on

#include <optional>

#include <QString>

#include "cli/command.h"
#include "cli/signin.h"
#include "core/result.h"
#include "report/paperchoice.h"

namespace cli {

// The forms a command makes (PDF and PNG always); --out with another extension is a usage
// error.
struct OutputForms {
    bool csv = true;       // the printed lines
    bool workbook = false; // .xlsx
    bool paper = true;     // --paper is read
    bool decimals = true;  // --decimals is read
    bool printer = true;   // --printer (the report is laid out as a document)
};
// A book or statement with its printed lines, with its workbook too, pages only (no
// --decimals of its own), or charts drawn by their own painter with their figures as CSV.
inline constexpr OutputForms kWithLines{true, false, true, true, true};
inline constexpr OutputForms kWithWorkbook{true, true, true, true, true};
inline constexpr OutputForms kPagesOnly{false, false, true, false, true};
inline constexpr OutputForms kChartsWithLines{true, false, false, false, false};

enum class OutputKind { Pdf, Png, Csv, Xlsx, Printer };

// Where the report goes: a file of `kind`, or the print queue `printer`.
struct OutputTarget {
    OutputKind kind = OutputKind::Pdf;
    QString path; // empty for the printer
    int page = 1; // of a PNG, from 1
    int dpi = 150;
    QString printer;
    int copies = 1;
};

struct OutputOptions {
    OutputTarget target;
    std::optional<report::PaperChoice> paper; // never Excel
    QString decimals = QStringLiteral("0");

    // The paper as the paper dialog answers it ("A4", ...; empty for the design paper).
    QString paperText() const;
};

// Takes the options above out of `reader`; nullopt with `*error` set (when still empty) when
// one is wrong or no target is named. An error already in `*error` is kept, and the options
// are still read so that finish() reports the first problem only.
std::optional<OutputOptions> takeOutputOptions(ArgReader& reader, const OutputForms& forms,
                                               QString* error);

// The options above as a command's synopsis shows them.
QString outputSynopsis(const OutputForms& forms);

// Refused (ErrorCode::Invalid) when the output-target rule refuses `path`, `companyDir`
// protected too; a printer target (no path) is always allowed.
core::Status checkOutsideCompany(const QString& path, const QString& companyDir);

// Signs the invocation in (signIn) and refuses a file target inside the signed-in company
// through the prompter; nullopt with *exitCode set.
std::optional<SignedIn> signInForOutput(Invocation& inv, const OutputTarget& target, int* exitCode);
// How a report command starts once its options are taken: reader.finish() with `error`
// (kExitUsage on a problem), then signInForOutput(); nullopt with *exitCode set.
std::optional<SignedIn> startReport(Invocation& inv, ArgReader& reader, const QString& error,
                                    const std::optional<OutputOptions>& output, int* exitCode);

} // namespace cli
