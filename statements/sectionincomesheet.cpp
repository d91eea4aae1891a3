// sectionincomesheet.cpp: see the header.

#include "statements/sectionincomesheet.h"

#include "statements/incomestatementprint.h"

namespace statements {

namespace {

// "A" for 1, "Z" for 26, "AA" for 27.
QString columnLetters(int column) {
    // Builds the letters from the last digit backwards in base 26 with no zero digit; for example,
    // 28 gives 'B', then column 1 gives 'A', so the result is "AB".
    QString letters;
    for (; column > 0; column = (column - 1) / 26)
        letters.prepend(QChar(u'A' + (column - 1) % 26));
    return letters;
}

} // namespace

// Writes four header rows, then the CSV rows from row 5 down, turning amount cells into numbers,
// then sets column widths and number formats.
report::Spreadsheet sectionIncomeSheet(const IncomeStatementReport& r) {
    report::Spreadsheet sheet(r.title);
    sheet.setText(1, 1, r.companyName);
    sheet.setFontSize(u"A1", 16);
    sheet.setText(2, 1, r.title);
    sheet.setFontSize(u"A2", 14);
    sheet.setText(3, 1, r.periodLine);
    sheet.setText(4, 1, QStringLiteral("製表日期：") + r.printDate);

    // The CSV rows are the printed lines in print order with their headings: their texts go
    // in as they print, the amounts as numbers.
    const QList<QStringList> rows = incomeStatementCsvRows(r);
    const int columns = r.statement.shape.columns;
    const std::vector<StatementLine>& lines = r.statement.lines;
    // For example, 2 decimals give "#,##0.00" and 0 decimals give "#,##0".
    const QString format =
        QStringLiteral("#,##0") + (r.decimals > 0 ? u'.' + QString(r.decimals, u'0') : QString());
    for (int i = 0; i < rows.size(); ++i) {
        const int row = 5 + i;
        const QStringList& texts = rows[i];
        // Row 0 is the column heading, and row i belongs to lines[i - 1]. Rows past the end of
        // lines are written as text only.
        const StatementLine* line = i > 0 && i - 1 < int(lines.size()) ? &lines[i - 1] : nullptr;
        for (int c = 0; c < texts.size(); ++c) {
            // After the first three columns come blocks of four per statement column. The first
            // three places of a block can hold amounts; for example, c = 9 is block 1, place 2.
            const int group = (c - 3) / 4, place = (c - 3) % 4;
            // Only a non-empty printed cell whose line has an amount for that block becomes a
            // number; everything else stays as its printed text.
            if (line && c >= 3 && place < 3 && group < columns && !texts[c].isEmpty() &&
                line->amount[group]) {
                sheet.setNumber(row, c + 1, line->amount[group]->toStored());
                continue;
            }
            sheet.setText(row, c + 1, texts[c]);
        }
    }
    sheet.setColumnWidth(u"A:B", 10);
    sheet.setColumnWidth(u"C", 30);
    if (columns > 0) {
        // The last amount column is 3 + 4 × columns; with 2 columns that is 11, or "K", so D:K is
        // formatted.
        const QString last = columnLetters(3 + 4 * columns);
        sheet.setNumberFormat(QStringLiteral("D:") + last, format);
        sheet.setColumnWidth(QStringLiteral("D:") + last, 14);
    }
    sheet.setFitToPageWidth(true);
    return sheet;
}

} // namespace statements
