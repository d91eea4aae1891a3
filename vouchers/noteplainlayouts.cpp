// noteplainlayouts.cpp: the plain-paper voucher forms, transfer and receipt/payment, with the
// wording of the window that prints them.
// Invariants:
//   (1) The heading row and the detail lines share one set of vertical rules; every column
//       fits the narrowest printable width (A4 with the default margins, 197.3 mm).
//   (2) The page header reads the voucher of the page (the engine's current row), so header
//       and number repeat on every page a voucher spans.
//   (3) "合計" prints in the voucher's group footer, so only on the page where it ends; the
//       page footer's "續下頁" prints on every other page.
// Shared pieces: notelayoutparts.cpp; the forms' description: notelayouts.h.

#include <functional>

#include <QStringList>

#include "report/engine.h"
#include "report/tablebands.h"
#include "vouchers/notelayoutparts.h"

namespace vouchers::noteparts {

namespace {

using report::ColumnSpec;
using report::Item;

// Band heights and widths are in millimetres, like the column widths below.
constexpr double kHeadingHeight = 7;
constexpr double kDetailHeight = 6.35;
constexpr double kTotalHeight = 7;
constexpr double kFooterHeight = 20;     // room for seals under the signature captions
constexpr double kAccountCodeWidth = 13; // num_1_1 inside the account column

// What differs between the forms and the two windows.
struct Wording {
    // Passed to voidMark in the page header, which draws it at the top left beside the company
    // name.
    QString voidText;
    bool bold = false; // company name and void mark
    // Put before the print date in the page header.
    QString printedLabel;
    QString numberLabel;
    QList<ColumnSpec> columns; // heading captions; fields of the detail line
    int accountColumn = 1;     // holds num_1_1 and num_2_1 side by side
    bool cashAccount = false;  // the header shows the voucher's cash account
};

// The date label is the same for every form and window. The printed-date and number labels come in
// two kinds, ending either in a spaced ASCII colon or in a full-width colon.
const QString kPlainDateLabel = QStringLiteral("傳票日期 : ");
const QString kColonPrinted = QStringLiteral("製表日期 :");
const QString kColonNumber = QStringLiteral("傳票單號 : ");
const QString kWidePrinted = QStringLiteral("製表日期：");
const QString kWideNumber = QStringLiteral("傳票單號：");

// Example: memoHeading(20) gives "摘", twenty spaces, then "要", which is 22 characters. The blanks
// set how far apart the two characters sit in the heading.
QString memoHeading(int blanks) {
    return QStringLiteral("摘") + QString(blanks, u' ') + QStringLiteral("要");
}

// Right-aligned, and its values are shown through amountText of the print's amount format pattern.
ColumnSpec amountColumn(double width, const QString& heading, const QString& field,
                        const QString& format) {
    ColumnSpec c(width, heading, field, Qt::AlignRight);
    c.format = amountText(format);
    return c;
}

// The widths add up to 9+31+33+44+11+26+26+16 = 196 mm, which is under the 197.3 mm limit. The
// single window gets the bold name, the full-width colon labels and the memo heading with 20
// blanks.
Wording transferWording(const NoteForm& form) {
    const bool single = form.window == NoteWindow::Single;
    Wording w;
    // The two windows print different characters for the void mark.
    w.voidText = single ? QStringLiteral("作癈") : QStringLiteral("作廢");
    w.bold = single;
    w.printedLabel = single ? kWidePrinted : kColonPrinted;
    w.numberLabel = single ? kWideNumber : kColonNumber;
    // Column 1 has no field, because detailBand fills it with num_1_1 and num_2_1. The two amount
    // columns must come just before the last column, because totalBand finds them by counting back
    // from the end.
    w.columns = {
        ColumnSpec(9, QStringLiteral("序號"), QStringLiteral("noteseq"), Qt::AlignHCenter),
        ColumnSpec(31, QStringLiteral("會 計 科 目")),
        ColumnSpec(33, QStringLiteral("科  目  名  稱"), QStringLiteral("DCName")),
        ColumnSpec(44, memoHeading(single ? 20 : 19), QStringLiteral("memo")),
        ColumnSpec(11, QStringLiteral("部門"), QStringLiteral("deptno"),
                   single ? Qt::AlignLeft : Qt::AlignHCenter),
        amountColumn(26, single ? QStringLiteral("借方金額") : QStringLiteral(" 借 方 金 額 "),
                     QStringLiteral("dmoney"), form.amountFormat),
        amountColumn(26, single ? QStringLiteral("貸方金額") : QStringLiteral(" 貸 方 金 額  "),
                     QStringLiteral("Cmoney"), form.amountFormat),
        ColumnSpec(16, QStringLiteral("專案"), QStringLiteral("prjno"), Qt::AlignHCenter),
    };
    return w;
}

Wording cashWording(const NoteForm& form) {
    const bool single = form.window == NoteWindow::Single;
    Wording w;
    w.voidText = QStringLiteral("作廢");
    // The label choice is the reverse of the transfer form: here the single window gets the ASCII
    // colon labels.
    w.printedLabel = single ? kColonPrinted : kWidePrinted;
    w.numberLabel = single ? kColonNumber : kWideNumber;
    w.cashAccount = true;
    // The widths add up to 9+31+36+58+12+30+20 = 196 mm. The one amount column, Moneys, sits just
    // before the last column, so totalBand puts its single sum there.
    w.columns = {
        ColumnSpec(9, QStringLiteral("序號"), QStringLiteral("noteseq"), Qt::AlignHCenter),
        ColumnSpec(31, QStringLiteral("會  計  科  目")),
        ColumnSpec(36, QStringLiteral("科  目  名  稱"), QStringLiteral("DCName")),
        ColumnSpec(58, memoHeading(single ? 18 : 19), QStringLiteral("memo")),
        ColumnSpec(12, QStringLiteral("部門"), QStringLiteral("deptno"), Qt::AlignHCenter),
        amountColumn(30, QStringLiteral("   金         額      "), QStringLiteral("Moneys"),
                     form.amountFormat),
        ColumnSpec(20, QStringLiteral("專案"), QStringLiteral("prjno"), Qt::AlignHCenter),
    };
    return w;
}

// The field's text is the prefix followed by the value, run first through convert when one is
// given. The date uses convert to go through form.dateText. The lambda captures prefix and convert
// by value, so it keeps them after this call returns.
Item prefixed(const QString& field, const QString& prefix, double left, double top, double width,
              Qt::Alignment align, report::FontSpec font,
              std::function<QString(const QString&)> convert = {}) {
    Item item = report::field(field, left, top, width, align, font);
    item.format = [prefix, convert](const QVariant& v) {
        return prefix + (convert ? convert(v.toString()) : v.toString());
    };
    return item;
}

report::Band pageHeader(const NoteForm& form, const Wording& w) {
    // 196 mm for both forms. Every header row spans this width so that it lines up with the column
    // rules.
    const double width = report::totalWidth(w.columns);
    const report::FontSpec text = ming(10);
    report::Band band;
    band.items << report::label(form.companyName, 0, 0, width, report::kCentre, ming(14, w.bold))
               << voidMark(w.voidText, 0, 0, 30, ming(14, w.bold))
               << report::field(QStringLiteral("notetext"), 0, 7, width, report::kCentre, ming(12));
    // Row 0 holds the company name and void mark, and row 7 holds the kind text (notetext), so the
    // next row starts at 14.
    double top = 14;
    // Only the cash forms get this extra row. beforePrint replaces the num_1 field's own text with
    // "會 計 科 目 : " followed by num_1, a space and num_2, both read from the current row. HCName
    // follows 80 mm to the right.
    if (w.cashAccount) {
        Item account = report::field(QStringLiteral("num_1"), 0, top, 80, report::kLeft, ming(12));
        account.name = QStringLiteral("cashAccount");
        account.beforePrint = [](report::ItemState& s, const report::PrintContext& c) {
            s.text = QStringLiteral("會 計 科 目 : ") + c.text(u"num_1") + u' ' + c.text(u"num_2");
        };
        band.items << account
                   << prefixed(QStringLiteral("HCName"), QStringLiteral("科 目 名 稱 : "), 80, top,
                               width - 80, report::kLeft, ming(12));
        top += 6;
    }
    // For a 196 mm width, the voucher date fills 0–65, the print date is centred in 65–130, and
    // the number is right-aligned in 131–196.
    band.items << prefixed(QStringLiteral("notedate"), kPlainDateLabel, 0, top, 65, report::kLeft,
                           text, form.dateText);
    Item printed =
        report::systemVariable(report::Variable::PrintDate, 65, top, 65, report::kCentre, text);
    // The %1 marks where the print date goes after the label.
    printed.text = w.printedLabel + QStringLiteral("%1");
    band.items << printed
               << prefixed(QStringLiteral("noteno"), w.numberLabel, width - 65, top, 65,
                           report::kRight, text);
    top += 7;
    report::addHeadingRow(band, w.columns, 0, top, kHeadingHeight, text);
    // The band ends under the heading row: 14+7+7 = 28 mm for the transfer form, and 14+6+7+7 = 34
    // mm for the cash form.
    band.height = top + kHeadingHeight;
    return band;
}

// The detail row uses the same column list as the heading row, so the vertical rules of both line
// up.
report::Band detailBand(const Wording& w, bool autoSizedName) {
    report::Band band;
    band.height = kDetailHeight;
    report::addFieldRow(band, w.columns, 0, 0, kDetailHeight, ming(10));
    for (Item& item : band.items) {
        // The memo always shrinks to fit, and DCName shrinks only when autoSizedName is true. They
        // shrink by byte width between 6 and 10, with 10 used when the value is empty.
        const bool sized = item.field == u"memo" || (autoSizedName && item.field == u"DCName");
        // The kind check keeps the size rule off non-field items in the row.
        if (item.kind == report::ItemKind::Field && sized) {
            item.sizeRule = report::SizeRule::ByteWidth;
            item.minSize = 6, item.maxSize = 10, item.emptySize = 10;
        }
    }
    // The account column's own cell is empty. The code takes the first 13 mm inside the cell
    // inset, and the sub-code takes what remains of the 31 mm after both insets.
    const double x = report::columnLeft(w.columns, w.accountColumn) + report::kCellInsetMm;
    const double rest =
        w.columns[w.accountColumn].width - kAccountCodeWidth - 2 * report::kCellInsetMm;
    // Each item is a copy, so setting its height and alignment here changes only what is appended.
    for (Item code : {report::field(QStringLiteral("num_1_1"), x, 0, kAccountCodeWidth),
                      report::field(QStringLiteral("num_2_1"), x + kAccountCodeWidth, 0, rest)}) {
        code.height = kDetailHeight;
        code.align = Qt::AlignLeft | Qt::AlignVCenter;
        band.items << code;
    }
    return band;
}

// "合計" and the voucher's sums under the amount columns, each over a double rule.
report::Band totalBand(const NoteForm& form, const Wording& w, const QStringList& sums) {
    report::Band band;
    band.height = kTotalHeight;
    // Transfer: 8 − 1 − 2 = 5, so the sums go under columns 5 and 6 (dmoney, Cmoney). Cash: 7 − 1
    // − 1 = 5, so the sum goes under Moneys.
    const int firstAmount = static_cast<int>(w.columns.size()) - 1 - static_cast<int>(sums.size());
    // "合計" is right-aligned to end 2 mm before the first amount column.
    band.items << report::label(QStringLiteral("合計"), 0, 1.5,
                                report::columnLeft(w.columns, firstAmount) - 2, report::kRight,
                                ming(10));
    for (int i = 0; i < sums.size(); ++i) {
        const int column = firstAmount + i;
        const double x = report::columnLeft(w.columns, column);
        const double width = w.columns[column].width;
        report::addDoubleRule(band, x, width, 0.4);
        // Each sum is inset on both sides like the detail cells, so it lines up with the amounts
        // above it.
        band.items << amountSum(sums[i], x + report::kCellInsetMm, 1.5,
                                width - 2 * report::kCellInsetMm, form.amountFormat, ming(10));
    }
    return band;
}

// "續下頁" on pages where the voucher goes on; the signature block below it.
report::Band pageFooter(const NoteForm& form, const Wording& w) {
    const double width = report::totalWidth(w.columns);
    report::Band band;
    band.height = kFooterHeight;
    band.items << onContinuedPages(
        report::label(QStringLiteral("續下頁"), 0, 1, width, report::kCentre, ming(10)));
    // Five equal slots: with 196 mm each slot is 39.2 mm wide. The caption gets 14 mm and the name
    // 24.2 mm, which leaves a 1 mm gap before the next slot.
    const double step = width / 5;
    for (int i = 0; i < 5; ++i) {
        const double x = i * step;
        band.items << report::label(form.captions[static_cast<std::size_t>(i)] + u'：', x, 8, 14);
        const double nameLeft = x + 14, nameWidth = step - 15;
        // The first three slots take the window's names, the fourth takes the row's UserName
        // field, and the fifth takes the user who is printing.
        if (i < 3)
            band.items << report::label(form.names[static_cast<std::size_t>(i)], nameLeft, 8,
                                        nameWidth);
        else if (i == 3)
            band.items << report::field(QStringLiteral("UserName"), nameLeft, 8, nameWidth);
        else
            band.items << report::label(form.currentUserName, nameLeft, 8, nameWidth);
    }
    return band;
}

report::Layout plainLayout(const NoteForm& form, const Wording& w, bool autoSizedName,
                           const QStringList& sums) {
    report::Layout layout;
    // Cash forms are titled with the kind name from notedef, and the transfer form always uses its
    // fixed title.
    layout.documentTitle = w.cashAccount ? noteKindText(form.notedef) : QStringLiteral("轉帳傳票");
    layout.page = notePlainPage(form.paper);
    // Must run before groups[0] is used on the next line.
    addVoucherGroup(layout);
    layout.groups[0].footer = totalBand(form, w, sums);
    layout.pageHeader = pageHeader(form, w);
    layout.detail = detailBand(w, autoSizedName);
    layout.pageFooter = pageFooter(form, w);
    return layout;
}

} // namespace

// DCName shrinks to fit only in the single window. The two sums fill the debit and credit columns
// in that order.
report::Layout plainTransferLayout(const NoteForm& form) {
    return plainLayout(form, transferWording(form), form.window == NoteWindow::Single,
                       {kDebitTotal, kCreditTotal});
}

// The one total goes under the Moneys column, and DCName keeps its fixed size in both windows.
report::Layout plainCashLayout(const NoteForm& form) {
    return plainLayout(form, cashWording(form), false, {kTotal});
}

} // namespace vouchers::noteparts
