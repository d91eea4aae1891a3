// cashdaytrialwindows_test.cpp: the cash book, daily summary and trial balance windows
// offscreen over the template company: the dates they show, the decimals stop, the runs that
// reach the preview or the workbook (the dialogs are replaced, so nothing blocks), cancel.

#include <memory>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QTest>

#include "books/ui/bookwindowparts.h"
#include "books/ui/tfrmcashbook.h"
#include "books/ui/tfrmdaylist.h"
#include "books/ui/tfrmtrail.h"
#include "report/document.h"
#include "shell/displaydates.h"
#include "tests/vouchers/voucherfixture.h"

namespace {

using namespace books::ui;
using testing_support::VoucherFixture;
using vouchers::VoucherKind;

// Fixture for the cash book, daily summary and trial balance windows. It sets the company and user
// names the printed pages carry.
class CashDayTrialWindowsTest : public VoucherFixture {
protected:
    void SetUp() override {
        VoucherFixture::SetUp();
        m_session.CurrentCompanyName = "測試公司";
        m_session.CurrentUserName = "王小明";
    }
    // Replaces the dialogs of a window; counts previews and remembers the last document.
    template <typename Window> void script(Window& window, const QString& paper) {
        // Every paper question gets the fixed answer, and each preview adds to the count and keeps
        // the first page's texts.
        window.setPaperChooser([paper](QWidget*) { return paper; });
        window.setPreviewer([this](const report::Document& doc, QWidget*) {
            ++previews;
            lastTexts = doc.pages.front().texts();
        });
    }
    int previews = 0;
    QStringList lastTexts;
};

TEST_F(CashDayTrialWindowsTest, CashBookRunsFromItsDatesAndResetsABadDecimalsBox) {
    add(VoucherKind::Receipt, "20090320", {"|4111|000||現銷|100"});
    auto window = std::make_unique<TfrmCashBook>(company(), m_session, m_prompter);
    script(*window, "A4");
    window->show();
    // The first date box opens on the session's work date. Slashes and spaces are removed before
    // it is compared with the display form of 20090320.
    QString today = window->DateEdit1()->text();
    EXPECT_EQ(today.remove('/').remove(' '), shell::StoredToDisplayDate("20090320", m_session));

    // "7" decimals stops the run with the message and resets the box to "0". No preview is made.
    window->Edit1()->setText("7");
    m_prompter.expectMessage("金額小數位數不得多於二位數或為負位數");
    window->run();
    EXPECT_EQ(window->Edit1()->text(), "0");
    EXPECT_EQ(previews, 0);

    // The second run, with a valid decimals box, reaches the preview.
    window->run();
    EXPECT_EQ(previews, 1);
    EXPECT_TRUE(lastTexts.contains("現 金 簿"));
    EXPECT_TRUE(lastTexts.contains("現銷"));

    // Cancel clears both date boxes, leaving only their separators.
    window->cancel();
    EXPECT_TRUE(window->DateEdit1()->text().remove('/').trimmed().isEmpty());
    EXPECT_TRUE(window->DateEdit2()->text().remove('/').trimmed().isEmpty());
}

TEST_F(CashDayTrialWindowsTest, DayListSaysWhenTheDayIsEmpty) {
    auto window = std::make_unique<TfrmDayList>(company(), m_session, m_prompter);
    script(*window, "A4");
    window->show();
    // With no vouchers at all, the run only says there is nothing to print.
    m_prompter.expectMessage("沒有相關資料可供列印");
    window->run();
    EXPECT_EQ(previews, 0);

    add(VoucherKind::Receipt, "20090320", {"|4111|000||現銷|100"});
    // The name typed in the user box appears on the printed page.
    window->edtUser()->setText("李會計");
    window->run();
    EXPECT_EQ(previews, 1);
    EXPECT_TRUE(lastTexts.contains("會計 李會計"));
}

TEST_F(CashDayTrialWindowsTest, TrialBalancePrintsOrWritesTheWorkbook) {
    add(VoucherKind::Receipt, "20090320", {"|4111|000||現銷|100"});
    auto window = std::make_unique<TfrmTrail>(company(), m_session, m_prompter);
    script(*window, "Letter");
    window->show();
    // Button 1 chooses the after-closing kind, as the check below shows.
    window->RadioGroup1()->button(1)->setChecked(true);
    window->run();
    ASSERT_EQ(previews, 1);
    EXPECT_TRUE(lastTexts.contains("庫存現金"));
    EXPECT_FALSE(lastTexts.contains("銷貨收入")); // 結帳後 leaves the income accounts out

    // The workbook goes to a documents folder inside the temporary installation.
    const QString documents = m_company->installation().path("文件");
    // Points the XDG documents folder at a folder inside the temporary installation by writing
    // user-dirs.dirs under XDG_CONFIG_HOME. The config folder is created first, since it may not
    // exist yet.
    QFile userDirs(QDir(qEnvironmentVariable("XDG_CONFIG_HOME")).filePath("user-dirs.dirs"));
    ASSERT_TRUE(QDir().mkpath(QFileInfo(userDirs).path()));
    ASSERT_TRUE(userDirs.open(QIODevice::WriteOnly));
    userDirs.write("XDG_DOCUMENTS_DIR=\"" + documents.toUtf8() + "\"\n");
    userDirs.close();
    script(*window, "Excel");
    // The Excel run's messages are not all scripted. Only the last one is checked, for the path it
    // reports.
    m_prompter.allowAnyMessages();
    window->run();
    // Writing the workbook makes no preview, so the count stays at 1.
    EXPECT_EQ(previews, 1);
    ASSERT_FALSE(m_prompter.messages().empty());
    EXPECT_TRUE(m_prompter.messages().back().text.startsWith("資料已轉到 "));
    EXPECT_TRUE(QFile::exists(documents + "/試算表(結帳後).xlsx"));
}

// From the first field, Enter walks every field and on the last one runs 確定; the tool-bar
// keys are named in the tooltips and work while the focus is in the window.
template <typename Window> void runsFromTheKeyboard(Window& window, int& previews) {
    window.show();
    QApplication::setActiveWindow(&window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    QApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), window.DateEdit1());
    const int before = previews;
    // Presses Return in whichever field has focus, until the last field is reached or a run has
    // happened. The assert catches any field where Enter fails to move focus.
    while (QApplication::focusWidget() != window.Edit1() && previews == before) {
        QWidget* at = QApplication::focusWidget();
        QTest::keyClick(at, Qt::Key_Return);
        ASSERT_NE(QApplication::focusWidget(), at) << "Enter stopped";
    }
    // Keypad Enter on the last field runs 確定, which makes one more preview.
    QTest::keyClick(window.Edit1(), Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(previews, before + 1);

    for (const auto& [name, tip] :
         {std::pair{"tbSave", "確定 (Alt+O)"}, std::pair{"tbCancel", "取消 (Alt+C)"},
          std::pair{"tbhelp", "操作說明 (F1)"}, std::pair{"tbExit", "離開 (Alt+X)"}}) {
        // The template keyword is needed because the window's type is a template parameter.
        const auto* action = window.template findChild<QAction*>(QString::fromLatin1(name));
        ASSERT_NE(action, nullptr) << name;
        EXPECT_EQ(action->toolTip(), QString::fromUtf8(tip));
    }
    // The run's progress window took the activation while it was up.
    QApplication::setActiveWindow(&window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    window.DateEdit1()->setFocus();
    // Alt+O from a date box runs the window again while the focus is inside it.
    QTest::keyClick(window.DateEdit1(), Qt::Key_O, Qt::AltModifier);
    EXPECT_EQ(previews, before + 2);
    QApplication::setActiveWindow(&window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    // Alt+X, sent to whatever widget has focus, closes the window.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_X, Qt::AltModifier);
    EXPECT_FALSE(window.isVisible());
}

TEST_F(CashDayTrialWindowsTest, EachWindowRunsFromTheKeyboard) {
    add(VoucherKind::Receipt, "20090320", {"|4111|000||現銷|100"});
    m_prompter.allowAnyMessages(); // the signature settings may speak; nothing here asks
    // All three windows share one preview counter. The helper counts its own increments from the
    // value it finds on entry.
    TfrmCashBook cash(company(), m_session, m_prompter);
    script(cash, "A4");
    runsFromTheKeyboard(cash, previews);
    TfrmDayList day(company(), m_session, m_prompter);
    script(day, "A4");
    runsFromTheKeyboard(day, previews);
    TfrmTrail trail(company(), m_session, m_prompter);
    script(trail, "A4");
    runsFromTheKeyboard(trail, previews);
}

TEST_F(CashDayTrialWindowsTest, APickedDateBecomesTheWorkDate) {
    auto window = std::make_unique<TfrmTrail>(company(), m_session, m_prompter);
    window->show();
    // Picking 2009-07-04 in the second box makes it the work date, and the box shows month 200907
    // in display form. Exit restores 20090320.
    window->DateEdit2()->pick(QDate(2009, 7, 4));
    EXPECT_EQ(m_session.WorkDateText, "20090704");
    EXPECT_EQ(window->DateEdit2()->text().remove('/').remove(' '),
              shell::StoredToDisplayMonth("200907", m_session));
    window->exit();
    EXPECT_EQ(m_session.WorkDateText, "20090320");
}

} // namespace
