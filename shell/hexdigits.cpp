// hexdigits.cpp: hexadecimal text and dotted addresses.
// Invariant: HexToDottedAddress returns either one number per complete digit pair or nothing;
// it never guesses at a lone or unreadable digit.

#include "shell/hexdigits.h"

#include <QStringList>

namespace shell {

QString ToHexDigits(std::uint64_t value, int minDigits) {
    return QStringLiteral("%1").arg(value, qMax(minDigits, 0), 16, QLatin1Char('0')).toUpper();
}

QString HexToDottedAddress(const QString& hex) {
    if (hex.size() % 2 != 0)
        return {};
    QStringList parts;
    for (int at = 0; at < hex.size(); at += 2) {
        bool ok = false;
        const uint byte = hex.mid(at, 2).toUInt(&ok, 16);
        if (!ok || hex[at] == u'+' || hex[at] == u'-' || hex[at].isSpace())
            return {};
        parts.append(QString::number(byte));
    }
    return parts.join(QLatin1Char('.'));
}

} // namespace shell
