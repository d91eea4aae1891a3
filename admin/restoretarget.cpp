// restoretarget.cpp: safe target paths for restored files (rules in restoretarget.h).
// Invariants:
//   (1) Every returned path is targetDir + "/" + parts, and no part is empty, ".", ".." or
//       holds a separator of either platform, a drive colon or a control character.
//   (2) Separators of both platforms split a name, so an archive made on one platform
//       cannot smuggle a separator of the other.

#include "admin/restoretarget.h"

#include "core/check.h"

#include <QStringList>

namespace admin::archive {
namespace {

bool isSeparator(QChar c) {
    return c == u'/' || c == u'\\' || c == u':';
}

bool isSafePart(const QString& part) {
    if (part.isEmpty() || part == QStringLiteral(".") || part == QStringLiteral(".."))
        return false;
    for (const QChar c : part)
        if (c.unicode() < 0x20 || c.unicode() == 0x7F || isSeparator(c))
            return false;
    return true;
}

QString joined(const QString& targetDir, const QString& relative) {
    QString dir = targetDir;
    while (dir.size() > 1 && (dir.endsWith(u'/') || dir.endsWith(u'\\')))
        dir.chop(1);
    return dir == QStringLiteral("/") ? dir + relative : dir + u'/' + relative;
}

} // namespace

std::optional<QString> restoreTargetPath(const QString& name, const QString& targetDir,
                                         bool fullPath) {
    LEDGORA_CHECK(!targetDir.isEmpty());
    if (!fullPath) {
        qsizetype start = name.size();
        while (start > 0 && !isSeparator(name.at(start - 1)))
            --start;
        const QString part = name.mid(start);
        if (!isSafePart(part))
            return std::nullopt;
        return joined(targetDir, part);
    }
    QString rest = name;
    if (rest.size() >= 2 && rest.at(1) == u':' && rest.at(0).isLetter())
        rest = rest.mid(2);
    while (!rest.isEmpty() && (rest.front() == u'/' || rest.front() == u'\\'))
        rest.remove(0, 1);
    QStringList parts;
    qsizetype begin = 0;
    for (qsizetype i = 0; i <= rest.size(); ++i) {
        if (i < rest.size() && rest.at(i) != u'/' && rest.at(i) != u'\\')
            continue;
        const QString part = rest.mid(begin, i - begin);
        if (!isSafePart(part))
            return std::nullopt;
        parts << part;
        begin = i + 1;
    }
    return joined(targetDir, parts.join(u'/'));
}

} // namespace admin::archive
