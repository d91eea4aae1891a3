#pragma once
// trialbalancelayout.h: the printed trial balance ( 試  算  表 ), portrait, in millimetres,
// and the run from a book to a laid-out document; also the printed rows as text (for CSV).
//
// Page header: the company (14 pt, centred), the title by kind (14 pt,
// trialBalanceHeading), "列印期間" from 至 to,
// "製表日期 : " with the print date, the page description, the framed heading row
// " 會 計 科 目 ", "       科  目  名  稱        ", "    借 方 金 額 ", "    貸 方 金 額".
// Detail (framed): `num_1`, `num_2`, the name, the debit and the credit amount: "0" for an
// empty side, otherwise the amount rounded to the chosen decimals with thousands separators.
// One group over the whole report, kept together; its footer: for an adjusted book that holds
// a closed year's period "12" the line "含結帳本期損益" with the closing's profit in the column
// that balances the book (a profit in the debit column, a loss in the credit column), then
// "合 計" (12 pt) with the sums of both columns in AmountFormat, the closing's line included,
// each double-ruled. Page footer: the five signature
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
#include "shell/displaydates.h"

namespace books {

struct TrialBalance;
enum class TrialKind;

inline constexpr char16_t kClosingProfitCaption[] = u"含結帳本期損益";

struct TrialBalanceNames {
    QString companyName;  // CurrentCompanyName
    QString periodFrom;   // the text of DateEdit1 as shown
    QString periodTo;     // the text of DateEdit2
    QString userName;     // CurrentUserName (signature 5)
    QString amountFormat; // AmountFormat
    int decimals = 0;     // the decimals box
    report::SignatureBlock signature;
    shell::DateText printDateText = {}; // 製表日期 (shell::PrintDateText); none: yyyy/MM/dd
};

// " 試  算  表 (調整前後) " or " 試  算  表 (結帳後) ".
QString trialBalanceHeading(TrialKind kind);

// A detail amount: "0" when empty, else rounded to `decimals` with thousands separators.
QString trialAmountText(const std::optional<core::Money>& amount, int decimals);

report::Layout trialBalanceLayout(const TrialBalance& book, const QString& paper,
                                  const TrialBalanceNames& names);

// An invalid `printDate` prints today.
core::Result<report::Document> renderTrialBalance(const TrialBalance& book, const QString& paper,
                                                  const TrialBalanceNames& names,
                                                  QDate printDate = {});

// The printed lines in print order: the heading, one line per row, the closing's line when the
// book states it, and "合 計".
QList<QStringList> trialBalancePrintedRows(const TrialBalance& book,
                                           const TrialBalanceNames& names);

} // namespace books
