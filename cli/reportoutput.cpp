// reportoutput.cpp: PDF and PNG delivery of report commands (contract in reportoutput.h).

#include "cli/reportoutput.h"

#include <QSaveFile>

#include "report/pagepainter.h"

namespace cli {

std::optional<ReportOutput> takeReportOutput(ArgReader& reader, QString* error) {
    ReportOutput out;
    out.pdf = reader.take(QStringLiteral("--pdf")).value_or(QString());
    out.png = reader.take(QStringLiteral("--png")).value_or(QString());
    bool ok = true;
    if (const auto page = reader.take(QStringLiteral("--page")))
        out.page = page->toInt(&ok);
    if (!ok || out.page < 1) {
        *error = QStringLiteral("--page wants a page number from 1");
        return std::nullopt;
    }
    if (const auto dpi = reader.take(QStringLiteral("--dpi")))
        out.dpi = dpi->toInt(&ok);
    if (!ok || out.dpi < 10 || out.dpi > 1200) {
        *error = QStringLiteral("--dpi wants 10 to 1200");
        return std::nullopt;
    }
    if (out.pdf.isEmpty() && out.png.isEmpty()) {
        *error = QStringLiteral("--pdf FILE or --png FILE wanted");
        return std::nullopt;
    }
    return out;
}

int writeReportOutput(Invocation& inv, const report::Document& doc, const ReportOutput& out) {
    core::Status written;
    if (!out.pdf.isEmpty())
        written = report::writePdf(doc, out.pdf);
    if (written && !out.png.isEmpty())
        written = report::writePng(doc, out.page - 1, out.png, out.dpi);
    if (!written) {
        inv.prompter.error(written.error().detail);
        return kExitRefused;
    }
    return kExitOk;
}

std::optional<OutputFormat> outputFormatOf(const QString& path) {
    const QString lower = path.toLower();
    if (lower.endsWith(u".pdf"))
        return OutputFormat::Pdf;
    if (lower.endsWith(u".png"))
        return OutputFormat::Png;
    if (lower.endsWith(u".xlsx"))
        return OutputFormat::Xlsx;
    if (lower.endsWith(u".csv"))
        return OutputFormat::Csv;
    return std::nullopt;
}

core::Status writeCsv(const QString& path, const QList<QStringList>& rows) {
    QString text;
    for (const QStringList& row : rows) {
        QStringList fields;
        for (QString f : row) {
            if (f.contains(u',') || f.contains(u'"') || f.contains(u'\n') || f.contains(u'\r'))
                f = u'"' + f.replace(QStringLiteral("\""), QStringLiteral("\"\"")) + u'"';
            fields << f;
        }
        text += fields.join(u',') + QStringLiteral("\r\n");
    }
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(text.toUtf8()) < 0 || !file.commit())
        return core::makeError(core::ErrorCode::Io,
                               path + QStringLiteral(": ") + file.errorString());
    return {};
}

} // namespace cli
