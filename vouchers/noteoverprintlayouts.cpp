// noteoverprintlayouts.cpp: the forms printed onto pre-printed voucher stationery: only the
// data, at the stationery's millimetre positions (left counted from the left margin).
// Invariants:
//   (1) Paper and margins are the stationery's; the window's paper inputs do not apply.
//   (2) A voucher's totals print in the page footer of the sheet where it ends, "續下頁" on
//       its other sheets (the engine's group state, notelayoutparts.h).
//   (3) The number, date and creator repeat on every sheet of a voucher (page header and
//       footer read the voucher of the page).
// Positions are data: one table per form below.

#include "vouchers/notelayoutparts.h"

namespace vouchers::noteparts {

namespace {

using report::Item;

// The transfer stationery of one window.
struct TransferSheet {
    // Each window's sheet has its own height: 139.5 mm for Single and 152.4 mm for Book.
    double paperHeight;
    // A groupFooterHeight of 0 on the single sheet gives the voucher group's footer no space. The
    // book sheet reserves 4.8 mm.
    double detailHeight, groupFooterHeight;
    double voidLeft, voidTop;
    double numberLeft, numberTop, numberWidth;
    // Each array is indexed by date part: 0 is the year, 1 the month, 2 the day.
    // stationeryDatePart uses the same order.
    double dateTop, dateLeft[3], dateWidth[3];
    // These are offsets inside the detail band, one for the text fields and one for the two amount
    // columns. They are equal on the single sheet (5.6) and differ on the book sheet (4.5 and
    // 4.8).
    double lineTop, amountTop;
    double codeLeft, codeWidth, subLeft, subWidth, nameLeft, nameWidth, memoLeft, memoWidth;
    double deptLeft, deptWidth;
    // The department code is right-aligned on the single sheet and left-aligned on the book sheet.
    Qt::Alignment deptAlign;
    double debitLeft, debitWidth, creditLeft, creditWidth;
    double moreLeft, moreTop;
    double debitTotalLeft, debitTotalTop, debitTotalWidth;
    double creditTotalLeft, creditTotalTop, creditTotalWidth;
    // The creator and the current user share one top and one font size: 11 pt on the single sheet
    // and 10 pt on the book sheet.
    double creatorLeft, creatorWidth, userLeft, userWidth, namesTop, namesSize;
};

// Both transfer sheets and the cash stationery share this width. Only height and margins differ.
constexpr double kSheetWidth = 215.9;
constexpr double kTransferHeaderHeight = 33.1;
constexpr double kTransferFooterHeight = 48.9;

const TransferSheet kSingleSheet{
    .paperHeight = 139.5,
    .detailHeight = 11.1,
    .groupFooterHeight = 0,
    .voidLeft = 6.9,
    .voidTop = 13.0,
    .numberLeft = 155.3,
    .numberTop = 16.9,
    .numberWidth = 19.6,
    .dateTop = 19.3,
    .dateLeft = {78.3, 93.7, 108.5},
    .dateWidth = {11.4, 11.1, 10.8},
    .lineTop = 5.6,
    .amountTop = 5.6,
    .codeLeft = 2.4,
    .codeWidth = 13.5,
    .subLeft = 15.9,
    .subWidth = 16.1,
    .nameLeft = 32.0,
    .nameWidth = 32.8,
    .memoLeft = 67.7,
    .memoWidth = 45.2,
    .deptLeft = 114.3,
    .deptWidth = 8.5,
    .deptAlign = report::kRight,
    .debitLeft = 123.6,
    .debitWidth = 29.4,
    .creditLeft = 152.9,
    .creditWidth = 29.9,
    .moreLeft = 92.1,
    .moreTop = 0.8,
    .debitTotalLeft = 124.1,
    .debitTotalTop = 1.1,
    .debitTotalWidth = 28.0,
    .creditTotalLeft = 152.9,
    .creditTotalTop = 1.1,
    .creditTotalWidth = 29.1,
    .creatorLeft = 128.1,
    .creatorWidth = 20.1,
    .userLeft = 163.5,
    .userWidth = 19.8,
    .namesTop = 18.5,
    .namesSize = 11,
};

const TransferSheet kBookSheet{
    .paperHeight = 152.4,
    .detailHeight = 9.3,
    .groupFooterHeight = 4.8,
    .voidLeft = 6.1,
    .voidTop = 13.2,
    .numberLeft = 152.1,
    .numberTop = 17.2,
    .numberWidth = 20.4,
    .dateTop = 18.8,
    .dateLeft = {72.0, 91.3, 113.0},
    .dateWidth = {19.1, 21.2, 21.2},
    .lineTop = 4.5,
    .amountTop = 4.8,
    .codeLeft = 4.8,
    .codeWidth = 12.0,
    .subLeft = 16.7,
    .subWidth = 17.5,
    .nameLeft = 33.9,
    .nameWidth = 30.4,
    .memoLeft = 63.8,
    .memoWidth = 50.5,
    .deptLeft = 114.8,
    .deptWidth = 8.5,
    .deptAlign = report::kLeft,
    .debitLeft = 123.8,
    .debitWidth = 30.2,
    .creditLeft = 154.0,
    .creditWidth = 31.0,
    .moreLeft = 93.1,
    .moreTop = 0.3,
    .debitTotalLeft = 124.9,
    .debitTotalTop = 0.8,
    .debitTotalWidth = 29.6,
    .creditTotalLeft = 154.5,
    .creditTotalTop = 0.5,
    .creditTotalWidth = 31.0,
    .creatorLeft = 140.0,
    .creatorWidth = 17.5,
    .userLeft = 171.4,
    .userWidth = 16.1,
    .namesTop = 18.5,
    .namesSize = 10,
};

// Every millimetre position in the tables is measured from these margins, not from the paper edge.
report::PageSetup sheet(double height, double top, double bottom, double left, double right) {
    report::PageSetup page;
    page.paperWidthMm = kSheetWidth;
    page.paperHeightMm = height;
    page.topMm = top, page.bottomMm = bottom, page.leftMm = left, page.rightMm = right;
    return page;
}

} // namespace

report::Layout overprintTransferLayout(const NoteForm& form) {
    // Any window other than Single gets the book sheet.
    const TransferSheet& s = form.window == NoteWindow::Single ? kSingleSheet : kBookSheet;
    const report::FontSpec f11 = ming(11), f12 = ming(12);
    report::Layout layout;
    layout.documentTitle = QStringLiteral("轉帳傳票");
    // The left margin is 15 mm, so a table's left is offset by it. For example, codeLeft 2.4 on
    // the single sheet lands 17.4 mm from the paper edge.
    layout.page = sheet(s.paperHeight, 0, 0, 15, 5);
    addVoucherGroup(layout);
    // This must follow addVoucherGroup, because groups[0] exists only after that call.
    layout.groups[0].footer.height = s.groupFooterHeight;

    report::Band& header = layout.pageHeader;
    header.height = kTransferHeaderHeight;
    header.items << voidMark(QStringLiteral("作廢"), s.voidLeft, s.voidTop, 0, ming(14))
                 << report::field(QStringLiteral("noteno"), s.numberLeft, s.numberTop,
                                  s.numberWidth, report::kLeft, f11);
    // The year, month and day print as separate items at the sheet's three boxes, all at one top.
    for (int part = 0; part < 3; ++part)
        header.items << stationeryDatePart(part, form.dateForm, s.dateLeft[part], s.dateTop,
                                           s.dateWidth[part], f12);

    report::Band& detail = layout.detail;
    detail.height = s.detailHeight;
    // The memo alone sizes its font by byte width (6 to 10 pt) instead of using the fixed 11 pt,
    // so long memos shrink to fit the column.
    Item memo = autoSized(QStringLiteral("memo"), s.memoLeft, s.lineTop, s.memoWidth);
    // Detail rows print each line's own account (num_1_1, num_2_1) and name. The cash form instead
    // puts the header account (num_1, num_2) in its page header.
    detail.items << report::field(QStringLiteral("num_1_1"), s.codeLeft, s.lineTop, s.codeWidth,
                                  report::kLeft, f11)
                 << report::field(QStringLiteral("num_2_1"), s.subLeft, s.lineTop, s.subWidth,
                                  report::kLeft, f11)
                 << report::field(QStringLiteral("DCName"), s.nameLeft, s.lineTop, s.nameWidth,
                                  report::kLeft, f11)
                 << memo
                 << report::field(QStringLiteral("deptno"), s.deptLeft, s.lineTop, s.deptWidth,
                                  s.deptAlign, f11)
                 << amountField(QStringLiteral("dmoney"), s.debitLeft, s.amountTop, s.debitWidth,
                                form.amountFormat, f11)
                 << amountField(QStringLiteral("Cmoney"), s.creditLeft, s.amountTop, s.creditWidth,
                                form.amountFormat, f11);

    report::Band& footer = layout.pageFooter;
    footer.height = kTransferFooterHeight;
    // The creator field comes from the page's row (UserName). The second name is the current user
    // from the form, the same on every sheet.
    const report::FontSpec names = ming(s.namesSize);
    // The continuation text and the two totals depend on the voucher group's state. The totals
    // read the group-scope sums, so each covers only the voucher that ends on the sheet.
    footer.items << onContinuedPages(report::label(QStringLiteral("續下頁"), s.moreLeft, s.moreTop,
                                                   0, report::kLeft, f11))
                 << onClosingPage(amountSum(kDebitTotal, s.debitTotalLeft, s.debitTotalTop,
                                            s.debitTotalWidth, form.amountFormat, f11))
                 << onClosingPage(amountSum(kCreditTotal, s.creditTotalLeft, s.creditTotalTop,
                                            s.creditTotalWidth, form.amountFormat, f11))
                 << report::field(QStringLiteral("UserName"), s.creatorLeft, s.namesTop,
                                  s.creatorWidth, report::kCentre, names)
                 << report::label(form.currentUserName, s.userLeft, s.namesTop, s.userWidth,
                                  report::kCentre, names);
    return layout;
}

// A single layout serves both windows. form.window is not read here, and neither is form.paper.
report::Layout overprintCashLayout(const NoteForm& form) {
    const report::FontSpec f10 = ming(10), f12 = ming(12);
    report::Layout layout;
    // The title follows the voucher kind code, so receipt and payment vouchers get different
    // titles from the same layout.
    layout.documentTitle = noteKindText(form.notedef);
    // The sheet is 152.4 mm tall, with margins of 0 at the top, 10 at the bottom, 5 on the left
    // and 10 on the right.
    layout.page = sheet(152.4, 0, 10, 5, 10);
    addVoucherGroup(layout);

    report::Band& header = layout.pageHeader;
    header.height = 38.6;
    // The cash account (num_1, num_2, HCName) is printed once in the header, because every line of
    // a cash voucher shares it.
    header.items << voidMark(QStringLiteral("作廢"), 4.0, 2.1, 32.3, ming(20))
                 << report::field(QStringLiteral("num_1"), 23.8, 17.7, 16.7, report::kLeft, f10)
                 << report::field(QStringLiteral("num_2"), 42.9, 17.7, 16.7, report::kLeft, f10)
                 << report::field(QStringLiteral("HCName"), 23.5, 24.1, 36.0, report::kLeft, f10)
                 << report::field(QStringLiteral("noteno"), 156.6, 20.1, 36.0, report::kLeft, f12);
    // Date boxes for the year, month and day, all 14 mm wide at a top of 23.0 mm.
    const double dateLeft[] = {78.1, 95.0, 109.8};
    for (int part = 0; part < 3; ++part)
        header.items << stationeryDatePart(part, form.dateForm, dateLeft[part], 23.0, 14.0, f12);

    report::Band& detail = layout.detail;
    detail.height = 9.5;
    // Account names are cut to 24 bytes and memos to 26 (one fewer when odd), so they stay in
    // their boxes. The amount column blanks zero amounts.
    detail.items << report::field(QStringLiteral("noteseq"), 0.5, 2.1, 11.4)
                 << report::field(QStringLiteral("num_1_1"), 13.8, 2.1, 11.4)
                 << report::field(QStringLiteral("num_2_1"), 25.7, 2.1, 11.6)
                 << cutField(QStringLiteral("DCName"), 39.2, 2.1, 45.2, 24)
                 << cutField(QStringLiteral("memo"), 86.5, 2.1, 51.6, 26)
                 << report::field(QStringLiteral("deptno"), 138.6, 2.1, 11.6)
                 << amountField(QStringLiteral("Moneys"), 150.5, 2.1, 29.6, form.amountFormat, f10,
                                true)
                 << report::field(QStringLiteral("prjno"), 181.5, 2.1, 10.8);

    report::Band& footer = layout.pageFooter;
    footer.height = 44.7;
    // blankZero is also set on the total, so a voucher whose amounts sum to zero leaves the total
    // box empty on its closing sheet.
    footer.items << onClosingPage(amountSum(kTotal, 147.4, 1.1, 33.1, form.amountFormat, f10, true))
                 << onContinuedPages(report::label(QStringLiteral("續下頁"), 102.4, 1.1, 26.5));
    // The three signature names from the form print at fixed boxes, 18.0 mm into the footer.
    const double nameLeft[] = {12.7, 54.0, 94.2};
    for (int i = 0; i < 3; ++i)
        footer.items << report::label(form.names[static_cast<std::size_t>(i)], nameLeft[i], 18.0,
                                      19.3);
    // The row's UserName is the voucher's creator; currentUserName is whoever prints.
    footer.items << report::field(QStringLiteral("UserName"), 133.6, 18.0, 22.2)
                 << report::label(form.currentUserName, 174.9, 18.0, 15.9);
    return layout;
}

} // namespace vouchers::noteparts
