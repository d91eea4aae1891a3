// csvfile.cpp: CSV output of report rows (csvfile.h).

#include "report/csvfile.h"

#include "db/outputfile.h"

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
    return db::writeOutputFile(path, [&](QIODevice& out) {
        out.write("\xEF\xBB\xBF");
        out.write(csvText(rows).toUtf8());
        return core::Status();
    });
}

} // namespace report
