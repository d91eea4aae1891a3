// incomestatementsheet.cpp: the workbook rows of the single actual statement (contract in
// the header).

#include "statements/incomestatementsheet.h"

#include <cmath>

#include <QLocale>

#include "statements/incomestatement.h"
#include "statements/incomestatementstore.h"
#include "statements/statementdecimals.h"

namespace statements {

namespace {

using core::Money;

class SheetWriter {
public:
    // A zero base becomes 1 so that amountRow never divides by zero, and a negative base is taken
    // as its absolute value so that each percentage keeps the sign of its amount; for example, a
    // base of -500 becomes 500, and an amount of 100 then shows "20 %".
    SheetWriter(IncomeStatementStore& store, const IncomeStatementReport& report, Money base)
        : m_store(store), m_report(report),
          m_base(base.isZero() ? Money::fromWhole(1) : base.abs()), m_sheet(report.title) {}

    core::Result<report::Spreadsheet> write(const QString& today);

private:
    // Puts the caption in column A and the amount in the given column: 2 for an account line, 3
    // for a group total, 4 for a class total or subtotal. The percentage text goes in column 5. An
    // empty amount leaves the amount and percentage cells blank but still uses up the row; for
    // example, 250 against a base of 1000 gives "25 %".
    void amountRow(const QString& caption, int column, std::optional<Money> amount) {
        m_sheet.setText(m_row, 1, caption);
        if (amount) {
            m_sheet.setNumber(m_row, column, amount->toStored());
            m_sheet.setText(m_row, 5,
                            sheetPercentText(amount->toStored() / m_base.toStored() * 100.0));
        }
        ++m_row;
    }
    core::Status writeClass(const QString& cls, const QString& name);

    IncomeStatementStore& m_store;
    const IncomeStatementReport& m_report;
    Money m_base;
    report::Spreadsheet m_sheet;
    // Rows 1 to 5 hold the header that write fills in, so the body starts at row 6.
    int m_row = 6;
    // These are set by writeClass for classes 4, 5, 6, 7 and 8 in that order, and the later
    // subtotal lines read them. A class that classCaptions does not list keeps its total at zero
    // in those subtotals.
    Money m_R, m_C, m_E, m_N, m_T;
};

// Writes the class name, then each group with its account lines and group total, then the class
// total from accountSums, then the subtotal line that belongs to the class. Class 5 reads m_R, so
// the classes must arrive in ascending order, as write's QMap iteration gives them.
core::Status SheetWriter::writeClass(const QString& cls, const QString& name) {
    m_sheet.setText(m_row++, 1, name);
    auto groups = m_store.groupSums(cls, m_report.period);
    if (!groups)
        return groups.error();
    Money netSales;
    for (qsizetype i = 0; i < groups->size(); ++i) {
        const IncomeStatementStore::GroupSum& g = groups->at(i);
        // A group with an empty code prints nothing, not even its name.
        if (g.num_0.isEmpty())
            continue;
        m_sheet.setText(m_row++, 1, QStringLiteral("    ") + g.cname);
        auto lines = m_store.groupLines(g.num_0, m_report.level, m_report.period);
        if (!lines)
            return lines.error();
        for (const IncomeRow& l : *lines)
            amountRow(QStringLiteral("        ") + l.num_1 + u'-' + l.num_2 + QStringLiteral("  ") +
                          l.cname,
                      2, signedAmount(g.num_0, l.dmoney, l.cmoney));
        const std::optional<Money> groupTotal = signedAmount(g.num_0, g.dmoney, g.cmoney);
        amountRow(QStringLiteral("    ") + g.cname + QStringLiteral("合計"), 3, groupTotal);
        // As on paper: every "41" group (sales, returns and allowances) adds to net sales,
        // printed once after the last of them.
        if (!g.num_0.startsWith(u"41"))
            continue;
        // An empty group total adds nothing to net sales.
        netSales += groupTotal.value_or(Money());
        // groupSums orders groups by code, so all "41" groups are next to each other; with groups
        // 4101, 4102 and 4201, net sales prints after 4102.
        const bool moreSales = i + 1 < groups->size() && groups->at(i + 1).num_0.startsWith(u"41");
        if (!moreSales)
            amountRow(QStringLiteral("銷貨淨額"), 3, netSales);
    }
    auto sums = m_store.accountSums(cls, m_report.period);
    if (!sums)
        return sums.error();
    // These sums select accounts by the first character of the account number, not the group code,
    // so the class total can differ from the sum of the group totals.
    const auto [debit, credit] = *sums;
    const QString total = name + QStringLiteral(" 合計");
    // Classes 4 and 7 take credit minus debit and the others debit minus credit. After the totals
    // of classes 4 and 8 one row is left blank.
    if (cls == u"4") {
        m_R = credit - debit;
        amountRow(total, 4, m_R);
        ++m_row;
    } else if (cls == u"5") {
        m_C = debit - credit;
        amountRow(total, 4, m_C);
        amountRow(QStringLiteral("營業毛利(損)"), 4, m_R - m_C);
    } else if (cls == u"6") {
        m_E = debit - credit;
        amountRow(total, 4, m_E);
        amountRow(QStringLiteral("營業淨利(損)"), 4, m_R - m_C - m_E);
    } else if (cls == u"7") {
        m_N = credit - debit;
        amountRow(total, 4, m_N);
        amountRow(QStringLiteral("稅前淨利(損)"), 4, m_R - m_C - m_E + m_N);
    } else if (cls == u"8") {
        m_T = debit - credit;
        amountRow(total, 4, m_T);
        ++m_row;
    } else {
        // Any class other than 4 to 8 prints its total caption with no amount.
        amountRow(total, 4, std::nullopt);
    }
    return {};
}

core::Result<report::Spreadsheet> SheetWriter::write(const QString& today) {
    using report::HAlign;
    m_sheet.merge(u"A1:E1");
    m_sheet.setText(1, 1, m_report.companyName);
    m_sheet.setFontSize(u"A1", 16);
    m_sheet.merge(u"A2:E2");
    m_sheet.setText(2, 1, m_report.title);
    m_sheet.setFontSize(u"A2", 14);
    m_sheet.setAlignment(u"A2", HAlign::Centre);
    m_sheet.merge(u"A3:E3");
    m_sheet.setText(3, 1,
                    QStringLiteral("列印期間： ") + m_report.firstDay + QStringLiteral(" 至 ") +
                        m_report.lastDay);
    m_sheet.setFontSize(u"A3", 12);
    m_sheet.setAlignment(u"A3", HAlign::Centre);
    m_sheet.setText(4, 1, QStringLiteral("製表日期：") + today);
    m_sheet.setFontSize(u"A4", 12);
    m_sheet.setAlignment(u"A4", HAlign::Left);
    const QStringList captions{QStringLiteral("科目名稱"), QStringLiteral("金    額"),
                               QStringLiteral("小    計"), QStringLiteral("合    計"),
                               QStringLiteral("佔營收％")};
    for (int c = 0; c < captions.size(); ++c)
        m_sheet.setText(5, c + 1, captions[c]);
    m_sheet.setBorders(u"A5:E5", report::EdgeTop | report::EdgeBottom);
    m_sheet.setColumnWidth(u"A", 36);
    m_sheet.setAlignment(u"A", HAlign::Left);
    m_sheet.setColumnWidth(u"B:D", 12);
    m_sheet.setAlignment(u"B:D", HAlign::Right);
    m_sheet.setNumberFormat(u"B:D", statementSheetFormat(m_report.decimals));
    m_sheet.setColumnWidth(u"E", 10);
    m_sheet.setAlignment(u"E", HAlign::Right);
    m_sheet.setNumberFormat(u"E", QStringLiteral("0.00%"));
    m_sheet.setCenterFooter(QStringLiteral("第 &P 頁"));

    auto classes = m_store.classCaptions();
    if (!classes)
        return classes.error();
    for (auto it = classes->cbegin(); it != classes->cend(); ++it) {
        // QMap keys compare as strings, so "1" to "3" are skipped, and every key from "4" upwards,
        // in key order, is written.
        if (it.key() < u"4")
            continue;
        if (core::Status written = writeClass(it.key(), it.value()); !written)
            return written.error();
    }
    // Uses whatever class totals were set; a class not present counts as zero.
    amountRow(QStringLiteral("稅後淨利(損)"), 4, m_R - m_C - m_E + m_N - m_T);
    // The sheet is moved out, so a writer serves only one write.
    return std::move(m_sheet);
}

} // namespace

// Rounds to two decimals, then formats with the C locale, keeping its group separators. It then
// strips trailing zeros, a bare point and the leading zero; for example, 0.5 gives "0.50", then
// "0.5", then ".5", and returns ".5 %".
QString sheetPercentText(double percent) {
    const double rounded = std::round(percent * 100.0) / 100.0;
    QString digits;
    // A value that rounds to zero, such as -0.004, leaves the digits empty and yields " %".
    if (rounded != 0.0) {
        QLocale c = QLocale::c();
        c.setNumberOptions(QLocale::DefaultNumberOptions);
        digits = c.toString(rounded, 'f', 2);
        while (digits.endsWith(u'0'))
            digits.chop(1);
        if (digits.endsWith(u'.'))
            digits.chop(1);
        if (digits.startsWith(u"0.") || digits.startsWith(u"-0."))
            digits.remove(digits.indexOf(u'0'), 1); // "#,###.##" shows no leading zero
    }
    return digits + QStringLiteral(" %");
}

// The percentage base is the class-4 credit minus debit of the company's month rows for the
// period. An error reading it is returned before any sheet is built.
core::Result<report::Spreadsheet> incomeStatementSheet(db::Database& company,
                                                       const IncomeStatementReport& report,
                                                       const QString& today) {
    IncomeStatementStore store(company);
    auto sums = store.accountSums(QStringLiteral("4"), report.period);
    if (!sums)
        return sums.error();
    SheetWriter writer(store, report, sums->second - sums->first);
    return writer.write(today);
}

} // namespace statements
