// companyeditor_test.cpp: the registry records through the company window's logic: the
// signed-in company cannot be deleted, the running label follows the current record, and
// saving lays down exactly the template tables a company's directory lacks.

#include "admin/companyeditor.h"

#include <QDir>
#include <QFile>

#include "db/companystore.h"
#include "db/database.h"
#include "db/schema.h"
#include "tests/admin/signedincompany.h"

using admin::CompanyEditor;
using shell::Answer;

namespace {

// Each test adds a second company, AC002, stored with an installation-relative directory, and
// loads the editor with both records.
class CompanyEditorTest : public admin_test::SignedInCompany {
protected:
    void SetUp() override {
        SignedInCompany::SetUp();
        db::CompanyRecord second;
        second.ID = QStringLiteral("AC002");
        second.Name = QStringLiteral("第二公司");
        second.Directory = QStringLiteral("\\DB\\Comp2"); // relative to the installation root
        ASSERT_TRUE(db::CompanyStore(system()).add(second));
        editor = std::make_unique<CompanyEditor>(system(), session, prompter);
        ASSERT_TRUE(editor->load());
    }

    // SetUp never creates this directory, so the first save in the saving test finds no place to
    // copy tables to.
    QString secondDir() { return fx.installation().path(QStringLiteral("DB/Comp2")); }

    std::unique_ptr<CompanyEditor> editor;
};

TEST_F(CompanyEditorTest, StartsOnTheSignedInCompanyAndTheLabelFollowsNavigation) {
    ASSERT_EQ(editor->records().size(), 2);
    EXPECT_EQ(editor->currentRecord()->ID, QStringLiteral("AC001"));
    EXPECT_TRUE(editor->isSignedInCompany());
    editor->setCurrent(1);
    EXPECT_FALSE(editor->isSignedInCompany());
}

TEST_F(CompanyEditorTest, TheSignedInCompanyCannotBeDeleted) {
    // The signed-in company is refused with a message and no question. For another record, Cancel
    // keeps it and Yes removes it.
    prompter.expectMessage(QStringLiteral("資料目前使用中，無法刪除"));
    EXPECT_FALSE(editor->removeCurrent());
    editor->setCurrent(1);
    prompter.expectQuestion(QStringLiteral("確定刪除此筆記錄?"), Answer::Cancel);
    EXPECT_FALSE(editor->removeCurrent());
    prompter.expectQuestion(QStringLiteral("確定刪除此筆記錄?"), Answer::Yes);
    ASSERT_TRUE(editor->removeCurrent());
    EXPECT_EQ(editor->records().size(), 1);
}

TEST_F(CompanyEditorTest, SavingKeepsKeyAndDirectoryAndCreatesAMissingCompanyDatabase) {
    editor->setCurrent(1);
    // A directory that does not exist is no place to copy to: the record is still saved.
    ASSERT_TRUE(editor->edit());
    // The save still returns a result when the directory is missing; the failure is reported in
    // copyError.
    auto nowhere = editor->save(*editor->currentRecord());
    ASSERT_TRUE(nowhere);
    EXPECT_FALSE(nowhere->copyError.isEmpty());

    ASSERT_TRUE(QDir().mkpath(secondDir()));
    ASSERT_TRUE(editor->edit());
    db::CompanyRecord draft = *editor->currentRecord();
    draft.Name = QStringLiteral("第二公司（改）");
    // The ID and Directory changes in the draft do not reach the store. The record found under
    // AC002 keeps its old directory, and only the name changes.
    draft.ID = QStringLiteral("HACK");
    draft.Directory = QStringLiteral("/tmp");
    auto saved = editor->save(draft);
    ASSERT_TRUE(saved);
    EXPECT_TRUE(saved->copyError.isEmpty()) << saved->copyError.toStdString();
    EXPECT_FALSE(saved->copiedTables.isEmpty());
    EXPECT_TRUE(QFile::exists(QDir(secondDir()).filePath(db::companyFileName())));

    const auto record = db::CompanyStore(system()).find(QStringLiteral("AC002"));
    ASSERT_TRUE(record && *record);
    EXPECT_EQ((*record)->Name, QStringLiteral("第二公司（改）"));
    EXPECT_EQ((*record)->Directory, QStringLiteral("\\DB\\Comp2"));
    // Uuser and Udate are stamped from the signed-in user and the session's work date on each
    // save.
    EXPECT_EQ((*record)->Uuser, fx.demoUserId());
    EXPECT_EQ((*record)->Udate, session.WorkDateText);

    // A second save finds every table in place and replaces none.
    ASSERT_TRUE(editor->edit());
    // Tables are copied only when the directory lacks them, so a repeat save copies none.
    saved = editor->save(*editor->currentRecord());
    ASSERT_TRUE(saved);
    EXPECT_TRUE(saved->copiedTables.isEmpty());
}

TEST_F(CompanyEditorTest, SavingTheRunningCompanyReplacesNothing) {
    // The signed-in company's directory already holds every template table.
    ASSERT_TRUE(editor->edit());
    db::CompanyRecord draft = *editor->currentRecord();
    draft.Tel = QStringLiteral("02-1234567");
    auto saved = editor->save(draft);
    ASSERT_TRUE(saved);
    EXPECT_TRUE(saved->copiedTables.isEmpty());
}

TEST_F(CompanyEditorTest, OverWideFieldIsRefusedAndStaysInEdit) {
    ASSERT_TRUE(editor->edit());
    db::CompanyRecord draft = *editor->currentRecord();
    draft.Uniform = QStringLiteral("123456789"); // 8 at most
    prompter.allowAnyMessages();
    // A refused save returns false and leaves the editor editing, so the draft can be corrected.
    EXPECT_FALSE(editor->save(draft));
    EXPECT_TRUE(editor->isEditing());
}

} // namespace
