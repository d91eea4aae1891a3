#pragma once
// lookupstore.h: the lists of the department, project and user pickers, as read-only,
// scrollable queries for their grids.
//   departmentsQuery()  Depart:  Deptno, DeptName   by Deptno
//   projectsQuery()     project: Prjno, Prjname     by Prjno
//   usersQuery()        User:    id, Name           by ID
// The account picker's query: accountstore.h.

#include <QSqlQuery>

#include "core/result.h"

namespace db {
class Database;
}

namespace accounts {

class LookupStore {
public:
    explicit LookupStore(db::Database& company) : m_db(company) {}

    core::Result<QSqlQuery> departmentsQuery() const;
    core::Result<QSqlQuery> projectsQuery() const;
    core::Result<QSqlQuery> usersQuery() const;

private:
    db::Database& m_db;
};

} // namespace accounts
