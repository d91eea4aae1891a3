#pragma once
// accountpicker.h: the conditions of the account picker (會計科目查詢視窗): a class tab, or
// the search panel's prefixes of 總帳科目, 明細科目 and 科目名稱.
//   classFilter(i)  accounts whose group begins with the digit i + 1 (tab i, from 0)
//   searchFilter()  the filled edits as prefix matches in the order num_1, num_2, CName,
//                   joined with AND; with all three empty it shows "請輸入查詢條件!" and gives
//                   nothing, and the grid keeps what it showed
// Typed texts reach the query only as bound values (accountstore.h, pickerQuery).

#include <optional>

#include <QString>

#include "accounts/accountstore.h"

namespace shell {
class Prompter;
}

namespace accounts {

QString emptySearchMessage(); // "請輸入查詢條件!"

PickerFilter classFilter(int tabIndex);
std::optional<PickerFilter> searchFilter(const QString& num_1, const QString& num_2,
                                         const QString& CName, shell::Prompter& prompter);

} // namespace accounts
