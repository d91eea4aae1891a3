#pragma once
// periodfixture.h: a company with vouchers (tests/vouchers/voucherfixture.h) for the period
// runs, with whole-table snapshots to show that a run changed nothing, or only what it should.
// Starts like the voucher fixture (today 2009-03-20, profit accounts 3353/000 and 3351/000)
// but with NowY 2008 and the lock at 2008/"01", so that 2008 can be entered and closed.

#include <QMap>
#include <QStringList>

#include "periods/yearendclosing.h"
#include "tests/support/printing.h"
#include "tests/vouchers/voucherfixture.h"

namespace testing_support {

class PeriodFixture : public VoucherFixture {
protected:
    void SetUp() override;

    // Every row of every company table, as text in a stable order (AcParam without its
    // change stamps).
    using Snapshot = QMap<QString, QStringList>;
    Snapshot snapshot();
    // Rows of one table selected by `where` (SQL after WHERE, no values), one text per row
    // with the fields named, in the order of those fields.
    QStringList rows(const QString& table, const QString& fields, const QString& where);

    // Closes NowY with a net income given by hand.
    core::Status close(core::Money netIncome);
    periods::YearEndClosing closing(core::Money netIncome);
    QString nowY();

    static core::Money whole(std::int64_t amount) { return core::Money::fromWhole(amount); }
};

} // namespace testing_support
