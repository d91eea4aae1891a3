#pragma once
// bookreportparts.h: what the cash book, the daily summary and the trial balance share: the
// decimals box with its check, the no-data warning, the progress caption and the paper of a
// paper dialog's answer.
//
// Paper by answer (paper width x height as the sheet lies in portrait; margins top, bottom,
// left, right in mm):
//   "A4"     210 x 297     6, 10, 6.35, 6.35
//   "Letter" 216 x 279     0,  5, 6.35, 6.35
//   "Mid"    215.9 x 139   0,  5, 6.35, 6.35   (portrait books)
//            297 x 108     0,  5, 6.35, 6.35   (the landscape cash book: 108 high on the page)
//   other    215.9 x 279.4 6.35 all round (the design page, Letter)

#include <optional>

#include <QString>

#include "report/layout.h"

namespace shell {
class Prompter;
} // namespace shell

namespace books {

inline constexpr char16_t kDecimalsMessage[] = u"金額小數位數不得多於二位數或為負位數";
inline constexpr char16_t kNoDataMessage[] = u"沒有相關資料可供列印";
inline constexpr char16_t kNoDataCaption[] = u"警告";

// Why a run of a book stopped before its document.
enum class BookStop { None, Decimals, Date, NoRows, Failed };

// The decimals box: an integer 0..2. Anything else (also text that is no number) shows
// kDecimalsMessage and gives nullopt; the window then sets the box to "0" and focuses it.
std::optional<int> checkBookDecimals(const QString& text, shell::Prompter& prompter);

// The amount format a run prints in: MakeAmountFormat(decimals + 1)'s pattern. The run
// returns it with its outcome; the session's AmountFormat stays as it was.
QString bookRunFormat(int decimals);

// "沒有相關資料可供列印" in a box titled "警告".
void warnNoData(shell::Prompter& prompter);

// "資料處理中共" + rows + "筆...".
QString bookProgressCaption(int rows);

// The page of a paper answer; `landscape` turns the sheet (the cash book).
report::PageSetup bookPage(const QString& paper, bool landscape = false);

} // namespace books
