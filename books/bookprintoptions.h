#pragma once
// bookprintoptions.h: the print options the books share: the decimals box ("金額部分之小數點後
// n 位四捨五入", 0 to 2), the amount pattern that goes with it, and the paper and margins of a
// printed book.
//   decimals: the trimmed text read as an integer; 0, 1 and 2 are accepted
//   paper (width x height, mm): A4 210 x 297, Letter 216 x 279, Mid (中一刀) 216 x 139.5
//   margins: four trimmed decimal numbers of at least 0 (top, bottom, left, right)
// Amount texts of the books round half away from zero to the chosen decimals
// (shell/amountformats.h).

#include <optional>

#include <QString>

#include "core/money.h"
#include "report/layout.h"
#include "report/paperchoice.h"

namespace books {

// The decimals a box holds, or nullopt when it is not an integer from 0 to 2.
std::optional<int> decimalsFrom(const QString& text);
// What a decimals box shows after the user leaves it with a wrong value: "0" for a negative
// number or no number, "2" above 2; nullopt when the value was right.
std::optional<QString> correctedDecimals(const QString& text);
// "###,###,##0", "###,###,##0.0" or "###,###,##0.00".
QString bookAmountFormat(int decimals);
// An amount with thousands separators and `decimals` places.
QString bookAmountText(core::Money amount, int decimals);

struct BookMargins {
    double top = 15, bottom = 15, left = 10, right = 10;
};

// A margin box's value, or nullopt when it is no number or below 0.
std::optional<double> marginFrom(const QString& text);
// The page of a printed book; nullopt for the spreadsheet choice.
std::optional<report::PageSetup> bookPage(report::PaperChoice paper, const BookMargins& margins);

} // namespace books
