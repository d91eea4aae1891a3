// bookoutput.cpp: the output files of the book commands (contract in bookoutput.h).

#include "cli/bookoutput.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

#include "report/pagepainter.h"
#include "shell/cliprompter.h"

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

} // namespace

std::optional<BookOutput> bookOutputFor(const QString& path, bool workbook, QString* error) {
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == u"pdf")
        return BookOutput::Pdf;
    if (suffix == u"png")
        return BookOutput::Png;
    if (suffix == u"csv")
        return BookOutput::Csv;
    if (suffix == u"xlsx" && workbook)
        return BookOutput::Xlsx;
    *error = workbook ? QStringLiteral("--out wants FILE.pdf, FILE.png, FILE.csv or FILE.xlsx")
                      : QStringLiteral("--out wants FILE.pdf, FILE.png or FILE.csv");
    return std::nullopt;
}

core::Status checkOutsideCompany(const QString& path, const QString& companyDir) {
    if (companyDir.isEmpty())
        return {};
    const QString dir = QFileInfo(companyDir).canonicalFilePath();
    const QString target = QFileInfo(QFileInfo(path).absolutePath()).canonicalFilePath();
    if (!dir.isEmpty() && !target.isEmpty() && (target == dir || target.startsWith(dir + u'/')))
        return core::makeError(core::ErrorCode::Invalid, QStringLiteral("不可寫入公司資料目錄: ") +
                                                             QDir::toNativeSeparators(path));
    return {};
}

QString csvLine(const QStringList& fields) {
    QStringList out;
    for (const QString& f : fields)
        out << csvField(f);
    return out.join(u',');
}

core::Status writeCsv(const QString& path, const QStringList& headings,
                      const QList<QStringList>& lines) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return core::makeError(core::ErrorCode::Io,
                               path + QStringLiteral(": ") + file.errorString());
    file.write(csvLine(headings).toUtf8() + '\n');
    for (const QStringList& line : lines)
        file.write(csvLine(line).toUtf8() + '\n');
    if (!file.commit())
        return core::makeError(core::ErrorCode::Io,
                               path + QStringLiteral(": ") + file.errorString());
    return {};
}

int writeBookDocument(Invocation& inv, const report::Document& doc, BookOutput output,
                      const QString& path) {
    const core::Status written = output == BookOutput::Png ? report::writePng(doc, 0, path, 150)
                                                           : report::writePdf(doc, path);
    if (!written) {
        inv.prompter.error(written.error().detail);
        return kExitRefused;
    }
    return kExitOk;
}

} // namespace cli
