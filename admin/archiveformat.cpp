// archiveformat.cpp: volume names and volume-break names of the archive layout.
// Invariants:
//   (1) A volume path differs from the first volume's only in the extension of its file
//       name, so every volume lies in the directory the caller chose.
//   (2) volumeOfBreak() accepts only the prefix followed by decimal digits.
// The layout itself is described in archiveformat.h.

#include "admin/archiveformat.h"

#include <algorithm>

namespace admin::archive {

QString volumePath(const QString& path, int volume) {
    const qsizetype nameStart = std::max(path.lastIndexOf(u'/'), path.lastIndexOf(u'\\')) + 1;
    qsizetype dot = path.lastIndexOf(u'.');
    if (dot < nameStart)
        dot = path.size();
    return path.left(dot) + u'.' + QStringLiteral("%1").arg(volume, 3, 10, QLatin1Char('0'));
}

QByteArray volumeBreakName(int volume) {
    return QByteArray(kVolumeBreakPrefix) + QByteArray::number(volume).rightJustified(3, '0');
}

std::optional<int> volumeOfBreak(const QByteArray& name) {
    if (!name.startsWith(kVolumeBreakPrefix))
        return std::nullopt;
    const QByteArray digits = name.mid(qsizetype(sizeof(kVolumeBreakPrefix) - 1));
    if (digits.isEmpty() || digits.size() > 9)
        return 0;
    for (const char c : digits)
        if (c < '0' || c > '9')
            return 0;
    return digits.toInt();
}

} // namespace admin::archive
