// ledgerworkbook.cpp: the ledgers' workbooks (contract in ledgerworkbook.h).
// Invariants:
//   (1) Amount cells hold the unrounded numbers; the column format shows the chosen decimals,
//       so sums taken in the sheet agree with the ledger's.
//   (2) Blocks list the chart's accounts of the range, whether or not they have lines.
//   (3) Printed, the sheet is one page wide (the detail ledger's eight columns are wider than a
//       portrait page) and the title rows are as tall as their fonts.

#include "books/ledgerworkbook.h"

#include "books/bookprintoptions.h"
#include "books/ledgerlayout.h"
#include "books/ledgerlines.h"
#include "shell/displaydates.h"

namespace books {

namespace {

using report::HAlign;
using report::Spreadsheet;

// Turns a 1-based column into a letter by offset from 'A', so only columns 1 to 26 give a valid
// single letter. For example, cell(6, 3) is "C6".
QString cell(int row, int column) {
    return QString(QChar(u'A' + column - 1)) + QString::number(row);
}

// span(1, 1, 8) gives "A1:H1", the range the title rows are merged over in the detail ledger.
QString span(int row, int firstColumn, int lastColumn) {
    return cell(row, firstColumn) + u':' + cell(row, lastColumn);
}

class Writer {
public:
    explicit Writer(Spreadsheet& sheet) : m_sheet(sheet) {}

    void amount(int row, int column, core::Money value) {
        m_sheet.setNumber(row, column, value.toStored());
    }
    // The fourth cell is recomputed as opening + debit − credit, not read from MoneyL. For
    // example, 100, 30 and 50 write 80 as the balance.
    void amounts(int row, int column, const LedgerBalance& b) {
        amount(row, column, b.MoneyF);
        amount(row, column + 1, b.MoneyD);
        amount(row, column + 2, b.MoneyC);
        amount(row, column + 3, b.MoneyF + b.MoneyD - b.MoneyC);
    }
    void texts(int row, const QStringList& values) {
        for (int i = 0; i < values.size(); ++i)
            m_sheet.setText(row, i + 1, values[i]);
    }
    // The borders run from column A to the count of headings, so six headings on row 6 rule
    // "A6:F6" above and below.
    void heading(int row, const QStringList& values) {
        texts(row, values);
        m_sheet.setBorders(span(row, 1, static_cast<int>(values.size())),
                           report::EdgeTop | report::EdgeBottom);
    }

private:
    Spreadsheet& m_sheet;
};

QStringList balanceHeading(const QString& first) {
    return {first,
            QStringLiteral("科目名稱"),
            QStringLiteral("期初金額"),
            QStringLiteral("借方金額"),
            QStringLiteral("貸方金額"),
            QStringLiteral("結    餘")};
}

// The headings go on row 6, right under the five title rows. The account cell appends " 000" to
// Num_1 rather than using Num_2, and the total row fills only the debit and credit columns D and
// E.
void writeGeneral(Spreadsheet& sheet, Writer& w, const Ledger& ledger) {
    w.heading(6, balanceHeading(QStringLiteral("會計科目")));
    int row = 7;
    for (const LedgerBalance& b : ledger.balances) {
        w.texts(row, {b.Num_1 + QStringLiteral(" 000"), b.CName});
        w.amounts(row, 3, b);
        ++row;
    }
    sheet.setText(row, 1, QStringLiteral("合    計"));
    w.amount(row, 4, ledger.debitTotal);
    w.amount(row, 5, ledger.creditTotal);
}

// Blocks start at row 7, one per general account (Num_2 "000") in ledger.accounts. Each block is a
// merged A:F caption, the headings, one row per matching balance, a total row and one blank row.
// For example, with two detail accounts the caption is on 7, the headings on 8, the details on
// 9–10, the total on 11 and the next caption on 13.
void writeGeneralDetail(Spreadsheet& sheet, Writer& w, const Ledger& ledger) {
    const QList<LedgerBalance> totals = generalAccountTotals(ledger);
    int row = 7;
    for (const LedgerAccount& general : ledger.accounts) {
        if (general.Num_2 != u"000")
            continue;
        sheet.merge(span(row, 1, 6));
        sheet.setText(row, 1,
                      QStringLiteral("會計科目： ") + general.Num_1 + QStringLiteral(" 000") +
                          QStringLiteral("    科目名稱： ") + general.CName);
        w.heading(++row, balanceHeading(QStringLiteral("明細科目")));
        ++row;
        // If no total matches, the sum keeps zero amounts, so an account without lines still gets
        // a zero total row.
        LedgerBalance sum{general.Num_1, {}, {}, {}, {}, {}, {}};
        for (const LedgerBalance& t : totals)
            if (t.Num_1 == general.Num_1)
                sum = t;
        // Every balance is scanned for each block, so this does not depend on the balances' order.
        for (const LedgerBalance& b : ledger.balances) {
            if (b.Num_1 != general.Num_1)
                continue;
            w.texts(row, {b.Num_2, b.CName});
            w.amounts(row, 3, b);
            ++row;
        }
        sheet.setText(row, 1, QStringLiteral("合    計"));
        w.amounts(row, 3, sum);
        row += 2;
    }
}

// Each account's caption is split into merged A:C for the code and D:F for the name. The cursor is
// shared across accounts, so lines must come grouped in the accounts' order. The first line of
// another account ends the current block.
void writeDetail(Spreadsheet& sheet, Writer& w, const Ledger& ledger) {
    int row = 6;
    qsizetype next = 0;
    for (const LedgerAccount& account : ledger.accounts) {
        sheet.merge(span(row, 1, 3));
        sheet.merge(span(row, 4, 6));
        sheet.setText(row, 1, QStringLiteral("會計科目： ") + account.Num_1 + u' ' + account.Num_2);
        sheet.setText(row, 4, QStringLiteral("科目名稱： ") + account.CName);
        w.heading(++row,
                  {QStringLiteral("傳票日期"), QStringLiteral("傳票編號"), QStringLiteral("序號"),
                   QStringLiteral("摘    要"), QStringLiteral("部  門"), QStringLiteral("借方金額"),
                   QStringLiteral("貸方金額"), QStringLiteral("結    餘")});
        ++row;
        // Lines come in the accounts' order (ledger.h invariant 3).
        while (next < ledger.lines.size() && ledger.lines[next].Num_1 == account.Num_1 &&
               ledger.lines[next].Num_2 == account.Num_2) {
            const LedgerLine& l = ledger.lines[next++];
            w.texts(row, {l.NoteDate, l.NoteNo, l.NoteSeq, l.Memo, l.DeptName});
            // Unlike the printed table, a missing amount is written as a zero number, not left
            // blank.
            w.amount(row, 6, l.MoneyD.value_or(core::Money()));
            w.amount(row, 7, l.MoneyC.value_or(core::Money()));
            w.amount(row, 8, l.MoneyL.value_or(core::Money()));
            ++row;
        }
        ++row;
    }
}

} // namespace

// Five title rows are merged from A to the last column: H for the detail ledger, F otherwise. Each
// row's height is 1.5 times its font size; for example, 16 pt gives 24.
Spreadsheet ledgerWorkbook(const Ledger& ledger, int decimals, const QString& companyName,
                           const shell::SessionContext& session, QDate today) {
    Spreadsheet sheet(ledgerTitle(ledger.kind));
    const bool detail = ledger.kind == LedgerKind::Detail;
    const int lastColumn = detail ? 8 : 6;
    const QString header[] = {
        companyName, ledgerTitle(ledger.kind),
        QStringLiteral("列印期間： ") + shell::FormatStoredDate(ledger.request.dayS, session) +
            QStringLiteral(" 至 ") + shell::FormatStoredDate(ledger.request.dayE, session),
        QStringLiteral("會計科目： ") + ledgerRangeText(ledger),
        QStringLiteral("製表日期：") + today.toString(QStringLiteral("yyyy/MM/dd"))};
    const double sizes[] = {16, 14, 12, 12, 12};
    for (int i = 0; i < 5; ++i) {
        const QString range = span(i + 1, 1, lastColumn);
        sheet.merge(range);
        sheet.setText(i + 1, 1, header[i]);
        sheet.setFontSize(range, sizes[i]);
        // The company, title, period and account rows are centred; only the print date, the fifth
        // row, is left-aligned.
        sheet.setAlignment(range, i < 4 ? HAlign::Centre : HAlign::Left);
        sheet.setRowHeight(i + 1, sizes[i] * 1.5);
    }
    sheet.setFitToPageWidth(true);
    // "&P" is the spreadsheet footer code for the page number.
    sheet.setCenterFooter(QStringLiteral("第 &P 頁"));
    const QString format = bookAmountFormat(decimals);
    // The detail ledger's memo column D is the widest. Only F:H carry the amount format, since A:E
    // hold texts.
    if (detail) {
        const struct {
            const char* columns;
            double width;
        } widths[] = {{"A", 10}, {"B", 10}, {"C", 6}, {"D", 20}, {"E", 8}, {"F:H", 12}};
        for (const auto& w : widths)
            sheet.setColumnWidth(QString::fromLatin1(w.columns), w.width);
        sheet.setAlignment(QStringLiteral("A:E"), HAlign::Left);
        sheet.setNumberFormat(QStringLiteral("F:H"), format);
        sheet.setAlignment(QStringLiteral("F:H"), HAlign::Right);
    } else {
        sheet.setColumnWidth(QStringLiteral("A"), 10);
        sheet.setColumnWidth(QStringLiteral("B"), 30);
        sheet.setColumnWidth(QStringLiteral("C:F"), 12);
        sheet.setNumberFormat(QStringLiteral("C:F"), format);
        sheet.setAlignment(QStringLiteral("C:F"), HAlign::Right);
    }
    Writer writer(sheet);
    switch (ledger.kind) {
    case LedgerKind::General:
        writeGeneral(sheet, writer, ledger);
        break;
    case LedgerKind::GeneralDetail:
        writeGeneralDetail(sheet, writer, ledger);
        break;
    case LedgerKind::Detail:
        writeDetail(sheet, writer, ledger);
        break;
    }
    return sheet;
}

} // namespace books
