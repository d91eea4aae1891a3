#pragma once
// appinfo.h: the product's display name and edition, used for the application title,
// the about box and the command line's --version.

#include <QString>

namespace shell {

inline QString productName() {
    return QStringLiteral("Ledgora");
}
inline QString applicationTitle() {
    return QStringLiteral("Ledgora 會計總帳系統");
}
inline QString applicationVersion() {
    return QStringLiteral(LEDGORA_VERSION);
}

} // namespace shell
