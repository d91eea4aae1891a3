#pragma once
// companyfixture.h: a temporary installation with the template company, for tests of every
// subsystem. It builds the installation exactly as ledgora-cli init-installation does
// (db::createInstallation), with the demo user's template password, AcParam.NowY the year
// of `installedOn`, and a cheap password-hash setting so that it takes milliseconds.
// While it lives, the engine configuration and the user's configuration point inside it
// (see tempinstallation.h).
//
//     testing_support::CompanyFixture fx;          // in a test fixture's members
//     ASSERT_TRUE(fx.isValid()) << fx.error();
//     db::Database& company = fx.company();        // DB/Comp1/company.db, registry AC001
// Under LEDGORA_TEST_ENGINE=postgresql (testengine.h) the company lives in a fresh server
// database instead, laid down by the same routine (init-installation --company-db), and
// companyDir() is its address.

#include <optional>

#include <QDate>
#include <QString>

#include "db/database.h"
#include "tests/support/tempinstallation.h"

namespace testing_support {

class CompanyFixture {
public:
    static constexpr int kTestPasswordIterations = 10;

    explicit CompanyFixture(QDate installedOn = QDate(2024, 1, 2));
    ~CompanyFixture();
    CompanyFixture(const CompanyFixture&) = delete;
    CompanyFixture& operator=(const CompanyFixture&) = delete;

    bool isValid() const { return m_company.has_value(); }
    const QString& error() const { return m_error; } // why it is not valid
    TempInstallation& installation() { return m_installation; }
    db::Database& company() { return *m_company; }

    QString companyId() const;    // "AC001"
    QString companyDir() const;   // <root>/DB/Comp1, or the server database's address
    QString systemDir() const;    // <root>/SysData
    QString workDir() const;      // <root>/Temp
    QString demoUserId() const;   // "TAVRO"
    QString demoPassword() const; // the template's demo password, as typed

private:
    TempInstallation m_installation;
    std::optional<db::Database> m_company;
    QString m_serverDatabase; // empty: the company is in DB/Comp1
    QString m_error;
};

} // namespace testing_support
