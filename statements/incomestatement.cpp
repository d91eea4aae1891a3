// incomestatement.cpp: assembly of the statement lines from ordered rows (see the header for
// the arithmetic).

#include "statements/incomestatement.h"

#include <algorithm>
#include <cmath>

namespace statements {

namespace {

using core::Money;

// The per-column figures of one statement.
struct Figures {
    // The running figures of one amount column: groupFooter adds each group's sum into S41, K51,
    // N71 or N72 by the code's first two characters, and classFooter sets R, C5, E6 and T8 from a
    // class total; a figure no footer touches keeps its default value.
    Money R, C5, E6, T8, S41, K51, N71, N72;

    Money netSales() const { return S41; }
    Money operatingGross() const { return R - C5; }
    Money operatingNet() const { return R - C5 - E6; }
    // Worked example: R 1000, C5 600, E6 200, N72 50 and N71 30 give 1000 - 600 - 200 - 50 + 30 =
    // 180; with T8 40, afterTax gives 140.
    Money preTax() const { return R - C5 - E6 - N72 + N71; }
    Money afterTax() const { return preTax() - T8; }
};

class Assembler {
public:
    // At least one column is kept even for a shape of 0 or fewer. The base is padded or cut to
    // that count with default Money values, and the statement keeps the padded copy, so base and
    // figures line up column by column.
    Assembler(StatementShape shape, std::vector<Money> base)
        : m_base(std::move(base)), m_figures(std::max(shape.columns, 1)) {
        m_statement.shape = shape;
        m_base.resize(m_figures.size());
        m_statement.base = m_base;
    }

    // Walks the rows once in three nested runs: a class is a stretch sharing num_0's first
    // character and className, a group a stretch sharing num_0 and pname. The rows must already be
    // ordered so each class and group is contiguous; a class that reappears later gets a second
    // heading and footer.
    void run(const std::vector<StatementRow>& rows) {
        std::size_t i = 0;
        while (i < rows.size()) {
            const StatementRow& first = rows[i];
            const QString cls = first.num_0.left(1);
            std::vector<Money> classSum(columns());
            line(LineKind::ClassHeading, first.className);
            while (i < rows.size() && rows[i].num_0.left(1) == cls &&
                   rows[i].className == first.className) {
                const StatementRow& groupFirst = rows[i];
                // A group column stays nullopt until one of its rows carries a value, so a group
                // without values prints a blank subtotal rather than 0.
                std::vector<std::optional<Money>> groupSum(columns());
                line(LineKind::GroupHeading, groupFirst.pname);
                while (i < rows.size() && rows[i].num_0 == groupFirst.num_0 &&
                       rows[i].pname == groupFirst.pname) {
                    const StatementRow& r = rows[i++];
                    StatementLine& d = line(LineKind::Detail, r.cname);
                    d.num_1 = r.num_1;
                    d.num_2 = r.num_2;
                    d.column = AmountColumn::Amount;
                    // A row with fewer amounts than columns, or with a nullopt amount, leaves
                    // those columns of its detail line blank, amount and percent alike.
                    for (int c = 0; c < columns() && c < int(r.moneys.size()); ++c) {
                        if (!r.moneys[c])
                            continue;
                        groupSum[c] = groupSum[c].value_or(Money()) + *r.moneys[c];
                        setAmount(d, c, *r.moneys[c], false);
                    }
                }
                groupFooter(groupFirst.num_0, groupFirst.pname, groupSum);
                // Net sales follows only the last of consecutive "41" groups: with groups 411,
                // 417, 511, the 411 footer sees 417 next and adds nothing, the 417 footer sees 511
                // and adds 銷貨淨額 with S41 already holding both groups.
                const bool moreSales = i < rows.size() && rows[i].num_0.startsWith(u"41");
                if (groupFirst.num_0.startsWith(u"41") && !moreSales)
                    derivedLine(LineKind::NetSales, QStringLiteral("銷貨淨額"),
                                AmountColumn::SubTotal, &Figures::netSales);
                for (int c = 0; c < columns(); ++c)
                    classSum[c] += groupSum[c].value_or(Money());
            }
            classFooter(cls, first.className, classSum);
        }
        // The net income line is appended even when there are no rows and is always the last line,
        // which IncomeStatement::netIncome relies on.
        StatementLine& net = line(LineKind::NetIncome, QStringLiteral("稅後淨利(損)"));
        net.column = AmountColumn::Total;
        for (int c = 0; c < columns(); ++c)
            setAmount(net, c, m_figures[c].afterTax(), true);
    }

    IncomeStatement take() { return std::move(m_statement); }

private:
    int columns() const { return int(m_figures.size()); }
    bool comparative() const { return columns() > 1; }

    // Returns a reference into m_statement.lines that the next call's push_back may invalidate, so
    // each caller finishes with one line before creating another.
    StatementLine& line(LineKind kind, const QString& caption) {
        StatementLine l;
        l.kind = kind;
        l.caption = caption;
        l.amount.resize(columns());
        l.percent.resize(columns());
        m_statement.lines.push_back(std::move(l));
        return m_statement.lines.back();
    }

    // The percentage uses the stored doubles and is rounded to four decimals: amount 1, base 3
    // gives 33.3333…, times 10000 rounds to 333333, so 33.3333. With a zero base the percent stays
    // nullopt.
    void setAmount(StatementLine& l, int c, Money amount, bool derived) {
        l.amount[c] = amount;
        l.zeroPercentWhenNoBase = derived && comparative();
        if (!m_base[c].isZero())
            l.percent[c] =
                std::round(amount.toStored() / m_base[c].toStored() * 100.0 * 10000.0) / 10000.0;
    }

    // Evaluates the given Figures member per column, so the line counts only the footers that ran
    // before it; its place in run decides what it includes.
    void derivedLine(LineKind kind, const QString& caption, AmountColumn column,
                     Money (Figures::*value)() const) {
        StatementLine& l = line(kind, caption);
        l.column = column;
        for (int c = 0; c < columns(); ++c)
            setAmount(l, c, (m_figures[c].*value)(), true);
    }

    // Groups add into their figure, so several groups with one prefix accumulate, and "52" goes
    // into K51 as well. A column where no row had a value gets a blank subtotal but still adds 0.
    void groupFooter(const QString& code, const QString& groupName,
                     const std::vector<std::optional<Money>>& sums) {
        const QString two = code.left(2);
        Money Figures::*figure = nullptr;
        if (two == u"41")
            figure = &Figures::S41;
        else if (two == u"51" || two == u"52")
            figure = &Figures::K51;
        else if (two == u"71")
            figure = &Figures::N71;
        else if (two == u"72")
            figure = &Figures::N72;
        // A group's subtotal says whose it is; net sales is its own line (run()).
        StatementLine& total = line(LineKind::GroupTotal, groupName + QStringLiteral("合計"));
        total.groupCode = code;
        total.column = AmountColumn::SubTotal;
        for (int c = 0; c < columns(); ++c) {
            if (sums[c])
                setAmount(total, c, *sums[c], false);
            if (figure)
                m_figures[c].*figure += sums[c].value_or(Money());
        }
        // The gross line follows every "51"/"52" group total: with groups 511 and 521 two gross
        // lines print, the first counting only 511.
        if (total.isSalesCostGroupTotal()) {
            StatementLine& gross = line(LineKind::GrossProfit, QStringLiteral("銷貨毛利(損)"));
            gross.column = AmountColumn::SubTotal;
            for (int c = 0; c < columns(); ++c)
                setAmount(gross, c, m_figures[c].S41 - m_figures[c].K51, true);
        }
    }

    // Only classes 4, 5, 6 and 8 get a class total, their figure set from this class run's sum
    // rather than added to. Class 7 gets no total but still 稅前淨利(損); any other class gets no
    // footer.
    void classFooter(const QString& cls, const QString& className, const std::vector<Money>& sums) {
        Money Figures::*figure = cls == u"4"   ? &Figures::R
                                 : cls == u"5" ? &Figures::C5
                                 : cls == u"6" ? &Figures::E6
                                 : cls == u"8" ? &Figures::T8
                                               : nullptr;
        if (figure) {
            StatementLine& total = line(LineKind::ClassTotal, className + QStringLiteral("合計"));
            total.column = AmountColumn::Total;
            for (int c = 0; c < columns(); ++c) {
                m_figures[c].*figure = sums[c];
                setAmount(total, c, sums[c], false);
            }
        }
        if (cls == u"5")
            derivedLine(LineKind::OperatingGross, QStringLiteral("營業毛利(損)"),
                        AmountColumn::Total, &Figures::operatingGross);
        else if (cls == u"6")
            derivedLine(LineKind::OperatingNet, QStringLiteral("營業淨利(損)"), AmountColumn::Total,
                        &Figures::operatingNet);
        else if (cls == u"7")
            derivedLine(LineKind::PreTax, QStringLiteral("稅前淨利(損)"), AmountColumn::Total,
                        &Figures::preTax);
    }

    std::vector<Money> m_base;
    std::vector<Figures> m_figures;
    IncomeStatement m_statement;
};

} // namespace

bool StatementLine::isSalesCostGroupTotal() const {
    return kind == LineKind::GroupTotal &&
           (groupCode.startsWith(u"51") || groupCode.startsWith(u"52"));
}

// An empty statement, a column beyond the last line's amounts or a blank amount there all give a
// default Money.
core::Money IncomeStatement::netIncome(int column) const {
    if (lines.empty() || column >= int(lines.back().amount.size()))
        return core::Money();
    return lines.back().amount[column].value_or(core::Money());
}

// Checks run in order, so "71" is matched before the one-character prefixes: group 411 with debits
// 300 and credits 1000 gives 700, group 511 with the same sums -700. Codes under no rule, such as
// "73" or "9", give nullopt.
std::optional<core::Money> signedAmount(const QString& num_0, core::Money dmoney,
                                        core::Money cmoney) {
    if (num_0.startsWith(u"71") || num_0.startsWith(u'4'))
        return cmoney - dmoney;
    if (num_0.startsWith(u"72") || num_0.startsWith(u'5') || num_0.startsWith(u'6') ||
        num_0.startsWith(u'8'))
        return dmoney - cmoney;
    return std::nullopt;
}

// The class caption is looked up by the code's first character, an unknown one giving an empty
// caption. A budget row takes its stored amount whatever its code; either way the row has exactly
// one column.
StatementRow statementRowOf(const IncomeRow& row, bool budget,
                            const QMap<QString, QString>& classCaptions) {
    StatementRow r;
    r.className = classCaptions.value(row.num_0.left(1));
    r.pname = row.pname;
    r.num_0 = row.num_0;
    r.num_1 = row.num_1;
    r.num_2 = row.num_2;
    r.cname = row.cname;
    r.moneys = {budget ? std::optional(row.amount)
                       : signedAmount(row.num_0, row.dmoney, row.cmoney)};
    return r;
}

IncomeStatement assembleStatement(const std::vector<StatementRow>& rows, StatementShape shape,
                                  std::vector<core::Money> base) {
    Assembler assembler(shape, std::move(base));
    assembler.run(rows);
    return assembler.take();
}

QString formatPercent(double percent) {
    const double rounded = std::round(percent * 100.0) / 100.0; // half away from zero
    // Every line the same number of decimals, so that the column reads down evenly.
    const QString text = QString::number(rounded, 'f', 2);
    return text == u"-0.00" ? QStringLiteral("0.00") : text;
}

// A column beyond the line's percentages is blank; a comparative derived line with an amount but
// no percentage, because its base is zero, shows "0.00".
QString percentText(const StatementLine& line, int column) {
    if (column >= int(line.percent.size()))
        return {};
    if (line.percent[column])
        return formatPercent(*line.percent[column]);
    if (line.zeroPercentWhenNoBase && line.amount[column])
        return QStringLiteral("0.00");
    return {};
}

} // namespace statements
