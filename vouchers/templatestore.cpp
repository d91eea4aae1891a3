// templatestore.cpp: the statements of the voucher templates, one function each.
// Invariants:
//   (1) No value is ever part of a statement's text; the only text added to a statement is
//       a filter clause built from the fixed field and operator lists of the search window
//       (searchconditionstore.h), whose values are bound as well.
//   (2) Rows are written with the catalogue's field rules (Database::insert).

#include "vouchers/templatestore.h"

#include <QSqlError>
#include <QVariantMap>

#include "db/database.h"
#include "db/sqlerror.h"

namespace vouchers {

namespace {

// The list statement: each header with the name of its account from AcSBJD, matched on num_1 and
// num_2 ignoring case; LIMIT 1 keeps the first match, and coalesce turns a missing one into an
// empty name, so CName1 is column 8 in every row. The text ends at the FROM clause because
// listStatement appends the WHERE and then kListOrder.
constexpr auto kListHead =
    "SELECT h.notedef, h.noteco, h.num_1, h.num_2, h.cdate, h.cuser, h.udate, h.uuser, "
    "coalesce((SELECT s.CName FROM AcSBJD s WHERE upper(s.num_1) = upper(h.num_1) "
    "AND upper(s.num_2) = upper(h.num_2) LIMIT 1), '') AS CName1 FROM AcNOUH h";
// The leading space matters: this is appended straight after the table alias or after the filter
// text.
constexpr auto kListOrder = " ORDER BY h.notedef, h.noteco";
constexpr auto kHeader =
    "SELECT notedef, noteco, num_1, num_2, cdate, cuser, udate, uuser FROM AcNOUH "
    "WHERE notedef = :k AND noteco = :c";
// lineAt reads these columns by position, 0 to 13, so adding or reordering a column here means
// changing lineAt too.
constexpr auto kLines =
    "SELECT notedef, noteco, noteseq, num_1, num_2, dptno, memo, DC, moneys, prjno, cdate, "
    "cuser, udate, uuser FROM AcNOUD WHERE notedef = :k AND noteco = :c ORDER BY noteseq";
// Adds the header count to the line count for the key, so lines with no header still count. For
// example, one header and three lines give 4, and exists() only tests for more than zero.
constexpr auto kExists = "SELECT (SELECT count(*) FROM AcNOUH WHERE notedef = :k AND noteco = :c) "
                         "+ (SELECT count(*) FROM AcNOUD WHERE notedef = :k AND noteco = :c)";
// One code can be stored under several kinds; each header with that exact code gives one row.
constexpr auto kKindsOfCode = "SELECT notedef FROM AcNOUH WHERE noteco = :c ORDER BY notedef";
constexpr auto kCount = "SELECT count(*) FROM AcNOUH";
constexpr auto kDeleteLines = "DELETE FROM AcNOUD WHERE notedef = :k AND noteco = :c";
constexpr auto kDeleteHeader = "DELETE FROM AcNOUH WHERE notedef = :k AND noteco = :c";

QString text(const char* statement) {
    return QString::fromUtf8(statement);
}

// The kind goes under k and the code under c, matching the :k and :c placeholders of the key
// statements.
QVariantMap key(const QString& notedef, const QString& noteco) {
    return {{QStringLiteral("k"), notedef}, {QStringLiteral("c"), noteco}};
}

// Reads the four columns from `first`, which every statement lists as cdate, cuser, udate, uuser.
// For example, first = 4 reads columns 4 to 7 of a header row.
Stamps stampsAt(const QSqlQuery& q, int first) {
    return {q.value(first).toString(), q.value(first + 1).toString(), q.value(first + 2).toString(),
            q.value(first + 3).toString()};
}

// kHeader and the list statement share these first eight columns in the same order, which lets
// list() use this and still read the name at column 8.
TemplateHeader headerAt(const QSqlQuery& q) {
    return {q.value(0).toString(), q.value(1).toString(), q.value(2).toString(),
            q.value(3).toString(), stampsAt(q, 4)};
}

TemplateLine lineAt(const QSqlQuery& q) {
    TemplateLine l;
    l.notedef = q.value(0).toString();
    l.noteco = q.value(1).toString();
    l.noteseq = q.value(2).toString();
    l.num_1 = q.value(3).toString();
    l.num_2 = q.value(4).toString();
    l.dptno = q.value(5).toString();
    l.memo = q.value(6).toString();
    l.DC = q.value(7).toString();
    // Stored amounts come back as doubles and go through Money::fromStored; insert writes them
    // with toStored.
    l.moneys = core::Money::fromStored(q.value(8).toDouble());
    l.prjno = q.value(9).toString();
    l.stamps = stampsAt(q, 10);
    return l;
}

// The filter text is added as it is, while its values stay in filter.binds. An empty filter adds
// no WHERE, so every template is listed.
QString listStatement(const SqlClause& filter) {
    QString statement = text(kListHead);
    if (!filter.isEmpty())
        statement += QStringLiteral(" WHERE ") + filter.text;
    return statement + text(kListOrder);
}

// The count is the first column of the first row, and 0 when there is no row; a failed statement
// passes its error on.
core::Result<int> countOf(db::Database& db, const char* statement, const QVariantMap& binds) {
    auto q = db.exec(text(statement), binds);
    if (!q)
        return q.error();
    return q->next() ? q->value(0).toInt() : 0;
}

} // namespace

// Prepares and binds here instead of through Database::exec, and hands the executed query to the
// caller. A failed prepare or exec returns the error together with the statement text.
core::Result<QSqlQuery> TemplateStore::listQuery(const SqlClause& filter) {
    const QString statement = listStatement(filter);
    QSqlQuery q(m_db.sql()); // scrollable: a grid model reads rows by position
    if (!q.prepare(statement))
        return db::sqlError(statement, q.lastError());
    for (auto it = filter.binds.cbegin(); it != filter.binds.cend(); ++it)
        q.bindValue(it.key().startsWith(u':') ? it.key() : u':' + it.key(), it.value());
    if (!q.exec())
        return db::sqlError(statement, q.lastError());
    return q;
}

// Uses the same statement and binds as listQuery, copied into rows; column 8 is CName1.
core::Result<QList<TemplateListRow>> TemplateStore::list(const SqlClause& filter) {
    auto q = m_db.exec(listStatement(filter), filter.binds);
    if (!q)
        return q.error();
    QList<TemplateListRow> rows;
    while (q->next())
        rows << TemplateListRow{headerAt(*q), q->value(8).toString()};
    return rows;
}

// The header is read first. Without a header the result is nullopt and the lines are never read,
// even if lines with that key are stored.
core::Result<std::optional<VoucherTemplate>> TemplateStore::load(const QString& notedef,
                                                                 const QString& noteco) {
    auto h = m_db.exec(text(kHeader), key(notedef, noteco));
    if (!h)
        return h.error();
    if (!h->next())
        return std::optional<VoucherTemplate>();
    VoucherTemplate t;
    t.header = headerAt(*h);
    auto l = m_db.exec(text(kLines), key(notedef, noteco));
    if (!l)
        return l.error();
    while (l->next())
        t.lines << lineAt(*l);
    return std::optional<VoucherTemplate>(std::move(t));
}

core::Result<bool> TemplateStore::exists(const QString& notedef, const QString& noteco) {
    auto n = countOf(m_db, kExists, key(notedef, noteco));
    if (!n)
        return n.error();
    return *n > 0;
}

// The kinds come in notedef order, and the list is empty when no header has the code.
core::Result<QStringList> TemplateStore::kindsOfCode(const QString& noteco) {
    auto q = m_db.exec(text(kKindsOfCode), {{QStringLiteral("c"), noteco}});
    if (!q)
        return q.error();
    QStringList kinds;
    while (q->next())
        kinds << q->value(0).toString();
    return kinds;
}

// Counts headers only; lines are not counted.
core::Result<int> TemplateStore::count() {
    return countOf(m_db, kCount, {});
}

// Writes the header, then each line in list order; the first insert that fails stops the loop and
// returns its error. Rows written before it are not undone here, since the caller's transaction
// covers that.
core::Status TemplateStore::insert(const VoucherTemplate& tmpl) {
    const TemplateHeader& h = tmpl.header;
    auto header =
        m_db.insert(QStringLiteral("AcNOUH"), {{QStringLiteral("notedef"), h.notedef},
                                               {QStringLiteral("noteco"), h.noteco},
                                               {QStringLiteral("num_1"), h.num_1},
                                               {QStringLiteral("num_2"), h.num_2},
                                               {QStringLiteral("cdate"), h.stamps.Cdate},
                                               {QStringLiteral("cuser"), h.stamps.Cuser},
                                               {QStringLiteral("udate"), h.stamps.Udate},
                                               {QStringLiteral("uuser"), h.stamps.Uuser}});
    if (!header)
        return header.error();
    for (const TemplateLine& l : tmpl.lines) {
        // Each line is written with its own notedef and noteco fields, not the header's.
        auto line =
            m_db.insert(QStringLiteral("AcNOUD"), {{QStringLiteral("notedef"), l.notedef},
                                                   {QStringLiteral("noteco"), l.noteco},
                                                   {QStringLiteral("noteseq"), l.noteseq},
                                                   {QStringLiteral("num_1"), l.num_1},
                                                   {QStringLiteral("num_2"), l.num_2},
                                                   {QStringLiteral("dptno"), l.dptno},
                                                   {QStringLiteral("memo"), l.memo},
                                                   {QStringLiteral("DC"), l.DC},
                                                   {QStringLiteral("moneys"), l.moneys.toStored()},
                                                   {QStringLiteral("prjno"), l.prjno},
                                                   {QStringLiteral("cdate"), l.stamps.Cdate},
                                                   {QStringLiteral("cuser"), l.stamps.Cuser},
                                                   {QStringLiteral("udate"), l.stamps.Udate},
                                                   {QStringLiteral("uuser"), l.stamps.Uuser}});
        if (!line)
            return line.error();
    }
    return {};
}

// Lines are deleted before the header; if the line delete fails, the header is left untouched.
core::Status TemplateStore::remove(const QString& notedef, const QString& noteco) {
    if (auto q = m_db.exec(text(kDeleteLines), key(notedef, noteco)); !q)
        return q.error();
    if (auto q = m_db.exec(text(kDeleteHeader), key(notedef, noteco)); !q)
        return q.error();
    return {};
}

} // namespace vouchers
