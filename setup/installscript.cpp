// installscript.cpp: parsing the INFO script.

#include "setup/installscript.h"

#include "setup/installlog.h"
#include "setup/payload.h"
#include "setup/scripttext.h"

namespace setup {

InstallScript parseInstallScript(const QStringList& lines, const char* kinds, InstallLog& log) {
    InstallScript script;
    // Membership is checked on the first character and is case-sensitive, so 't' is rejected even
    // where 'T' is allowed.
    const QString allowed = QString::fromLatin1(kinds);
    for (const QString& line : lines) {
        const QChar kind = line.at(0);
        const QString value = trimScript(QStringView(line).mid(1));
        if (!allowed.contains(kind)) {
            // Returning here hands back the fields parsed so far, but valid keeps its default
            // false because the final check is never reached.
            log.line(QStringLiteral("無效參數"));
            return script;
        }
        // T, U and P overwrite on each repeat, so the last value wins; A, E, R and C append in
        // script order.
        switch (kind.unicode()) {
        case u'T':
            script.title = value;
            break;
        case u'U':
            script.uninstall = value;
            break;
        case u'P':
            script.defaultFolder = value;
            break;
        case u'A':
            script.aliases << value;
            break;
        case u'E':
            script.actions << value;
            break;
        case u'R':
            script.registry << value;
            break;
        case u'C':
            script.shortcuts << value;
            break;
        default:
            break;
        }
    }
    // Validity depends only on a non-empty title, so a script with no other lines is still valid.
    script.valid = !script.title.isEmpty();
    return script;
}

InstallScript loadInstallScript(const PayloadSource& payload, const char* kinds, InstallLog& log) {
    const auto lines = payload.readScript(QStringLiteral("info"));
    if (!lines) {
        log.line(QStringLiteral("載入參數失敗: ") + lines.error().detail);
        // A script that can't be read returns a default script, whose valid is false.
        return {};
    }
    return parseInstallScript(*lines, kinds, log);
}

} // namespace setup
