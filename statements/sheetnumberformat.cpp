// sheetnumberformat.cpp: see the header.

#include "statements/sheetnumberformat.h"

namespace statements {

QString sheetNumberFormat(int decimals) {
    if (decimals <= 0)
        return QStringLiteral("#,###");
    return decimals == 1 ? QStringLiteral("#,##0.0") : QStringLiteral("#,##0.00");
}

} // namespace statements
