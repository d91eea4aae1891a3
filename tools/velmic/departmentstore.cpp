// departmentstore.cpp: statements of the department renumbering (see departmentstore.h).

#include "tools/velmic/departmentstore.h"

#include "db/database.h"

namespace velmic {
namespace {

// upper() on both sides makes the lookup case-insensitive. The rename statements below compare
// exactly, so they need the stored code that find returns.
const QString kFindDepartment =
    QStringLiteral("SELECT Deptno, DeptName FROM Depart WHERE upper(Deptno) = upper(:code)");
const QString kRenameDepart = QStringLiteral("UPDATE Depart SET Deptno = :to WHERE Deptno = :from");
const QString kRenameLedger = QStringLiteral("UPDATE AcACC SET deptno = :to WHERE deptno = :from");
const QString kRenameVoucherLines =
    QStringLiteral("UPDATE AcNOTD SET deptno = :to WHERE deptno = :from");
const QString kRenameTemplateLines =
    QStringLiteral("UPDATE AcNOUD SET dptno = :to WHERE dptno = :from");
// Rows whose dptma is NULL or 0 get 1; any other value is left as it is.
const QString kManageEveryAccount =
    QStringLiteral("UPDATE AcSBJD SET dptma = :yes WHERE dptma IS NULL OR dptma = :no");
// The three fill statements give kWholeCompanyCode to rows whose department is NULL or equal to
// :empty. Rows that already hold a code keep it. AcNOUD names its column dptno.
const QString kFillLedger =
    QStringLiteral("UPDATE AcACC SET deptno = :whole WHERE deptno IS NULL OR deptno = :empty");
const QString kFillVoucherLines =
    QStringLiteral("UPDATE AcNOTD SET deptno = :whole WHERE deptno IS NULL OR deptno = :empty");
const QString kFillTemplateLines =
    QStringLiteral("UPDATE AcNOUD SET dptno = :whole WHERE dptno IS NULL OR dptno = :empty");

// Runs one statement with named binds and keeps only success or the error; the query result itself
// is dropped.
core::Status run(db::Database& db, const QString& statement, const QVariantMap& binds) {
    auto q = db.exec(statement, binds);
    if (!q)
        return q.error();
    return {};
}

// Binds :from and :to for the four rename statements.
QVariantMap moving(const QString& from, const QString& to) {
    return {{QStringLiteral("from"), from}, {QStringLiteral("to"), to}};
}

// Binds :whole to kWholeCompanyCode for the three fill statements.
QVariantMap filling() {
    return {{QStringLiteral("whole"), kWholeCompanyCode},
            {QStringLiteral("empty"), QStringLiteral("")}};
}

} // namespace

// Reads only the first matching row. No row gives an empty optional, and a query error gives the
// error. Deptno and DeptName are returned as stored.
core::Result<std::optional<Department>> DepartmentStore::find(const QString& code) {
    auto q = m_db.exec(kFindDepartment, {{QStringLiteral("code"), code}});
    if (!q)
        return q.error();
    if (!q->next())
        return std::optional<Department>();
    return std::optional<Department>(Department{q->value(0).toString(), q->value(1).toString()});
}

core::Status DepartmentStore::renameDepart(const QString& from, const QString& to) {
    return run(m_db, kRenameDepart, moving(from, to));
}

core::Status DepartmentStore::renameLedger(const QString& from, const QString& to) {
    return run(m_db, kRenameLedger, moving(from, to));
}

core::Status DepartmentStore::renameVoucherLines(const QString& from, const QString& to) {
    return run(m_db, kRenameVoucherLines, moving(from, to));
}

core::Status DepartmentStore::renameTemplateLines(const QString& from, const QString& to) {
    return run(m_db, kRenameTemplateLines, moving(from, to));
}

core::Status DepartmentStore::addWholeCompany(QDate today) {
    // Creation and update dates both carry `today` in yyyyMMdd form, and both users are kToolUser.
    const QString day = today.toString(QStringLiteral("yyyyMMdd"));
    auto inserted =
        m_db.insert(QStringLiteral("Depart"), {{QStringLiteral("Deptno"), kWholeCompanyCode},
                                               {QStringLiteral("DeptName"), kWholeCompanyName},
                                               {QStringLiteral("Cdate"), day},
                                               {QStringLiteral("Cuser"), kToolUser},
                                               {QStringLiteral("Udate"), day},
                                               {QStringLiteral("Uuser"), kToolUser}});
    if (!inserted)
        return inserted.error();
    return {};
}

core::Status DepartmentStore::manageEveryAccount() {
    // :yes and :no are bound as 1 and 0.
    return run(m_db, kManageEveryAccount, {{QStringLiteral("yes"), 1}, {QStringLiteral("no"), 0}});
}

core::Status DepartmentStore::fillLedger() {
    return run(m_db, kFillLedger, filling());
}
core::Status DepartmentStore::fillVoucherLines() {
    return run(m_db, kFillVoucherLines, filling());
}
core::Status DepartmentStore::fillTemplateLines() {
    return run(m_db, kFillTemplateLines, filling());
}

} // namespace velmic
