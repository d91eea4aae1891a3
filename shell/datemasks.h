#pragma once
// datemasks.h: the edit masks of date and year-month boxes for each display form, written in
// the system's edit-mask notation and turned into Qt input masks (QLineEdit::setInputMask).
//
//   Fdate  DateEditMask (system)  Qt            MonthEditMask (system)  Qt
//   1      !999/99/99;0;_         000/00/00;_   !999/99;0;_             000/00;_
//   2, 3   !99/99/999;0;_         00/00/000;_   !99/999;0;_             00/000;_
//   4      9999/99/99;0;_         0000/00/00;_  !9999/99;0;_            0000/00;_
//   5, 6   99/99/9999;0;_         00/00/0000;_  99/9999;0;_             00/0000;_
//
// Mapping of the notation (ToQtInputMask):
//   "9" optional digit      -> Qt "0" (digit permitted, not required), so a two-digit era year
//                              or an unfinished box is accepted just as before;
//   "0" required digit      -> Qt "9";
//   "!" right-align         -> no Qt counterpart: FitDigitsToMask() right-aligns the year when a
//                              routine writes digits into a box;
//   ";0" literals not kept  -> no Qt counterpart: QLineEdit::text() keeps the "/", and the
//                              readers (DisplayToStoredDate, ParseDisplayDate) ignore "/" and
//                              blanks, so the same digits arrive;
//   ";_" blank character    -> Qt ";_".
// Typing is the same as before: a user may type the digits straight on, or type "/" to jump to
// the next part (Qt moves to the separator and leaves the skipped places blank).

#include <optional>

#include <QString>

namespace shell {

struct SessionContext;

struct DateMasks {
    QString date;  // for date boxes
    QString month; // for year-month boxes
};

// The masks of a display form in the system's notation; none for an Fdate outside 1..6.
std::optional<DateMasks> SystemDateMasks(int fdate);
// The Qt input masks of a display form; none for an Fdate outside 1..6.
std::optional<DateMasks> QtDateMasks(int fdate);
// A mask in the system's notation as a Qt input mask (see the mapping above).
QString ToQtInputMask(const QString& systemMask);

// Sets DateEditMask and MonthEditMask (Qt masks) from Fdate; any other Fdate leaves them as
// they are.
void ApplyDateMasks(SessionContext& ctx);

// The text to put into a box with `qtMask` so that display digits sit in their places: when
// fewer digits than places are given, the missing places are blanks at the front of the
// widest part (the year), as "!" right-aligned them ("980315" in "000/00/00;_" gives
// "_98/03/15"). Digits that do not fit, or text that is not digits, come back unchanged.
QString FitDigitsToMask(const QString& digits, const QString& qtMask);

} // namespace shell
