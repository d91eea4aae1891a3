// outputoptions.cpp: the output options of the report commands (contract in outputoptions.h).

#include "cli/outputoptions.h"

#include <QFileInfo>

#include "db/outputtarget.h"
#include "db/serveraddress.h"
#include "report/printqueue.h"

namespace cli {

namespace {

// Only the first message is kept, so a later check never overwrites an error that is already set.
// This is how an earlier problem, such as one from a command's own parse(), stays the one that
// gets reported.
void fail(QString* error, const QString& text) {
    if (error->isEmpty())
        *error = text;
}

// A whole number from `low` to `high`, or `fallback` when the option is absent.
std::optional<int> numberIn(const std::optional<QString>& text, int fallback, int low, int high) {
    if (!text)
        return fallback;
    // An absent option gives `fallback` with no range check. Text that is not a number, or a
    // number outside low..high, gives nullopt: for --copies, "0" and "x" are both refused.
    bool ok = false;
    const int value = text->toInt(&ok);
    return ok && value >= low && value <= high ? std::optional<int>(value) : std::nullopt;
}

// The suffix is lowercased, so "Sheet.PDF" counts as pdf. The csv and xlsx suffixes count only
// when the command's forms make them, so "a.xlsx" under kWithLines gives nullopt.
std::optional<OutputKind> kindOfExtension(const QString& path, const OutputForms& forms) {
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == u"pdf")
        return OutputKind::Pdf;
    if (suffix == u"png")
        return OutputKind::Png;
    if (suffix == u"csv" && forms.csv)
        return OutputKind::Csv;
    if (suffix == u"xlsx" && forms.workbook)
        return OutputKind::Xlsx;
    return std::nullopt;
}

// The message is built from the same forms as kindOfExtension(). For kWithWorkbook the list is
// FILE.pdf, FILE.png, FILE.csv and the last is FILE.xlsx, giving "--out wants FILE.pdf, FILE.png,
// FILE.csv or FILE.xlsx".
QString outWanted(const OutputForms& forms) {
    QStringList kinds{QStringLiteral("FILE.pdf"), QStringLiteral("FILE.png")};
    if (forms.csv)
        kinds << QStringLiteral("FILE.csv");
    if (forms.workbook)
        kinds << QStringLiteral("FILE.xlsx");
    const QString last = kinds.takeLast();
    return QStringLiteral("--out wants %1 or %2").arg(kinds.join(QStringLiteral(", ")), last);
}

// The one target among --out, --pdf, --png and --printer [--copies].
std::optional<OutputTarget> takeTarget(ArgReader& reader, const OutputForms& forms,
                                       QString* error) {
    // All seven options are taken before any check, so none is left in the reader even when an
    // early check fails.
    const std::optional<QString> out = reader.take(QStringLiteral("--out"));
    const std::optional<QString> pdf = reader.take(QStringLiteral("--pdf"));
    const std::optional<QString> png = reader.take(QStringLiteral("--png"));
    const std::optional<QString> printer = reader.take(QStringLiteral("--printer"));
    const std::optional<QString> copies = reader.take(QStringLiteral("--copies"));
    const std::optional<QString> page = reader.take(QStringLiteral("--page"));
    const std::optional<QString> dpi = reader.take(QStringLiteral("--dpi"));
    const int named = int(out.has_value()) + int(pdf.has_value()) + int(png.has_value()) +
                      int(printer.has_value());
    // A --printer given to a command whose forms exclude printers gets the same message as naming
    // no target at all.
    if (named == 0 || (printer && !forms.printer)) {
        fail(error, forms.printer ? QStringLiteral("--out FILE or --printer NAME is required")
                                  : QStringLiteral("this report is written to a file: --out FILE "
                                                   "is required"));
        return std::nullopt;
    }
    if (named > 1) {
        fail(error, QStringLiteral("--out, --pdf, --png and --printer exclude each other"));
        return std::nullopt;
    }
    // --copies is refused with every file target, not only ignored.
    if (copies && !printer) {
        fail(error, QStringLiteral("--copies goes with --printer NAME"));
        return std::nullopt;
    }
    OutputTarget target;
    if (printer) {
        target.kind = OutputKind::Printer;
        target.printer = printer->trimmed();
        if (!report::isQueueName(target.printer)) {
            fail(error, QStringLiteral("--printer wants the name of a print queue"));
            return std::nullopt;
        }
        // An absent --copies gives one copy.
        const std::optional<int> count = numberIn(copies, 1, 1, report::kMaxCopies);
        if (!count) {
            fail(error, QStringLiteral("--copies wants 1 to %1").arg(report::kMaxCopies));
            return std::nullopt;
        }
        target.copies = *count;
        return target;
    }
    // Exactly one of out, pdf and png is set here, so the value_or chain picks it. An empty text
    // such as --out "" still ends up refused below.
    target.path = out.value_or(pdf.value_or(png.value_or(QString())));
    if (target.path.isEmpty()) {
        fail(error, QStringLiteral("--out FILE or --printer NAME is required"));
        return std::nullopt;
    }
    // --pdf and --png fix the kind whatever the extension, so "--png chart.pdf" gives a PNG. Only
    // --out goes by the extension.
    const std::optional<OutputKind> kind = pdf   ? OutputKind::Pdf
                                           : png ? OutputKind::Png
                                                 : kindOfExtension(target.path, forms);
    if (!kind) {
        fail(error, outWanted(forms));
        return std::nullopt;
    }
    target.kind = *kind;
    // --page and --dpi are validated for every file kind, not only PNG. The page runs from 1 up to
    // 2^30.
    const std::optional<int> pageNumber = numberIn(page, 1, 1, 1 << 30);
    if (!pageNumber) {
        fail(error, QStringLiteral("--page wants a page number from 1"));
        return std::nullopt;
    }
    // The default is 150 when --dpi is absent; "--dpi 5" is refused.
    const std::optional<int> resolution = numberIn(dpi, 150, 10, 1200);
    if (!resolution) {
        fail(error, QStringLiteral("--dpi wants 10 to 1200"));
        return std::nullopt;
    }
    target.page = *pageNumber;
    target.dpi = *resolution;
    return target;
}

} // namespace

QString OutputOptions::paperText() const {
    return paper ? report::answerText(*paper) : QString();
}

std::optional<OutputOptions> takeOutputOptions(ArgReader& reader, const OutputForms& forms,
                                               QString* error) {
    OutputOptions options;
    // --paper is taken only when the command reads it; otherwise it is left in the reader.
    const std::optional<QString> paper =
        forms.paper ? reader.take(QStringLiteral("--paper")) : std::nullopt;
    if (forms.decimals)
        options.decimals = reader.take(QStringLiteral("--decimals")).value_or(options.decimals);
    // The target is read before --paper is checked. Because fail() keeps the first message, a
    // wrong target is reported ahead of a wrong paper.
    const std::optional<OutputTarget> target = takeTarget(reader, forms, error);
    if (paper) {
        options.paper = report::paperChoiceFrom(*paper);
        // Excel can come back from paperChoiceFrom() but is refused here, which keeps the "never
        // Excel" rule of OutputOptions.
        if (!options.paper || *options.paper == report::PaperChoice::Excel)
            fail(error, QStringLiteral("--paper wants A4, Letter or Mid"));
    }
    // An error that was already in `*error` before the call also gives nullopt, even when every
    // output option was right.
    if (!target || !error->isEmpty())
        return std::nullopt;
    options.target = *target;
    return options;
}

// For kWithWorkbook this gives "[--decimals N] [--paper A4|Letter|Mid] --out
// FILE.pdf|.png|.csv|.xlsx [--page N] [--dpi N] | --printer NAME [--copies N]".
QString outputSynopsis(const OutputForms& forms) {
    QString kinds = QStringLiteral("FILE.pdf|.png");
    if (forms.csv)
        kinds += QStringLiteral("|.csv");
    if (forms.workbook)
        kinds += QStringLiteral("|.xlsx");
    return QStringLiteral("%1%2--out %3 [--page N] [--dpi N]%4")
        .arg(forms.decimals ? QStringLiteral("[--decimals N] ") : QString(),
             forms.paper ? QStringLiteral("[--paper A4|Letter|Mid] ") : QString(), kinds,
             forms.printer ? QStringLiteral(" | --printer NAME [--copies N]") : QString());
}

core::Status checkOutsideCompany(const QString& path, const QString& companyDir) {
    if (path.isEmpty()) // no file: a printer
        return {};
    db::ProtectedPlaces places = db::protectedPlaces();
    // The company directory is protected only when it is set and isServerAddress() does not take
    // it for a server address.
    if (!companyDir.isEmpty() && !db::isServerAddress(companyDir))
        places.folders << companyDir;
    return db::checkOutputTarget(path, places);
}

std::optional<SignedIn> signInForOutput(Invocation& inv, const OutputTarget& target,
                                        int* exitCode) {
    // Sign-in comes first because the company directory checked below is read from the session
    // afterwards.
    std::optional<SignedIn> signedIn = signIn(inv, exitCode);
    if (!signedIn)
        return std::nullopt;
    if (const core::Status outside =
            checkOutsideCompany(target.path, inv.session.CurrentCompanyDir);
        !outside) {
        inv.prompter.error(outside.error().detail);
        *exitCode = kExitRefused;
        return std::nullopt;
    }
    return signedIn;
}

std::optional<SignedIn> startReport(Invocation& inv, ArgReader& reader, const QString& error,
                                    const std::optional<OutputOptions>& output, int* exitCode) {
    // Usage problems end with kExitUsage before any sign-in, and so does a missing `output`.
    if (!reader.finish(inv, 0, error) || !output) {
        *exitCode = kExitUsage;
        return std::nullopt;
    }
    return signInForOutput(inv, output->target, exitCode);
}

} // namespace cli
