// mastercodestore.cpp: statements of the department and project lists.
// Invariants:
//   (1) Codes are compared as upper(x) = upper(:code), so "d01" finds "D01" everywhere.
//   (2) The record being changed is excluded from the duplicate count by its stored code,
//       exactly, so that changing only the letter case of one's own code is allowed.

#include "admin/mastercodestore.h"

#include <QSqlQuery>

#include "db/database.h"
#include "db/transaction.h"
#include "vouchers/bookslock.h"

namespace admin {

namespace {

// list must name its columns in the order codes() fills MasterCode; others counts records whose
// code matches ignoring case, apart from :except.
struct Statements {
    const char* list;
    const char* others;
};

// Deptno <> :except is exact, so only the record's own stored spelling is left out of the count.
constexpr Statements kDepartments{
    "SELECT Deptno, DeptName, Cdate, Cuser, Udate, Uuser FROM Depart ORDER BY Deptno",
    "SELECT COUNT(*) FROM Depart WHERE upper(Deptno) = upper(:code) AND Deptno <> :except"};
constexpr Statements kProjects{
    "SELECT Prjno, Prjname, Cdate, Cuser, Udate, Uuser FROM project ORDER BY Prjno",
    "SELECT COUNT(*) FROM project WHERE upper(Prjno) = upper(:code) AND Prjno <> :except"};

struct UseCount {
    const char* place;
    const char* statement;
};

// Departments are counted in five tables, projects in three; the column names differ from table to
// table and are spelled as each table has them.
const UseCount kDepartmentUses[] = {
    {"傳票明細", "SELECT COUNT(*) FROM AcNOTD WHERE upper(deptno) = upper(:code)"},
    {"常用傳票明細", "SELECT COUNT(*) FROM AcNOUD WHERE upper(dptno) = upper(:code)"},
    {"分類帳", "SELECT COUNT(*) FROM AcACC WHERE upper(deptno) = upper(:code)"},
    {"部門月統計", "SELECT COUNT(*) FROM AcDEPT WHERE upper(deptno) = upper(:code)"},
    {"預算資料", "SELECT COUNT(*) FROM AcBUDD WHERE upper(Deptno) = upper(:code)"},
};
const UseCount kProjectUses[] = {
    {"傳票明細", "SELECT COUNT(*) FROM AcNOTD WHERE upper(prjno) = upper(:code)"},
    {"常用傳票明細", "SELECT COUNT(*) FROM AcNOUD WHERE upper(prjno) = upper(:code)"},
    {"分類帳", "SELECT COUNT(*) FROM AcACC WHERE upper(prjno) = upper(:code)"},
};

// The tables a voucher save does not already share through the books lock.
const QStringList kOtherUsers = {QStringLiteral("AcNOUD"), QStringLiteral("AcBUDD")};

const Statements& statements(MasterKind kind) {
    return kind == MasterKind::Department ? kDepartments : kProjects;
}

// A null QString, such as the except code while adding, would bind as SQL NULL; Deptno <> NULL is
// never true, so every duplicate would be missed.
QString bindable(const QString& text) {
    return text.isNull() ? QStringLiteral("") : text;
}

} // namespace

// Columns are read by position, so the loop's field order must match the column order of the list
// statement.
core::Result<QList<MasterCode>> MasterCodeStore::codes() const {
    auto q = m_db.exec(QString::fromLatin1(statements(m_kind).list));
    if (!q)
        return q.error();
    QList<MasterCode> rows;
    while (q->next()) {
        MasterCode r;
        int i = 0;
        for (QString* field : {&r.code, &r.name, &r.Cdate, &r.Cuser, &r.Udate, &r.Uuser})
            *field = q->value(i++).toString();
        rows << r;
    }
    return rows;
}

// No result row counts as zero records.
core::Result<int> MasterCodeStore::othersWithCode(const QString& code,
                                                  const QString& exceptCode) const {
    auto q = m_db.exec(QString::fromLatin1(statements(m_kind).others),
                       {{QStringLiteral("code"), bindable(code)},
                        {QStringLiteral("except"), bindable(exceptCode)}});
    if (!q)
        return q.error();
    return q->next() ? q->value(0).toInt() : 0;
}

// Runs the counts in table order and keeps only places with rows; the first failing query ends the
// whole call with its error and drops the counts gathered so far.
core::Result<QList<CodeUse>> MasterCodeStore::usesOf(const QString& code) const {
    QList<CodeUse> uses;
    const auto count = [&](const UseCount& use) -> core::Status {
        auto q = m_db.exec(QString::fromLatin1(use.statement),
                           {{QStringLiteral("code"), bindable(code)}});
        if (!q)
            return q.error();
        const int rows = q->next() ? q->value(0).toInt() : 0;
        if (rows > 0)
            uses << CodeUse{QString::fromUtf8(use.place), rows};
        return {};
    };
    if (m_kind == MasterKind::Department) {
        for (const UseCount& use : kDepartmentUses)
            if (auto s = count(use); !s)
                return s.error();
    } else {
        for (const UseCount& use : kProjectUses)
            if (auto s = count(use); !s)
                return s.error();
    }
    return uses;
}

core::Status MasterCodeStore::insert(const QVariantMap& row) {
    auto inserted = m_db.insert(masterCodeSpec(m_kind).table, row);
    if (!inserted)
        return inserted.error();
    return {};
}

// The WHERE matches the stored code exactly, as the editor passes it, not ignoring case.
core::Status MasterCodeStore::update(const QString& code, const QVariantMap& row) {
    const MasterCodeSpec& spec = masterCodeSpec(m_kind);
    return m_db.update(spec.table, row, {{spec.codeField, code}});
}

core::Status MasterCodeStore::remove(const QString& code) {
    const MasterCodeSpec& spec = masterCodeSpec(m_kind);
    return m_db.remove(spec.table, {{spec.codeField, code}});
}

// The books lock is taken alone first, then AcNOUD and AcBUDD are locked for writing; both callers
// do this after tx.begin(), so the locks cover the recount and the write.
core::Status MasterCodeStore::lockUsers() {
    if (auto s = vouchers::takeBooksAlone(m_db); !s)
        return s;
    return db::lockTablesForWriting(m_db, kOtherUsers);
}

} // namespace admin
