// signedincompany.cpp: the signed-in template company of the maintenance tests.

#include "tests/admin/signedincompany.h"

#include "db/database.h"

namespace admin_test {

void SignedInCompany::SetUp() {
    ASSERT_TRUE(fx.isValid()) << fx.error().toStdString();
    // The clock is fixed before the data services are created, so every stamp written in a test
    // reads 20090315.
    session.clock.fix(QDate(2009, 3, 15));
    session.CurrentCompanyId = fx.companyId();
    session.CurrentCompanyDir = fx.companyDir();
    session.CurrentUserId = fx.demoUserId();
    // The session must already carry the company, its directory and the demo user, because
    // creating the services reads them.
    auto created = shell::DataServices::create(session, prompter);
    ASSERT_TRUE(created) << created.error().detail.toStdString();
    services = std::move(*created);
}

void SignedInCompany::insertRow(const QString& table, const QVariantMap& row) {
    auto inserted = company().insert(table, row);
    // A failed insert stops the test with the database's detail.
    ASSERT_TRUE(inserted) << inserted.error().detail.toStdString();
}

} // namespace admin_test
