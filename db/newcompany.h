#pragma once
// newcompany.h: a company of one's own, with its own accounting year, added to an
// installation: registered in `Company`, its database laid down from the template (or with
// another registered company's chart of accounts), AcParam opening at the chosen start month
// and year, the template's cash and profit accounts and its system user.
// Invariants:
//   (1) Every check is made before anything is written: a blank ID or name, a month outside
//       01-12, a year outside 1912-2199, an ID already registered (any letter case), a folder
//       that is not empty or a server database that holds a company are refused
//       (ErrorCode::Invalid / KeyViolation / Refused) and nothing is made.
//   (2) The database appears whole (db/installation.h) and the record is added only after it;
//       a failed registration takes the laid-down database away again.
//   (3) AcParam: NowY = CloseY = the year, StartM = CloseM = the month, Year = 2 when the
//       month is not 01 (periods counted from StartM), 1 otherwise.
//   (4) Without a directory the company goes to DB/<ID> of the installation, stored as
//       "\DB\<ID>" so that it moves with the installation.
// Callers: ledgora-cli company add, the company window's 新增公司, the first-run window, the
// import of a company kept in Paradox tables (import/paradoximport.h).

#include <functional>

#include <QDate>
#include <QString>

#include "core/result.h"

namespace db {

class Database;
class EngineConfig;

struct NewCompany {
    QString id;
    QString name;
    QString startMonth;    // "01".."12"; "7" is taken as "07"
    QString year;          // "1912".."2199"
    QString directory;     // a folder, a postgresql:// address, or empty (4)
    QString chartFrom;     // ID of the registered company whose chart is copied; empty: template
    QString adminPassword; // the system user's password; empty: the template's demo password
    QString createdBy;     // Cuser of the record
    // Writes the company's own rows into the laid-down database, inside the transaction that
    // lays it down (an import): its failure leaves no database, no folder and no record.
    std::function<core::Status(Database&)> fill;
};

inline constexpr int kFirstCompanyYear = 1912;
inline constexpr int kLastCompanyYear = 2199;

// The checks of (1) that need no installation: ID, name, month and year.
core::Status checkNewCompanyValues(const NewCompany& company);

// Adds the company to the installation of `config` (1-4). Returns the stored Directory.
core::Result<QString> addCompany(const EngineConfig& config, const NewCompany& company,
                                 QDate today = QDate::currentDate());

// The checks of registerServerCompany() that need no installation: ID, name and address.
core::Status checkServerCompanyValues(const QString& id, const QString& name,
                                      const QString& address);
// Registers a company that already lives in a server database (the first-run window's
// "connect"): the ID is refused as in (1), an address that is no postgresql:// address or
// whose database holds no company (no AcParam record) is refused, and only the record is
// written. Returns the stored Directory (the address).
core::Result<QString> registerServerCompany(const EngineConfig& config, const QString& id,
                                            const QString& name, const QString& address,
                                            QDate today = QDate::currentDate());

} // namespace db
