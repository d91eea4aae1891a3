// tfrmbe_test.cpp: the balance sheet window offscreen: its option rules, refusals with their
// focus, and runs reaching the preview or the spreadsheet.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QFileInfo>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>

#include "report/document.h"
#include "report/previewstate.h"
#include "report/spreadsheet.h"
#include "shell/displaydates.h"
#include "statements/ui/tfrmbe.h"
#include "tests/statements/balancesheetfixture.h"

namespace {

using statements::ui::TfrmBE;
using testing_support::BalanceSheetFixture;
using vouchers::VoucherKind;

// One March 2009 voucher (800 debit to 1141, 800 credit to 4111) gives the balance sheet something
// to show.
class TfrmBETest : public BalanceSheetFixture {
protected:
    void SetUp() override {
        BalanceSheetFixture::SetUp();
        add(VoucherKind::Transfer, "20090310", {"借|1141|000||x|800", "貸|4111|000||y|800"});
        // Both dialogs are replaced by stubs. The paper chooser records whether a spreadsheet was
        // offered and returns `paper`. The previewer keeps the first page's texts and the zoom
        // instead of showing anything.
        window = std::make_unique<TfrmBE>(company(), m_session, m_prompter);
        window->setPaperChooser([this](bool withSpreadsheet, QWidget*) {
            offeredSpreadsheet = withSpreadsheet;
            return paper;
        });
        window->setPreviewer([this](const report::Document& doc, report::ZoomMode zoom, QWidget*) {
            previews << doc.pages.at(0).texts();
            lastZoom = zoom;
        });
        // The window is shown so focus checks work. The start month is entered in display form
        // from the stored value "200903".
        window->show();
        window->edDayS()->setText(shell::StoredToDisplayMonth("200903", m_session));
    }
    // The window is destroyed before the fixture's teardown, while the company it refers to still
    // exists.
    void TearDown() override {
        window.reset();
        BalanceSheetFixture::TearDown();
    }
    // Clicking the button fires the group's signals the same way a user's click does.
    void click(QButtonGroup* group, int id) { group->button(id)->click(); }

    std::unique_ptr<TfrmBE> window;
    QString paper = QStringLiteral("A4");
    bool offeredSpreadsheet = false;
    QList<QStringList> previews;
    report::ZoomMode lastZoom = report::ZoomMode::Actual;
};

TEST_F(TfrmBETest, OptionRulesOfTheKindsAndFormats) {
    EXPECT_EQ(window->edReportName()->checkedId(), 0);
    EXPECT_EQ(window->edReportType()->checkedId(), 1) << "報告式 by default";
    EXPECT_EQ(window->edReportTrue()->checkedId(), 0);
    EXPECT_FALSE(window->edCompareDay()->isEnabled());
    EXPECT_EQ(window->edDec()->text(), QStringLiteral("0"));

    // Choosing kind 1 clears both the form and the true-value groups and enables the comparison
    // choices. Picking comparison 0 then enables and focuses the compare month and sets the form
    // back to 1.
    click(window->edReportName(), 1);
    EXPECT_EQ(window->edReportTrue()->checkedId(), -1);
    EXPECT_EQ(window->edReportType()->checkedId(), -1);
    EXPECT_TRUE(window->edCompare()->buttons()[0]->parentWidget()->isEnabled());
    click(window->edCompare(), 0);
    EXPECT_TRUE(window->edCompareDay()->isEnabled());
    EXPECT_EQ(window->focusWidget(), window->edCompareDay());
    EXPECT_EQ(window->edReportType()->checkedId(), 1);

    window->edCompareDay()->setText(shell::StoredToDisplayMonth("200902", m_session));
    click(window->edReportName(), 0);
    EXPECT_EQ(window->edCompare()->checkedId(), -1);
    // The compare field may still show its date separators, so they are removed before checking
    // that it is empty.
    EXPECT_TRUE(window->edCompareDay()->text().remove(u'/').trimmed().isEmpty());
    EXPECT_FALSE(window->edCompareDay()->isEnabled());
    EXPECT_EQ(window->edReportTrue()->checkedId(), 0);

    // The comparative kind after "帳戶式" still offers the comparison.
    click(window->edReportType(), 0);
    click(window->edReportName(), 1);
    EXPECT_TRUE(window->edCompare()->buttons()[0]->isEnabled());
    EXPECT_EQ(window->edReportType()->checkedId(), -1);
}

// Each refused run shows its message and produces no preview. Decimals of 3 are refused with the
// focus on that box. Switching to kind 1 resets the decimals to 0 and gives a different decimals
// message. Kind 0 with the account form is refused with kAccountFormRefused.
TEST_F(TfrmBETest, RefusalsFocusTheirBoxAndNothingIsShown) {
    m_prompter.allowAnyMessages();
    window->edDec()->setText("3");
    window->run();
    EXPECT_EQ(window->focusWidget(), window->edDec());
    EXPECT_EQ(window->edDec()->text(), QStringLiteral("3"));
    EXPECT_TRUE(m_prompter.saw(QStringLiteral("金額小數位數必須為 0,1,2")));

    click(window->edReportName(), 1);
    window->run();
    EXPECT_EQ(window->edDec()->text(), QStringLiteral("0")) << "the comparative resets it";
    EXPECT_TRUE(m_prompter.saw(QStringLiteral("金額小數位數不得多於二位數或為負位數")));

    click(window->edReportName(), 0);
    click(window->edReportType(), 0);
    window->run();
    EXPECT_TRUE(m_prompter.saw(statements::kAccountFormRefused));
    EXPECT_TRUE(previews.isEmpty());
}

TEST_F(TfrmBETest, EnterOnTheLastFieldAndAltORunTheStatement) {
    // Key events need an active window.
    QApplication::setActiveWindow(window.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    const auto* save = window->findChild<QAction*>(QStringLiteral("tbSave"));
    ASSERT_NE(save, nullptr);
    EXPECT_EQ(save->toolTip(), QStringLiteral("確定 (Alt+O)"));
    window->edUser()->setFocus();
    // Return on the user box, the last field, runs once. Alt+O from another box runs a second
    // time, through the tbSave action.
    QTest::keyClick(window->edUser(), Qt::Key_Return);
    EXPECT_EQ(previews.size(), 1);
    QTest::keyClick(window->edDayS(), Qt::Key_O, Qt::AltModifier);
    EXPECT_EQ(previews.size(), 2);
}

// The default run offers a spreadsheet and previews at page width. A comparative run offers no
// spreadsheet and previews at actual size.
TEST_F(TfrmBETest, RunsReachThePreviewAndTheSpreadsheet) {
    window->run();
    ASSERT_EQ(previews.size(), 1);
    EXPECT_TRUE(offeredSpreadsheet);
    EXPECT_EQ(lastZoom, report::ZoomMode::PageWidth);
    EXPECT_TRUE(previews[0].contains(QStringLiteral("資產負債表-總帳科目")));

    click(window->edReportName(), 1);
    click(window->edCompare(), 0);
    window->edCompareDay()->setText(shell::StoredToDisplayMonth("200903", m_session));
    window->run();
    ASSERT_EQ(previews.size(), 2);
    EXPECT_FALSE(offeredSpreadsheet);
    EXPECT_EQ(lastZoom, report::ZoomMode::Actual);
    EXPECT_TRUE(previews[1].contains(QStringLiteral("比較式資產負債表-總帳科目")));

    click(window->edReportName(), 0);
    paper = QStringLiteral("Excel");
    m_prompter.allowAnyMessages();
    // The workbook goes to the documents folder of a home of the test's own.
    QTemporaryDir home;
    // HOME is pointed at a temporary directory only for the run and restored right after, so the
    // workbook lands under that directory and is removed with it.
    const QByteArray oldHome = qgetenv("HOME");
    qputenv("HOME", home.path().toLocal8Bit());
    window->run();
    qputenv("HOME", oldHome);
    EXPECT_TRUE(window->lastSpreadsheet().startsWith(home.path()));
    // Choosing "Excel" writes a file instead of adding a preview.
    EXPECT_EQ(previews.size(), 2);
    EXPECT_TRUE(QFileInfo::exists(window->lastSpreadsheet()));
    EXPECT_TRUE(
        window->lastSpreadsheet().endsWith(QStringLiteral("資產負債表-總帳科目(報告式).xlsx")));
    EXPECT_TRUE(m_prompter.saw(report::spreadsheetSavedMessage(window->lastSpreadsheet())));
}

} // namespace
