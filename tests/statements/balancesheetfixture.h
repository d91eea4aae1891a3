#pragma once
// balancesheetfixture.h: a company with vouchers entered through the voucher service (see
// tests/vouchers/voucherfixture.h: BE 3353/000, LBE 3351/000, NowY 2009), the balance sheet
// run over it, and the rows a year-end closing writes.

#include <QString>

#include "statements/balancesheet.h"
#include "statements/balancesheetrun.h"
#include "tests/support/printing.h"
#include "tests/vouchers/voucherfixture.h"

namespace testing_support {

class BalanceSheetFixture : public VoucherFixture {
protected:
    // The single statement at the end of a month (yyyymm); fails the test on an error.
    statements::BalanceSheet sheet(statements::BalanceSheetLevel level, const QString& yyyymm);
    // The line of an account (and sub-account); nullptr when the statement has none.
    static const statements::BalanceSheetLine* line(const statements::BalanceSheet& sheet,
                                                    const QString& num_1,
                                                    const QString& num_2 = QStringLiteral("000"));
    // The request of the window for a month typed in the company's display form.
    statements::BalanceSheetRequest request(const QString& yyyymm) const;

    // What closing `year` (calendar fiscal year) writes to AcACC: the "期初金額" entries of
    // every balance-sheet sub-account except those of BE and LBE on the first day of the next
    // year, the "本期損益" entry of the year's profit on BE/BEnum2 on the last day of the year
    // and the "上期結轉" entry on LBE/LBEnum2 (its balance plus the profit); the month "00"
    // rows of AcBLCE; and NowY moves on.
    void writeClosing(int year);
};

} // namespace testing_support
