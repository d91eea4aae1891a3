#pragma once
// trialbalancelayout.h: the printed trial balance ( 試  算  表 ), portrait, in millimetres,
// and the run from a book to a laid-out document; also the printed rows as text (for CSV).
//
// Page header: the company (14 pt, centred), " 試  算  表 " (14 pt), "列印期間" from 至 to,
// "製表日期 : " with the print date, the page description, the framed heading row
// " 會 計 科 目 ", "       科  目  名  稱        ", "    借 方 金 額 ", "    貸 方 金 額".
// Detail (framed): `num_1`, `num_2`, the name, the debit and the credit amount: "0" for an
// empty side, otherwise the amount rounded to the chosen decimals with thousands separators.
// One group over the whole report, kept together; its footer "合 計" (12 pt) with the sums
// of both columns in AmountFormat, each double-ruled, and for an adjusted book that holds a
// closed year's period "12" the line "含結帳本期損益" with the closing's profit (credit
// positive), which is the difference between the two totals. Page footer: the five signature
// pairs (caption 5 with the signed-in user). Paper: bookreportparts.h (portrait).

#include <optional>

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include "core/money.h"
#include "core/result.h"
#include "report/document.h"
#include "report/layout.h"
#include "report/signaturestore.h"

namespace books {

struct TrialBalance;

inline constexpr char16_t kClosingProfitCaption[] = u"含結帳本期損益";

struct TrialBalanceNames {
    QString companyName;  // CurrentCompanyName
    QString periodFrom;   // the text of DateEdit1 as shown
    QString periodTo;     // the text of DateEdit2
    QString userName;     // CurrentUserName (signature 5)
    QString amountFormat; // AmountFormat
    int decimals = 0;     // the decimals box
    report::SignatureBlock signature;
};

// A detail amount: "0" when empty, else rounded to `decimals` with thousands separators.
QString trialAmountText(const std::optional<core::Money>& amount, int decimals);

report::Layout trialBalanceLayout(const TrialBalance& book, const QString& paper,
                                  const TrialBalanceNames& names);

// An invalid `printDate` prints today.
core::Result<report::Document> renderTrialBalance(const TrialBalance& book, const QString& paper,
                                                  const TrialBalanceNames& names,
                                                  QDate printDate = {});

// The printed lines in print order: the heading, one line per row, "合 計", and the closing's
// profit when the book states it.
QList<QStringList> trialBalancePrintedRows(const TrialBalance& book,
                                           const TrialBalanceNames& names);

} // namespace books
