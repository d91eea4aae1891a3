// bookoutput.cpp: delivery of the book commands' output by the extension of --out (contract
// in bookoutput.h).

#include "cli/bookoutput.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

#include "report/pagepainter.h"

namespace cli {

namespace {

QString csvField(const QString& text) {
    if (!text.contains(u',') && !text.contains(u'"') && !text.contains(u'\n') &&
        !text.contains(u'\r'))
        return text;
    QString quoted = text;
    quoted.replace(QStringLiteral("\""), QStringLiteral("\"\""));
    return u'"' + quoted + u'"';
}

core::Status writeCsv(const QList<QStringList>& rows, const QString& path) {
    QString text;
    for (const QStringList& row : rows) {
        QStringList fields;
        for (const QString& field : row)
            fields << csvField(field);
        text += fields.join(u',') + QStringLiteral("\r\n");
    }
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return core::makeError(core::ErrorCode::Io,
                               path + QStringLiteral(": ") + file.errorString());
    file.write("\xEF\xBB\xBF");
    file.write(text.toUtf8());
    if (!file.commit())
        return core::makeError(core::ErrorCode::Io,
                               path + QStringLiteral(": ") + file.errorString());
    return {};
}

} // namespace

std::optional<BookOutput> takeBookOutput(ArgReader& reader, bool offersSpreadsheet,
                                         QString* error) {
    BookOutput out;
    out.path = reader.take(QStringLiteral("--out")).value_or(QString());
    const QString suffix = QFileInfo(out.path).suffix().toLower();
    const QString wanted = offersSpreadsheet ? QStringLiteral("--out FILE.pdf|.png|.csv|.xlsx")
                                             : QStringLiteral("--out FILE.pdf|.png|.csv");
    if (suffix == u"pdf")
        out.kind = BookOutput::Kind::Pdf;
    else if (suffix == u"png")
        out.kind = BookOutput::Kind::Png;
    else if (suffix == u"csv")
        out.kind = BookOutput::Kind::Csv;
    else if (suffix == u"xlsx" && offersSpreadsheet)
        out.kind = BookOutput::Kind::Xlsx;
    else {
        *error = wanted + QStringLiteral(" is required");
        return std::nullopt;
    }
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
    return out;
}

bool outputAllowed(Invocation& inv, const BookOutput& out, const QString& companyDir) {
    const QString target = QFileInfo(out.path).absoluteFilePath();
    const QString dir = QFileInfo(companyDir).canonicalFilePath();
    const QString targetDir = QFileInfo(QFileInfo(target).absolutePath()).canonicalFilePath();
    if (!dir.isEmpty() && (targetDir == dir || targetDir.startsWith(dir + u'/'))) {
        inv.prompter.error(QStringLiteral("輸出檔不得放在公司資料目錄中: ") + target);
        return false;
    }
    return true;
}

int writeBookOutput(Invocation& inv, const BookOutput& out, const BookResult& result) {
    core::Status written;
    switch (out.kind) {
    case BookOutput::Kind::Csv:
        written = writeCsv(result.printedRows, out.path);
        break;
    case BookOutput::Kind::Xlsx:
        written = result.writeSpreadsheet(out.path);
        break;
    case BookOutput::Kind::Pdf:
    case BookOutput::Kind::Png: {
        core::Result<report::Document> doc = result.document();
        if (!doc)
            written = doc.error();
        else if (out.kind == BookOutput::Kind::Pdf)
            written = report::writePdf(*doc, out.path);
        else
            written = report::writePng(*doc, out.page - 1, out.path, out.dpi);
        break;
    }
    }
    if (!written) {
        inv.prompter.error(written.error().detail);
        return kExitRefused;
    }
    return kExitOk;
}

} // namespace cli
