#pragma once
// journallayout.h: the printed journal (日記簿) as a banded layout in millimetres, the texts it
// prints per line (also what the CSV export writes), and the run from a journal to pages.
//
// Page header: company name and "日 記 簿" (14 pt, centred), the range label, "製表日期："
// with the print date, "第 n 頁 / 共 m 頁"; framed column heads "傳票日期", "傳票編號",
// "會 計 科 目", "科  目  名  稱", "摘          要", "借方金額", "貸方金額" (16, 17, 24, 27,
// 39, 26, 26 mm). Detail (9.26 mm, framed): the date in the company's display form with
// separators, the number, the account, the name and the memo shrunk to fit their columns
// (12 pt down to 8 pt, wrapped at 8 pt), the amounts right-aligned, blank when zero. Page
// footer: "核准", "會計 " + accountant, "覆核", "出納", "登帳 " + user, "製單 " + user.
// Summary: "合計" and the two totals, double-ruled.
// Lines and totals: journal.h. Paper and margins: bookprintoptions.h.

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include "core/money.h"
#include "core/result.h"
#include "report/document.h"
#include "report/layout.h"

namespace shell {
struct SessionContext;
}

namespace books {

struct Journal;
struct JournalRow;

struct JournalPrintTexts {
    QString companyName; // CurrentCompanyName
    QString rangeLabel;  // "列印期間：" + start + " 至 " + end, as the user sees them
    QString accountant;  // the 會計人員 box
    QString userName;    // CurrentUserName
};

// "列印期間：" + start + " 至 " + end.
QString journalRangeLabel(const QString& start, const QString& end);

// The column heads, in print order.
QStringList journalHeadings();
// The fields of the layout's rows: the texts of the columns, then the unrounded debit and
// credit ("Debit", "Credit", stored doubles) that the totals add up.
QStringList journalFieldNames();
// The texts of one printed line, and the whole row of the layout's fields.
QStringList journalPrintedLine(const JournalRow& row, int decimals,
                               const shell::SessionContext& session);
void journalSourceRow(const JournalRow& row, int decimals, const shell::SessionContext& session,
                      QVariantList& out);
// One list of texts per printed line, in print order, as the columns show them; then the
// summary line ("合計", the totals under their columns).
QList<QStringList> journalPrintedLines(const Journal& journal, int decimals,
                                       const shell::SessionContext& session);
QStringList journalSummaryLine(const Journal& journal, int decimals);
QStringList journalSummaryLine(core::Money debitTotal, core::Money creditTotal, int decimals);

// The summary's totals are sums of the rows' "Debit" and "Credit".
report::Layout journalLayout(const report::PageSetup& page, const JournalPrintTexts& texts,
                             int decimals);

// Lays a journal held whole out (two passes for the page count). An invalid `printDate`
// prints today. The book itself streams (journalsource.h).
core::Result<report::Document> renderJournal(const Journal& journal, int decimals,
                                             const report::PageSetup& page,
                                             const JournalPrintTexts& texts,
                                             const shell::SessionContext& session,
                                             QDate printDate = {});

} // namespace books
