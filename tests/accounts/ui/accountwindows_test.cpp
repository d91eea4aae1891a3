// accountwindows_test.cpp: one smoke test per window of the chart of accounts, driving the
// real widgets offscreen: the account window, the account picker, the look-up pickers and
// the account list.

#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QTabWidget>
#include <QTableView>

#include "accounts/accounteditor.h"
#include "accounts/lookupstore.h"
#include "accounts/ui/accountmodels.h"
#include "accounts/ui/lookuppicker.h"
#include "accounts/ui/tfrmsbjdw.h"
#include "accounts/ui/tfrmsubj.h"
#include "accounts/ui/tfrmsublist.h"
#include "report/document.h"
#include "tests/accounts/accountsfixture.h"

using namespace accounts;
using accounts::ui::AccountModel;
using accounts_test::AccountsFixture;

namespace {

class AccountWindows : public AccountsFixture {};

// Linear search of the window's group list for a group code; -1 when the code is not listed.
int groupRow(accounts::ui::TfrmSUBJ& w, const QString& code) {
    for (int r = 0; r < w.groupModel()->rowCount(); ++r)
        if (w.groupModel()->groupAt(r).num_0 == code)
            return r;
    return -1;
}

// Walks the window from the group list (page 0) to the account page (page 1): adding is enabled
// only once a group is open, and editing disables adding and enables saving until the row is
// saved.
TEST_F(AccountWindows, AccountWindowAddsAGeneralLedgerAccountAndASubAccount) {
    accounts::ui::TfrmSUBJ w(company(), session, prompter);
    EXPECT_EQ(w.pages()->currentIndex(), 0);
    EXPECT_FALSE(w.action(QStringLiteral("新增總帳科目"))->isEnabled());

    // Group 11 has a two-character code, so opening it keeps the group list showing.
    w.openGroupAt(groupRow(w, QStringLiteral("11")));
    EXPECT_EQ(w.pages()->currentIndex(), 0) << "a two-character group holds no accounts";

    w.openGroupAt(groupRow(w, QStringLiteral("112")));
    EXPECT_EQ(w.pages()->currentIndex(), 1);
    EXPECT_TRUE(w.action(QStringLiteral("新增總帳科目"))->isEnabled());
    EXPECT_FALSE(w.action(QStringLiteral("修改"))->isEnabled()) << "empty group";

    w.addGeneralLedger();
    EXPECT_TRUE(w.action(QStringLiteral("儲存"))->isEnabled());
    EXPECT_FALSE(w.action(QStringLiteral("新增總帳科目"))->isEnabled());
    EXPECT_EQ(w.ledgerPrefixEdit()->text(), QStringLiteral("112"));
    EXPECT_TRUE(w.ledgerPrefixEdit()->isReadOnly());
    // A general-ledger account's sub-account is fixed, so that field stays disabled; the digit 1
    // after the read-only prefix 112 gives ledger 1121.
    EXPECT_FALSE(w.subAccountEdit()->isEnabled());
    w.ledgerDigitsEdit()->setText(QStringLiteral("1"));
    w.nameEdit()->setText(QStringLiteral("應收帳款"));
    w.save();
    ASSERT_EQ(w.accountModel()->rowCount(), 1);
    EXPECT_EQ(w.accountModel()->accountAt(0).num_1, QStringLiteral("1121"));
    EXPECT_TRUE(w.action(QStringLiteral("新增明細科目"))->isEnabled());

    // The first sub-account of 1121 is proposed as 001 and its field is editable.
    w.addSubAccount();
    EXPECT_EQ(w.subAccountEdit()->text(), QStringLiteral("001"));
    EXPECT_TRUE(w.subAccountEdit()->isEnabled());
    w.nameEdit()->setText(QStringLiteral("甲公司"));
    w.save();
    ASSERT_EQ(w.accountModel()->rowCount(), 2);
    // Row 0 is the ledger, now marked detail by its sub-account; only it gets the yellow
    // background, the sub-account row has none.
    EXPECT_TRUE(w.accountModel()->accountAt(0).detail);
    // General-ledger rows are bold blue on yellow.
    EXPECT_EQ(
        w.accountModel()->data(w.accountModel()->index(0, AccountModel::Num1), Qt::BackgroundRole),
        QVariant(QBrush(Qt::yellow)));
    EXPECT_FALSE(w.accountModel()
                     ->data(w.accountModel()->index(1, AccountModel::Num1), Qt::BackgroundRole)
                     .isValid());

    // Closing while editing asks whether to save.
    w.addSubAccount();
    // Answering No to the unsaved-changes question lets the close go ahead and drops the edit,
    // leaving the window on the group list.
    prompter.expectQuestion(unsavedQuestion(), shell::Answer::No);
    w.close();
    EXPECT_EQ(w.pages()->currentIndex(), 0);
}

// The picker opens on class tab 0 with rows; a search by codes clears the class tab to -1, picking
// accepts the dialog and keeps the chosen account, and a rejected picker holds no pick.
TEST_F(AccountWindows, AccountPickerSearchesAndPicksOnDoubleClick) {
    accounts::ui::TfrmSBJDW picker(*store, prompter);
    EXPECT_EQ(picker.selectedClass(), 0);
    EXPECT_GT(picker.model()->rowCount(), 0);

    prompter.expectMessage(QStringLiteral("請輸入查詢條件!"));
    picker.search();

    picker.ledgerEdit()->setText(QStringLiteral("1113"));
    picker.subAccountEdit()->setText(QStringLiteral("000"));
    picker.search();
    EXPECT_EQ(picker.selectedClass(), -1);
    ASSERT_EQ(picker.model()->rowCount(), 1);
    picker.grid()->selectRow(0);
    picker.pickCurrent();
    EXPECT_EQ(picker.result(), QDialog::Accepted);
    ASSERT_TRUE(picker.picked());
    EXPECT_EQ(picker.picked()->account.num_1, QStringLiteral("1113"));
    EXPECT_EQ(picker.picked()->account.num_2, QStringLiteral("000"));

    accounts::ui::TfrmSBJDW closed(*store, prompter);
    closed.reject();
    EXPECT_FALSE(closed.picked());
}

// Rejecting before any pick leaves nothing picked; after selecting row 0 the user picker returns
// the user's name and the department picker its code.
TEST_F(AccountWindows, LookupPickersReturnOnlyAPick) {
    LookupStore lookups(company());
    accounts::ui::TfrmUserw users(lookups, prompter);
    users.reject();
    EXPECT_FALSE(users.picked());
    users.grid()->selectRow(0);
    users.pickCurrent();
    EXPECT_EQ(users.picked(), QStringLiteral("系統管理員"));

    accounts::ui::TfrmDeptW departments(lookups, prompter);
    departments.grid()->selectRow(0);
    departments.pickCurrent();
    EXPECT_EQ(departments.picked(), QStringLiteral("000"));
}

// The injected chooser and previewer keep the run offscreen: the chooser returns an empty paper
// name as if closed, and the previewer records the page count, the first page's texts and the
// paper height.
TEST_F(AccountWindows, AccountListRunsIntoThePreview) {
    accounts::ui::TfrmSubList w(company(), session, prompter);
    QString shownPaper;
    int pages = 0;
    QStringList firstPage;
    w.setPaperChooser([](QWidget*) { return QString(); }); // closed without a choice
    w.setPreviewer([&](const report::Document& doc, QWidget*) {
        pages = doc.pageCount();
        firstPage = doc.pages.front().texts();
        shownPaper = QString::number(doc.page.paperHeightMm);
    });
    w.edtUser()->setText(QStringLiteral("王會計"));
    w.run();
    EXPECT_GE(pages, 1);
    // With no paper chosen the document keeps its design page height, 279.4 mm.
    EXPECT_EQ(shownPaper, QStringLiteral("279.4")) << "the design page";
    EXPECT_TRUE(firstPage.contains(QStringLiteral("王會計")));
    EXPECT_FALSE(firstPage.contains(QStringLiteral("資產"))) << "groups need 含明細科目";

    // Checking CheckBox1 adds group rows such as 資產 to the list; progressCaption puts the record
    // count into the caption.
    w.CheckBox1()->setChecked(true);
    w.run();
    EXPECT_TRUE(firstPage.contains(QStringLiteral("資產")));
    EXPECT_EQ(accounts::ui::TfrmSubList::progressCaption(12),
              QStringLiteral("資料處理中共12筆..."));
}

} // namespace
