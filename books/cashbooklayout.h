#pragma once
// cashbooklayout.h: the printed cash book (現 金 簿), landscape, in millimetres, and the run
// from a book to a laid-out document; also the printed rows as text (for CSV).
//
// Page header (every page): the title, the company, "列印期間" from 至 to, "製表日期 : " with
// the print date, the page description, the framed heading row ("傳票日期 ", "傳票編號 ",
// "科   目   名   稱  ", "摘        要            ", "部門代號 ", "借方金額", "貸方金額",
// "專案代號 ", "累計餘額") and under it "前期餘額" with the opening balance in the balance
// column. Detail: the date prints on a page's first line and where it differs from the line
// above, with a full-width rule above such a line; the voucher number likewise. The memo's
// size follows its byte length (6 to 12 points, 10 when empty). Page footer: "續下頁" on every
// page but the last; the five signature pairs (caption 5 with the signed-in user). Summary:
// "合 計", the two column sums and opening + received − paid, double-ruled.
// Amounts print in the session's AmountFormat. Paper: bookreportparts.h (landscape).

#include <memory>

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include "core/result.h"
#include "report/document.h"
#include "report/datasource.h"
#include "report/layout.h"
#include "report/signaturestore.h"
#include "shell/displaydates.h"

namespace books {

struct CashBook;

struct CashBookNames {
    QString companyName;  // CurrentCompanyName
    QString periodFrom;   // the text of 開始日期 as shown
    QString periodTo;     // the text of 結束日期
    QString userName;     // CurrentUserName (signature 5)
    QString amountFormat; // AmountFormat
    report::SignatureBlock signature;
    shell::DateText printDateText = {}; // 製表日期 (shell::PrintDateText); none: yyyy/MM/dd
};

report::Layout cashBookLayout(const CashBook& book, const QString& paper,
                              const CashBookNames& names);

// The rows the layout reads, made from the book's rows one at a time as they are laid out
// (the book must outlive them).
std::unique_ptr<report::DataSource> cashBookRows(const CashBook& book);

// Two passes (the last page knows it is last). An invalid `printDate` prints today.
core::Result<report::Document> renderCashBook(const CashBook& book, const QString& paper,
                                              const CashBookNames& names, QDate printDate = {});

// The printed lines in print order: the heading, "前期餘額", one line per row (every date and
// number written out), "合 計".
QList<QStringList> cashBookPrintedRows(const CashBook& book, const QString& amountFormat);

} // namespace books
