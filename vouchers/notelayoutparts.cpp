// notelayoutparts.cpp: the pieces every voucher form shares.
// Invariants:
//   (1) Hooks read only the current row and the engine's group state (report/engine.h), so
//       both passes of the engine print alike.
//   (2) A voucher's sums restart with each voucher (group 0) and are still whole when the
//       page where it ended closes (the engine closes that page before the next voucher).
// The forms: noteplainlayouts.cpp, noteoverprintlayouts.cpp.

#include "vouchers/notelayoutparts.h"

#include "platform/big5.h"
#include "report/engine.h"
#include "shell/amountformats.h"

namespace vouchers::noteparts {

using report::Item;

report::FontSpec ming(double pointSize, bool bold) {
    return report::FontSpec{report::FaceRole::Ming, pointSize, bold};
}

std::function<QString(const QVariant&)> amountText(const QString& format, bool blankZero) {
    // The lambda captures the format and blankZero by value. It maps invalid and null values to an
    // empty text before converting, so a missing amount never prints as zero.
    return [format, blankZero](const QVariant& v) {
        if (!v.isValid() || v.isNull())
            return QString();
        const core::Money amount = report::moneyOf(v);
        // blankZero tests the raw units. With blankZero set, only an amount of exactly 0 prints
        // empty; a small nonzero amount still goes through FormatAmount.
        return blankZero && amount.units() == 0 ? QString() : shell::FormatAmount(amount, format);
    };
}

Item amountField(const QString& field, double left, double top, double width, const QString& format,
                 report::FontSpec font, bool blankZero) {
    Item item = report::field(field, left, top, width, report::kRight, font);
    item.format = amountText(format, blankZero);
    return item;
}

Item amountSum(const QString& sum, double left, double top, double width, const QString& format,
               report::FontSpec font, bool blankZero) {
    Item item = report::sumOf(sum, left, top, width, report::kRight, font);
    // Sums reach the item as Money through moneyFormat rather than as a QVariant. There is no
    // empty case, so only blankZero can blank a total.
    item.moneyFormat = [format, blankZero](core::Money amount) {
        return blankZero && amount.units() == 0 ? QString() : shell::FormatAmount(amount, format);
    };
    return item;
}

Item voidMark(const QString& text, double left, double top, double width, report::FontSpec font) {
    Item item = report::label(text, left, top, width, report::kLeft, font);
    item.name = QStringLiteral("voidMark");
    // Reads the current row's outcode each time the item prints and clears the label text when it
    // is false. Each voucher's page therefore shows the mark only for its own row.
    item.beforePrint = [](report::ItemState& s, const report::PrintContext& c) {
        if (!c.value(u"outcode").toBool())
            s.text.clear();
    };
    return item;
}

Item autoSized(const QString& field, double left, double top, double width, Qt::Alignment align) {
    Item item = report::field(field, left, top, width, align);
    item.sizeRule = report::SizeRule::ByteWidth;
    item.minSize = 6;
    item.maxSize = 10;
    item.emptySize = 10;
    return item;
}

Item cutField(const QString& field, double left, double top, double width, int evenBytes) {
    Item item = report::field(field, left, top, width);
    // Big5 length decides the cut. With evenBytes 24, a 30-byte text is cut to 24 bytes, and a
    // 25-byte text to 23.
    item.format = [evenBytes](const QVariant& v) {
        const QString text = v.toString();
        return platform::big5Cut(text,
                                 platform::big5Length(text) % 2 == 0 ? evenBytes : evenBytes - 1);
    };
    return item;
}

Item stationeryDatePart(int part, int dateForm, double left, double top, double width,
                        report::FontSpec font) {
    Item item = report::field(QStringLiteral("notedate"), left, top, width, report::kLeft, font);
    // part must be 0, 1 or 2, because it indexes both this name list and the array that
    // stationeryDate returns.
    item.name =
        QStringList{QStringLiteral("year"), QStringLiteral("month"), QStringLiteral("day")}[part];
    item.format = [part, dateForm](const QVariant& v) {
        // stationeryDate returns three empty texts for a stored date that is not a valid yyyymmdd,
        // so all three parts print blank.
        return stationeryDate(v.toString(), dateForm)[static_cast<std::size_t>(part)];
    };
    return item;
}

Item onClosingPage(Item item) {
    // Assigning beforePrint replaces any hook the item already had, so a voidMark passed in here
    // would lose its outcode test. The item shows only when group 0, the voucher, closed on this
    // page.
    item.beforePrint = [](report::ItemState& s, const report::PrintContext& c) {
        s.visible = c.groupClosedOnPage(0);
    };
    return item;
}

Item onContinuedPages(Item item) {
    // Visible while the voucher is still open, that is, on every page before the one where it
    // ends.
    item.beforePrint = [](report::ItemState& s, const report::PrintContext& c) {
        s.visible = c.groupOpen(0);
    };
    return item;
}

void addVoucherGroup(report::Layout& layout) {
    report::Group voucher;
    voucher.name = QStringLiteral("voucher");
    // A change of noteno starts a new voucher group and, through newPage, a new page. That is how
    // each voucher gets its own pages.
    voucher.breakField = QStringLiteral("noteno");
    voucher.newPage = true;
    layout.groups << voucher;
    const report::SumScope scope = report::SumScope::Group;
    // All three sums use group scope, so they restart with each voucher, and the totals on the
    // closing page cover that voucher alone.
    layout.sums << report::SumDef{kDebitTotal, QStringLiteral("dmoney"), {}, scope, 0}
                << report::SumDef{kCreditTotal, QStringLiteral("Cmoney"), {}, scope, 0}
                << report::SumDef{kTotal, QStringLiteral("Moneys"), {}, scope, 0};
}

} // namespace vouchers::noteparts
