// lookupstore.cpp: the statements of the department, project and user pickers.
// Invariant: (1) the pickers only read; nothing here writes.

#include "accounts/lookupstore.h"

#include "accounts/scrollablequery.h"
#include "db/database.h"

namespace accounts {

namespace {

constexpr auto kDepartments = "SELECT Deptno, DeptName FROM Depart ORDER BY Deptno";
constexpr auto kProjects = "SELECT Prjno, Prjname FROM project ORDER BY Prjno";
constexpr auto kUsers = "SELECT ID AS id, Name FROM \"user\" ORDER BY ID";

} // namespace

core::Result<QSqlQuery> LookupStore::departmentsQuery() const {
    return scrollableQuery(m_db, QStringLiteral("Depart.picker"), QString::fromUtf8(kDepartments));
}

core::Result<QSqlQuery> LookupStore::projectsQuery() const {
    return scrollableQuery(m_db, QStringLiteral("project.picker"), QString::fromUtf8(kProjects));
}

core::Result<QSqlQuery> LookupStore::usersQuery() const {
    return scrollableQuery(m_db, QStringLiteral("User.picker"), QString::fromUtf8(kUsers));
}

} // namespace accounts
