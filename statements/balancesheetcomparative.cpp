// balancesheetcomparative.cpp: the union of two balance sheet columns and their totals.

#include "statements/balancesheetcomparative.h"

#include <map>

namespace statements {

ComparativeBalanceSheet joinComparative(BalanceSheetLevel level, const StatementNames& names,
                                        BalanceSheetColumn compare, BalanceSheetColumn current) {
    ComparativeBalanceSheet sheet;
    sheet.level = level;
    // Keyed by account and sub-account, the map gives the union of both columns in account order.
    std::map<std::pair<QString, QString>, ComparativeLine> byKey;
    // A line's codes and names come from the first column that has it, the comparison column being
    // read first.
    auto lineFor = [&](const BalanceSheetLine& l) -> ComparativeLine& {
        ComparativeLine& line = byKey[{l.Num_1, l.Num_2}];
        if (line.num_1.isEmpty()) {
            line.num_1 = l.Num_1;
            line.noteno = l.Num_2;
            line.Num_p = l.Num_p;
            line.Num_0 = l.Num_0;
            line.className = names.group(l.Num_p);
            line.groupName = names.group(l.Num_0);
            line.Cname = l.CName;
        }
        return line;
    };
    // An account absent from a column keeps a null amount there, which prints blank.
    for (const BalanceSheetLine& l : compare.lines)
        lineFor(l).Lmoney = l.Moneys;
    for (const BalanceSheetLine& l : current.lines)
        lineFor(l).ADmoney = l.Moneys;
    // Totals count a null amount as zero; liabilitiesAndEquity takes every class other than "1".
    for (auto& [key, line] : byKey) {
        const core::Money c = line.Lmoney.value_or(core::Money());
        const core::Money d = line.ADmoney.value_or(core::Money());
        for (ComparativeTotals* t :
             {&sheet.classTotals[line.Num_p], &sheet.groupTotals[line.Num_0]}) {
            t->compare += c;
            t->current += d;
        }
        if (line.Num_p != u"1") {
            sheet.liabilitiesAndEquity.compare += c;
            sheet.liabilitiesAndEquity.current += d;
        }
        sheet.lines << std::move(line);
    }
    // The columns are kept whole for their dates, profit and entry flags.
    sheet.compare = std::move(compare);
    sheet.current = std::move(current);
    return sheet;
}

} // namespace statements
