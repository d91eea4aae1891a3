// companycopy_test.cpp: a company copied between engines keeps every row and value, and a
// target that holds a company is never written into. Under the server run the middle copy
// lives on the server: directory -> server -> directory.

#include <gtest/gtest.h>

#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>

#include "db/companycopy.h"
#include "db/database.h"
#include "db/rowstore.h"
#include "tests/support/companyfixture.h"
#include "tests/support/testengine.h"

using namespace db;

namespace {

// Every row of every company table, each value as text, in key order.
QStringList contentOf(const QString& location) {
    // Opens the company at the location and, for each company table, selects all rows and records
    // every value as text after the table name. If the open fails, the failure is recorded and an
    // empty list is returned, so any later comparison fails too.
    auto db = Database::openCompany(location);
    EXPECT_TRUE(db) << db.error().detail.toStdString();
    QStringList rows;
    if (!db)
        return rows;
    for (const TableDef* t : tablesOf(TableScope::Company)) {
        auto q = db->exec(selectAllStatement(*t));
        EXPECT_TRUE(q) << t->name.toStdString();
        // q && guards a failed select: that table adds no rows and the failure is already
        // recorded.
        while (q && q->next()) {
            QStringList values;
            for (int i = 0; i < q->record().count(); ++i)
                values << q->value(i).toString();
            rows << t->name + u'|' + values.join(u'|');
        }
    }
    return rows;
}

TEST(CompanyCopy, ADirectoryCompanyCopiedToTheOtherEngineAndBackIsRowForRowTheSame) {
    testing_support::CompanyFixture fx;
    ASSERT_TRUE(fx.isValid()) << fx.error().toStdString();
    // The memo ends in a blank and the amounts have four decimals; 0.1 + 0.2 is not exactly 0.3 as
    // a double, so it checks that a value survives each engine unchanged.
    ASSERT_TRUE(fx.company().insert(QStringLiteral("AcNOTD"),
                                    {{QStringLiteral("notedef"), QStringLiteral("D")},
                                     {QStringLiteral("noteno"), QStringLiteral("903150001")},
                                     {QStringLiteral("noteseq"), QStringLiteral("0001")},
                                     {QStringLiteral("num_1"), QStringLiteral("4111")},
                                     {QStringLiteral("memo"), QStringLiteral("銷貨收入 ")},
                                     {QStringLiteral("DC"), QStringLiteral("貸")},
                                     {QStringLiteral("Moneys"), 1234.5678},
                                     {QStringLiteral("Acmoney"), 0.1 + 0.2}}));
    // More lines than one statement and one batch of the copy hold.
    QList<QVariantMap> lines;
    // 1234 lines, numbered 0001 to 1234. Each amount is i / 8, which a double holds exactly.
    for (int i = 1; i <= 1234; ++i)
        lines << QVariantMap{
            {QStringLiteral("notedef"), QStringLiteral("T")},
            {QStringLiteral("noteno"), QStringLiteral("903150002")},
            {QStringLiteral("noteseq"), QStringLiteral("%1").arg(i, 4, 10, QChar(u'0'))},
            {QStringLiteral("num_1"), QStringLiteral("1111")},
            {QStringLiteral("Moneys"), i / 8.0}};
    ASSERT_TRUE(fx.company().insertRows(QStringLiteral("AcNOTD"), lines));

    // first and last are plain temporary directories; middle is a scratch location, which on the
    // server run is the server.
    QTemporaryDir first, last;
    testing_support::ScratchLocation middle;
    ASSERT_TRUE(first.isValid() && last.isValid() && middle.isValid());
    // The chain is fixture to first, first to middle, middle to last. first serves as the
    // reference, and both later copies must match it row for row.
    ASSERT_TRUE(copyCompany(fx.companyDir(), first.path()));
    auto there = copyCompany(first.path(), middle.path());
    ASSERT_TRUE(there) << there.error().detail.toStdString();
    ASSERT_TRUE(copyCompany(middle.path(), last.path()));

    const QStringList original = contentOf(first.path());
    // More than 100 rows shows that the tables were really read.
    EXPECT_GT(original.size(), 100);
    // The memo shows without its trailing blank and the amount with its four decimals, and exactly
    // one row carries them.
    EXPECT_EQ(original.filter(QStringLiteral("|銷貨收入|貸|1234.5678|")).size(), 1);
    EXPECT_EQ(original.filter(QStringLiteral("T|903150002|")).size(), 1234);
    EXPECT_EQ(contentOf(middle.path()), original);
    EXPECT_EQ(contentOf(last.path()), original);
}

// The target is given a company by a first copy, plus one extra Depart row ZZ. A second copy into
// it must fail as Refused and leave every row as it was.
TEST(CompanyCopy, ATargetHoldingACompanyIsRefusedAndLeftAsItWas) {
    testing_support::CompanyFixture fx;
    ASSERT_TRUE(fx.isValid()) << fx.error().toStdString();
    testing_support::ScratchLocation target;
    ASSERT_TRUE(copyCompany(fx.companyDir(), target.path()));
    {
        auto db = Database::openCompany(target.path());
        ASSERT_TRUE(db);
        ASSERT_TRUE(db->insert(QStringLiteral("Depart"),
                               {{QStringLiteral("Deptno"), QStringLiteral("ZZ")}}));
    }
    const QStringList before = contentOf(target.path());
    auto again = copyCompany(fx.companyDir(), target.path());
    ASSERT_FALSE(again);
    EXPECT_EQ(again.error().code, core::ErrorCode::Refused);
    EXPECT_EQ(contentOf(target.path()), before);
}

} // namespace
