// bookwindows_test.cpp: the journal and ledger windows offscreen over the template company:
// dates from WorkDate, the decimals box's leave rule, Enter moving on, a run that reaches the
// preview (replaced here, so nothing blocks) and the ledger's workbook.

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>

#include "books/ui/bookwindowparts.h"
#include "books/ui/tfrmjournal.h"
#include "books/ui/tfrmledger.h"
#include "report/document.h"
#include "tests/vouchers/voucherfixture.h"

namespace {

using testing_support::VoucherFixture;
using vouchers::VoucherKind;

// One 600 receipt on 2009-03-20 gives both books something to print. The company and user names
// fill the printed headers.
class BookWindowsTest : public VoucherFixture {
protected:
    void SetUp() override {
        VoucherFixture::SetUp();
        m_session.CurrentCompanyName = QStringLiteral("測試公司");
        m_session.CurrentUserName = QStringLiteral("系統管理員");
        add(VoucherKind::Receipt, "20090320", {"貸|4111|000||銷貨|600"});
    }
    // Showing the window is not enough for the focus checks. The test waits until the window is
    // active and handles pending events, so the first focus has landed.
    static void activate(QWidget* window) {
        window->show();
        QApplication::setActiveWindow(window);
        EXPECT_TRUE(QTest::qWaitForWindowActive(window));
        QApplication::processEvents(); // the first focus is set once the window settled
    }
    // Documents handed to the replaced previewer, in order, so no preview dialog blocks the test.
    std::vector<report::Document> previewed;
};

TEST_F(BookWindowsTest, JournalRunsFromTheKeyboardAndChecksItsDecimals) {
    books::ui::TfrmJournal window(company(), m_session, m_prompter);
    window.setPreviewer(
        [this](const report::Document& doc, QWidget*) { previewed.push_back(doc); });
    activate(&window);
    EXPECT_EQ(window.edDay1()->text(), window.edDay2()->text());
    EXPECT_EQ(QApplication::focusWidget(), window.edDay1());
    // Return moves from the first date to the second. The keypad's Enter then moves on in the same
    // way.
    QTest::keyClick(window.edDay1(), Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), window.edDay2());
    QTest::keyClick(window.edDay2(), Qt::Key_Enter, Qt::KeypadModifier); // the keypad's Enter
    EXPECT_EQ(QApplication::focusWidget(), window.edDec());

    window.edDec()->setFocus();
    // Seven decimals is out of range. Leaving the box raises the message and sets the text back to
    // "2".
    window.edDec()->setText(QStringLiteral("7"));
    m_prompter.expectMessage(QStringLiteral("小數位數必須是 0,1,2"));
    window.edUser()->setFocus();
    EXPECT_EQ(window.edDec()->text(), "2");

    // One run reaches the replaced previewer once, with amounts shown at two decimals.
    window.run();
    ASSERT_EQ(previewed.size(), 1u);
    EXPECT_TRUE(previewed[0].pages[0].hasText(QStringLiteral("現收")));
    EXPECT_TRUE(previewed[0].pages[0].hasText(QStringLiteral("600.00")));

    // A date picked in the calendar becomes WorkDate; leaving the window resets it.
    auto* calendar = qobject_cast<books::ui::CalendarEdit*>(window.edDay1());
    ASSERT_NE(calendar, nullptr);
    calendar->pick(QDate(2009, 1, 1));
    EXPECT_EQ(m_session.WorkDateText, "20090101");
    window.exit();
    EXPECT_EQ(m_session.WorkDate, m_session.clock.today());
}

TEST_F(BookWindowsTest, LedgerShowsDetailBoundsForTheDetailLedgerAndWritesTheWorkbook) {
    books::ui::TfrmLedger window(company(), m_session, m_prompter);
    window.setPreviewer(
        [this](const report::Document& doc, QWidget*) { previewed.push_back(doc); });
    QTemporaryDir dir;
    window.setWorkbookPath([&dir](const QString& title) { return dir.filePath(title + ".xlsx"); });
    activate(&window);
    // The detail bounds stay hidden until report choice 2 is clicked, the detail ledger.
    EXPECT_FALSE(window.edNum2a()->isVisible());
    window.edReport()->button(2)->click();
    EXPECT_TRUE(window.edNum2a()->isVisible());

    window.run();
    ASSERT_EQ(previewed.size(), 1u);
    EXPECT_TRUE(previewed[0].pages[0].hasText(QStringLiteral("明細分類帳")));

    // With Excel chosen, the run writes to the path given by setWorkbookPath instead of
    // previewing. The message names that path with native separators.
    window.edPaper()->setChoice(report::PaperChoice::Excel);
    m_prompter.expectMessage(QStringLiteral("資料已轉到") +
                             QDir::toNativeSeparators(dir.filePath("明細分類帳.xlsx")) +
                             QStringLiteral(" 檔"));
    window.run();
    EXPECT_TRUE(QFile::exists(dir.filePath("明細分類帳.xlsx")));

    window.margins()->edTop()->setFocus();
    // A negative top margin is refused. Focus stays in the margin box when the test tries to move
    // it to the decimals box.
    window.margins()->edTop()->setText(QStringLiteral("-1"));
    m_prompter.expectMessage(QStringLiteral("必須是不小於 0 的數值"));
    window.edDec()->setFocus();
    EXPECT_EQ(QApplication::focusWidget(), window.margins()->edTop());
}

} // namespace
