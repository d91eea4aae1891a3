#pragma once
// closingdates.h: the dates and periods a year-end closing of accounting year Y writes, shared
// by the closing itself, the period lock (which looks for the closing's profit entry) and the
// taking back of a closing.
//
// Accounting year Y runs from the first day of month StartM of calendar year Y to the day
// before the first day of month StartM of Y + 1 (the year voucher entry opens with NowY = Y).
//   openingDate  (Y + 1) + StartM + "01": the date of the "期初金額" and "上期結轉" entries
//   closingDate  the day before openingDate: the date of the "本期損益" entry; its calendar
//                year and month are the acyear/acmonth of the profit month row
// Worked examples: Y 2008, StartM "01": closing 20081231, opening 20090101.
//                  Y 2008, StartM "07": closing 20090630, opening 20090701.

#include <QString>

#include "core/result.h"

namespace periods {

struct ClosingDates {
    QString openingDate; // yyyymmdd
    QString closingDate; // yyyymmdd
    QString closingYear() const { return closingDate.left(4); }
    QString closingMonth() const { return closingDate.mid(4, 2); }
};

// A year that is not a four-digit number or a StartM outside "01".."12" is ErrorCode::Invalid.
core::Result<ClosingDates> closingDatesOf(const QString& year, const QString& startM);

} // namespace periods
