// companyfixture.cpp: builds the temporary installation and opens its template company.

#include "tests/support/companyfixture.h"

#include "db/installation.h"
#include "db/passwordhash.h"
#include "db/templatecompany.h"
#include "tests/support/testengine.h"

namespace testing_support {

CompanyFixture::CompanyFixture(QDate installedOn) {
    // The cheap hash setting goes in before the installation is created, so the demo user's
    // password is hashed quickly.
    db::setPasswordIterations(kTestPasswordIterations);
    // Each failure leaves m_company empty, so isValid() is false and error() holds the reason.
    if (!m_installation.isValid()) {
        m_error = QStringLiteral("no temporary folder");
        return;
    }
    // On a server, a fresh database address is passed to createInstallation; otherwise
    // m_serverDatabase stays empty and companyDir() gives the folder under the root.
    if (onServer())
        m_serverDatabase = newServerDatabaseAddress();
    auto made = db::createInstallation(m_installation.root(), {}, installedOn, m_serverDatabase);
    if (!made) {
        m_error = made.error().detail;
        return;
    }
    auto opened = db::Database::openCompany(companyDir());
    if (!opened) {
        m_error = opened.error().detail;
        return;
    }
    m_company.emplace(std::move(opened).value());
}

CompanyFixture::~CompanyFixture() {
    // The company is closed before its server database is dropped, and the drop's result is
    // ignored; the temporary installation, a member, goes after this body.
    m_company.reset();
    if (!m_serverDatabase.isEmpty())
        (void)db::dropServerDatabase(m_serverDatabase);
}

QString CompanyFixture::companyId() const {
    return db::templateSettings().companyId;
}
QString CompanyFixture::companyDir() const {
    return m_serverDatabase.isEmpty() ? db::templateCompanyIn(m_installation.root())
                                      : m_serverDatabase;
}
QString CompanyFixture::systemDir() const {
    return db::systemDirectoryIn(m_installation.root());
}
QString CompanyFixture::workDir() const {
    return db::workDirectoryIn(m_installation.root());
}
QString CompanyFixture::demoUserId() const {
    return db::templateSettings().demoUserId;
}
QString CompanyFixture::demoPassword() const {
    return db::templateSettings().demoPassword;
}

} // namespace testing_support
