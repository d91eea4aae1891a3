// balancesheetexport.cpp: the spreadsheet and the CSV rows of the balance sheets
// (balancesheetexport.h).

#include "statements/balancesheetexport.h"

#include <functional>
#include <optional>

#include "statements/balancesheet.h"
#include "statements/balancesheetcomparative.h"
#include "statements/balancesheetcomparativelayout.h"
#include "statements/balancesheetlayout.h"
#include "statements/statementdecimals.h"

namespace statements {

namespace {

using core::Money;

// One printed row of the single statement: a caption and up to three amounts.
struct PrintedRow {
    QString caption;
    // An empty slot leaves its cell blank in both the spreadsheet and the CSV; index 0 holds a
    // line balance, 1 a group total and 2 a class total.
    std::optional<Money> amounts[3]; // 金額, 合計, 總計
};

// Four spaces per level: groups get one and lines two; the CSV trims them away, while the
// spreadsheet keeps them.
const QString kIndent = QStringLiteral("    ");

// Walks the statement in print order: class, group, lines, group total, class total, and the
// closing total last.
void walk(const BalanceSheet& sheet, const std::function<void(const PrintedRow&)>& visit) {
    const auto& lines = sheet.column.lines;
    // Lines must arrive sorted by class and then by group; a class or group that comes back after
    // another one is opened and closed a second time.
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const BalanceSheetLine& line = lines[i];
        const bool newClass = i == 0 || lines[i - 1].Num_p != line.Num_p;
        // A new class always opens a new group, so a group number repeated under the next class
        // still gets its header.
        const bool newGroup = newClass || lines[i - 1].Num_0 != line.Num_0;
        const QString className = sheet.names.group(line.Num_p);
        const QString groupName = sheet.names.group(line.Num_0);
        if (newClass)
            visit({className, {}});
        if (newGroup)
            visit({kIndent + groupName, {}});
        visit({kIndent + kIndent + line.Num_1 + QStringLiteral("  ") + line.Num_2 +
                   QStringLiteral("  ") + line.CName,
               {line.Moneys, {}, {}}});
        // The bounds test comes first, so lines[i + 1] is never read past the last line.
        const bool lastOfClass = i + 1 == lines.size() || lines[i + 1].Num_p != line.Num_p;
        const bool lastOfGroup = lastOfClass || lines[i + 1].Num_0 != line.Num_0;
        // The group total is visited before the class total, so a class's last group closes inside
        // it.
        if (lastOfGroup)
            visit({kIndent + groupName + QStringLiteral(" 合計"),
                   {{}, sheet.groupTotals.value(line.Num_0), {}}});
        if (lastOfClass)
            visit({className + QStringLiteral(" 合計"),
                   {{}, {}, sheet.classTotals.value(line.Num_p)}});
    }
}

// Rounds half away from zero before formatting, so 2.5 at 0 places gives "3"; an absent amount
// gives an empty string, and no thousands separators are written.
QString plain(const std::optional<Money>& m, int decimals) {
    return m ? QString::number(m->rounded(decimals, core::Rounding::HalfAwayFromZero).toStored(),
                               'f', decimals)
             : QString();
}

} // namespace

QString balanceSheetSheetName(const BalanceSheet& sheet) {
    return balanceSheetTitle(sheet) + QStringLiteral("(報告式)");
}

report::Spreadsheet balanceSheetSpreadsheet(const BalanceSheet& sheet, const StatementPrint& print,
                                            const QDate& today) {
    using report::HAlign;
    // The sheet name is both the tab name and, through sheetName(), the title in row 2.
    report::Spreadsheet s(balanceSheetSheetName(sheet));
    s.merge(QStringLiteral("A1:D1"));
    s.setText(1, 1, print.companyName);
    s.setFontSize(QStringLiteral("A1"), 16);
    s.merge(QStringLiteral("A2:D2"));
    s.setText(2, 1, s.sheetName());
    s.setFontSize(QStringLiteral("A2"), 14);
    s.setAlignment(QStringLiteral("A2"), HAlign::Centre);
    s.merge(QStringLiteral("A3:D3"));
    s.setText(3, 1, QStringLiteral("終止月份： 至 ") + print.reportDate + QStringLiteral(" 止"));
    s.setFontSize(QStringLiteral("A3"), 12);
    s.setAlignment(QStringLiteral("A3"), HAlign::Centre);
    s.setText(4, 1, QStringLiteral("製表日期：") + today.toString(QStringLiteral("yyyy/MM/dd")));
    s.setFontSize(QStringLiteral("A4"), 12);
    s.setAlignment(QStringLiteral("A4"), HAlign::Left);
    const QString heads[4] = {QStringLiteral("科目名稱"), QStringLiteral("金    額"),
                              QStringLiteral("合    計"), QStringLiteral("總    計")};
    for (int c = 0; c < 4; ++c)
        s.setText(5, c + 1, heads[c]);
    s.setBorders(QStringLiteral("A5:D5"), report::EdgeTop | report::EdgeBottom);

    // put increments before writing, so the first printed row lands on row 6, below the captions
    // in row 5.
    int row = 5;
    auto put = [&](const PrintedRow& r) {
        ++row;
        s.setText(row, 1, r.caption);
        for (int c = 0; c < 3; ++c)
            if (r.amounts[c])
                s.setNumber(row, c + 2, r.amounts[c]->toStored());
    };
    walk(sheet, put);
    // The closing row comes after every class, with the closing total in 總計 under its own fixed
    // caption.
    put({QStringLiteral("負債 及 業主權益 總計"), {{}, {}, sheet.closingTotal}});

    // Column formatting follows the rows; the number format from statementSheetFormat applies to B
    // to D at the chosen decimals.
    s.setColumnWidth(QStringLiteral("A"), 40);
    s.setAlignment(QStringLiteral("A"), HAlign::Left);
    s.setColumnWidth(QStringLiteral("B:D"), 12);
    s.setAlignment(QStringLiteral("B:D"), HAlign::Right);
    s.setNumberFormat(QStringLiteral("B:D"), statementSheetFormat(print.decimals));
    s.setCenterVertically(true);
    s.setCenterFooter(QStringLiteral("第 &P 頁"));
    return s;
}

QList<QStringList> balanceSheetCsvRows(const BalanceSheet& sheet, int decimals) {
    QList<QStringList> rows{{QStringLiteral("科目名稱"), QStringLiteral("金額"),
                             QStringLiteral("合計"), QStringLiteral("總計")}};
    auto put = [&](const PrintedRow& r) {
        // Captions are trimmed, so the CSV drops the indentation the spreadsheet uses for groups
        // and lines.
        rows << QStringList{r.caption.trimmed(), plain(r.amounts[0], decimals),
                            plain(r.amounts[1], decimals), plain(r.amounts[2], decimals)};
    };
    walk(sheet, put);
    // Unlike the spreadsheet, the CSV takes the closing caption from the sheet.
    put({sheet.closingCaption, {{}, {}, sheet.closingTotal}});
    return rows;
}

QList<QStringList> comparativeCsvRows(const ComparativeBalanceSheet& sheet,
                                      const ComparativePrint& print) {
    // The two months may be of one year: each column names its own, as on paper.
    QStringList heads{QStringLiteral("科目名稱")};
    // Seven headings: the caption, then 金額, 合計 and 總計 for the comparison month, then the same
    // three for the chosen month.
    for (const QString& month : {print.compareMonthText, print.monthText})
        for (const char* caption : {"金額", "合計", "總計"})
            heads << month + u' ' + QString::fromUtf8(caption);
    QList<QStringList> rows{heads};
    const int decimals = print.statement.decimals;
    // column picks 金額 (0), 合計 (1) or 總計 (2); the comparison amount goes to index 1 + column and
    // the current one to 4 + column, so a group total (column 1) fills r[2] and r[5].
    auto put = [&](const QString& caption, int column, std::optional<Money> compare,
                   std::optional<Money> current) {
        // Seven empty strings, so the cells a row does not fill stay blank.
        QStringList r(7);
        r[0] = caption;
        r[1 + column] = plain(compare, decimals);
        r[4 + column] = plain(current, decimals);
        rows << r;
    };
    const auto& lines = sheet.lines;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const ComparativeLine& line = lines[i];
        const bool newClass = i == 0 || lines[i - 1].Num_p != line.Num_p;
        const bool newGroup = newClass || lines[i - 1].Num_0 != line.Num_0;
        if (newClass)
            put(line.className, 0, {}, {});
        if (newGroup)
            put(line.groupName, 0, {}, {});
        put(line.num_1 + QStringLiteral("  ") + line.noteno + QStringLiteral("  ") + line.Cname, 0,
            line.Lmoney, line.ADmoney);
        const bool lastOfClass = i + 1 == lines.size() || lines[i + 1].Num_p != line.Num_p;
        const bool lastOfGroup = lastOfClass || lines[i + 1].Num_0 != line.Num_0;
        if (lastOfGroup) {
            // Totals come precomputed from the sheet as compare/current pairs, keyed by group or
            // class number.
            const ComparativeTotals t = sheet.groupTotals.value(line.Num_0);
            put(line.groupName + QStringLiteral("合計"), 1, t.compare, t.current);
        }
        if (lastOfClass) {
            const ComparativeTotals t = sheet.classTotals.value(line.Num_p);
            put(line.className + QStringLiteral("總計"), 2, t.compare, t.current);
        }
    }
    // The last row holds the liabilities-and-equity pair in both 總計 columns.
    put(QStringLiteral("負債及股東權益總計"), 2, sheet.liabilitiesAndEquity.compare,
        sheet.liabilitiesAndEquity.current);
    return rows;
}

} // namespace statements
