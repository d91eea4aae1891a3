// voucherstore.cpp: the statements of the voucher subsystem, one function each.
// Invariants:
//   (1) No value is ever part of a statement's text; every statement is a constant here.
//   (2) Each statement is prepared once per store and reused (posting runs the same dozen
//       statements for every voucher); a reused query is finished before it runs again.
//   (3) Rows are written with every catalogue field, each value through the field rules
//       (db/fieldrules.h), so a too-wide or non-Big5 text is refused before it is stored.
//   (4) Month rows change by `x = x + ?` only; no value read earlier is written back.
// The look-ups that ignore case use the upper() indexes of the catalogue (db/catalogue.cpp).

#include "vouchers/voucherstore.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QVariantList>

#include "core/check.h"
#include "db/catalogue.h"
#include "db/database.h"
#include "db/fieldrules.h"
#include "db/rowstore.h"
#include "db/sqlerror.h"
#include "shell/companysettings.h"

namespace vouchers {

namespace {

// --- Vouchers ---
constexpr auto kHeader =
    "SELECT notedef, noteno, notedate, num_1, num_2, outcode, Cdate, Cuser, Udate, Uuser "
    "FROM AcNOTH WHERE notedef = ? AND noteno = ?";
// Columns are read back by position in lineAt(), so their order here fixes the indexes used there
// (stamps at 11 to 14, Acmoney at 15, Rotate at 16). The lines come back ordered by noteseq.
constexpr auto kLines =
    "SELECT notedef, noteno, noteseq, num_1, num_2, deptno, memo, DC, Moneys, prjno, notedate, "
    "Cdate, Cuser, Udate, Uuser, Acmoney, Rotate "
    "FROM AcNOTD WHERE notedef = ? AND noteno = ? ORDER BY noteseq";
// Each filter appears twice so that an empty value turns its condition off. headers() binds kind,
// from and to twice each, six parameters in all. With kind empty and only `from` given, the result
// is every voucher dated on or after `from`, ordered by number and then kind.
constexpr auto kHeaders =
    "SELECT notedef, noteno, notedate, num_1, num_2, outcode, Cdate, Cuser, Udate, Uuser "
    "FROM AcNOTH WHERE (? = '' OR notedef = ?) AND (? = '' OR notedate >= ?) "
    "AND (? = '' OR notedate <= ?) ORDER BY noteno, notedef";
// The range keeps the look-up on the noteno index; the upper bound is the prefix followed
// by the largest character Big5 text can hold.
constexpr auto kLastNumber =
    "SELECT noteno FROM AcNOTH WHERE noteno >= ? AND noteno < ? AND substr(noteno, 1, ?) = ? "
    "ORDER BY noteno DESC LIMIT 1";
// Only the date, header account, outcode and the U stamps change; the stored Cdate and Cuser stay
// as first written.
constexpr auto kUpdateHeader =
    "UPDATE AcNOTH SET notedate = ?, num_1 = ?, num_2 = ?, outcode = ?, Udate = ?, Uuser = ? "
    "WHERE notedef = ? AND noteno = ?";
// Removes the header alone; the lines, ledger entries and offset links each have their own
// statement.
constexpr auto kDeleteHeader = "DELETE FROM AcNOTH WHERE notedef = ? AND noteno = ?";
constexpr auto kDeleteLines = "DELETE FROM AcNOTD WHERE notedef = ? AND noteno = ?";
// The statement a restricted change uses: only the memo and the U stamps of one line change.
constexpr auto kUpdateLineText = "UPDATE AcNOTD SET memo = ?, Udate = ?, Uuser = ? "
                                 "WHERE notedef = ? AND noteno = ? AND noteseq = ?";

// --- Period settings ---
constexpr auto kPeriodBounds = "SELECT NowY, StartM, CloseY, CloseM FROM AcParam LIMIT 1";

// --- Look-ups ---
constexpr auto kAccount = "SELECT num_1, num_2, CName, dptma, detail FROM AcSBJD "
                          "WHERE upper(num_1) = upper(?) AND upper(num_2) = upper(?) LIMIT 1";
// Both existence checks count matches ignoring case; exists() turns any count above zero into
// true.
constexpr auto kDepartment = "SELECT count(*) FROM Depart WHERE upper(Deptno) = upper(?)";
constexpr auto kProject = "SELECT count(*) FROM project WHERE upper(Prjno) = upper(?)";
// Three counts summed into one row, with the number bound three times. Any match in either asset
// table makes the voucher an asset voucher. Only the number is compared, not the kind.
constexpr auto kAssetVoucher = "SELECT (SELECT count(*) FROM AcAsst WHERE Noteno1 = ?) "
                               "+ (SELECT count(*) FROM AcAsst WHERE NowNoteno = ?) "
                               "+ (SELECT count(*) FROM AcAsstD WHERE Aono = ?)";
// Only the depreciation table's Aono is counted, the third part of the asset look-up above.
constexpr auto kDepreciationVoucher = "SELECT count(*) FROM AcAsstD WHERE Aono = ?";

// --- Ledger entries ---
constexpr auto kDeleteEntries = "DELETE FROM AcACC WHERE notedef = ? AND noteno = ?";
// Keeps a ledger entry's memo in step with a line text changed in restricted edit.
constexpr auto kUpdateEntryText =
    "UPDATE AcACC SET memo = ? WHERE notedef = ? AND noteno = ? AND noteseq = ?";
// Takes a settled amount off the entry's Acmoney; the amount is in stored form (stored()).
constexpr auto kReduceEntrySettled =
    "UPDATE AcACC SET Acmoney = Acmoney - ? WHERE notedef = ? AND noteno = ? AND noteseq = ?";

// --- Month totals ---
constexpr auto kAddAccountTotal =
    "UPDATE AcBLCE SET Dmoney = Dmoney + ?, debtno = debtno + ?, Cmoney = Cmoney + ?, "
    "creditno = creditno + ?, Udate = ? "
    "WHERE upper(num_1) = upper(?) AND upper(num_2) = upper(?) AND Years = ? AND Months = ?";
// Like kAddAccountTotal but keyed by department too, and without the entry counts. The number of
// rows affected tells the caller whether the row existed.
constexpr auto kAddDepartmentTotal =
    "UPDATE AcDEPT SET Dmoney = Dmoney + ?, Cmoney = Cmoney + ?, Udate = ? "
    "WHERE upper(deptno) = upper(?) AND upper(num_1) = upper(?) AND upper(num_2) = upper(?) "
    "AND Years = ? AND Months = ?";

// --- Offset links ---
constexpr auto kSettlingLinks =
    "SELECT Notedef, Noteno, Noteseq, Dnotedef, Dnoteno, Dnoteseq, Acmoney, Notedate "
    "FROM AcCounter WHERE Notedef = ? AND Noteno = ? AND Noteseq = ?";
// Counts the links in which this line is the settled side (the D columns), as opposed to
// kSettlingLinks, which finds the links where it settles another line.
constexpr auto kSettledCount =
    "SELECT count(*) FROM AcCounter WHERE Dnotedef = ? AND Dnoteno = ? AND Dnoteseq = ?";
// Matches the number on either side of a link, whatever the kind or line.
constexpr auto kLinkCountOfNumber =
    "SELECT count(*) FROM AcCounter WHERE Noteno = ? OR Dnoteno = ?";
// One row per settled line of the voucher: its noteseq and the total amount other lines settled
// against it.
constexpr auto kSettledAmounts =
    "SELECT Dnoteseq, sum(Acmoney) FROM AcCounter WHERE Dnotedef = ? AND Dnoteno = ? "
    "GROUP BY Dnoteseq";
// Removes the links in which this line settles others; links that settle this line are left alone.
constexpr auto kDeleteSettlingLinks =
    "DELETE FROM AcCounter WHERE Notedef = ? AND Noteno = ? AND Noteseq = ?";
// The same for every line of a voucher whose lines are still stored (kind and number twice).
constexpr auto kSettlingLinksOfVoucher =
    "SELECT Notedef, Noteno, Noteseq, Dnotedef, Dnoteno, Dnoteseq, Acmoney, Notedate "
    "FROM AcCounter WHERE Notedef = ? AND Noteno = ? "
    "AND Noteseq IN (SELECT noteseq FROM AcNOTD WHERE notedef = ? AND noteno = ?)";
// The subquery reads AcNOTD, so these voucher-wide statements see only lines that are still
// stored. They must run before deleteLines() removes the voucher's lines, or they match nothing.
constexpr auto kSettledCountOfVoucher =
    "SELECT count(*) FROM AcCounter WHERE Dnotedef = ? AND Dnoteno = ? "
    "AND Dnoteseq IN (SELECT noteseq FROM AcNOTD WHERE notedef = ? AND noteno = ?)";
constexpr auto kDeleteSettlingLinksOfVoucher =
    "DELETE FROM AcCounter WHERE Notedef = ? AND Noteno = ? "
    "AND Noteseq IN (SELECT noteseq FROM AcNOTD WHERE notedef = ? AND noteno = ?)";

// A voucher's lines or entries go in statements of at most this many rows (the engines'
// limits on parameters are far above it; AcACC has 17 fields).
constexpr int kRowsPerStatement = 100;

// --- External purchase and sales database ---
constexpr const char* kClearExternal[] = {
    "UPDATE INDATA SET VOUCHERNO = NULL WHERE VOUCHERNO = ?",
    "UPDATE INDATAB SET VOUCHERNO = NULL WHERE VOUCHERNO = ?",
    "UPDATE OUTDATA SET VOUCHERNO = NULL WHERE VOUCHERNO = ?",
    "UPDATE OUTDATB SET VOUCHERNO = NULL WHERE VOUCHERNO = ?",
    "UPDATE GMONEY SET VOUCHERNO = NULL WHERE VOUCHERNO = ?",
    "UPDATE PMONEY SET VOUCHERNO = NULL WHERE VOUCHERNO = ?",
};

// Money goes to the database only in its stored form, and money() below reads it back as a double.
QVariant stored(core::Money m) {
    return m.toStored();
}
// Every money column is read through a double, whatever type the engine reports.
core::Money money(const QVariant& v) {
    return core::Money::fromStored(v.toDouble());
}

// The four stamps lie in consecutive columns in the order Cdate, Cuser, Udate, Uuser; headers
// start them at column 6, lines at column 11.
Stamps stampsAt(const QSqlQuery& q, int first) {
    return {q.value(first).toString(), q.value(first + 1).toString(), q.value(first + 2).toString(),
            q.value(first + 3).toString()};
}

// Column positions match kHeader and kHeaders, which select the same list.
VoucherHeader headerAt(const QSqlQuery& q) {
    VoucherHeader h;
    h.notedef = q.value(0).toString();
    h.noteno = q.value(1).toString();
    h.notedate = q.value(2).toString();
    h.num_1 = q.value(3).toString();
    h.num_2 = q.value(4).toString();
    // Any non-zero stored value counts as set.
    h.outcode = q.value(5).toInt() != 0;
    h.stamps = stampsAt(q, 6);
    return h;
}

// Column positions match kLines.
VoucherLine lineAt(const QSqlQuery& q) {
    VoucherLine l;
    l.notedef = q.value(0).toString();
    l.noteno = q.value(1).toString();
    l.noteseq = q.value(2).toString();
    l.num_1 = q.value(3).toString();
    l.num_2 = q.value(4).toString();
    l.deptno = q.value(5).toString();
    l.memo = q.value(6).toString();
    l.DC = q.value(7).toString();
    l.Moneys = money(q.value(8));
    l.prjno = q.value(9).toString();
    l.notedate = q.value(10).toString();
    l.stamps = stampsAt(q, 11);
    l.Acmoney = money(q.value(15));
    l.Rotate = q.value(16).toString();
    return l;
}

// The same type as VoucherStore::FieldValues.
using FieldValues = QList<std::pair<const char*, QVariant>>;

// Appends the stamps in catalogue order, since appendStored() checks each pair's name against the
// catalogue field at the same position.
void addStamps(FieldValues& row, const Stamps& s) {
    row << std::pair{"Cdate", QVariant(s.Cdate)} << std::pair{"Cuser", QVariant(s.Cuser)}
        << std::pair{"Udate", QVariant(s.Udate)} << std::pair{"Uuser", QVariant(s.Uuser)};
}

// Reduces a query result to success or its error, for statements whose rows are not read.
core::Status done(const core::Result<QSqlQuery*>& q) {
    if (!q)
        return q.error();
    return {};
}

// Field names are matched ignoring case, as the catalogue and the code spell some differently
// (CDate and Cdate).
bool named(const QString& field, const char* name) {
    return field.compare(QLatin1String(name), Qt::CaseInsensitive) == 0;
}

// The stamps a month row's statement writes itself: the new row's creation date (a
// parameter) and the users (empty); Udate comes with each change.
bool writtenByStatement(const QString& field) {
    // Udate is not among these: it is a VALUES column, empty or the stamp per change
    // (addMonthRows).
    return named(field, "Cdate") || named(field, "Cuser") || named(field, "Uuser");
}

} // namespace

// A month table as addMonthRows() writes it: which key fields are compared ignoring case and
// which fields hold the figures that are added. The other fields are key or calendar fields
// taken as given, and the stamps.
struct VoucherStore::MonthTable {
    // The catalogue name of the month table, looked up with db::findTable().
    const char* name;
    // Key fields joined and copied with upper() and coalesce(), so a change finds a stored row
    // spelled in another case.
    QStringList caseKeys;
    // Fields summed on conflict and cast to DOUBLE PRECISION in VALUES; all other fields are cast
    // to TEXT.
    QStringList figures;
};

// The statement that adds `rows` changes to their month rows (addMonthRows):
//   INSERT INTO t (fields) SELECT <the change, with the stored row's spelling of its key>
//   FROM (VALUES (...), ...) AS c LEFT JOIN t r ON <same key, ignoring case where posting does>
//   WHERE r.<key> IS NOT NULL OR ? = 1
//   ON CONFLICT (primary key) DO UPDATE SET <figure> = t.<figure> + excluded.<figure>, ...,
//   Udate = excluded.<created stamp>
// A change whose row exists is inserted under that row's key and so always meets it: it is
// added. One whose row is missing is inserted as a new row (or filtered out), and one that a
// concurrent save created meanwhile is added as well. Parameters: the stamp, the changes'
// values in the order of the VALUES columns, the create flag. Every value is cast, so that a
// server knows the VALUES columns' types; SQLite reads the WHERE before ON CONFLICT as the end
// of the SELECT (an ON there would be taken for a join's).
QByteArray VoucherStore::monthRowsStatement(const db::TableDef& table, const MonthTable& month,
                                            int rows) {
    // Catalogue names are compared with the lists ignoring case.
    auto in = [](const QStringList& list, const QString& f) {
        return list.contains(f, Qt::CaseInsensitive);
    };
    const QString t = db::quoted(table.name);
    QStringList columns, selected, casts, join, keys, sets;
    QString created, updated;
    // Walks the catalogue fields in order. Each field becomes an INSERT column, and each one the
    // statement does not write itself also becomes a VALUES column and a cast.
    for (const db::FieldDef& f : table.fields) {
        const QString name = db::quoted(f.name);
        columns << name;
        if (writtenByStatement(f.name)) {
            if (named(f.name, "Cdate")) {
                created = name;
                // The creation stamp's placeholder comes before all VALUES placeholders in the
                // text, which is why addMonthRows() binds the stamp first.
                selected << QStringLiteral("CAST(? AS TEXT)");
            } else {
                selected << QStringLiteral("''");
            }
            continue;
        }
        // VALUES columns are named column1, column2, … in SQLite and PostgreSQL; the number
        // follows the count of casts so far, so stamps skipped above take no number.
        const QString c = QStringLiteral("c.column%1").arg(casts.size() + 1);
        const bool figure = in(month.figures, f.name);
        // For AcBLCE the catalogue order checked in insertAccountTotal() gives 14 fields, 3
        // written by the statement, so each VALUES tuple has 11 casts.
        casts << (figure ? QStringLiteral("CAST(? AS DOUBLE PRECISION)")
                         : QStringLiteral("CAST(? AS TEXT)"));
        const bool caseKey = in(month.caseKeys, f.name);
        // The stored row's spelling of a key field replaces the change's when a row was joined, so
        // the inserted key equals the existing one and meets its primary key conflict.
        selected << (caseKey ? QStringLiteral("coalesce(r.%1, %2)").arg(name, c) : c);
        // Only primary key fields enter the join; calendar fields such as acyear and acmonth are
        // copied as given.
        if (in(table.primaryKey, f.name))
            join << (caseKey ? QStringLiteral("upper(r.%1) = upper(%2)").arg(name, c)
                             : QStringLiteral("r.%1 = %2").arg(name, c));
        // Only figure fields are summed on conflict; key and calendar fields of an existing row
        // keep their stored values.
        if (figure)
            sets << QStringLiteral("%1 = %2.%1 + excluded.%1").arg(name, t);
        // Udate is both a VALUES column (for a new row) and the target of the conflict update set
        // below.
        if (named(f.name, "Udate"))
            updated = name;
    }
    // A month table without Cdate or Udate in the catalogue stops here, since both are needed to
    // build the statement.
    LEDGORA_CHECK(!created.isEmpty() && !updated.isEmpty());
    // On a conflict the row's Udate becomes the stamp, taken from the excluded row's creation
    // column.
    sets << QStringLiteral("%1 = excluded.%2").arg(updated, created);
    for (const QString& k : table.primaryKey)
        keys << db::quoted(k);
    // The same tuple repeated once per change; the caller binds the values row by row.
    const QString tuple = u'(' + casts.join(QStringLiteral(", ")) + u')';
    QStringList tuples;
    // For AcBLCE and two rows the statement has 1 + 2 × 11 + 1 = 24 parameters: stamp, values,
    // create flag.
    for (int r = 0; r < rows; ++r)
        tuples << tuple;
    // The first key of a joined row is non-null only when a stored row matched. The trailing `? =
    // 1` is the create flag, so with the flag 0 a change for a missing row is filtered out.
    return QStringLiteral("INSERT INTO %1 (%2) SELECT %3 FROM (VALUES %4) AS c LEFT JOIN %1 r "
                          "ON %5 WHERE r.%6 IS NOT NULL OR ? = 1 "
                          "ON CONFLICT (%7) DO UPDATE SET %8")
        .arg(t, columns.join(QStringLiteral(", ")), selected.join(QStringLiteral(", ")),
             tuples.join(QStringLiteral(", ")), join.join(QStringLiteral(" AND ")), keys.first(),
             keys.join(QStringLiteral(", ")), sets.join(QStringLiteral(", ")))
        .toUtf8();
}

// All four figures are summed, counts included; a department change simply carries counts that its
// table does not store.
MonthDelta& MonthDelta::operator+=(const MonthDelta& other) {
    debit += other.debit;
    debitCount += other.debitCount;
    credit += other.credit;
    creditCount += other.creditCount;
    return *this;
}

// Statements are prepared lazily on first use against this database's connection.
VoucherStore::VoucherStore(db::Database& db) : m_db(db) {}
VoucherStore::~VoucherStore() = default;

// --- Statement plumbing ---

core::Result<QSqlQuery*> VoucherStore::prepared(const char* statement) {
    // The key wraps the statement text without copying it, only for the lookup; statements are
    // found by their text, not their address.
    const QByteArray key = QByteArray::fromRawData(statement, qstrlen(statement));
    auto it = m_prepared.find(key);
    if (it != m_prepared.end()) {
        // The query is finished before it is handed out again, releasing any rows a caller left
        // unread (invariant 2).
        it.value()->finish();
        return it.value().get();
    }
    // Forward only: every caller reads rows once, in order.
    auto query = std::make_shared<QSqlQuery>(m_db.sql());
    query->setForwardOnly(true);
    if (!query->prepare(QString::fromUtf8(statement)))
        return db::sqlError(QString::fromUtf8(statement), query->lastError());
    // The stored key is a deep copy, since the raw-data key above does not own its bytes.
    m_prepared.insert(QByteArray(statement), query);
    return query.get();
}

// Values are bound by position, in the order of the statement's placeholders; the returned query
// belongs to the store and stays valid until the statement next runs.
core::Result<QSqlQuery*> VoucherStore::run(const char* statement, const QVariantList& values) {
    auto query = prepared(statement);
    if (!query)
        return query.error();
    for (int i = 0; i < values.size(); ++i) {
        // A null QString would bind as NULL; stored text is never NULL.
        const QVariant& v = values[i];
        // A null QString becomes an empty string, so an unset filter or field binds as '' and
        // never as NULL.
        const bool nullText = v.typeId() == QMetaType::QString && v.toString().isNull();
        (*query)->bindValue(i, nullText ? QVariant(QStringLiteral("")) : v);
    }
    // A failure carries the statement's text with the driver's error.
    if (!(*query)->exec())
        return db::sqlError(QString::fromUtf8(statement), (*query)->lastError());
    return *query;
}

// The first column of the first row as an int; 0 when the statement returns no row.
core::Result<int> VoucherStore::count(const char* statement, const QVariantList& values) {
    auto q = run(statement, values);
    if (!q)
        return q.error();
    const int n = (*q)->next() ? (*q)->value(0).toInt() : 0;
    (*q)->finish();
    return n;
}

// A whole catalogue row: the statement text comes from the catalogue (one per table,
// prepared once), every value through the field rules (invariant 3).
core::Status VoucherStore::insertRow(const char* tableName, const FieldValues& row) {
    // A table missing from the catalogue stops at the check below.
    const db::TableDef* table = db::findTable(QLatin1String(tableName));
    LEDGORA_CHECK(table);
    // One INSERT per table, keyed by the table name alone; insertRows() keys its statements with a
    // row count, so they don't collide.
    auto statement = m_insertStatements.find(table->name);
    if (statement == m_insertStatements.end())
        statement = m_insertStatements.insert(
            table->name, db::insertStatement(*table, table->fieldNames()).toUtf8());
    return writeRow(*table, row, *statement);
}

// Builds an upsert from db::upsertStatement with the fields to add and to set on conflict; it is
// cached by table name alone, so each later call for a table reuses the first call's statement.
core::Status VoucherStore::addRow(const char* tableName, const FieldValues& row,
                                  const QStringList& addFields, const QStringList& setFields) {
    const db::TableDef* table = db::findTable(QLatin1String(tableName));
    LEDGORA_CHECK(table);
    auto statement = m_addStatements.find(table->name);
    if (statement == m_addStatements.end())
        statement = m_addStatements.insert(
            table->name,
            db::upsertStatement(*table, table->fieldNames(), addFields, setFields).toUtf8());
    return writeRow(*table, row, *statement);
}

// The row is converted in full before anything runs, so a refused value writes nothing.
core::Status VoucherStore::writeRow(const db::TableDef& table, const FieldValues& row,
                                    const QByteArray& statement) {
    QVariantList values;
    if (auto s = appendStored(table, row, values); !s)
        return s;
    return done(run(statement.constData(), values));
}

// The row must name every catalogue field in catalogue order, ignoring case; a mismatch stops at
// the checks. The first value the field rules refuse ends the call with that error, leaving
// `values` partly filled.
core::Status VoucherStore::appendStored(const db::TableDef& table, const FieldValues& row,
                                        QVariantList& values) {
    LEDGORA_CHECK(table.fields.size() == row.size());
    for (int i = 0; i < row.size(); ++i) {
        const db::FieldDef& field = table.fields[i];
        LEDGORA_CHECK(field.name.compare(QLatin1String(row[i].first), Qt::CaseInsensitive) == 0);
        auto value = db::storedValue(table, field, row[i].second);
        if (!value)
            return value.error();
        values << *value;
    }
    return {};
}

// Writes rows in statements of at most kRowsPerStatement rows. 250 rows run as 100, 100 and 50,
// preparing `AcNOTD/100` and `AcNOTD/50` once each. A failing later chunk returns after earlier
// chunks ran; undoing them is left to the enclosing transaction.
core::Status VoucherStore::insertRows(const char* tableName, const QList<FieldValues>& rows) {
    const db::TableDef* table = db::findTable(QLatin1String(tableName));
    LEDGORA_CHECK(table);
    for (qsizetype from = 0; from < rows.size(); from += kRowsPerStatement) {
        const int n = int(std::min<qsizetype>(kRowsPerStatement, rows.size() - from));
        const QString key = table->name + u'/' + QString::number(n);
        auto statement = m_insertStatements.find(key);
        if (statement == m_insertStatements.end())
            statement = m_insertStatements.insert(
                key, db::insertStatement(*table, table->fieldNames(), n).toUtf8());
        QVariantList values;
        for (qsizetype r = from; r < from + n; ++r)
            if (auto s = appendStored(*table, rows[r], values); !s)
                return s;
        if (auto s = done(run(statement->constData(), values)); !s)
            return s;
    }
    return {};
}

// --- Vouchers ---

core::Result<std::optional<Voucher>> VoucherStore::voucher(const QString& notedef,
                                                           const QString& noteno) {
    // No header is an empty optional, not an error; the lines are read only when a header exists.
    auto h = run(kHeader, {notedef, noteno});
    if (!h)
        return h.error();
    if (!(*h)->next())
        return std::optional<Voucher>();
    Voucher v;
    v.header = headerAt(**h);
    (*h)->finish();
    auto l = run(kLines, {notedef, noteno});
    if (!l)
        return l.error();
    while ((*l)->next())
        v.lines << lineAt(**l);
    (*l)->finish();
    return std::optional<Voucher>(std::move(v));
}

// With no kind the null QString binds as '' (run()), turning the kind condition off; empty from or
// to do the same for the date range.
core::Result<QList<VoucherHeader>> VoucherStore::headers(const HeaderFilter& filter) {
    const QString kind = filter.kind ? kindCode(*filter.kind) : QString();
    auto q = run(kHeaders, {kind, kind, filter.from, filter.from, filter.to, filter.to});
    if (!q)
        return q.error();
    QList<VoucherHeader> list;
    while ((*q)->next())
        list << headerAt(**q);
    (*q)->finish();
    return list;
}

// The bounds keep the search on the noteno index: every number starting with prefix P sorts at or
// above P and below P followed by U+FFFF. The substr test then keeps only exact prefix matches. No
// match gives an empty optional.
core::Result<std::optional<QString>> VoucherStore::lastNumberWithPrefix(const QString& prefix) {
    const QString upper = prefix + QChar(0xFFFF);
    auto q = run(kLastNumber, {prefix, upper, prefix.size(), prefix});
    if (!q)
        return q.error();
    std::optional<QString> last;
    if ((*q)->next())
        last = (*q)->value(0).toString();
    (*q)->finish();
    return last;
}

// Only the first AcParam row is read; when there is none, settings stays as it was and the call
// still succeeds.
core::Status VoucherStore::readPeriodBounds(shell::CompanySettings& settings) {
    auto q = run(kPeriodBounds, {});
    if (!q)
        return q.error();
    if ((*q)->next()) {
        settings.NowY = (*q)->value(0).toString();
        settings.StartM = (*q)->value(1).toString();
        settings.CloseY = (*q)->value(2).toString();
        settings.CloseM = (*q)->value(3).toString();
    }
    (*q)->finish();
    return {};
}

// Field order follows the AcNOTH catalogue, as appendStored() requires; outcode goes through the
// field rules as a bool.
core::Status VoucherStore::insertHeader(const VoucherHeader& h) {
    FieldValues row{{"notedef", h.notedef}, {"noteno", h.noteno}, {"notedate", h.notedate},
                    {"num_1", h.num_1},     {"num_2", h.num_2},   {"outcode", h.outcode}};
    addStamps(row, h.stamps);
    return insertRow("AcNOTH", row);
}

// Here outcode is bound as 1 or 0 directly, since this statement does not pass through the field
// rules.
core::Status VoucherStore::updateHeader(const VoucherHeader& h) {
    return done(run(kUpdateHeader, {h.notedate, h.num_1, h.num_2, h.outcode ? 1 : 0, h.stamps.Udate,
                                    h.stamps.Uuser, h.notedef, h.noteno}));
}

// Deletes by kind and number; no match is not an error.
core::Status VoucherStore::deleteHeader(const QString& notedef, const QString& noteno) {
    return done(run(kDeleteHeader, {notedef, noteno}));
}

namespace {

// The order is the AcNOTD catalogue's: the stamps come before Acmoney and Rotate.
FieldValues lineRow(const VoucherLine& l) {
    FieldValues row{{"notedef", l.notedef},
                    {"noteno", l.noteno},
                    {"noteseq", l.noteseq},
                    {"num_1", l.num_1},
                    {"num_2", l.num_2},
                    {"deptno", l.deptno},
                    {"memo", l.memo},
                    {"DC", l.DC},
                    {"Moneys", stored(l.Moneys)},
                    {"prjno", l.prjno},
                    {"notedate", l.notedate}};
    addStamps(row, l.stamps);
    row << std::pair{"Acmoney", stored(l.Acmoney)} << std::pair{"Rotate", QVariant(l.Rotate)};
    return row;
}

// A ledger entry gets only its creation date; Cuser, Udate and Uuser are stored empty, and
// Acmoney1 always starts at 0.
FieldValues entryRow(const LedgerEntry& e) {
    FieldValues row{{"num_1", e.num_1},     {"num_2", e.num_2},   {"notedate", e.notedate},
                    {"notedef", e.notedef}, {"noteno", e.noteno}, {"noteseq", e.noteseq},
                    {"memo", e.memo},       {"DC", e.DC},         {"Moneys", stored(e.Moneys)},
                    {"deptno", e.deptno},   {"prjno", e.prjno}};
    addStamps(row, Stamps{e.Cdate, {}, {}, {}});
    row << std::pair{"Acmoney", stored(e.Acmoney)} << std::pair{"Acmoney1", QVariant(0.0)};
    return row;
}

// Turns items into catalogue rows with one of the row builders above, for insertRows().
template <class T> QList<FieldValues> rowsOf(const QList<T>& items, FieldValues (*row)(const T&)) {
    QList<FieldValues> rows;
    rows.reserve(items.size());
    for (const T& item : items)
        rows << row(item);
    return rows;
}

} // namespace

core::Status VoucherStore::insertLine(const VoucherLine& l) {
    return insertRow("AcNOTD", lineRow(l));
}

// All lines go in chunks of kRowsPerStatement rows, not one statement per line.
core::Status VoucherStore::insertLines(const QList<VoucherLine>& lines) {
    return insertRows("AcNOTD", rowsOf(lines, &lineRow));
}

// Removes the lines only; links that depend on them through the voucher-wide statements must go
// first.
core::Status VoucherStore::deleteLines(const QString& notedef, const QString& noteno) {
    return done(run(kDeleteLines, {notedef, noteno}));
}

namespace {

// The memo passes the AcNOTD memo field rules, the same conversion that refuses a too-wide or
// non-Big5 text.
core::Result<QVariant> storedMemo(const VoucherLine& l) {
    const db::TableDef& lines = *db::findTable(u"AcNOTD");
    return db::storedValue(lines, *lines.field(u"memo"), l.memo);
}

} // namespace

// Runs the memo rules without writing, for checkSave(); the converted value is dropped.
core::Status VoucherStore::checkLineText(const VoucherLine& l) {
    if (auto memo = storedMemo(l); !memo)
        return memo.error();
    return {};
}

// The converted memo is written, not the raw text, so stored and checked text agree.
core::Status VoucherStore::updateLineText(const VoucherLine& l) {
    auto memo = storedMemo(l);
    if (!memo)
        return memo.error();
    return done(run(kUpdateLineText,
                    {*memo, l.stamps.Udate, l.stamps.Uuser, l.notedef, l.noteno, l.noteseq}));
}

// --- Look-ups ---

core::Result<std::optional<Account>> VoucherStore::account(const QString& num_1,
                                                           const QString& num_2) {
    // Cached results are keyed by the exact spelling given, though the query ignores case, so two
    // spellings of one account are looked up and kept separately.
    const QString key = num_1 + u'/' + num_2;
    if (m_keepLookups)
        if (auto kept = m_accounts.constFind(key); kept != m_accounts.cend())
            return *kept;
    auto q = run(kAccount, {num_1, num_2});
    if (!q)
        return q.error();
    std::optional<Account> found;
    if ((*q)->next()) {
        found =
            Account{(*q)->value(0).toString(), (*q)->value(1).toString(), (*q)->value(2).toString(),
                    (*q)->value(3).toInt() != 0, (*q)->value(4).toInt() != 0};
    }
    (*q)->finish();
    if (m_keepLookups)
        m_accounts.insert(key, found);
    return found;
}

// A blank general account returns empty without a query, and a failed look-up also gives an empty
// name.
QString VoucherStore::accountName(const QString& num_1, const QString& num_2) {
    if (num_1.trimmed().isEmpty())
        return {};
    auto found = account(num_1, num_2);
    return found && *found ? (*found)->CName : QString();
}

core::Result<bool> VoucherStore::departmentExists(const QString& deptno) {
    return exists(kDepartment, deptno, m_departments);
}

core::Result<bool> VoucherStore::projectExists(const QString& prjno) {
    return exists(kProject, prjno, m_projects);
}

// Shared by the department and project checks: the count is cached per exact code in the given
// hash while lookups are kept.
core::Result<bool> VoucherStore::exists(const char* statement, const QString& code,
                                        QHash<QString, bool>& kept) {
    if (m_keepLookups)
        if (auto it = kept.constFind(code); it != kept.cend())
            return *it;
    auto n = count(statement, {code});
    if (!n)
        return n.error();
    if (m_keepLookups)
        kept.insert(code, *n > 0);
    return *n > 0;
}

// Switching either way empties all three caches, so results kept under an earlier switch are never
// reused.
void VoucherStore::keepLookups(bool on) {
    m_keepLookups = on;
    m_accounts.clear();
    m_departments.clear();
    m_projects.clear();
}

// One query for three counts; the number alone decides, whatever the voucher's kind.
core::Result<bool> VoucherStore::isAssetVoucher(const QString& noteno) {
    auto n = count(kAssetVoucher, {noteno, noteno, noteno});
    if (!n)
        return n.error();
    return *n > 0;
}

core::Result<bool> VoucherStore::isDepreciationVoucher(const QString& noteno) {
    auto n = count(kDepreciationVoucher, {noteno});
    if (!n)
        return n.error();
    return *n > 0;
}

// --- Ledger entries ---

core::Status VoucherStore::insertEntry(const LedgerEntry& e) {
    return insertRow("AcACC", entryRow(e));
}

// Entries go in chunks like lines; AcACC's 17 fields give at most 1700 parameters per statement.
core::Status VoucherStore::insertEntries(const QList<LedgerEntry>& entries) {
    return insertRows("AcACC", rowsOf(entries, &entryRow));
}

// Removes every entry of the voucher, the first step when a change takes its old figures back.
core::Status VoucherStore::deleteEntries(const QString& notedef, const QString& noteno) {
    return done(run(kDeleteEntries, {notedef, noteno}));
}

core::Status VoucherStore::updateEntryText(const QString& notedef, const QString& noteno,
                                           const QString& noteseq, const QString& memo) {
    return done(run(kUpdateEntryText, {memo, notedef, noteno, noteseq}));
}

// Passes the amount in stored form; the statement subtracts it from the entry's current Acmoney.
core::Status VoucherStore::reduceEntrySettled(const QString& notedef, const QString& noteno,
                                              const QString& noteseq, core::Money amount) {
    return done(run(kReduceEntrySettled, {stored(amount), notedef, noteno, noteseq}));
}

// --- Month totals ---

core::Result<int> VoucherStore::addAccountTotal(const MonthRowKey& k, const MonthDelta& d,
                                                const QString& udate) {
    // The result is the count of rows changed; 0 means the month row is missing, which
    // insertAccountTotal() then creates.
    auto q = run(kAddAccountTotal, {stored(d.debit), d.debitCount, stored(d.credit), d.creditCount,
                                    udate, k.num_1, k.num_2, k.Years, k.Months});
    if (!q)
        return q.error();
    return (*q)->numRowsAffected();
}

// The field order is the AcBLCE catalogue's. On a conflict the four figures are added rather than
// replaced, so an insert racing another save still keeps both amounts.
core::Status VoucherStore::insertAccountTotal(const MonthRowKey& k, const MonthDelta& d,
                                              const QString& cdate, const QString& udate) {
    const FieldValues row{{"num_1", k.num_1},
                          {"num_2", k.num_2},
                          {"Years", k.Years},
                          {"Months", k.Months},
                          {"acyear", k.acyear},
                          {"acmonth", k.acmonth},
                          {"Dmoney", stored(d.debit)},
                          {"debtno", d.debitCount},
                          {"Cmoney", stored(d.credit)},
                          {"creditno", d.creditCount},
                          {"CDate", cdate},
                          {"Cuser", QString()},
                          {"Udate", udate},
                          {"Uuser", QString()}};
    // Created by a concurrent save meanwhile: its amounts are added, as the UPDATE would have.
    return addRow("AcBLCE", row,
                  {QStringLiteral("Dmoney"), QStringLiteral("debtno"), QStringLiteral("Cmoney"),
                   QStringLiteral("creditno")},
                  {});
}

// Same contract as addAccountTotal(): 0 rows affected means the department's month row does not
// exist.
core::Result<int> VoucherStore::addDepartmentTotal(const MonthRowKey& k, const MonthDelta& d,
                                                   const QString& udate) {
    auto q = run(kAddDepartmentTotal, {stored(d.debit), stored(d.credit), udate, k.deptno, k.num_1,
                                       k.num_2, k.Years, k.Months});
    if (!q)
        return q.error();
    return (*q)->numRowsAffected();
}

// Only the debit and credit sums are added on a conflict.
core::Status VoucherStore::insertDepartmentTotal(const MonthRowKey& k, const MonthDelta& d,
                                                 const QString& cdate, const QString& udate) {
    FieldValues row{
        {"deptno", k.deptno},   {"num_1", k.num_1},          {"num_2", k.num_2},
        {"Years", k.Years},     {"Months", k.Months},        {"acyear", k.acyear},
        {"acmonth", k.acmonth}, {"Dmoney", stored(d.debit)}, {"Cmoney", stored(d.credit)}};
    // The stamps follow the figures in the AcDEPT catalogue; the users stay empty.
    addStamps(row, Stamps{cdate, {}, udate, {}});
    return addRow("AcDEPT", row, {QStringLiteral("Dmoney"), QStringLiteral("Cmoney")}, {});
}

// AcBLCE matches its account key ignoring case and adds both sums and both counts.
core::Status VoucherStore::addAccountTotals(const QList<MonthChange>& changes, const QString& stamp,
                                            bool createMissing) {
    static const MonthTable table{"AcBLCE",
                                  {QStringLiteral("num_1"), QStringLiteral("num_2")},
                                  {QStringLiteral("Dmoney"), QStringLiteral("debtno"),
                                   QStringLiteral("Cmoney"), QStringLiteral("creditno")}};
    // With createMissing false, changes for missing rows are dropped, not inserted.
    return addMonthRows(table, changes, stamp, createMissing);
}

core::Status VoucherStore::addDepartmentTotals(const QList<MonthChange>& changes,
                                               const QString& stamp, bool createMissing) {
    // AcDEPT matches department and account ignoring case and adds only the two sums.
    static const MonthTable table{
        "AcDEPT",
        {QStringLiteral("deptno"), QStringLiteral("num_1"), QStringLiteral("num_2")},
        {QStringLiteral("Dmoney"), QStringLiteral("Cmoney")}};
    return addMonthRows(table, changes, stamp, createMissing);
}

// The VALUES columns are the table's fields but the stamps the statement writes itself, in
// catalogue order, each taken from the key, the delta or the Udate of a new row by name.
core::Status VoucherStore::addMonthRows(const MonthTable& month, const QList<MonthChange>& changes,
                                        const QString& stamp, bool createMissing) {
    // Writes all changes in chunks of kRowsPerStatement, each through the statement built by
    // monthRowsStatement() for that chunk size.
    const db::TableDef* table = db::findTable(QLatin1String(month.name));
    LEDGORA_CHECK(table);
    for (qsizetype from = 0; from < changes.size(); from += kRowsPerStatement) {
        const int n = int(std::min<qsizetype>(kRowsPerStatement, changes.size() - from));
        // The `+/` key keeps these statements apart from addRow()'s per-table upserts in the same
        // cache.
        const QString key = table->name + QStringLiteral("+/") + QString::number(n);
        auto statement = m_addStatements.find(key);
        if (statement == m_addStatements.end())
            statement = m_addStatements.insert(key, monthRowsStatement(*table, month, n));
        // The stamp comes first, for the CAST placeholder of Cdate that leads the statement text.
        QVariantList values{stamp};
        for (qsizetype i = from; i < from + n; ++i) {
            const MonthRowKey& k = changes[i].key;
            const MonthDelta& d = changes[i].delta;
            // A new row built from one source gets an empty Udate, one combining several sources
            // gets the stamp; an existing row gets the stamp either way from the conflict update.
            const QString udate = changes[i].sources > 1 ? stamp : QString();
            // Keys are lower case so catalogue names of any case find their value, since the
            // catalogue spells some names in mixed case.
            const QHash<QString, QVariant> byName{{QStringLiteral("deptno"), k.deptno},
                                                  {QStringLiteral("num_1"), k.num_1},
                                                  {QStringLiteral("num_2"), k.num_2},
                                                  {QStringLiteral("years"), k.Years},
                                                  {QStringLiteral("months"), k.Months},
                                                  {QStringLiteral("acyear"), k.acyear},
                                                  {QStringLiteral("acmonth"), k.acmonth},
                                                  {QStringLiteral("dmoney"), stored(d.debit)},
                                                  {QStringLiteral("debtno"), d.debitCount},
                                                  {QStringLiteral("cmoney"), stored(d.credit)},
                                                  {QStringLiteral("creditno"), d.creditCount},
                                                  {QStringLiteral("udate"), udate}};
            for (const db::FieldDef& f : table->fields) {
                if (writtenByStatement(f.name))
                    continue;
                // Every field not written by the statement must come from this table; a catalogue
                // field without a value here stops at the check.
                LEDGORA_CHECK(byName.contains(f.name.toLower()));
                auto value = db::storedValue(*table, f, byName.value(f.name.toLower()));
                if (!value)
                    return value.error();
                values << *value;
            }
        }
        // The create flag is the last parameter, after every tuple's values.
        values << (createMissing ? 1 : 0);
        if (auto s = done(run(statement->constData(), values)); !s)
            return s;
    }
    return {};
}

// --- Offset links ---

core::Result<QList<OffsetLink>>
VoucherStore::settlingLinks(const QString& notedef, const QString& noteno, const QString& noteseq) {
    return linksOf(kSettlingLinks, {notedef, noteno, noteseq});
}

// Column order matches the two link SELECTs: settling line, settled line, amount and date.
core::Result<QList<OffsetLink>> VoucherStore::linksOf(const char* statement,
                                                      const QVariantList& values) {
    auto q = run(statement, values);
    if (!q)
        return q.error();
    QList<OffsetLink> links;
    while ((*q)->next()) {
        const QSqlQuery& r = **q;
        links << OffsetLink{r.value(0).toString(), r.value(1).toString(), r.value(2).toString(),
                            r.value(3).toString(), r.value(4).toString(), r.value(5).toString(),
                            money(r.value(6)),     r.value(7).toString()};
    }
    (*q)->finish();
    return links;
}

// Non-zero means other lines have settled this one.
core::Result<int> VoucherStore::settledLinkCount(const QString& notedef, const QString& noteno,
                                                 const QString& noteseq) {
    return count(kSettledCount, {notedef, noteno, noteseq});
}

// Counts the links that mention the number on either side, whatever the kind.
core::Result<int> VoucherStore::linkCountOfNumber(const QString& noteno) {
    return count(kLinkCountOfNumber, {noteno, noteno});
}

// Keyed by the settled line's noteseq; lines nothing settled against do not appear.
core::Result<QHash<QString, core::Money>> VoucherStore::settledAmounts(const QString& notedef,
                                                                       const QString& noteno) {
    auto q = run(kSettledAmounts, {notedef, noteno});
    if (!q)
        return q.error();
    QHash<QString, core::Money> sums;
    while ((*q)->next())
        sums.insert((*q)->value(0).toString(), money((*q)->value(1)));
    (*q)->finish();
    return sums;
}

// Removes one line's settling links; the settled entries' Acmoney is reduced separately
// (reduceEntrySettled).
core::Status VoucherStore::deleteSettlingLinks(const QString& notedef, const QString& noteno,
                                               const QString& noteseq) {
    return done(run(kDeleteSettlingLinks, {notedef, noteno, noteseq}));
}

// Kind and number are bound twice, once for the links and once for the subquery over the stored
// lines.
core::Result<QList<OffsetLink>> VoucherStore::settlingLinksOfVoucher(const QString& notedef,
                                                                     const QString& noteno) {
    return linksOf(kSettlingLinksOfVoucher, {notedef, noteno, notedef, noteno});
}

core::Result<int> VoucherStore::settledLinkCountOfVoucher(const QString& notedef,
                                                          const QString& noteno) {
    return count(kSettledCountOfVoucher, {notedef, noteno, notedef, noteno});
}

core::Status VoucherStore::deleteSettlingLinksOfVoucher(const QString& notedef,
                                                        const QString& noteno) {
    // Must run while the voucher's lines are still stored, since the subquery reads AcNOTD.
    return done(run(kDeleteSettlingLinksOfVoucher, {notedef, noteno, notedef, noteno}));
}

// --- External purchase and sales database ---

core::Status clearExternalReferences(db::Database& external, const QString& noteno) {
    // Each statement runs on its own query on the external connection, neither cached nor in a
    // transaction here. The first failure returns its error, and tables cleared before it stay
    // cleared.
    for (const char* statement : kClearExternal) {
        QSqlQuery q(external.sql());
        if (!q.prepare(QString::fromUtf8(statement)))
            return db::sqlError(QString::fromUtf8(statement), q.lastError());
        // Only the number is bound, so references to it are cleared whatever the voucher's kind.
        q.addBindValue(noteno);
        if (!q.exec())
            return db::sqlError(QString::fromUtf8(statement), q.lastError());
    }
    return {};
}

} // namespace vouchers
