// bulkposting_test.cpp: posting a whole range by set statements gives what Posting gives
// voucher by voucher, on a company with every kind, changed, deleted and voided vouchers,
// departments, projects, decimals, stamps of several days and an accounting year that starts
// in July.

#include "tests/vouchers/voucherfixture.h"

#include <QSqlQuery>
#include <QSqlRecord>

#include "db/database.h"
#include "vouchers/bulkposting.h"
#include "vouchers/posting.h"
#include "vouchers/voucherstore.h"

using namespace vouchers;
using testing_support::VoucherFixture;

namespace {

class BulkPostingTest : public VoucherFixture {
public:
    void exec(const QString& sql) {
        auto q = company().exec(sql);
        ASSERT_TRUE(q) << q.error().detail.toStdString();
    }
    // Every row of the posting tables as text, amounts to the ten-thousandth, sorted.
    QStringList posted() {
        QStringList rows;
        for (const char* table : {"AcACC", "AcBLCE", "AcDEPT"}) {
            auto q = company().exec(QStringLiteral("SELECT * FROM ") + table);
            EXPECT_TRUE(q);
            while (q && q->next()) {
                QStringList row{table};
                for (int i = 0; i < q->record().count(); ++i) {
                    const QVariant v = q->value(i);
                    row << (v.typeId() == QMetaType::Double
                                ? core::Money::fromStored(v.toDouble()).toPlainText()
                                : v.toString());
                }
                rows << row.join(QLatin1Char('|'));
            }
        }
        rows.sort();
        return rows;
    }
    void clearPosting() {
        exec("DELETE FROM AcACC WHERE notedef <> 'X'");
        exec("DELETE FROM AcBLCE WHERE Months <> '00'");
        exec("DELETE FROM AcDEPT WHERE Months <> '00'");
    }

    // Posting of each valid voucher of the range in date, kind and number order, with its
    // last stamp as the posting date.
    QStringList postedOneByOne(const QString& from, const QString& to) {
        clearPosting();
        VoucherStore store(company());
        auto q = company().exec("SELECT notedef, noteno FROM AcNOTH WHERE outcode = 0 AND "
                                "notedate BETWEEN :a AND :b ORDER BY notedate, notedef, noteno",
                                {{"a", from}, {"b", to}});
        EXPECT_TRUE(q);
        // Read whole first: a server connection drops a query's unread rows when the next
        // statement runs on it.
        QList<std::pair<QString, QString>> vouchers;
        while (q && q->next())
            vouchers << std::pair{q->value(0).toString(), q->value(1).toString()};
        for (const auto& [kind, number] : vouchers) {
            auto v = store.voucher(kind, number);
            EXPECT_TRUE(v && *v);
            if (!v || !*v)
                continue;
            const Stamps& s = (*v)->header.stamps;
            Posting posting(store, m_session, s.Udate.isEmpty() ? s.Cdate : s.Udate);
            EXPECT_TRUE(posting.post(**v));
        }
        return posted();
    }

    QStringList postedAtOnce(const QString& from, const QString& to) {
        clearPosting();
        BulkPosting bulk(company(), m_session);
        EXPECT_TRUE(bulk.insertEntries(from, to));
        VoucherStore store(company());
        auto totals = bulk.monthTotals(from, to);
        EXPECT_TRUE(totals);
        if (!totals)
            return {};
        for (const bool accounts : {true, false}) {
            for (const MonthTotal& t : accounts ? totals->accounts : totals->departments) {
                auto stamps = bulk.createdRowStamps(t);
                EXPECT_TRUE(stamps);
                if (!stamps)
                    continue;
                const auto& [cdate, udate] = *stamps;
                EXPECT_TRUE(accounts ? store.insertAccountTotal(t.key, t.figures, cdate, udate)
                                     : store.insertDepartmentTotal(t.key, t.figures, cdate, udate));
            }
        }
        return posted();
    }

    void on(int month, int day) { m_session.clock.fix(QDate(2009, month, day)); }
};

TEST_F(BulkPostingTest, GivesWhatPostingGivesVoucherByVoucher) {
    useJulyYear(QStringLiteral("2008"));
    insertRow("Depart", {{"Deptno", "010"}, {"DeptName", "業務"}});
    insertRow("project", {{"Prjno", "P1"}, {"Prjname", "專案"}});

    on(6, 2);
    add(VoucherKind::Receipt, "20090603",
        {"|4111|000||六月貨款|300.1|P1", "|7119|000||雜項|0.2", "|4111|000||再收|0.7"});
    add(VoucherKind::Payment, "20090630", {"|6111|000|000|薪資|80", "|6299|000|010|租金|19.95"});
    on(7, 3);
    add(VoucherKind::Transfer, "20090701",
        {"借|1112|000||存款|100.25", "貸|1111|000||現金|100.25"});
    const QString changed =
        add(VoucherKind::Payment, "20090702", {"|6111|000|000|文具|10", "|6111|000|000|紙|5"});
    const QString receipt = add(VoucherKind::Receipt, "20090702", {"|4111|000||七月|40"});
    on(7, 9);
    ASSERT_TRUE(change("C", changed, {"|6111|000|000|文具|12", "|6299|000|010|紙|5.5"}));
    const QString gone =
        add(VoucherKind::Transfer, "20090705", {"借|6111|000|000|作廢|10", "貸|1111|000||作廢|10"});
    m_prompter.expectQuestion("確定作廢此筆記錄?", shell::Answer::Yes);
    ASSERT_TRUE(service().voidVoucher("T", gone));
    const QString removed = add(VoucherKind::Receipt, "20090706", {"|4111|000||刪除|7"});
    m_prompter.expectQuestion("確定刪除此筆記錄?", shell::Answer::Yes);
    ASSERT_TRUE(service().remove("D", removed));
    on(8, 1);
    add(VoucherKind::Transfer, "20090731",
        {"借|6299|000|010|月底|1", "借|1112|000||月底|2", "貸|4111|000||月底|3"});
    // Stamped by a change of its texts alone: its entries keep the day they were posted,
    // the rebuild's business; here both sides post with the voucher's stamp.
    exec("UPDATE AcNOTH SET Udate = '20090805' WHERE noteno = '" + receipt + "'");

    for (const auto& [from, to] :
         {std::pair{"20090601", "20090731"}, {"20090701", "20090731"}, {"20090601", "20090630"}}) {
        SCOPED_TRACE(from + std::string(" ") + to);
        const QStringList expected = postedOneByOne(from, to);
        EXPECT_GT(expected.size(), 10);
        EXPECT_EQ(postedAtOnce(from, to).join('\n').toStdString(),
                  expected.join('\n').toStdString());
    }
}

} // namespace
