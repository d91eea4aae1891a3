// maintenancewindows_test.cpp: one offscreen smoke test per maintenance window over the
// signed-in template company: what the window itself decides (enabled and visible controls,
// pages, the first-click hint) on top of the logic tested in tests/admin.

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include "admin/ui/adminwindows.h"
#include "admin/ui/tfrmcomp.h"
#include "admin/ui/tfrmpswd.h"
#include "admin/ui/tfrmuser.h"
#include "admin/ui/tzfparam.h"
#include "db/companystore.h"
#include "shell/ui/tmainform.h"
#include "tests/admin/signedincompany.h"

using shell::Answer;

namespace {

using MaintenanceWindows = admin_test::SignedInCompany;

// Entries 0 and 5 open non-modal windows that stay open after dispatch returns, so the window can
// be fetched with functionWindow and its type checked.
TEST_F(MaintenanceWindows, SideBarEntriesOpenTheirWindows) {
    shell::TMainForm form(session, prompter, services->rightsSource());
    admin::registerAdminWindows(form, *services);
    EXPECT_EQ(form.dispatch(0), shell::Outcome::Acted);
    EXPECT_TRUE(qobject_cast<admin::ui::TfrmComp*>(form.functionWindow(0)));
    EXPECT_EQ(form.dispatch(5), shell::Outcome::Acted);
    EXPECT_TRUE(qobject_cast<admin::ui::TfrmUser*>(form.functionWindow(5)));
    // The modal ones: closed as soon as they are up.
    for (int entry : {4, 1}) {
        if (entry == 1) { // the parameter window opens only when no other window is open
            form.functionWindow(0)->close();
            form.functionWindow(5)->close();
            // Flushes any deferred deletions queued by the two closes, so those windows are really
            // gone before entry 1 is dispatched.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        QString title;
        // A zero timer fires only once control is back in an event loop. Here that is the modal
        // window's own loop inside dispatch, so this lambda records its title and closes it, which
        // lets dispatch return.
        QTimer::singleShot(0, [&title] {
            if (QWidget* modal = QApplication::activeModalWidget()) {
                title = modal->windowTitle();
                modal->close();
            }
        });
        EXPECT_EQ(form.dispatch(entry), shell::Outcome::Acted);
        // Entry 4 must have shown the password window and entry 1 the parameter window, judged by
        // the captured title. An empty title means no modal window came up.
        EXPECT_EQ(title, entry == 4 ? QStringLiteral("密碼修改視窗") : QStringLiteral("參數設定"));
    }
}

TEST_F(MaintenanceWindows, UserWindowKindsPagesAndPasswordHint) {
    bool ended = false;
    admin::ui::TfrmUser form(company(), session, prompter, [&] { ended = true; });
    form.show();
    // Page 1 stays disabled until add() starts a new record. Adding hides page 0 and disables 新增
    // until the record is saved or dropped.
    EXPECT_FALSE(form.pages()->widget(1)->isEnabled());
    form.add();
    EXPECT_FALSE(form.pages()->isTabVisible(0));
    EXPECT_TRUE(form.pages()->widget(1)->isEnabled());
    EXPECT_FALSE(form.action(QStringLiteral("新增"))->isEnabled());

    QTest::mouseClick(form.passwordEdit(), Qt::LeftButton); // the first click is silent
    // Set only after the first click, so the first click must raise no message and the second must
    // raise exactly this one.
    prompter.expectMessage(QStringLiteral("欲修改密碼請至【 使用者密碼修改】，修改密碼設定！"));
    QTest::mouseClick(form.passwordEdit(), Qt::LeftButton);

    // Box 4 is ticked first, so the test sees that choosing kind false both clears it and disables
    // it, and also disables box 5.
    form.rightBox(4)->setChecked(true);
    form.chooseKind(false);
    EXPECT_FALSE(form.rightBox(4)->isChecked());
    EXPECT_FALSE(form.rightBox(4)->isEnabled());
    EXPECT_FALSE(form.rightBox(5)->isEnabled());

    form.idEdit()->setText(QStringLiteral("CLERK"));
    form.passwordEdit()->setText(QStringLiteral("pw"));
    // After saving, page 0 is visible again and the end callback has not been called.
    form.save();
    EXPECT_FALSE(ended); // an ordinary user
    EXPECT_TRUE(form.pages()->isTabVisible(0));
    EXPECT_EQ(form.editor().users().size(), 2);
    // Lets close() raise whatever messages it raises without failing the scripted prompter.
    prompter.allowAnyMessages();
    form.close();
}

// A new user starts with no right at all: every right is ticked on purpose. The arrows choose
// the kind within 使用區分 and never jump on to the rights.
TEST_F(MaintenanceWindows, ANewUserStartsOrdinaryWithNoRightAndTheArrowsChooseItsKind) {
    admin::ui::TfrmUser form(company(), session, prompter, [] {});
    form.show();
    // Makes the form the active window, so focus moves within it and QTest::keyClick on
    // focusWidget reaches the radio buttons.
    QApplication::setActiveWindow(&form);
    form.add();
    EXPECT_TRUE(form.kindButton(false)->isChecked());
    for (int i = 0; i < 6; ++i)
        EXPECT_FALSE(form.rightBox(i)->isChecked()) << i;

    form.kindButton(false)->setFocus();
    // Focus starts on the false button, and each arrow is expected to flip to the other kind. Up
    // goes to true, Down to false, Down to true and Right to false, so Down and Right never move
    // on to a right box.
    for (Qt::Key key : {Qt::Key_Up, Qt::Key_Down, Qt::Key_Down, Qt::Key_Right}) {
        const bool toSystem = QApplication::focusWidget() == form.kindButton(false);
        QTest::keyClick(QApplication::focusWidget(), key);
        EXPECT_EQ(QApplication::focusWidget(), form.kindButton(toSystem)) << key;
        EXPECT_TRUE(form.kindButton(toSystem)->isChecked()) << key;
        // Box 5 is enabled exactly when kind true is chosen.
        EXPECT_EQ(form.rightBox(5)->isEnabled(), toSystem) << key;
    }

    // add() left an unsaved record, so close asks to save. Answering No drops the record and lets
    // the window close.
    prompter.expectQuestion(QStringLiteral("您尚未做儲存的動作，是否要儲存？"), Answer::No);
    form.close();
}

TEST_F(MaintenanceWindows, CompanyWindowLabelFollowsTheRecordAndDeletionShowsTheList) {
    db::CompanyRecord second;
    second.ID = QStringLiteral("AC002");
    second.Name = QStringLiteral("第二公司");
    second.Directory = QStringLiteral("\\DB\\Comp2");
    // A second company is stored before the window opens, so the window loads two records.
    ASSERT_TRUE(db::CompanyStore(system()).add(second));
    admin::ui::TfrmComp form(system(), session, prompter);
    form.show();
    // The running label shows on the first record and is hidden once 往後一筆 moves to AC002. The
    // directory label then shows that record's Directory.
    EXPECT_TRUE(form.runningLabel()->isVisible());
    EXPECT_FALSE(form.fieldEdit(QStringLiteral("Name"))->isEnabled());
    form.action(QStringLiteral("往後一筆"))->trigger();
    EXPECT_FALSE(form.runningLabel()->isVisible());
    EXPECT_EQ(form.directoryLabel()->text(), QStringLiteral("\\DB\\Comp2"));
    EXPECT_FALSE(form.action(QStringLiteral("新增"))->isVisible());

    // In edit mode the Name field becomes editable and 刪除 is disabled. close() still asks about
    // the unsaved edit, and answering No lets it return true.
    form.edit();
    EXPECT_TRUE(form.fieldEdit(QStringLiteral("Name"))->isEnabled());
    EXPECT_FALSE(form.action(QStringLiteral("刪除"))->isEnabled());
    prompter.expectQuestion(QStringLiteral("您尚未做儲存的動作，是否要儲存？"), Answer::No);
    EXPECT_TRUE(form.close());
}

TEST_F(MaintenanceWindows, CompanyWindowShowsTheListAfterADeletion) {
    db::CompanyRecord second;
    second.ID = QStringLiteral("AC002");
    second.Name = QStringLiteral("第二公司");
    second.Directory = QStringLiteral("\\DB\\Comp2");
    ASSERT_TRUE(db::CompanyStore(system()).add(second));
    admin::ui::TfrmComp form(system(), session, prompter);
    form.show();
    // Moves to the record at index 1 before deleting. After the confirmed deletion the list is
    // shown and one record is left.
    form.moveTo(1);
    prompter.expectQuestion(QStringLiteral("確定刪除此筆記錄?"), Answer::Yes);
    form.remove();
    EXPECT_TRUE(form.isListShown());
    EXPECT_EQ(form.editor().records().size(), 1);
}

TEST_F(MaintenanceWindows, ParameterWindowLocksAndMarks) {
    // The AcNOTH row is stored before the window opens, so it is present when the window loads.
    // The edCNum1 check below expects it.
    insertRow(QStringLiteral("AcNOTH"), {{QStringLiteral("notedef"), QStringLiteral("C")},
                                         {QStringLiteral("noteno"), QStringLiteral("803150001")},
                                         {QStringLiteral("notedate"), QStringLiteral("20090315")}});
    admin::ui::TzfParam form(company(), session, prompter);
    form.show();
    EXPECT_TRUE(form.lineEdit(QStringLiteral("edNowY"))->isReadOnly());
    // Before edit() every field is read-only and 儲存 is disabled. edit() enables 儲存 and unlocks
    // edNowY and edDNum1, but not edCNum1 or edDType.
    EXPECT_FALSE(form.button(QStringLiteral("&P.儲存"))->isEnabled());
    EXPECT_EQ(form.lineEdit(QStringLiteral("edNowY"))->text(), QStringLiteral("113")); // 2024
    form.edit();
    EXPECT_TRUE(form.button(QStringLiteral("&P.儲存"))->isEnabled());
    EXPECT_FALSE(form.lineEdit(QStringLiteral("edNowY"))->isReadOnly());
    EXPECT_FALSE(form.lineEdit(QStringLiteral("edDNum1"))->isReadOnly());
    EXPECT_TRUE(form.lineEdit(QStringLiteral("edCNum1"))->isReadOnly()); // a payment exists
    EXPECT_FALSE(form.lineEdit(QStringLiteral("edDType"))->isEnabled()); // scheme 1

    // Cancel keeps the window open in edit mode. No closes it without saving.
    prompter.expectQuestion(QStringLiteral("儲存編輯中的資料?"), Answer::Cancel);
    form.reject();
    EXPECT_TRUE(form.isVisible());
    prompter.expectQuestion(QStringLiteral("儲存編輯中的資料?"), Answer::No);
    form.reject();
    EXPECT_FALSE(form.isVisible());
}

// A bad value typed and saved without leaving its box is checked on 儲存 all the same.
TEST_F(MaintenanceWindows, ParameterWindowChecksEveryFieldOnSave) {
    admin::ui::TzfParam form(company(), session, prompter);
    form.show();
    form.edit();
    QLineEdit* closeM = form.lineEdit(QStringLiteral("edCloseM"));
    // The text is set without focus ever leaving the box, so only the check run by 儲存 can catch
    // the 13.
    closeM->setText(QStringLiteral("13"));
    prompter.expectMessage(QStringLiteral("請輸入月份 1 - 12"));
    form.button(QStringLiteral("&P.儲存"))->click();
    EXPECT_TRUE(prompter.saw(QStringLiteral("請輸入月份 1 - 12")));
    EXPECT_TRUE(form.button(QStringLiteral("&P.儲存"))->isEnabled()); // still editing
    EXPECT_EQ(closeM->text(), QStringLiteral("13"));
    // The refused save wrote nothing: CloseM still holds 01.
    auto stored = company().exec(QStringLiteral("SELECT CloseM FROM AcParam"));
    ASSERT_TRUE(stored && stored->next());
    EXPECT_EQ(stored->value(0).toString(), QStringLiteral("01"));

    closeM->setText(QStringLiteral("3"));
    // A valid month is saved as two digits, so 3 is stored as 03, and saving leaves edit mode,
    // which disables 儲存 again.
    form.button(QStringLiteral("&P.儲存"))->click();
    EXPECT_FALSE(form.button(QStringLiteral("&P.儲存"))->isEnabled());
    stored = company().exec(QStringLiteral("SELECT CloseM FROM AcParam"));
    ASSERT_TRUE(stored && stored->next());
    EXPECT_EQ(stored->value(0).toString(), QStringLiteral("03"));
    prompter.allowAnyMessages();
}

TEST_F(MaintenanceWindows, PasswordWindowShowsTheNewEditsAfterTheCurrentPassword) {
    bool ended = false;
    admin::ui::TfrmPswd form(company(), session, prompter, [&] { ended = true; });
    form.show();
    // The user field is prefilled with the signed-in user's id. The new-password edits stay hidden
    // until the current password is confirmed.
    EXPECT_EQ(form.userEdit()->text(), fx.demoUserId());
    EXPECT_FALSE(form.newEdit()->isVisible());
    form.currentEdit()->setText(fx.demoPassword());
    // The first confirm checks the current password and swaps its edit for the two new ones.
    form.confirm();
    EXPECT_FALSE(form.currentEdit()->isVisible());
    EXPECT_TRUE(form.newEdit()->isVisible());
    form.newEdit()->setText(QStringLiteral("new"));
    form.againEdit()->setText(QStringLiteral("new"));
    prompter.allowAnyMessages();
    // The second confirm, with matching new and repeated passwords, ends the window through the
    // callback.
    form.confirm();
    EXPECT_TRUE(ended);
}

} // namespace
