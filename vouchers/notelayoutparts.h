#pragma once
// notelayoutparts.h: the pieces every voucher form shares: fonts, amount texts, the void
// mark, the voucher group with its sums, and the items that print only on the page where a
// voucher ends or only on its other pages. Used by noteplainlayouts.cpp and
// noteoverprintlayouts.cpp; the forms themselves are described in notelayouts.h.

#include <functional>

#include <QString>
#include <QVariant>

#include "report/layout.h"
#include "vouchers/notelayouts.h"

namespace vouchers::noteparts {

// Sum names (group scope, restarted with every voucher).
inline const QString kDebitTotal = QStringLiteral("debitTotal");   // dmoney
inline const QString kCreditTotal = QStringLiteral("creditTotal"); // Cmoney
inline const QString kTotal = QStringLiteral("total");             // Moneys

report::FontSpec ming(double pointSize, bool bold = false);

// The text of an amount value in `format`: an empty value prints nothing, and so does zero
// when `blankZero` is set.
std::function<QString(const QVariant&)> amountText(const QString& format, bool blankZero = false);
// A field of amounts in `format`; an empty value prints nothing, and so does zero when
// `blankZero` is set.
report::Item amountField(const QString& field, double left, double top, double width,
                         const QString& format, report::FontSpec font = {}, bool blankZero = false);
// A voucher sum in `format`.
report::Item amountSum(const QString& sum, double left, double top, double width,
                       const QString& format, report::FontSpec font = {}, bool blankZero = false);
// The void mark: `text` when the voucher's outcode is set, nothing otherwise.
report::Item voidMark(const QString& text, double left, double top, double width,
                      report::FontSpec font);
// A field sized by the byte-width rule (6 to 10 pt, 10 when empty).
report::Item autoSized(const QString& field, double left, double top, double width,
                       Qt::Alignment align = report::kLeft);
// A field cut to its first `evenBytes` Big5 bytes when its length in bytes is even, one
// byte fewer when odd.
report::Item cutField(const QString& field, double left, double top, double width, int evenBytes);
// The stationery's year (0), month (1) or day (2) of the voucher date.
report::Item stationeryDatePart(int part, int dateForm, double left, double top, double width,
                                report::FontSpec font);

// Shown only on the page where the voucher ends / only on its other pages ("續下頁").
report::Item onClosingPage(report::Item item);
report::Item onContinuedPages(report::Item item);

// One voucher per group, every voucher on a new page, with its three sums.
void addVoucherGroup(report::Layout& layout);

// The four forms (noteLayout() chooses).
report::Layout plainTransferLayout(const NoteForm& form);
report::Layout plainCashLayout(const NoteForm& form);
report::Layout overprintTransferLayout(const NoteForm& form);
report::Layout overprintCashLayout(const NoteForm& form); // TrptNoteAT

} // namespace vouchers::noteparts
