// csvfile.cpp: CSV output of report rows (csvfile.h).

#include "report/csvfile.h"

#include "db/outputfile.h"

namespace report {

namespace {

QString quoted(const QString& field) {
    static const QString kSpecial = QStringLiteral(",\"\r\n");
    // A field holding none of comma, quote, CR or LF is written unchanged; "1,5" becomes "\"1,5\""
    // and a"b becomes "a""b" inside quotes.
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

CsvWriter::CsvWriter(QIODevice& device) : m_device(device) {
    // The byte-order mark is written on construction; a short write marks the writer failed before
    // any line is written.
    m_ok = m_device.write("\xEF\xBB\xBF") == 3;
}

void CsvWriter::writeLine(const QStringList& fields) {
    const QByteArray line = (csvLine(fields) + QStringLiteral("\r\n")).toUtf8();
    // After the first failed write, later lines are skipped and ok() stays false.
    if (m_ok)
        m_ok = m_device.write(line) == line.size();
}

core::Status writeCsvFile(const QString& path,
                          const std::function<core::Status(CsvWriter&)>& lines) {
    return db::writeOutputFile(path, [&](QIODevice& out) -> core::Status {
        CsvWriter csv(out);
        // An error from `lines` is returned as it is; a device failure is reported only when
        // `lines` succeeded.
        if (core::Status written = lines(csv); !written)
            return written;
        if (!csv.ok())
            return db::outputFailure(path, out.errorString());
        return {};
    });
}

core::Status writeCsvFile(const QString& path, const QList<QStringList>& rows) {
    return writeCsvFile(path, [&rows](CsvWriter& csv) {
        for (const QStringList& row : rows)
            csv.writeLine(row);
        return core::Status();
    });
}

} // namespace report
