// dosdatetime.cpp: conversions between file times and DOS date-times (layout in the header).
// Invariants:
//   (1) Conversions use local time, as the archive stores it.
//   (2) fromDosDateTime() never builds a date from out-of-range fields (a damaged archive
//       gives nullopt, and the restored file keeps the time of its writing).

#include "admin/dosdatetime.h"

#include <QFileDevice>
#include <QFileInfo>
#include <QString>

namespace admin::archive {

qint32 toDosDateTime(const QDateTime& local) {
    const QDateTime t = local.toLocalTime();
    int year = t.date().year(), month = t.date().month(), day = t.date().day();
    int hour = t.time().hour(), minute = t.time().minute(), second = t.time().second();
    if (year < 1980) {
        year = 1980, month = 1, day = 1, hour = 0, minute = 0, second = 0;
    } else if (year > 2107) {
        year = 2107, month = 12, day = 31, hour = 23, minute = 59, second = 58;
    }
    const quint32 date = quint32((year - 1980) << 9 | month << 5 | day);
    const quint32 time = quint32(hour << 11 | minute << 5 | second / 2);
    return qint32(date << 16 | time);
}

std::optional<QDateTime> fromDosDateTime(qint32 value) {
    const quint32 v = quint32(value);
    const int year = int(v >> 25) + 1980;
    const int month = int(v >> 21) & 0x0F;
    const int day = int(v >> 16) & 0x1F;
    const int hour = int(v >> 11) & 0x1F;
    const int minute = int(v >> 5) & 0x3F;
    const int second = int(v & 0x1F) * 2;
    const QDate date(year, month, day);
    if (!date.isValid() || !QTime::isValid(hour, minute, second))
        return std::nullopt;
    return QDateTime(date, QTime(hour, minute, second), Qt::LocalTime);
}

qint32 fileDosDateTime(const QString& path) {
    const QFileInfo info(path);
    if (!info.exists())
        return 0;
    return toDosDateTime(info.lastModified());
}

bool setFileDosDateTime(QFileDevice& file, qint32 value) {
    const auto when = fromDosDateTime(value);
    return when && file.setFileTime(*when, QFileDevice::FileModificationTime);
}

} // namespace admin::archive
