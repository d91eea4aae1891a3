// csvfile.cpp: CSV output of report rows (csvfile.h).

#include "report/csvfile.h"

#include <QSaveFile>

namespace report {

namespace {

QString quoted(const QString& field) {
    static const QString kSpecial = QStringLiteral(",\"\r\n");
    if (std::none_of(field.begin(), field.end(), [](QChar c) { return kSpecial.contains(c); }))
        return field;
    QString out = field;
    out.replace(u'"', QStringLiteral("\"\""));
    return u'"' + out + u'"';
}

} // namespace

QString csvLine(const QStringList& fields) {
    QStringList out;
    out.reserve(fields.size());
    for (const QString& f : fields)
        out << quoted(f);
    return out.join(u',');
}

QString csvText(const QList<QStringList>& rows) {
    QString text;
    for (const QStringList& row : rows)
        text += csvLine(row) + QStringLiteral("\r\n");
    return text;
}

core::Status writeCsvFile(const QString& path, const QList<QStringList>& rows) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return core::makeError(core::ErrorCode::Io,
                               path + QStringLiteral(": ") + file.errorString());
    file.write("\xEF\xBB\xBF");
    file.write(csvText(rows).toUtf8());
    if (!file.commit())
        return core::makeError(core::ErrorCode::Io,
                               path + QStringLiteral(": ") + file.errorString());
    return {};
}

} // namespace report
