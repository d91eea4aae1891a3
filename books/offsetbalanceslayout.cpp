// offsetbalanceslayout.cpp: the rows and the layout of the offset balances (see the header).

#include "books/offsetbalanceslayout.h"

#include "books/bookreportparts.h"
#include "report/datasource.h"
#include "report/engine.h"
#include "report/tablebands.h"
#include "shell/amountformats.h"
#include "shell/displaydates.h"
#include "shell/sessioncontext.h"

namespace books {

namespace {

using report::ColumnSpec;

enum Column { Sub, Date, Voucher, Memo, Debit, Credit, Remainder, ColumnCount };

// The field names c0 to c6 are bound by position to the text rows of offsetBalanceRows. The
// headings also form the first (CSV) row.
QList<ColumnSpec> columns() {
    return {{16, QStringLiteral("子目"), QStringLiteral("c0")},
            {20, QStringLiteral("日期"), QStringLiteral("c1")},
            {28, QStringLiteral("傳票編號"), QStringLiteral("c2")},
            {46, QStringLiteral("摘要"), QStringLiteral("c3")},
            {26, QStringLiteral("借方金額"), QStringLiteral("c4"), report::kRight},
            {26, QStringLiteral("貸方金額"), QStringLiteral("c5"), report::kRight},
            {28, QStringLiteral("未沖餘額"), QStringLiteral("c6"), report::kRight}};
}

// The heading row sits below the header's text lines, which start at 0, 7, 15 and 21.
constexpr double kHeadingTop = 27;
constexpr double kRowHeight = 6;
const report::FontSpec kTitleFont{report::FaceRole::Ming, 14, false};

// Example: kind "A", number "001", line "2" give "A001-2".
QString voucherText(const QString& notedef, const QString& noteno, const QString& noteseq) {
    return notedef + noteno + u'-' + noteseq;
}

// The sub-account is joined with "-" only when one was asked for. Without it the line shows just
// num_1 and the name.
QString accountLine(const OffsetBalances& b) {
    return QStringLiteral("會計科目：") + b.num_1 +
           (b.num_2.isEmpty() ? QString() : u'-' + b.num_2) + u' ' + b.name;
}

// The third header line puts the account on the left (110 wide) and the cut-off day from x 110
// onward. The fourth line puts the print date on the left and page N of M at the right edge. The
// heading row is one unit taller than a detail row.
report::Band pageHeader(const OffsetBalances& b, const shell::SessionContext& session) {
    const double width = report::totalWidth(columns());
    report::Band band;
    band.height = kHeadingTop + kRowHeight + 1;
    band.items
        << report::label(session.CurrentCompanyName, 0, 0, width, report::kCentre, kTitleFont)
        << report::label(QStringLiteral("對沖科目餘額表"), 0, 7, width, report::kCentre, kTitleFont)
        << report::label(accountLine(b), 0, 15, 110)
        << report::label(QStringLiteral("截止日期：") + shell::FormatStoredDate(b.day, session),
                         110, 15, width - 110)
        << report::label(
               QStringLiteral("製表日期 : ") +
                   shell::FormatStoredDate(
                       session.clock.today().toString(QStringLiteral("yyyyMMdd")), session),
               0, 21, 80)
        << report::systemVariable(report::Variable::PageNofM, width - 60, 21, 60, report::kRight);
    report::addHeadingRow(band, columns(), 0, kHeadingTop, kRowHeight + 1);
    return band;
}

} // namespace

QList<QStringList> offsetBalanceRows(const OffsetBalances& b,
                                     const shell::SessionContext& session) {
    const auto amount = [&session](core::Money m) {
        return shell::FormatAmount(m, session.AmountFormat);
    };
    QStringList heading;
    for (const ColumnSpec& c : columns())
        heading << c.heading;
    QList<QStringList> rows{heading};
    core::Money remainders;
    for (const OffsetItem& item : b.items) {
        // The item's amount lands in the debit or credit column by its side, and its remainder is
        // always printed, even when it is zero under includeSettled.
        const QString money = amount(item.moneys);
        rows << QStringList{item.num_2,
                            shell::FormatStoredDate(item.notedate, session),
                            voucherText(item.notedef, item.noteno, item.noteseq),
                            item.memo,
                            item.isDebit() ? money : QString(),
                            item.isDebit() ? QString() : money,
                            amount(item.remainder)};
        // Each offsetting line prints its amount on the side opposite the item, with sub-account
        // and remainder left empty.
        for (const OffsetLine& line : item.offsets) {
            const QString offset = amount(line.amount);
            rows << QStringList{QString(),
                                shell::FormatStoredDate(line.notedate, session),
                                voucherText(line.notedef, line.noteno, line.noteseq),
                                QStringLiteral("  沖銷"),
                                item.isDebit() ? QString() : offset,
                                item.isDebit() ? offset : QString(),
                                QString()};
        }
        remainders += item.remainder;
    }
    // Items left out always have a zero remainder, so "合計" (the sum of listed remainders) shows
    // the same figure as "科目餘額" whether or not includeSettled is set.
    rows << QStringList{{}, {}, {}, QStringLiteral("合計"), {}, {}, amount(remainders)}
         << QStringList{{}, {}, {}, QStringLiteral("科目餘額"), {}, {}, amount(b.balance)};
    return rows;
}

core::Result<report::Document> renderOffsetBalances(const OffsetBalances& b, const QString& paper,
                                                    const shell::SessionContext& session) {
    QList<QStringList> rows = offsetBalanceRows(b, session);
    rows.removeFirst(); // the heading row prints in the page header
    QStringList fields;
    for (const ColumnSpec& c : columns())
        fields << c.field;
    QList<QVariantList> values;
    // Every cell goes to the engine as already formatted text, so amounts are not formatted again
    // at render time.
    for (const QStringList& row : rows) {
        QVariantList v;
        for (const QString& text : row)
            v << text;
        values << v;
    }
    report::Layout layout;
    layout.documentTitle = QStringLiteral("對沖科目餘額表");
    layout.page = bookPage(paper);
    layout.pageHeader = pageHeader(b, session);
    layout.detail.height = kRowHeight;
    // A single field row per text row, each cell bound to c0 to c6 in column order.
    report::addFieldRow(layout.detail, columns(), 0, 0, kRowHeight);
    report::TableDataSource source(fields, values);
    return report::render(layout, source);
}

} // namespace books
