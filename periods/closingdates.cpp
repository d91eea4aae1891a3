// closingdates.cpp: the opening and closing dates of an accounting year.
// Invariant: (1) the closing date is always the day before the opening date, so that the
// closing's entries of one year and the next year's opening entries never overlap and a
// closing can be found again from the year alone. Contract: closingdates.h.

#include "periods/closingdates.h"

#include <QDate>

namespace periods {

core::Result<ClosingDates> closingDatesOf(const QString& year, const QString& startM) {
    bool yearOk = false;
    bool monthOk = false;
    const int y = year.toInt(&yearOk);
    const int m = startM.toInt(&monthOk);
    if (!yearOk || year.size() != 4 || y < 1000 || !monthOk || startM.size() != 2 || m < 1 ||
        m > 12)
        return core::makeError(
            core::ErrorCode::Invalid,
            QStringLiteral("會計年度 %1 或起始月份 %2 不正確").arg(year, startM));
    const QDate opening(y + 1, m, 1);
    const QString format = QStringLiteral("yyyyMMdd");
    return ClosingDates{opening.toString(format), opening.addDays(-1).toString(format)}; // (1)
}

} // namespace periods
