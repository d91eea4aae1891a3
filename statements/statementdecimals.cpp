// statementdecimals.cpp: the decimals of a statement's amounts (statementdecimals.h).

#include "statements/statementdecimals.h"

namespace statements {

// The trimmed text must parse as a whole number from 0 to 2: " 2 " gives 2, while "1.5" fails
// toInt and "3" fails the range, so both give nullopt.
std::optional<int> readStatementDecimals(const QString& text) {
    bool ok = false;
    const int decimals = text.trimmed().toInt(&ok);
    if (!ok || decimals < 0 || decimals > 2)
        return std::nullopt;
    return decimals;
}

QString statementSheetFormat(int decimals) {
    if (decimals <= 0)
        return QStringLiteral("#,###");
    // Appends one zero per decimal, so 2 gives "#,##0." plus "00".
    return QStringLiteral("#,##0.") + QString(decimals, u'0');
}

} // namespace statements
