// usereditor_test.cpp: users with their rights rows, and the password change, on the template
// company: the kind rules of the flags, the refusals, deletion with the rights row, and an
// empty new password that sign-in then requires.

#include "admin/usereditor.h"

#include "admin/passwordchange.h"
#include "db/passwordhash.h"
#include "shell/rightsstore.h"
#include "shell/userstore.h"
#include "tests/admin/signedincompany.h"

using admin::UserDraft;
using admin::UserEditor;
using shell::Answer;

namespace {

// The message shown when a system-kind user (Sys "1") is saved; such a save also reports
// endsProgram.
const QString kSystemSaved = QStringLiteral(
    "已新增或修改系統管理者之資料！請牢記使用者代號及密碼！\n\n請重新啟動系統！方始設定值生效！");

// Signs into the template company through SignedInCompany, which gives company(), session,
// prompter and fx, then builds and loads a UserEditor over them; a failed load stops the test in
// SetUp.
class UserEditorTest : public admin_test::SignedInCompany {
protected:
    void SetUp() override {
        SignedInCompany::SetUp();
        editor = std::make_unique<UserEditor>(company(), session, prompter);
        ASSERT_TRUE(editor->load());
    }

    // A draft with the given id and kind, a fixed name and the password "pw"; rights default to a
    // value-initialised Rights.
    static UserDraft draft(const char* id, const char* sys, shell::Rights rights = {}) {
        UserDraft d;
        d.ID = QString::fromLatin1(id);
        d.Sys = QString::fromLatin1(sys);
        d.Name = QStringLiteral("王小明");
        d.password = QStringLiteral("pw");
        d.rights = rights;
        return d;
    }

    // RightsStore::rightsOf gives a result that holds an optional; this flattens both into one
    // optional, so a failed read and a missing row both come back as nullopt.
    std::optional<shell::Rights> rightsOf(const char* id) {
        auto r = shell::RightsStore(company()).rightsOf(QString::fromLatin1(id));
        return r ? *r : std::nullopt;
    }

    std::unique_ptr<UserEditor> editor;
};

TEST_F(UserEditorTest, KindDecidesCostAndParameterRights) {
    shell::Rights boxes;
    boxes.PF = true;
    editor->add();
    prompter.expectMessage(kSystemSaved);
    // Saved as system kind with only PF ticked, the user gets PF, PC and PM but not PU; the lookup
    // as "adm" still finds the row saved as "ADM".
    auto saved = editor->save(draft("ADM", "1", boxes)); // boxes PC, PM cleared
    ASSERT_TRUE(saved);
    EXPECT_TRUE(saved->endsProgram);
    const auto system = rightsOf("adm");
    ASSERT_TRUE(system);
    EXPECT_TRUE(system->PF && system->PC && system->PM);
    EXPECT_FALSE(system->PU);

    boxes.PC = boxes.PM = true;
    editor->add();
    // As ordinary kind (Sys "2"), PC and PM are dropped even though ticked, while PF stays; no
    // message is shown and the editor goes back to Browse.
    saved = editor->save(draft("CLERK", "2", boxes)); // an ordinary user never keeps them
    ASSERT_TRUE(saved);
    EXPECT_FALSE(saved->endsProgram);
    EXPECT_EQ(editor->mode(), admin::UserMode::Browse);
    const auto ordinary = rightsOf("CLERK");
    ASSERT_TRUE(ordinary);
    EXPECT_TRUE(ordinary->PF);
    EXPECT_FALSE(ordinary->PC || ordinary->PM);

    // The stored password is a hash of what was typed.
    auto user = shell::UserStore(company()).find(QStringLiteral("CLERK"));
    // Both the outer result and the found user must hold before PsWd is read.
    ASSERT_TRUE(user && *user);
    EXPECT_TRUE(db::verifyPassword(QStringLiteral("pw"), (*user)->PsWd));
}

// Each draft is refused with its message and the editor stays in Adding, so cancel() runs before
// the next case: an empty password, an empty id, "tavro" clashing with the demo user, and an
// 11-character password over the limit of 10.
TEST_F(UserEditorTest, RefusalsKeepTheRecordInEdit) {
    struct Case {
        const char* id;
        const char* password;
        const char* message;
    };
    const Case cases[] = {
        {"NEW", "", "密碼未輸入！"},
        {"", "pw", "欄位不允許空值，請檢查後重新輸入"},
        {"tavro", "pw", "資料重覆，請檢查後重新輸入"}, // the demo user, in another case and kind
        {"LONG", "12345678901", "密碼最多 10 個字元"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        editor->add();
        UserDraft d = draft(c.id, "2");
        d.password = QString::fromLatin1(c.password);
        prompter.expectMessage(QString::fromUtf8(c.message));
        EXPECT_FALSE(editor->save(d));
        EXPECT_EQ(editor->mode(), admin::UserMode::Adding);
        editor->cancel();
    }
    // After all the refusals the list still holds just its one starting user.
    EXPECT_EQ(editor->users().size(), 1);
}

// The hash is taken before the edit, so the test can show that a save from currentDraft() leaves
// the password alone while the id changes.
TEST_F(UserEditorTest, EditingRenamesTheRightsRowAndKeepsThePassword) {
    editor->add();
    ASSERT_TRUE(editor->save(draft("CLERK", "2")));
    const QString hash = (*shell::UserStore(company()).find(QStringLiteral("CLERK")))->PsWd;
    editor->setCurrent(editor->rowOf(QStringLiteral("CLERK")));
    ASSERT_TRUE(editor->edit());
    UserDraft d = *editor->currentDraft();
    d.ID = QStringLiteral("CLERK2");
    d.rights.PR = true;
    // Renaming moves the rights row: none remains under CLERK, and CLERK2's row carries the new
    // PR; UUser holds the signed-in demo user's id.
    ASSERT_TRUE(editor->save(d));
    EXPECT_FALSE(rightsOf("CLERK"));
    ASSERT_TRUE(rightsOf("CLERK2"));
    EXPECT_TRUE(rightsOf("CLERK2")->PR);
    auto renamed = shell::UserStore(company()).find(QStringLiteral("CLERK2"));
    ASSERT_TRUE(renamed && *renamed);
    EXPECT_EQ((*renamed)->PsWd, hash);
    EXPECT_EQ((*renamed)->UUser, fx.demoUserId());
}

// Answering No keeps the user and its rights; Yes removes the list row (rowOf gives -1) and the
// rights row together, leaving the demo user's TAVRO rights in place.
TEST_F(UserEditorTest, DeletingAsksAndTakesTheRightsRowAlong) {
    editor->add();
    ASSERT_TRUE(editor->save(draft("CLERK", "2")));
    editor->setCurrent(editor->rowOf(QStringLiteral("CLERK")));
    prompter.expectQuestion(QStringLiteral("確定刪除此筆記錄?"), Answer::No);
    EXPECT_FALSE(editor->removeCurrent());
    EXPECT_TRUE(rightsOf("CLERK"));

    prompter.expectQuestion(QStringLiteral("確定刪除此筆記錄?"), Answer::Yes);
    ASSERT_TRUE(editor->removeCurrent());
    EXPECT_EQ(editor->rowOf(QStringLiteral("CLERK")), -1);
    EXPECT_FALSE(rightsOf("CLERK"));
    EXPECT_TRUE(rightsOf("TAVRO"));
}

TEST_F(UserEditorTest, AFailedDeletionIsShownAndKeepsTheUser) {
    editor->add();
    ASSERT_TRUE(editor->save(draft("CLERK", "2")));
    editor->setCurrent(editor->rowOf(QStringLiteral("CLERK")));
    // Dropping the Powr table makes the deletion fail after the Yes; allowAnyMessages lets the
    // resulting error through the prompter.
    ASSERT_TRUE(company().exec(QStringLiteral("DROP TABLE Powr")));
    prompter.allowAnyMessages();
    prompter.expectQuestion(QStringLiteral("確定刪除此筆記錄?"), Answer::Yes);
    const core::Status removed = editor->removeCurrent();
    ASSERT_FALSE(removed);
    ASSERT_FALSE(prompter.messages().empty());
    EXPECT_EQ(prompter.messages().back().kind, shell::MessageKind::Error);
    // The last message is an Error and quotes the first 20 characters of the failure's detail; the
    // user stays both in the list and in the store.
    EXPECT_TRUE(prompter.messages().back().text.contains(removed.error().detail.left(20)))
        << prompter.messages().back().text.toStdString();
    EXPECT_NE(editor->rowOf(QStringLiteral("CLERK")), -1);
    EXPECT_TRUE(shell::UserStore(company()).find(QStringLiteral("CLERK")));
}

// The first call after add() answers false and the next true, so only the first password click
// goes without the hint.
TEST_F(UserEditorTest, FirstPasswordClickAfterAddIsSilent) {
    editor->add();
    EXPECT_FALSE(editor->passwordClickNeedsHint());
    EXPECT_TRUE(editor->passwordClickNeedsHint());
}

// Stage one: a wrong current password stays with a message, and the right one moves to
// NewPassword. Stage two: mismatched entries stay, while two empty entries finish with two
// messages in this order.
TEST_F(UserEditorTest, PasswordChangeInTwoStagesAcceptsAnEmptyPassword) {
    admin::PasswordChange change(company(), session, prompter);
    prompter.expectMessage(QStringLiteral("密碼不正確，請重新輸入！"));
    EXPECT_EQ(change.confirmCurrent(QStringLiteral("wrong")), admin::PasswordChange::Step::Stay);
    ASSERT_EQ(change.confirmCurrent(fx.demoPassword()), admin::PasswordChange::Step::NewPassword);
    prompter.expectMessage(QStringLiteral("密碼不正確"));
    EXPECT_EQ(change.confirmNew(QStringLiteral("a"), QStringLiteral("b")),
              admin::PasswordChange::Step::Stay);
    prompter.expectMessage(QStringLiteral("密碼修改完成"));
    prompter.expectMessage(
        QStringLiteral("使用者密碼已修改成功！請牢記使用者代號及密碼！系統將結束應用程式\n\n"
                       "請重新啟動系統！方始設定值生效！"));
    EXPECT_EQ(change.confirmNew(QString(), QString()), admin::PasswordChange::Step::Changed);

    // The new hash accepts the empty password and no longer accepts the old one.
    const QString stored = (*shell::UserStore(company()).find(fx.demoUserId()))->PsWd;
    EXPECT_TRUE(db::verifyPassword(QString(), stored));
    EXPECT_FALSE(db::verifyPassword(fx.demoPassword(), stored));
}

TEST_F(UserEditorTest, PasswordChangeOfAMissingUser) {
    // With a session id that has no user, confirmCurrent answers UserMissing and shows its
    // message.
    session.CurrentUserId = QStringLiteral("GHOST");
    admin::PasswordChange change(company(), session, prompter);
    prompter.expectMessage(QStringLiteral("使用者代號不存在"));
    EXPECT_EQ(change.confirmCurrent(QString()), admin::PasswordChange::Step::UserMissing);
}

} // namespace
