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

CsvWriter::CsvWriter(QIODevice& device) : m_device(device) {
    m_ok = m_device.write("\xEF\xBB\xBF") == 3;
}

void CsvWriter::writeLine(const QStringList& fields) {
    const QByteArray line = (csvLine(fields) + QStringLiteral("\r\n")).toUtf8();
    if (m_ok)
        m_ok = m_device.write(line) == line.size();
}

core::Status writeCsvFile(const QString& path,
                          const std::function<core::Status(CsvWriter&)>& lines) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return core::makeError(core::ErrorCode::Io,
                               path + QStringLiteral(": ") + file.errorString());
    CsvWriter csv(file);
    if (core::Status written = lines(csv); !written) {
        file.cancelWriting();
        return written;
    }
    if (!file.commit())
        return core::makeError(core::ErrorCode::Io,
                               path + QStringLiteral(": ") + file.errorString());
    return {};
}

core::Status writeCsvFile(const QString& path, const QList<QStringList>& rows) {
    return writeCsvFile(path, [&rows](CsvWriter& csv) {
        for (const QStringList& row : rows)
            csv.writeLine(row);
        return core::Status();
    });
}

} // namespace report
