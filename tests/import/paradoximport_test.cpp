// paradoximport_test.cpp: a company written as Paradox tables (Big5) and imported: every table
// comes back as it was (passwords as salted hashes), each check refuses its crafted table
// naming table, record and field and leaves nothing behind, and a ledger that drifted from
// its vouchers is listed and rebuilt.

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>

#include "db/companyregistry.h"
#include "db/engineconfig.h"
#include "db/passwordhash.h"
#include "db/rowstore.h"
#include "import/importedcompany.h"
#include "import/paradoximport.h"
#include "import/paradoxtablewriter.h"
#include "tests/periods/periodfixture.h"
#include "tests/support/testengine.h"

using namespace testing_support;
using vouchers::VoucherKind;

namespace {

using Rows = QList<QVariantMap>;
using Edit = std::function<void(const QString& table, Rows& rows)>;

// Each result column i goes under catalogue field i, so selectAllStatement must list the columns
// in catalogue field order. If the query fails, the expectation fails and the list comes back
// empty.
Rows allRows(db::Database& db, const db::TableDef& table) {
    Rows rows;
    auto q = db.exec(db::selectAllStatement(table));
    EXPECT_TRUE(q) << q.error().detail.toStdString();
    while (q && q->next()) {
        QVariantMap row;
        for (int i = 0; i < table.fields.size(); ++i)
            row.insert(table.fields[i].name, q->value(i));
        rows << row;
    }
    return rows;
}

// Every row of a table as text, sorted; User without PsWd (compared on its own).
QStringList dump(db::Database& db, const db::TableDef& table) {
    QStringList out;
    for (const QVariantMap& row : allRows(db, table)) {
        QStringList values;
        for (const db::FieldDef& f : table.fields) {
            if (table.name == QLatin1String("User") && f.name == QLatin1String("PsWd"))
                continue;
            const QVariant v = row.value(f.name);
            // Numbers are printed with 17 significant digits, so even the smallest change in a
            // stored double, such as 300.25 stored slightly off, shows in the comparison. Other
            // types compare as their text.
            values << (f.type == db::FieldType::Number ? QString::number(v.toDouble(), 'g', 17)
                                                       : v.toString());
        }
        out << values.join(u'|');
    }
    // Sorting makes the comparison independent of the order in which each database returns its
    // rows.
    out.sort();
    return out;
}

QString plainPassword(const QVariantMap& user) {
    // The clear password is rebuilt from the user's ID, so it can be recomputed after import; for
    // ID "MEI" it is "pwMEI".
    return QStringLiteral("pw") + user.value(QStringLiteral("ID")).toString().left(8);
}

class ParadoxImportTest : public PeriodFixture {
protected:
    void SetUp() override {
        PeriodFixture::SetUp();
        // Every written source table goes into m_source, so a failed temporary folder stops the
        // test here.
        ASSERT_TRUE(m_source.isValid());
    }

    // 2008 with the three kinds and departments, closed; a template and a second user.
    void enterBooks() {
        add(VoucherKind::Transfer, "20080102",
            {"借|1111|000||資本|100000", "貸|3111|000||資本|100000"});
        add(VoucherKind::Receipt, "20080315", {"貸|4111|000||銷貨收入|5000"});
        add(VoucherKind::Payment, "20080320", {"借|6112|000|000|廣告費用|1200"});
        add(VoucherKind::Transfer, "20080410",
            {"借|6111|000|000|薪資|800", "貸|2141|000||應付薪資|800"});
        m_prompter.expectMessage("本會計年度結轉完畢，系統自動開啟下一年度作業");
        // The closing must show the year-end message and leaves 2008 closed, with the books open
        // in 2009.
        ASSERT_TRUE(close(whole(3000)));
        insertRow("AcNOUH", {{"notedef", "T"}, {"noteco", "RENT"}});
        insertRow("AcNOUD", {{"notedef", "T"},
                             {"noteco", "RENT"},
                             {"noteseq", "0001"},
                             {"num_1", "6111"},
                             {"num_2", "000"},
                             {"dptno", "000"},
                             {"memo", "房租"},
                             {"DC", "借"},
                             {"moneys", 300.25}});
        // MEI's stored password is already a hash here. writeSource replaces every User PsWd with
        // clear text anyway, as the Paradox source holds it.
        insertRow("User",
                  {{"Sys", "2"}, {"ID", "MEI"}, {"PsWd", db::hashPassword("x")}, {"Name", "林美"}});
        insertRow("Powr", {{"Id", "MEI"}, {"SID", "ac"}, {"PR", true}});
    }

    // Writes every company table of the source (`edit` may change a table's rows first; a
    // table it empties to nothing with `skip` is left out) and returns the folder.
    QString writeSource(const Edit& edit = {}, const QStringList& skip = {}) {
        // Rows come from the fixture company. User passwords are swapped for clear text before
        // edit runs, so a crafted case could still change User rows. Each table is then written as
        // a Paradox file into m_source.
        for (const db::TableDef* table : db::tablesOf(db::TableScope::Company)) {
            if (skip.contains(table->name))
                continue;
            Rows rows = allRows(company(), *table);
            if (table->name == QLatin1String("User"))
                for (QVariantMap& row : rows)
                    row.insert(QStringLiteral("PsWd"), plainPassword(row));
            if (edit)
                edit(table->name, rows);
            const auto s = paradox::writeTable(m_source.path(), *table, rows);
            EXPECT_TRUE(s) << s.error().detail.toStdString();
        }
        return m_source.path();
    }

    paradox::ImportRequest request(const QString& id = QStringLiteral("IMP01")) {
        // The request names the source folder, the new company's ID, its name and the target
        // location; the last value is passed through as given.
        return {m_source.path(), id, QStringLiteral("轉入公司"), m_target.path(),
                QStringLiteral("TAVRO")};
    }

    core::Result<paradox::ImportReport> runImport(const QString& id = QStringLiteral("IMP01")) {
        auto config = db::EngineConfig::load();
        EXPECT_TRUE(config);
        // A fixed date of 2009-03-20 keeps the import's results independent of the clock.
        // imported() opens the company with the same date.
        return paradox::importCompany(*config, request(id), {}, QDate(2009, 3, 20));
    }

    core::Result<paradox::ImportedCompany> imported(const QString& id = QStringLiteral("IMP01")) {
        return paradox::ImportedCompany::open(*db::EngineConfig::load(), id, QDate(2009, 3, 20));
    }

    bool registered(const QString& id) {
        // IDs are compared trimmed, so a stored ID padded with spaces still counts as registered.
        auto registry = db::readRegistry();
        for (const db::RegisteredCompany& c : registry->companies)
            if (c.record.ID.trimmed() == id)
                return true;
        return false;
    }

    QTemporaryDir m_source;
    // The target is a folder on a local run and a new database on a server run, which is why file
    // checks below are skipped on the server.
    ScratchLocation m_target; // a folder, or on the server a new database
};

// The full round trip: the books of enterBooks are written as Paradox, imported, and compared
// table by table with the source company. PsWd is left out of the dump and checked separately.
TEST_F(ParadoxImportTest, EveryTableComesBackAsItWasWithPasswordsHashed) {
    enterBooks();
    writeSource();
    auto report = runImport();
    ASSERT_TRUE(report) << report.error().detail.toStdString();
    ASSERT_TRUE(report->imported) << report->problems.value(0).message().toStdString();
    EXPECT_TRUE(report->unknownTables.isEmpty());
    EXPECT_TRUE(report->unknownFields.isEmpty());
    auto target = imported();
    ASSERT_TRUE(target) << target.error().detail.toStdString();
    for (const db::TableDef* table : db::tablesOf(db::TableScope::Company))
        EXPECT_EQ(dump(target->database(), *table), dump(company(), *table))
            << table->name.toStdString();
    // The four 2008 vouchers have 2 + 1 + 1 + 2 = 6 lines. The template's line is stored in
    // AcNOUD, so it does not count here.
    EXPECT_EQ(report->rows.value("AcNOTD"), 6);

    // The clear text of the source is nowhere: only a salted hash that it verifies against.
    for (const QVariantMap& user : allRows(target->database(), *db::findTable(u"User"))) {
        const QString stored = user.value("PsWd").toString();
        EXPECT_TRUE(db::isPasswordHash(stored));
        EXPECT_TRUE(db::verifyPassword(plainPassword(user), stored));
    }
    // Vouchers, month rows and the closing agree with posting.
    auto drift = target->compare();
    ASSERT_TRUE(drift) << drift.error().detail.toStdString();
    EXPECT_TRUE(drift->clean()) << (drift->damage + drift->differences).join('\n').toStdString();
    EXPECT_EQ(drift->years, QList<int>{2008}); // 2009 holds only its opening
}

// There is no enterBooks call here, so the source is the fixture's template company as it stands.
TEST_F(ParadoxImportTest, TheTemplateCompanyRoundTripsAndAbsentTablesAreEmpty) {
    // The template as laid down, without its bank list and with a table and a field this
    // system does not know: both are listed.
    writeSource(
        [](const QString& table, Rows& rows) {
            if (table == QLatin1String("Depart"))
                for (QVariantMap& row : rows)
                    row.insert(QStringLiteral("Extra"), 1);
        },
        {QStringLiteral("NBKNM")});
    // A Paradox table with a single 10-wide Alpha column and no key fields. Its name matches no
    // catalogue table, so it must be reported under its file name and otherwise ignored.
    auto extra = paradox::ParadoxTableWriter::create(
        QDir(m_source.path()).filePath("Notes.db"), {{"Note", paradox::ParadoxType::Alpha, 10}}, 0);
    ASSERT_TRUE(extra);
    extra->close();
    auto report = runImport();
    ASSERT_TRUE(report) << report.error().detail.toStdString();
    ASSERT_TRUE(report->imported) << report->problems.value(0).message().toStdString();
    EXPECT_EQ(report->unknownTables, QStringList{"Notes.db"});
    // NBKNM was skipped, so its file is absent. The import still succeeds, lists the table as
    // empty, and leaves it with no rows.
    EXPECT_TRUE(report->emptyTables.contains("NBKNM"));
    auto target = imported();
    ASSERT_TRUE(target);
    for (const db::TableDef* table : db::tablesOf(db::TableScope::Company)) {
        if (table->name == QLatin1String("NBKNM"))
            EXPECT_TRUE(dump(target->database(), *table).isEmpty());
        else
            EXPECT_EQ(dump(target->database(), *table), dump(company(), *table))
                << table->name.toStdString();
    }
}

// --- Checks: each crafted table is refused, naming table, record and field, and nothing is made.

struct CheckCase {
    // The name also becomes the test-name suffix through the generator at the end of
    // INSTANTIATE_TEST_SUITE_P.
    const char* name;
    const char* table;
    // It edits the rows of table just before they are written, after User passwords have become
    // clear text.
    std::function<void(Rows&)> craft;
    const char* expected; // the first problem's message begins so
};

class ParadoxImportCheckTest : public ParadoxImportTest,
                               public ::testing::WithParamInterface<CheckCase> {};

// checkSource alone must find the crafted problem first. importCompany must then report the same
// number of problems, import nothing, and leave IMP01 unregistered.
TEST_P(ParadoxImportCheckTest, RefusesAndLeavesNothing) {
    enterBooks();
    const CheckCase& c = GetParam();
    writeSource([&](const QString& table, Rows& rows) {
        if (table == QLatin1String(c.table))
            c.craft(rows);
    });
    const paradox::ImportReport checked = paradox::checkSource(m_source.path());
    ASSERT_FALSE(checked.problems.isEmpty());
    EXPECT_TRUE(checked.problems.first().message().startsWith(QString::fromUtf8(c.expected)))
        << checked.problems.first().message().toStdString();

    auto report = runImport();
    ASSERT_TRUE(report) << report.error().detail.toStdString();
    EXPECT_FALSE(report->imported);
    EXPECT_EQ(report->problems.size(), checked.problems.size());
    EXPECT_FALSE(registered("IMP01"));
    // On a server the target is a database, so only a local run can check that no company.db file
    // was left behind.
    if (!onServer()) {
        EXPECT_FALSE(QFileInfo::exists(QDir(m_target.path()).filePath("company.db")));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Paradox, ParadoxImportCheckTest,
    ::testing::Values(
        CheckCase{"NotBig5", "AcSBJD",
                  [](Rows& rows) { rows[2].insert("CName", QByteArray("\xff\xfe")); },
                  "表格 AcSBJD 第 3 筆 欄位 CName: 不是有效的 Big5 文字"},
        CheckCase{"NoRealDate", "AcNOTH",
                  [](Rows& rows) { rows[1].insert("notedate", "20080231"); },
                  "表格 AcNOTH 第 2 筆 欄位 notedate: 20080231 不是有效的日期"},
        CheckCase{"DuplicateKey", "Depart", [](Rows& rows) { rows << rows[0]; },
                  "表格 Depart 第 2 筆 欄位 Deptno: 主鍵 000 與第 1 筆重複"},
        CheckCase{"LineWithoutHeader", "AcNOTD",
                  [](Rows& rows) { rows[0].insert("noteno", "C99999999"); },
                  "表格 AcNOTD 第 1 筆 欄位 notedef+noteno: 傳票明細 C/C99999999 沒有傳票表頭"},
        CheckCase{"RequiredEmpty", "AcParam", [](Rows& rows) { rows[0].insert("StartM", ""); },
                  "表格 AcParam 第 1 筆 欄位 StartM: 必填欄位沒有資料"}),
    [](const auto& info) { return std::string(info.param.name); });

// After writeSource, two tables are rewritten as files with a header and no rows. Columns keep
// catalogue order and the catalogue's key count, so only the one column differs in type or width.
TEST_F(ParadoxImportTest, AFieldOfAnotherTypeOrWidthIsRefused) {
    enterBooks();
    writeSource();
    // AcSBJH with CName A20 and AcNOTD with Moneys as text.
    for (const auto& [name, field, column] :
         {std::tuple{"AcSBJH", "CName",
                     paradox::ParadoxColumn{"CName", paradox::ParadoxType::Alpha, 20}},
          std::tuple{"AcNOTD", "Moneys",
                     paradox::ParadoxColumn{"Moneys", paradox::ParadoxType::Alpha, 8}}}) {
        const db::TableDef& table = *db::findTable(QString::fromLatin1(name));
        QList<paradox::ParadoxColumn> columns = paradox::columnsOf(table);
        for (paradox::ParadoxColumn& c : columns)
            if (c.name == QLatin1String(field))
                c = column;
        auto w =
            paradox::ParadoxTableWriter::create(QDir(m_source.path()).filePath(table.name + ".DB"),
                                                columns, int(table.primaryKey.size()));
        ASSERT_TRUE(w);
        w->close();
    }
    const paradox::ImportReport checked = paradox::checkSource(m_source.path());
    QStringList messages;
    for (const paradox::ImportProblem& p : checked.problems)
        messages << p.message();
    // Each message gives both the found and the defined type, such as A20 read against A30
    // defined.
    EXPECT_TRUE(messages.contains("表格 AcSBJH 欄位 CName: 型態 A20 與資料表定義 A30 不符"))
        << messages.join('\n').toStdString();
    EXPECT_TRUE(messages.contains("表格 AcNOTD 欄位 Moneys: 型態 A8 與資料表定義 N 不符"));
}

TEST_F(ParadoxImportTest, ARegisteredIdIsRefusedWithoutAFolder) {
    enterBooks();
    writeSource();
    // AC001 is already in the registry, so importCompany returns an error rather than a report,
    // with code KeyViolation.
    auto report = runImport(QStringLiteral("AC001"));
    ASSERT_FALSE(report);
    EXPECT_EQ(report.error().code, core::ErrorCode::KeyViolation);
    // The refusal comes before anything is written, so on a local run no company.db exists in the
    // target.
    if (!onServer()) {
        EXPECT_FALSE(QFileInfo::exists(QDir(m_target.path()).filePath("company.db")));
    }
}

TEST_F(ParadoxImportTest, DriftIsListedAndTheRebuildRemovesIt) {
    enterBooks();
    // The source's March row of 4111 lost 100 and its ledger an entry of the payment voucher.
    writeSource([](const QString& table, Rows& rows) {
        // Taking 100 off March's credit for 4111 turns the receipt's 5000 into 4900, which is the
        // second expected difference.
        if (table == QLatin1String("AcBLCE"))
            for (QVariantMap& row : rows)
                if (row.value("num_1") == "4111" && row.value("Months") == "03")
                    row.insert("Cmoney", row.value("Cmoney").toDouble() - 100);
        // The payment's only line is on 6112, so removing it leaves March's ledger at 0/0, where
        // posting gives a debit of 1200.
        if (table == QLatin1String("AcACC"))
            rows.erase(
                std::remove_if(rows.begin(), rows.end(),
                               [](const QVariantMap& r) { return r.value("num_1") == "6112"; }),
                rows.end());
    });
    auto report = runImport();
    ASSERT_TRUE(report && report->imported);
    auto target = imported();
    ASSERT_TRUE(target);
    auto drift = target->compare();
    ASSERT_TRUE(drift);
    EXPECT_EQ(drift->differences,
              (QStringList{"2008/03 科目 6112-000: 分類帳 借 0 貸 0; 傳票過帳應為 借 1200 貸 0",
                           "2008/03 科目 4111-000: 科目餘額 借 0 貸 4900 (筆數 0/1); "
                           "傳票過帳應為 借 0 貸 5000 (筆數 0/1)"}));

    // Rows whose dump holds an X field are kept aside, to show that the rebuild leaves them
    // exactly as imported.
    const QStringList closingBefore =
        dump(target->database(), *db::findTable(u"AcACC")).filter(QStringLiteral("|X|"));
    m_prompter.allowAnyMessages(); // the rebuild's "驗算完成!" with its times
    ASSERT_TRUE(
        paradox::rebuildLedger(target->database(), target->session(), m_prompter, drift->years));
    auto after = target->compare();
    ASSERT_TRUE(after);
    EXPECT_TRUE(after->clean()) << after->differences.join('\n').toStdString();
    EXPECT_EQ(dump(target->database(), *db::findTable(u"AcACC")).filter(QStringLiteral("|X|")),
              closingBefore);
    // The '00' rows of AcBLCE must equal the source company's again after the rebuild.
    EXPECT_EQ(dump(target->database(), *db::findTable(u"AcBLCE")).filter(QStringLiteral("|00|")),
              dump(company(), *db::findTable(u"AcBLCE")).filter(QStringLiteral("|00|")));
}

} // namespace
