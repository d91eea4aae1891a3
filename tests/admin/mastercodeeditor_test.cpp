// mastercodeeditor_test.cpp: departments and projects on the template company: stamps, the
// refusals of a code (empty, duplicate in another case, too wide in Big5 bytes, not Big5),
// department 000, and a code in use that is neither deleted nor recoded, naming where.

#include "admin/mastercodeeditor.h"

#include <QSqlQuery>

#include "db/database.h"
#include "shell/posterrors.h"
#include "tests/admin/signedincompany.h"
#include "vouchers/voucherstore.h"

using admin::MasterCodeEditor;
using admin::MasterKind;
using shell::Answer;

namespace {

// Each helper builds its own editor over the signed-in company. A step therefore sees earlier
// steps' work only through the database, never through a previous editor's state.
class MasterCodeEditorTest : public admin_test::SignedInCompany {
protected:
    // This replaces the held editor, destroying the previous one, so a reference returned by an
    // earlier call must not be used after the next call to editorOf, add or department. load()
    // must succeed before rows can be looked up.
    MasterCodeEditor& editorOf(MasterKind kind) {
        editor = std::make_unique<MasterCodeEditor>(company(), kind, session, prompter);
        EXPECT_TRUE(editor->load());
        return *editor;
    }

    // Adds a record the way the window does: add() enters adding mode, then save() validates and
    // writes. Only success is returned; any refusal text goes to the scripted prompter, which must
    // expect it.
    bool add(MasterKind kind, const QString& code, const QString& name) {
        MasterCodeEditor& e = editorOf(kind);
        e.add();
        return e.save({code, name}).ok();
    }

    // Selects `code` in a fresh editor of departments.
    MasterCodeEditor& department(const QString& code) {
        // Tests pass "d01" and "000" here and still find the stored row, so rowOf does not depend
        // on letter case. When the lookup fails, the EXPECT records a failure but setCurrent still
        // runs with the negative row.
        MasterCodeEditor& e = editorOf(MasterKind::Department);
        const int row = e.rowOf(code);
        EXPECT_GE(row, 0) << code.toStdString();
        e.setCurrent(row);
        return e;
    }

    // Every row is read as exactly five columns, so each statement selects five. Queries that need
    // fewer pad with '' columns, as the department 000 test does.
    QStringList stored(const QString& statement) {
        QStringList values;
        auto q = company().exec(statement);
        EXPECT_TRUE(q);
        while (q && q->next())
            for (int i = 0; i < 5; ++i)
                values << q->value(i).toString();
        return values;
    }

    // Holds the only editor, which editorOf replaces.
    std::unique_ptr<MasterCodeEditor> editor;
};

TEST_F(MasterCodeEditorTest, AddedDepartmentIsStampedAndKnownToVouchersAtOnce) {
    // The code is given with a leading space, and the query finds it stored as "D01", so the code
    // is trimmed before it is written.
    ASSERT_TRUE(add(MasterKind::Department, QStringLiteral(" D01"), QStringLiteral("業務部")));
    EXPECT_EQ(stored(QStringLiteral(
                  "SELECT Deptno, DeptName, Cdate, Cuser, Udate FROM Depart WHERE Deptno = 'D01'")),
              (QStringList{"D01", "業務部", "20090315", "TAVRO", "20090315"}));
    // The voucher window's check of a line's department reads the table afresh.
    auto known = vouchers::VoucherStore(company()).departmentExists(QStringLiteral("d01"));
    ASSERT_TRUE(known);
    EXPECT_TRUE(*known);

    // Moving the work date changes only what the next save stamps as the update date. The creation
    // date, 20090315 from the fixed clock, is kept on edit.
    session.WorkDate = QDate(2009, 4, 1);
    session.refreshWorkDateText();
    MasterCodeEditor& e = department(QStringLiteral("d01"));
    ASSERT_TRUE(e.edit());
    ASSERT_TRUE(e.save({QStringLiteral("D01"), QStringLiteral("業務一部")}));
    EXPECT_EQ(stored(QStringLiteral(
                  "SELECT DeptName, Cdate, Udate, Uuser, Deptno FROM Depart WHERE Deptno = 'D01'")),
              (QStringList{"業務一部", "20090315", "20090401", "TAVRO", "D01"}));
    // A successful save leaves the editor back in browse mode.
    EXPECT_EQ(e.mode(), admin::MasterCodeMode::Browse);
}

struct RefusalCase {
    MasterKind kind;
    const char* code;
    const char* name;
    // This is the exact text the prompter must be asked to show; a different message fails the
    // case.
    const char* message;
};

class MasterCodeRefusal : public MasterCodeEditorTest,
                          public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(MasterCodeRefusal, KeepsTheRecordInEditAndWritesNothing) {
    const RefusalCase c = GetParam();
    // One department and one project exist first, so the duplicate cases have a stored code to
    // collide with.
    ASSERT_TRUE(add(MasterKind::Department, QStringLiteral("D01"), QStringLiteral("業務部")));
    ASSERT_TRUE(add(MasterKind::Project, QStringLiteral("P2024"), QStringLiteral("新廠")));
    MasterCodeEditor& e = editorOf(c.kind);
    // The count is taken from this editor's loaded codes and compared after a fresh load() from
    // the database. An equal count shows that nothing was inserted.
    const auto before = e.codes().size();
    e.add();
    prompter.expectMessage(QString::fromUtf8(c.message));
    const core::Status saved = e.save({QString::fromUtf8(c.code), QString::fromUtf8(c.name)});
    ASSERT_FALSE(saved);
    EXPECT_EQ(saved.error().code, core::ErrorCode::Refused);
    // After a refusal the editor stays in adding mode, so the user can correct the entry instead
    // of losing it.
    EXPECT_EQ(e.mode(), admin::MasterCodeMode::Adding);
    ASSERT_TRUE(e.load());
    EXPECT_EQ(e.codes().size(), before);
}

// Widths are counted in Big5 bytes, two per Chinese character. "業務部門" is 8 bytes against a 6-byte
// code limit, "ABCDEFG" is 7, a seven-character name is 14 bytes against 12, and "PROJECT-001" is
// 11 against 10. Duplicates are refused even when they differ only in case. The emoji has no Big5
// form, and the message names it with its code point.
INSTANTIATE_TEST_SUITE_P(
    MasterCodes, MasterCodeRefusal,
    ::testing::Values(
        RefusalCase{MasterKind::Department, "  ", "空白", "欄位不允許空值，請檢查後重新輸入"},
        RefusalCase{MasterKind::Department, "d01", "重覆", "資料重覆，請檢查後重新輸入"},
        RefusalCase{MasterKind::Project, "p2024", "重覆", "資料重覆，請檢查後重新輸入"},
        RefusalCase{MasterKind::Department, "ABCDEFG", "七碼",
                    "部門代號最多 6 個位元組（中文字每字 2 個位元組）"},
        RefusalCase{MasterKind::Department, "業務部門", "四字代號",
                    "部門代號最多 6 個位元組（中文字每字 2 個位元組）"},
        RefusalCase{MasterKind::Department, "D09", "一二三四五六七",
                    "部門名稱最多 12 個位元組（中文字每字 2 個位元組）"},
        RefusalCase{MasterKind::Project, "PROJECT-001", "十一碼",
                    "專案代號最多 10 個位元組（中文字每字 2 個位元組）"},
        RefusalCase{MasterKind::Project, "P9", "新廠🏭",
                    "專案名稱：Big5 無法表示字元 「🏭」(U+1F3ED)"}));

TEST_F(MasterCodeEditorTest, ChineseCodeFitsByBytes) {
    // "業務部" is exactly 6 Big5 bytes and "一二三四五六" exactly 12, the largest code and name that the
    // width rules above still accept.
    EXPECT_TRUE(
        add(MasterKind::Department, QStringLiteral("業務部"), QStringLiteral("一二三四五六")));
}

TEST_F(MasterCodeEditorTest, WholeCompanyIsNeverDeletedOrRecodedButMayBeRenamed) {
    const QString message = QStringLiteral("部門 000 代表全公司，不能刪除或修改代號");
    prompter.expectMessage(message);
    // department() builds a fresh editor, so the second call below starts again from the stored
    // table.
    EXPECT_FALSE(department(QStringLiteral("000")).removeCurrent());

    MasterCodeEditor& e = department(QStringLiteral("000"));
    ASSERT_TRUE(e.edit());
    prompter.expectMessage(message);
    // A changed code on 000 is refused with the same message as deletion, while the rename on the
    // next line, which keeps the code, is accepted.
    EXPECT_FALSE(e.save({QStringLiteral("001"), QStringLiteral("全公司")}));
    EXPECT_TRUE(e.save({QStringLiteral("000"), QStringLiteral("總公司")}));
    // Only the code and the name matter here, so the three padding columns are cut off.
    EXPECT_EQ(stored(QStringLiteral("SELECT Deptno, DeptName, '', '', '' FROM Depart "
                                    "WHERE Deptno = '000'"))
                  .mid(0, 2),
              (QStringList{"000", "總公司"}));
}

TEST_F(MasterCodeEditorTest, DepartmentInUseNamesEveryPlaceAndStays) {
    ASSERT_TRUE(add(MasterKind::Department, QStringLiteral("D02"), QStringLiteral("管理部")));
    // Uses in another letter case still count.
    insertRow(QStringLiteral("AcNOTD"), {{"notedef", "T"},
                                         {"noteno", "903150001"},
                                         {"noteseq", "0001"},
                                         {"num_1", "6111"},
                                         {"deptno", "d02"}});
    insertRow(QStringLiteral("AcACC"), {{"num_1", "6111"},
                                        {"num_2", "000"},
                                        {"notedate", "20090315"},
                                        {"notedef", "T"},
                                        {"noteno", "903150001"},
                                        {"noteseq", "0001"},
                                        {"deptno", "D02"}});
    insertRow(QStringLiteral("AcBUDD"), {{"num_1", "6111"},
                                         {"num_2", "000"},
                                         {"Deptno", "D02"},
                                         {"years", "2009"},
                                         {"months", "01"}});
    // The message counts the uses in each of the three tables, one each here, and names every
    // table. Deleting and recoding then add different endings to it.
    const QString used =
        QStringLiteral("部門 D02 已用於傳票明細 1 筆、分類帳 1 筆、預算資料 1 筆，");
    prompter.expectMessage(used + QStringLiteral("不能刪除"));
    EXPECT_FALSE(department(QStringLiteral("D02")).removeCurrent());

    MasterCodeEditor& e = department(QStringLiteral("D02"));
    ASSERT_TRUE(e.edit());
    prompter.expectMessage(used + QStringLiteral("不能修改代號"));
    EXPECT_FALSE(e.save({QStringLiteral("D03"), QStringLiteral("管理部")}));
    // Renaming a department in use is fine.
    EXPECT_TRUE(e.save({QStringLiteral("D02"), QStringLiteral("管理處")}));
    // The department is still found after both refusals and the rename.
    EXPECT_GE(department(QStringLiteral("D02")).current(), 0);
}

TEST_F(MasterCodeEditorTest, UnusedCodesAreDeletedOnlyOnYes) {
    ASSERT_TRUE(add(MasterKind::Project, QStringLiteral("P1"), QStringLiteral("舊案")));
    ASSERT_TRUE(add(MasterKind::Project, QStringLiteral("P2"), QStringLiteral("新案")));
    // A single memorised-voucher line naming "p2" is enough to block deleting P2.
    insertRow(QStringLiteral("AcNOUD"),
              {{"notedef", "T"}, {"noteco", "RENT"}, {"noteseq", "0001"}, {"prjno", "p2"}});
    MasterCodeEditor& e = editorOf(MasterKind::Project);

    // Each removeCurrent acts on the row chosen by setCurrent. After a successful delete, rowOf
    // returns -1 for the removed code.
    e.setCurrent(e.rowOf(QStringLiteral("P2")));
    prompter.expectMessage(QStringLiteral("專案 P2 已用於常用傳票明細 1 筆，不能刪除"));
    EXPECT_FALSE(e.removeCurrent());

    e.setCurrent(e.rowOf(QStringLiteral("P1")));
    prompter.expectQuestion(shell::deleteConfirmation(), Answer::No);
    // Answering No is reported as Cancelled, not as success, and the row stays in place.
    EXPECT_EQ(e.removeCurrent().error().code, core::ErrorCode::Cancelled);
    EXPECT_GE(e.rowOf(QStringLiteral("P1")), 0);
    prompter.expectQuestion(shell::deleteConfirmation(), Answer::Yes);
    ASSERT_TRUE(e.removeCurrent());
    EXPECT_EQ(e.rowOf(QStringLiteral("P1")), -1);
    // An unused project may also be recoded.
    ASSERT_TRUE(add(MasterKind::Project, QStringLiteral("P3"), QStringLiteral("空案")));
    MasterCodeEditor& again = editorOf(MasterKind::Project);
    again.setCurrent(again.rowOf(QStringLiteral("P3")));
    ASSERT_TRUE(again.edit());
    // Recoding an unused project is allowed: afterwards the old code is gone and the new one is
    // present.
    ASSERT_TRUE(again.save({QStringLiteral("P4"), QStringLiteral("空案")}));
    EXPECT_EQ(again.rowOf(QStringLiteral("P3")), -1);
    EXPECT_GE(again.rowOf(QStringLiteral("P4")), 0);
}

} // namespace
