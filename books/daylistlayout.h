#pragma once
// daylistlayout.h: the printed daily summary (日計表), portrait, in millimetres, and the run
// from rows to a laid-out document; also the printed rows as text (for CSV).
//
// Page header: the company, the title "  日  計  表  ", "列印期間" with the day in display
// form, "製表日期 : " with the print date, the framed column heads "會  計  科  目",
// "科  目  名  稱", "借  方  合  計", "貸  方 合 計", "借方筆數", "貸方筆數". Detail:
// `num_1`, `num_2`, the name, then by the row's side: on a "借" row the total, "0", the count,
// "0"; on a "貸" row "0", the total, "0", the count. One group per date on its own page, its
// footer "合計" with the day's debit and credit sums, double-ruled. Page footer: "核准",
// "會計" + the accountant, "覆核", "出納", "登帳" and "製單" + the signed-in user, and
// "續下頁" above them on every page that does not close the day.
// Amounts print in the session's AmountFormat. Paper: bookreportparts.h (portrait).

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include "core/result.h"
#include "report/document.h"
#include "report/layout.h"
#include "shell/displaydates.h"

namespace books {

struct DayListRow;

struct DayListNames {
    QString companyName;                // CurrentCompanyName
    QString accountant;                 // 會計人員
    QString userName;                   // CurrentUserName
    QString amountFormat;               // AmountFormat
    shell::DateText printDateText = {}; // 製表日期 (shell::PrintDateText); none: yyyy/MM/dd
};

// `day`: the day in display form, printed after "列印期間".
report::Layout dayListLayout(const QString& paper, const DayListNames& names, const QString& day);

// An invalid `printDate` prints today.
core::Result<report::Document> renderDayList(const QList<DayListRow>& rows, const QString& paper,
                                             const DayListNames& names, QDate printDate = {});

// The printed lines in print order: the heading, one line per row, "合計".
QList<QStringList> dayListPrintedRows(const QList<DayListRow>& rows, const QString& amountFormat);

} // namespace books
