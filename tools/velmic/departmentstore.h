#pragma once
// departmentstore.h: the statements of the department renumbering on one company database.
// Every statement binds its values; codes are compared exactly except in find(), which
// matches letter case as every code look-up does and returns the code as stored.
// Tables: Depart (departments), AcACC (ledger entries), AcNOTD (voucher lines), AcNOUD
// (voucher template lines), AcSBJD (accounts).

#include <optional>

#include <QDate>
#include <QString>

#include "core/result.h"

namespace db {
class Database;
}

namespace velmic {

inline const QString kWholeCompanyCode = QStringLiteral("000");
inline const QString kWholeCompanyName = QStringLiteral("全公司");
// The creating and changing user of the whole-company row this tool inserts.
inline const QString kToolUser = QStringLiteral("Tavro");

struct Department {
    QString code;
    QString name;
};

class DepartmentStore {
public:
    explicit DepartmentStore(db::Database& company) : m_db(company) {}

    core::Result<std::optional<Department>> find(const QString& code);
    // Moves department `from` to `to` in Depart, AcACC, AcNOTD and AcNOUD (one statement each).
    core::Status renameDepart(const QString& from, const QString& to);
    core::Status renameLedger(const QString& from, const QString& to);
    core::Status renameVoucherLines(const QString& from, const QString& to);
    core::Status renameTemplateLines(const QString& from, const QString& to);
    // Inserts the whole-company department "000" stamped with `today` and kToolUser.
    core::Status addWholeCompany(QDate today);
    // Marks every account department-managed.
    core::Status manageEveryAccount();
    // Gives rows without a department the whole company's code.
    core::Status fillLedger();
    core::Status fillVoucherLines();
    core::Status fillTemplateLines();

private:
    db::Database& m_db;
};

} // namespace velmic
