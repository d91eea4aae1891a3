#pragma once
// dosdatetime.h: DOS date-times, the file times an archive stores, in local time.
// Layout of the 32-bit value: date in the high 16 bits ((year - 1980) << 9 | month << 5 |
// day), time in the low 16 bits (hour << 11 | minute << 5 | second / 2). Seconds are kept
// to two-second steps. Example: 2024-03-05 14:30:08 is 0x586573C4.

#include <optional>

#include <QDateTime>
#include <QtGlobal>

class QFileDevice;
class QString;

namespace admin::archive {

// A local date-time as DOS date-time; dates before 1980 give 1980-01-01 00:00:00 and dates
// after 2107 give 2107-12-31 23:59:58 (the range the value can hold).
qint32 toDosDateTime(const QDateTime& local);
// The local date-time of a DOS value; nullopt when its fields are not a valid date and time.
std::optional<QDateTime> fromDosDateTime(qint32 value);
// Last-write time of a file as DOS date-time (0 when the file cannot be examined).
qint32 fileDosDateTime(const QString& path);
// Sets the last-write time of an open file; false when the value is not a valid date-time
// or the system refuses.
bool setFileDosDateTime(QFileDevice& file, qint32 value);

} // namespace admin::archive
