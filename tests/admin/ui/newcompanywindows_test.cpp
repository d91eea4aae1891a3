// newcompanywindows_test.cpp: 新增公司 of the company window (a refusal keeps the window and
// its values; success makes the new company the current record), and the first-run window's
// four ways on a machine without an installation.

#include <functional>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTimer>

#include "admin/ui/newcompanydialog.h"
#include "admin/ui/tfrmcomp.h"
#include "admin/ui/tfrmfirstrun.h"
#include "db/installationcheck.h"
#include "db/passwordhash.h"
#include "tests/admin/signedincompany.h"
#include "tests/support/scriptedprompter.h"
#include "tests/support/tempinstallation.h"

namespace {

using NewCompanyWindows = admin_test::SignedInCompany;

// Runs `fill` on the 新增公司 window once it is up.
void whenTheWindowIsUp(const std::function<void(admin::ui::NewCompanyDialog&)>& fill) {
    // The zero timer fires inside the dialog's own modal loop, after it has become the active
    // modal widget.
    QTimer::singleShot(0, [fill] {
        auto* dialog =
            qobject_cast<admin::ui::NewCompanyDialog*>(QApplication::activeModalWidget());
        ASSERT_TRUE(dialog);
        fill(*dialog);
        // Rejects the dialog only if `fill` left it open, so the modal loop always returns and the
        // test cannot hang.
        if (dialog->isVisible())
            dialog->reject();
    });
}

TEST_F(NewCompanyWindows, CompanyWindowAddsACompanyOfOnesOwn) {
    admin::ui::TfrmComp ordinary(system(), session, prompter);
    // Without the trailing true flag, 新增公司 is hidden.
    EXPECT_FALSE(ordinary.action(QStringLiteral("新增公司"))->isVisible());

    admin::ui::TfrmComp form(system(), session, prompter, true);
    form.show();
    QAction* add = form.action(QStringLiteral("新增公司"));
    ASSERT_TRUE(add->isVisible() && add->isEnabled());
    QTemporaryDir where;
    whenTheWindowIsUp([&](admin::ui::NewCompanyDialog& d) {
        EXPECT_EQ(d.yearBox()->value(), 2009); // this year
        EXPECT_EQ(d.chartBox()->count(), 2);   // the template and AC001
        // The refusal names AC001 although ac001 was typed, so the id is checked in upper case.
        // The dialog stays open and keeps the other values, so only the id has to change.
        d.idEdit()->setText(QStringLiteral("ac001"));
        d.nameEdit()->setText(QStringLiteral("七月公司"));
        d.monthBox()->setCurrentText(QStringLiteral("07"));
        d.directoryEdit()->setText(where.path() + QStringLiteral("/own"));
        prompter.expectMessage(QStringLiteral("公司代號 AC001 已經登錄"));
        d.confirm();
        EXPECT_TRUE(d.isVisible());
        d.idEdit()->setText(QStringLiteral("JUL"));
        d.confirm();
        EXPECT_FALSE(d.isVisible());
    });
    // Runs the dialog modally. The fill above confirms JUL, which then becomes the current record,
    // with Cuser set to the signed-in user.
    add->trigger();
    ASSERT_TRUE(form.editor().currentRecord());
    EXPECT_EQ(form.editor().currentRecord()->ID, QStringLiteral("JUL"));
    EXPECT_EQ(form.editor().currentRecord()->Cuser, session.CurrentUserId);
    EXPECT_EQ(form.editor().records().size(), 2);
}

class FirstRunWindow : public ::testing::Test {
protected:
    // Each installation made by these tests hashes passwords with only 10 iterations.
    void SetUp() override { db::setPasswordIterations(10); }
    testing_support::TempInstallation tmp;
    testing_support::ScriptedPrompter prompter;
};

TEST_F(FirstRunWindow, OffersFiveWaysAndTheDemoOneLaysDownAnInstallation) {
    admin::ui::TfrmFirstRun window(QStringLiteral("no AccSysData"), tmp.path("demo"), prompter);
    const QStringList captions{QStringLiteral("&1. 建立示範公司 (範本公司)"),
                               QStringLiteral("&2. 建立自己的公司"),
                               QStringLiteral("&3. 開啟既有的安裝資料夾"),
                               QStringLiteral("&4. 連線到資料庫伺服器上的公司"),
                               QStringLiteral("&5. 從 Paradox 表格轉入公司"),
                               QStringLiteral("離開")};
    // Buttons are numbered 1 to 6. Button 6 is 離開, so captions are indexed way - 1.
    for (int way = 1; way <= 6; ++way)
        EXPECT_EQ(window.button(way)->text(), captions[way - 1]);

    prompter.allowAnyMessages();
    // A folder with no installation is refused. The result stays Rejected and no usable
    // installation exists yet.
    window.openInstallation(tmp.path("nothing-here")); // refused: the window stays
    EXPECT_EQ(window.result(), QDialog::Rejected);
    EXPECT_FALSE(db::checkInstallation().usable());

    window.createDemo();
    EXPECT_EQ(window.result(), QDialog::Accepted);
    // On failure, the check's detail text is printed with the assertion.
    EXPECT_TRUE(db::checkInstallation().usable()) << db::checkInstallation().detail.toStdString();
}

TEST_F(FirstRunWindow, AnOwnCompanyFromTheFirstRun) {
    admin::ui::TfrmFirstRun window(QString(), tmp.path("inst"), prompter);
    whenTheWindowIsUp([&](admin::ui::NewCompanyDialog& d) {
        EXPECT_FALSE(d.chartBox()->isVisible()); // no company to take a chart from
        d.idEdit()->setText(QStringLiteral("OWN"));
        d.nameEdit()->setText(QStringLiteral("自有公司"));
        d.yearBox()->setValue(2026);
        prompter.allowAnyMessages();
        d.confirm();
    });
    // Opens the 新增公司 dialog modally. The fill confirms it, which accepts the first-run window and
    // leaves a usable installation.
    window.createOwnCompany();
    EXPECT_EQ(window.result(), QDialog::Accepted);
    EXPECT_TRUE(db::checkInstallation().usable());
}

} // namespace
