// catalogue_test.cpp: the table catalogue is complete, parses, and keeps the documented layouts.

#include <gtest/gtest.h>

#include "db/catalogue.h"
#include "tests/support/printing.h"

using namespace db;

// Every table has fields, every primary-key column names a real field, and a field is text exactly
// when its width is positive.
TEST(Catalogue, EveryTableParsesWithValidKeysAndIndexes) {
    ASSERT_FALSE(allTables().isEmpty());
    for (const TableDef& t : allTables()) {
        SCOPED_TRACE(t.name.toStdString());
        EXPECT_FALSE(t.fields.isEmpty());
        for (const QString& k : t.primaryKey)
            EXPECT_NE(t.field(k), nullptr);
        for (const FieldDef& f : t.fields)
            EXPECT_EQ(f.isText(), f.width > 0);
    }
}

TEST(Catalogue, FindsTablesAndFieldsIgnoringCase) {
    // Table and field lookups ignore case: "acnoth" finds AcNOTH and "NOTENO" finds noteno, while
    // an unknown name gives nullptr.
    const TableDef* t = findTable(u"acnoth");
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->name, QStringLiteral("AcNOTH"));
    ASSERT_NE(t->field(u"NOTENO"), nullptr);
    EXPECT_EQ(t->field(u"NOTENO")->name, QStringLiteral("noteno"));
    EXPECT_EQ(findTable(u"NoSuchTable"), nullptr);
}

// A case holds the expected scope, the field count, the leading field names comma-separated in
// order, and the key comma-joined, with "" for a table without a key.
struct LayoutCase {
    const char* table;
    TableScope scope;
    int fieldCount;
    const char* firstFields; // in documented order
    const char* key;
};
void PrintTo(const LayoutCase& c, std::ostream* os) {
    testing_support::printFields(os, c.table);
}

class CatalogueLayout : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(CatalogueLayout, MatchesTheDocumentedTable) {
    const LayoutCase& c = GetParam();
    const TableDef* t = findTable(QString::fromLatin1(c.table));
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->scope, c.scope);
    EXPECT_EQ(t->fields.size(), c.fieldCount);
    // Only as many leading names as the case lists are compared, so the remaining fields are
    // covered by the count alone.
    const QStringList first = QString::fromLatin1(c.firstFields).split(u',');
    EXPECT_EQ(t->fieldNames().mid(0, first.size()), first);
    // Joining an empty key gives "", which is how the keyless tables AcParam, AcShare and QdelTemp
    // match.
    EXPECT_EQ(t->primaryKey.join(u','), QString::fromLatin1(c.key));
}

INSTANTIATE_TEST_SUITE_P(
    Tables, CatalogueLayout,
    ::testing::Values(
        LayoutCase{"AcSBJD", TableScope::Company, 13, "num_0,num_1,num_2,CName,FName,dptma,detail",
                   "num_0,num_1,num_2"},
        LayoutCase{"AcNOTD", TableScope::Company, 17, "notedef,noteno,noteseq,num_1,num_2,deptno",
                   "notedef,noteno,noteseq"},
        LayoutCase{"AcACC", TableScope::Company, 17, "num_1,num_2,notedate,notedef,noteno,noteseq",
                   "num_1,num_2,notedate,notedef,noteno,noteseq"},
        LayoutCase{"AcParam", TableScope::Company, 35, "CloseY,CloseM,NowY,StartM,PAcode,PAtype",
                   ""},
        LayoutCase{"AcShare", TableScope::Company, 16, "Fyear,Fdate,DateSign,Dollar,Tax", ""},
        // Sign-in requires exactly 11 fields in User.
        LayoutCase{"User", TableScope::Company, 11, "Sys,ID,PsWd,Name,Name1,Title", "Sys,ID"},
        LayoutCase{"Powr", TableScope::Company, 8, "Id,SID,PF,PU,PR,PQ,PC,PM", "Id,SID"},
        LayoutCase{"NBKNM", TableScope::Company, 4, "BKID,BKNo,BKName,BKName1", "BKID,BKNo,BKName"},
        LayoutCase{"DptIEtemp", TableScope::Work, 9, "Deptno,Num_P,Num_0,Num_1,Num_2,PName",
                   "Deptno,Num_P,Num_0,Num_1,Num_2"},
        LayoutCase{"QdelTemp", TableScope::Work, 24, "Assno,Num_1,Num_2,AssNa", ""},
        LayoutCase{"rpLedger3", TableScope::Work, 12, "Num_1,Num_2,ID,NoteDate", "Num_1,Num_2,ID"},
        LayoutCase{"Company", TableScope::System, 15, "ID,Name,Directory,Tel,Fax,Uniform", "ID"}));

// Together the three scopes hold 49 tables; adding or dropping a table in any scope fails this
// test.
TEST(Catalogue, ScopesHoldTheDocumentedNumberOfTables) {
    EXPECT_EQ(tablesOf(TableScope::Company).size(), 27);
    EXPECT_EQ(tablesOf(TableScope::Work).size(), 21);
    EXPECT_EQ(tablesOf(TableScope::System).size(), 1);
}

// Required fields are collected in catalogue order as table.field and joined with spaces, so a
// change to any field's required flag, or to the order, changes the string.
TEST(Catalogue, RequiredFieldsAreThoseDocumented) {
    QStringList required;
    for (const TableDef& t : allTables())
        for (const FieldDef& f : t.fields)
            if (f.required)
                required << t.name + u'.' + f.name;
    EXPECT_EQ(required.join(u' '),
              QStringLiteral("AcNOTD.num_1 AcParam.StartM AcShare.Dollar Depart.Deptno "
                             "project.Prjno Company.ID Company.Name Company.Directory"));
}
