// companyfixture_test.cpp: the shared company fixture gives a signed-in-ready template company.

#include <gtest/gtest.h>

#include <QSqlQuery>

#include "db/passwordhash.h"
#include "tests/support/companyfixture.h"

// Looks up the demo user's stored password, matching the ID with upper() on both sides so case
// does not matter, and checks it against the demo password with verifyPassword. The table name is
// quoted because USER is a reserved word in SQL. The fixture's company ID must be AC001.
TEST(CompanyFixture, OpensTheTemplateCompanyWithTheDemoUser) {
    testing_support::CompanyFixture fx;
    ASSERT_TRUE(fx.isValid()) << fx.error().toStdString();
    auto q =
        fx.company().exec(QStringLiteral("SELECT PsWd FROM \"user\" WHERE upper(ID) = upper(:id)"),
                          {{QStringLiteral("id"), fx.demoUserId()}});
    ASSERT_TRUE(q && q->next());
    EXPECT_TRUE(db::verifyPassword(fx.demoPassword(), q->value(0).toString()));
    EXPECT_EQ(fx.companyId(), QStringLiteral("AC001"));
}
