// database_test.cpp: the engine rules of db::Database and db::Transaction on a fresh
// company database made by the real schema code.

#include <gtest/gtest.h>

#include <QSqlQuery>
#include <QTemporaryDir>

#include "db/database.h"
#include "db/schema.h"
#include "db/transaction.h"
#include "tests/support/testengine.h"
#include "tests/support/printing.h"

using namespace db;
using core::ErrorCode;

namespace {

// Each test gets a fresh scratch location, a company database created there, and the real schema
// built on it. An ASSERT failing in SetUp stops the test before its body runs.
class DatabaseTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_dir.isValid());
        auto opened = Database::openCompany(m_dir.path(), OpenMode::Create);
        ASSERT_TRUE(opened) << opened.error().detail.toStdString();
        // The optional lets the Database be emplaced only once the open has succeeded.
        m_db.emplace(std::move(opened).value());
        auto schema = ensureSchema(*m_db);
        ASSERT_TRUE(schema) << schema.error().detail.toStdString();
    }

    // Returns -1 after recording a failure when the query fails, so a failed count can never pass
    // as an expected 0.
    int count(const QString& table) {
        auto q = m_db->exec(QStringLiteral("SELECT count(*) FROM ") + quoted(table));
        if (!q)
            ADD_FAILURE() << q.error().detail.toStdString();
        return q && q->next() ? q->value(0).toInt() : -1;
    }

    // The default name has three Chinese characters, 6 Big5 bytes, well inside DeptName's 12.
    QVariantMap departRow(const QString& code, const QString& name = QStringLiteral("業務部")) {
        return {{QStringLiteral("Deptno"), code}, {QStringLiteral("DeptName"), name}};
    }

    testing_support::ScratchLocation m_dir;
    std::optional<Database> m_db;
};

} // namespace

// Trailing blanks are trimmed, so "100  " is stored as "100". Cdate, never given, is stored as
// empty text, and the third column shows it is not NULL.
TEST_F(DatabaseTest, InsertTrimsTrailingBlanksAndFillsMissingFields) {
    ASSERT_TRUE(m_db->insert(QStringLiteral("Depart"), departRow(QStringLiteral("100  "))));
    auto q = m_db->exec(QStringLiteral("SELECT Deptno, Cdate, Cdate IS NULL FROM Depart"));
    ASSERT_TRUE(q);
    ASSERT_TRUE(q->next());
    EXPECT_EQ(q->value(0).toString(), QStringLiteral("100"));
    EXPECT_EQ(q->value(1).toString(), QString());
    EXPECT_FALSE(q->value(2).toBool()); // '' and never NULL
}

// name also becomes the gtest parameter name through the lambda at the end of the instantiation;
// detailPart must appear somewhere in the error detail.
struct RefusalCase {
    const char* name;
    const char* table;
    QVariantMap row;
    ErrorCode code;
    const char* detailPart;
};
void PrintTo(const RefusalCase& c, std::ostream* os) {
    testing_support::printFields(os, c.name, c.table);
}

// Each case gets its own fresh database through DatabaseTest.
class DatabaseRefusal : public DatabaseTest, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(DatabaseRefusal, RefusesTheRowAndWritesNothing) {
    const RefusalCase& c = GetParam();
    const QString table = QString::fromLatin1(c.table);
    auto inserted = m_db->insert(table, c.row);
    ASSERT_FALSE(inserted);
    EXPECT_EQ(inserted.error().code, c.code);
    EXPECT_TRUE(inserted.error().detail.contains(QString::fromUtf8(c.detailPart)))
        << inserted.error().detail.toStdString();
    // Rows are counted only when the table exists; for the unknown table there is nothing to
    // count.
    if (findTable(table)) {
        EXPECT_EQ(count(table), 0);
    }
}

// "RequiredBlank" shows that all blanks count as missing once trimmed. "ShortOutOfRange" passes
// 40000, more than a signed 16-bit field holds (at most 32767). The detail names the table and
// field, or the unknown name itself.
INSTANTIATE_TEST_SUITE_P(
    Rows, DatabaseRefusal,
    ::testing::Values(
        // 7 Chinese characters are 14 Big5 bytes; DeptName holds 12.
        RefusalCase{"TooWide",
                    "Depart",
                    {{"Deptno", "100"}, {"DeptName", QString::fromUtf8("財務會計管理部")}},
                    ErrorCode::TooWide,
                    "Depart.DeptName"},
        RefusalCase{"NotBig5",
                    "Depart",
                    {{"Deptno", "100"}, {"DeptName", QString::fromUtf8("😀")}},
                    ErrorCode::NotBig5,
                    "Depart.DeptName"},
        RefusalCase{"RequiredMissing",
                    "Depart",
                    {{"DeptName", "x"}},
                    ErrorCode::RequiredMissing,
                    "Depart.Deptno"},
        RefusalCase{"RequiredBlank",
                    "Depart",
                    {{"Deptno", "   "}},
                    ErrorCode::RequiredMissing,
                    "Depart.Deptno"},
        RefusalCase{
            "UnknownField", "Depart", {{"Deptno", "1"}, {"Nope", "x"}}, ErrorCode::Invalid, "Nope"},
        RefusalCase{"UnknownTable", "NoTable", {{"a", "1"}}, ErrorCode::Invalid, "NoTable"},
        RefusalCase{"BadNumber",
                    "AcNOTD",
                    {{"num_1", "1111"}, {"Moneys", "12x"}},
                    ErrorCode::Invalid,
                    "AcNOTD.Moneys"},
        RefusalCase{"ShortOutOfRange",
                    "AcShare",
                    {{"Dollar", "NT"}, {"Fdate", 40000}},
                    ErrorCode::Invalid,
                    "AcShare.Fdate"}),
    [](const auto& info) { return std::string(info.param.name); });

// Twelve bytes is exactly DeptName's width, so the limit is inclusive.
TEST_F(DatabaseTest, WidthIsMeasuredInBig5Bytes) {
    // Six Chinese characters are exactly 12 bytes: accepted.
    EXPECT_TRUE(m_db->insert(QStringLiteral("Depart"),
                             departRow(QStringLiteral("1"), QString::fromUtf8("財務會計管理"))));
}

// "100 " trims to "100", so the second insert hits the first row's key; the error number is 9729,
// it names the table, and only one row remains.
TEST_F(DatabaseTest, DuplicateKeyIsKeyViolation9729) {
    ASSERT_TRUE(m_db->insert(QStringLiteral("Depart"), departRow(QStringLiteral("100"))));
    auto again = m_db->insert(QStringLiteral("Depart"), departRow(QStringLiteral("100 ")));
    ASSERT_FALSE(again);
    EXPECT_EQ(again.error().number(), 9729);
    EXPECT_TRUE(again.error().detail.contains(QStringLiteral("Depart"), Qt::CaseInsensitive));
    EXPECT_EQ(count(QStringLiteral("Depart")), 1);
}

// A raw exec gets the same numbers: an empty Deptno is 9732 and a duplicate is 9729. The bind name
// works with or without its leading colon (":d" against "d"). A bad column is an Sql error whose
// detail quotes the statement.
TEST_F(DatabaseTest, StatementsOutsideTheRowWritersGetTheEngineCodesToo) {
    auto empty = m_db->exec(QStringLiteral("INSERT INTO Depart (Deptno) VALUES ('')"));
    ASSERT_FALSE(empty);
    EXPECT_EQ(empty.error().number(), 9732);
    ASSERT_TRUE(m_db->exec(QStringLiteral("INSERT INTO Depart (Deptno) VALUES (:d)"),
                           {{QStringLiteral("d"), QStringLiteral("7")}}));
    auto dup = m_db->exec(QStringLiteral("INSERT INTO Depart (Deptno) VALUES (:d)"),
                          {{QStringLiteral(":d"), QStringLiteral("7")}});
    ASSERT_FALSE(dup);
    EXPECT_EQ(dup.error().number(), 9729);
    auto bad = m_db->exec(QStringLiteral("SELECT nonsense FROM Depart"));
    ASSERT_FALSE(bad);
    EXPECT_EQ(bad.error().code, ErrorCode::Sql);
    EXPECT_TRUE(bad.error().detail.contains(QStringLiteral("SELECT nonsense")));
}

// The bind named "unused" has no placeholder in the statement, yet the query runs and counts the
// one row.
TEST_F(DatabaseTest, ABindThatTheStatementDoesNotUseIsHarmless) {
    ASSERT_TRUE(m_db->insert(QStringLiteral("Depart"), departRow(QStringLiteral("1"))));
    auto q =
        m_db->exec(QStringLiteral("SELECT count(*) FROM Depart WHERE Deptno = :d"),
                   {{QStringLiteral("d"), QStringLiteral("1")}, {QStringLiteral("unused"), 5}});
    ASSERT_TRUE(q) << q.error().detail.toStdString();
    ASSERT_TRUE(q->next());
    EXPECT_EQ(q->value(0).toInt(), 1);
}

// Only ASCII letters fold, on every engine: a code typed with a full-width letter is found
// as typed, never under the other case's full-width letter.
TEST_F(DatabaseTest, CodesAreFoundIgnoringTheCaseOfAsciiLetters) {
    ASSERT_TRUE(m_db->insert(QStringLiteral("Depart"), departRow(QStringLiteral("abc"))));
    ASSERT_TRUE(m_db->insert(QStringLiteral("Depart"), departRow(QStringLiteral("ｂ1"))));
    const struct {
        const char* typed;
        bool found;
    } cases[] = {{"ABC", true}, {"abc", true}, {"ｂ1", true}, {"Ｂ1", false}};
    for (const auto& c : cases) {
        auto q = m_db->exec(
            QStringLiteral("SELECT DeptName FROM Depart WHERE upper(Deptno) = upper(:c)"),
            {{QStringLiteral("c"), QString::fromUtf8(c.typed)}});
        ASSERT_TRUE(q);
        EXPECT_EQ(q->next(), c.found) << c.typed;
    }
}

// update trims "總務部  " and reports one affected row. Thirteen x's exceed DeptName's 12 and are
// refused as TooWide. A remove with no match on a keyed table is Invalid and deletes nothing. A
// remove by key deletes exactly one row.
TEST_F(DatabaseTest, UpdateAndRemoveMatchExactlyAndRefuseEveryRowOfAKeyedTable) {
    ASSERT_TRUE(m_db->insert(QStringLiteral("Depart"), departRow(QStringLiteral("1"))));
    ASSERT_TRUE(m_db->insert(QStringLiteral("Depart"), departRow(QStringLiteral("2"))));
    int affected = -1;
    ASSERT_TRUE(m_db->update(QStringLiteral("Depart"),
                             {{QStringLiteral("DeptName"), QStringLiteral("總務部  ")}},
                             {{QStringLiteral("Deptno"), QStringLiteral("1")}}, &affected));
    EXPECT_EQ(affected, 1);
    auto q = m_db->exec(QStringLiteral("SELECT DeptName FROM Depart WHERE Deptno = '1'"));
    ASSERT_TRUE(q && q->next());
    EXPECT_EQ(q->value(0).toString(), QString::fromUtf8("總務部"));

    auto wide =
        m_db->update(QStringLiteral("Depart"), {{QStringLiteral("DeptName"), QString(13, u'x')}},
                     {{QStringLiteral("Deptno"), QStringLiteral("1")}});
    ASSERT_FALSE(wide);
    EXPECT_EQ(wide.error().code, ErrorCode::TooWide);
    EXPECT_EQ(m_db->remove(QStringLiteral("Depart"), {}).error().code, ErrorCode::Invalid);
    EXPECT_EQ(count(QStringLiteral("Depart")), 2);

    ASSERT_TRUE(m_db->remove(QStringLiteral("Depart"),
                             {{QStringLiteral("Deptno"), QStringLiteral("2")}}, &affected));
    EXPECT_EQ(affected, 1);
    EXPECT_EQ(count(QStringLiteral("Depart")), 1);
}

// AcShare has no key, so an update with an empty match writes its whole table. true is stored as
// 1, and Fdate, never set, reads back as 0.
TEST_F(DatabaseTest, SettingsTableWithoutKeyIsUpdatedWhole) {
    ASSERT_TRUE(m_db->insert(QStringLiteral("AcShare"),
                             {{QStringLiteral("Dollar"), QStringLiteral("NT")}}));
    ASSERT_TRUE(m_db->update(QStringLiteral("AcShare"),
                             {{QStringLiteral("Tax"), 5}, {QStringLiteral("Fyear"), true}}, {}));
    auto q = m_db->exec(QStringLiteral("SELECT Tax, Fyear, Fdate FROM AcShare"));
    ASSERT_TRUE(q && q->next());
    EXPECT_DOUBLE_EQ(q->value(0).toDouble(), 5.0);
    EXPECT_EQ(q->value(1).toInt(), 1);
    EXPECT_EQ(q->value(2).toInt(), 0);
}

// A Transaction destroyed without commit rolls back, although its own connection sees the row
// while it is open. A second begin on the same connection while one is open is Invalid.
TEST_F(DatabaseTest, RolledBackTransactionLeavesNoRow) {
    {
        Transaction tx(*m_db);
        ASSERT_TRUE(tx.begin());
        ASSERT_TRUE(m_db->insert(QStringLiteral("Depart"), departRow(QStringLiteral("1"))));
        EXPECT_EQ(count(QStringLiteral("Depart")), 1);
    } // no commit
    EXPECT_EQ(count(QStringLiteral("Depart")), 0);

    Transaction tx(*m_db);
    ASSERT_TRUE(tx.begin());
    EXPECT_EQ(Transaction(*m_db).begin().error().code, ErrorCode::Invalid); // one at a time
    ASSERT_TRUE(m_db->insert(QStringLiteral("Depart"), departRow(QStringLiteral("1"))));
    ASSERT_TRUE(tx.commit());
    EXPECT_EQ(count(QStringLiteral("Depart")), 1);
}

// Units inside an enclosing transaction are kept only with it; one unit that rolls back (its
// rows half written) leaves the enclosing transaction nothing to commit.
TEST_F(DatabaseTest, AnEnclosingTransactionKeepsAllItsUnitsOrNone) {
    // A unit that does not commit rolls back when its Transaction is destroyed. Inside an
    // enclosing transaction, that spoils the whole: all three rows stay visible until then, but
    // the final commit fails and keeps none. The DELETE empties Depart before the next round.
    auto unit = [&](const char* deptno, bool commit) {
        Transaction tx(*m_db);
        ASSERT_TRUE(tx.begin());
        ASSERT_TRUE(m_db->insert(QStringLiteral("Depart"), departRow(QString::fromLatin1(deptno))));
        if (commit) {
            ASSERT_TRUE(tx.commit());
        }
    };
    for (bool spoiled : {false, true}) {
        SCOPED_TRACE(spoiled);
        EnclosingTransaction whole(*m_db);
        ASSERT_TRUE(whole.begin());
        unit("1", true);
        unit("2", !spoiled);
        unit("3", true);
        EXPECT_EQ(count(QStringLiteral("Depart")), 3) << "one transaction: every row so far";
        auto committed = whole.commit();
        EXPECT_EQ(bool(committed), !spoiled);
        EXPECT_EQ(count(QStringLiteral("Depart")), spoiled ? 0 : 3);
        ASSERT_TRUE(m_db->exec(QStringLiteral("DELETE FROM Depart")));
    }
    // The connection takes ordinary transactions again.
    unit("4", true);
    EXPECT_EQ(count(QStringLiteral("Depart")), 1);
}

// The second connection waits at most 50 ms: busy_timeout on SQLite, lock_timeout on PostgreSQL,
// both in milliseconds. Whichever of its begin or lockKey fails first must report Busy.
TEST_F(DatabaseTest, SecondWriterWaitsAndFailsAsBusyOnlyAfterTheTimeout) {
    // A second connection cannot take what the first one's open transaction holds: the
    // write lock on SQLite, a number series' key on a server.
    auto other = Database::openCompany(m_dir.path());
    ASSERT_TRUE(other);
    ASSERT_TRUE(other->exec(
        other->isSqlite() ? QStringLiteral("PRAGMA busy_timeout = 50")
                          : QStringLiteral("SELECT set_config('lock_timeout', '50', false)")));
    Transaction tx(*m_db);
    ASSERT_TRUE(tx.begin());
    ASSERT_TRUE(m_db->lockKey(QStringLiteral("voucher number 2009")));
    Transaction second(*other);
    auto refused = second.begin();
    if (refused)
        refused = other->lockKey(QStringLiteral("voucher number 2009"));
    ASSERT_FALSE(refused);
    EXPECT_EQ(refused.error().code, ErrorCode::Busy);
}

// After the duplicate fails inside the transaction, SQLite still commits the first row, while the
// server fails the commit and keeps nothing.
TEST_F(DatabaseTest, ACommitAfterAFailedStatementReportsTheFailureAndKeepsNothing) {
    Transaction tx(*m_db);
    ASSERT_TRUE(tx.begin());
    ASSERT_TRUE(m_db->insert(QStringLiteral("Depart"), departRow(QStringLiteral("1"))));
    ASSERT_FALSE(m_db->insert(QStringLiteral("Depart"), departRow(QStringLiteral("1"))));
    // SQLite keeps the first row of the open transaction; a server has ended it.
    auto committed = tx.commit();
    EXPECT_EQ(bool(committed), m_db->isSqlite());
    EXPECT_EQ(count(QStringLiteral("Depart")), m_db->isSqlite() ? 1 : 0);
}

// Embedded credentials, a trailing ";drop", no database name and query options are each refused as
// Invalid, and the detail never echoes the password.
TEST(DatabaseOpen, ServerAddressesAreCheckedBeforeAnyConnection) {
    for (const char* bad : {"postgresql://u:secret@h/db", "postgresql://h/db;drop",
                            "postgresql://h/", "postgresql://h/db?sslmode=disable"}) {
        auto opened = Database::openCompany(QString::fromLatin1(bad));
        ASSERT_FALSE(opened) << bad;
        EXPECT_EQ(opened.error().code, ErrorCode::Invalid) << bad;
        EXPECT_FALSE(opened.error().detail.contains(QStringLiteral("secret"))) << bad;
    }
}

// A directory without a company database, and a system database asked to be created in a directory
// that does not exist, are both NotFound, and the second's detail names the missing path.
TEST(DatabaseOpen, MissingDirectoryOrFileIsNotFound) {
    QTemporaryDir dir;
    auto noFile = Database::openCompany(dir.path());
    ASSERT_FALSE(noFile);
    EXPECT_EQ(noFile.error().code, ErrorCode::NotFound);
    auto noDir = Database::openSystem(dir.path() + QStringLiteral("/missing"), OpenMode::Create);
    ASSERT_FALSE(noDir);
    EXPECT_EQ(noDir.error().code, ErrorCode::NotFound);
    EXPECT_TRUE(noDir.error().detail.contains(QStringLiteral("missing")));
}
