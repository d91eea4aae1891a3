// noteprintwindows_test.cpp: the voucher print windows offscreen over the template company:
// the enabling rules of 直接套印 and the paper choice, the checks on leaving an edit, the
// settings kept between windows, the batch window's stops and Enter keys, and prints that
// reach the preview (replaced here, so nothing blocks).

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "report/document.h"
#include "tests/support/printing.h"
#include "tests/vouchers/voucherfixture.h"
#include "vouchers/ui/noteprintpanel.h"
#include "vouchers/ui/tfrmnote.h"
#include "vouchers/ui/tfrmnotebook.h"
#include "vouchers/ui/tfrmnotep.h"
#include "vouchers/ui/voucherhints.h"

using namespace vouchers;
using testing_support::VoucherFixture;

namespace {

// The message texts are built once at namespace scope, because LeavingCase rows hold pointers to
// them and those pointers must stay valid for the whole test run.
const QString kDigitExit = QString::fromUtf16(kNoteDigitExitMessage);
const QString kNumberExit = QString::fromUtf16(kNoteNumberExitMessage);

class NotePrintWindowsTest : public VoucherFixture {
protected:
    // Hints are hidden so that no modal hints window opens during these tests and blocks them.
    void SetUp() override {
        VoucherFixture::SetUp();
        VoucherHints::setHidden(true);
        m_session.CurrentCompanyName = QStringLiteral("測試公司");
        m_session.CurrentUserName = QStringLiteral("系統管理員");
    }
    void TearDown() override {
        // The print window goes before the voucher window, and both go before the base TearDown,
        // while the company they write their settings to is still there.
        book.reset();
        voucherWindow.reset();
        VoucherFixture::TearDown();
    }

    // The window is shown and made active before returning, because focus and key assertions only
    // hold in an active window.
    static void activate(QWidget* window) {
        window->show();
        QApplication::setActiveWindow(window);
        EXPECT_TRUE(QTest::qWaitForWindowActive(window));
    }
    // Any earlier book window is destroyed when the pointer is replaced. The previewer is swapped
    // for a lambda that only records the document, so a print reaches `previewed` instead of
    // opening a blocking preview.
    TfrmNoteBook& openBook() {
        book = std::make_unique<TfrmNoteBook>(company(), m_session, m_prompter);
        activate(book.get());
        book->panel()->setPreviewer(
            [this](const report::Document& doc, QWidget*) { previewed.push_back(doc); });
        return *book;
    }
    template <typename T> T* bookChild(const char* name) {
        return book->findChild<T*>(QString::fromLatin1(name));
    }
    static QWidget* focused() { return QApplication::focusWidget(); }
    // Each page's texts are joined with '|', and the text is searched in the result. A match that
    // spans two text items only succeeds if the searched text itself contains '|'.
    static bool printed(const report::Document& doc, const QString& text) {
        for (const report::Page& page : doc.pages)
            if (page.texts().join(u'|').contains(text))
                return true;
        return false;
    }

    std::unique_ptr<TfrmNoteBook> book;
    std::unique_ptr<TfrmNOTE> voucherWindow;
    std::vector<report::Document> previewed;
};

// --- The shared inputs ---

struct EnablingCase {
    NotePrintPanel::PaperItem paper;
    bool tick, clearAgain;
    bool paperEnabled, heightEnabled;
};
// Only the inputs (paper, tick, clear again) are printed into the case name; the expected enabled
// states are left out.
void PrintTo(const EnablingCase& c, std::ostream* os) {
    testing_support::printFields(os, int(c.paper), c.tick, c.clearAgain);
}

class NotePrintEnabling : public NotePrintWindowsTest,
                          public ::testing::WithParamInterface<EnablingCase> {};

// Without the tick, every paper keeps paper size and margins enabled, and only Mid enables the
// height. Ticking on Mid disables all of them. Ticking and then clearing gives back the unticked
// state of that paper: A4 enables paper and margins but not height, while Mid enables all three.
TEST_P(NotePrintEnabling, FollowOverprintAndPaper) {
    const EnablingCase c = GetParam();
    NotePrintPanel& panel = *openBook().panel();
    panel.choosePaper(c.paper);
    if (c.tick)
        panel.edForm()->setChecked(true);
    if (c.clearAgain)
        panel.edForm()->setChecked(false);
    EXPECT_EQ(panel.edPaperSize()->isEnabled(), c.paperEnabled);
    for (QLineEdit* margin : panel.marginEdits())
        EXPECT_EQ(margin->isEnabled(), c.paperEnabled) << margin->objectName().toStdString();
    EXPECT_EQ(panel.edPaperHeight()->isEnabled(), c.heightEnabled);
}

INSTANTIATE_TEST_SUITE_P(
    Panel, NotePrintEnabling,
    ::testing::Values(EnablingCase{NotePrintPanel::PaperMid, false, false, true, true},
                      EnablingCase{NotePrintPanel::PaperA4, false, false, true, false},
                      EnablingCase{NotePrintPanel::PaperLetter, false, false, true, false},
                      EnablingCase{NotePrintPanel::PaperMid, true, false, false, false},
                      EnablingCase{NotePrintPanel::PaperA4, true, true, true, false},
                      EnablingCase{NotePrintPanel::PaperMid, true, true, true, true}));

TEST_F(NotePrintWindowsTest, PanelStartsWithMidPaperUntickedAndTheStoredDefaults) {
    NotePrintPanel& panel = *openBook().panel();
    EXPECT_FALSE(panel.edForm()->isChecked());
    // The defaults come back through inputs(): Mid paper, digit "0", left margin 6.35 and height
    // 139.5. The margin edit checked next shows the same 6.35 as text.
    const NotePrintInputs in = panel.inputs();
    EXPECT_EQ(in.paper.paper, report::PaperChoice::Mid);
    EXPECT_EQ(in.digit, QStringLiteral("0"));
    EXPECT_DOUBLE_EQ(in.paper.left, 6.35);
    EXPECT_DOUBLE_EQ(in.paper.paperHeight, 139.5);
    EXPECT_EQ(panel.marginEdits()[2]->text(), QStringLiteral("6.35"));
    EXPECT_EQ(in.captions[0], QStringLiteral("核准"));
}

struct LeavingCase {
    const char* edit;
    const char* typed;
    // The message pointer refers to one of the namespace-level QStrings; null means the typed text
    // is accepted.
    const QString* message; // null: accepted
    const char* shown;      // the edit's text afterwards
};
void PrintTo(const LeavingCase& c, std::ostream* os) {
    testing_support::printFields(os, c.edit, c.typed);
}

class LeavingAnEdit : public NotePrintWindowsTest,
                      public ::testing::WithParamInterface<LeavingCase> {};

TEST_P(LeavingAnEdit, ChecksTheTextAndKeepsTheFocusOnARefusal) {
    const LeavingCase c = GetParam();
    openBook();
    auto* edit = bookChild<QLineEdit>(c.edit);
    ASSERT_NE(edit, nullptr);
    edit->setFocus();
    edit->setText(QString::fromUtf8(c.typed));
    if (c.message)
        m_prompter.expectMessage(*c.message);
    // Leave it for another edit that holds a refused text too: one message only, no
    // focus passed back and forth.
    QLineEdit* next = book->panel()->edPaperHeight() == edit ? book->panel()->edDigit()
                                                             : book->panel()->edPaperHeight();
    next->setText(next == book->panel()->edDigit() ? QStringLiteral("9") : QStringLiteral("-"));
    next->setFocus();
    QCoreApplication::processEvents();
    // On a refusal, focus stays in the edited box; on acceptance, it moves to `next`.
    EXPECT_EQ(focused(), c.message ? static_cast<QWidget*>(edit) : static_cast<QWidget*>(next));
    EXPECT_EQ(edit->text(), QString::fromUtf8(c.shown));
    EXPECT_EQ(m_prompter.messages().size(), c.message ? 1u : 0u);
    m_prompter.allowAnyMessages(); // leaving `next` when the window goes is not this case
}

INSTANTIATE_TEST_SUITE_P(Panel, LeavingAnEdit,
                         ::testing::Values(LeavingCase{"edDigit", "5", &kDigitExit, "5"},
                                           LeavingCase{"edDigit", "-1", &kDigitExit, "-1"},
                                           LeavingCase{"edDigit", " 02", nullptr, "2"},
                                           LeavingCase{"edTop", "-0.5", &kNumberExit, "-0.5"},
                                           LeavingCase{"edRight", "abc", &kNumberExit, "abc"},
                                           LeavingCase{"edLeft", "12.7", nullptr, "12.7"},
                                           LeavingCase{"edPaperHeight", "x", &kNumberExit, "x"},
                                           LeavingCase{"edPaperHeight", "150", nullptr, "150"}));

// Closing writes the settings, and a new book window reads them. The height " 150 " comes back
// trimmed as "150", and the untouched second margin shows 10. Paper and tick return to Mid and
// unticked.
TEST_F(NotePrintWindowsTest, SettingsWrittenOnCloseAreReadByTheNextWindowOfThatKind) {
    openBook();
    book->panel()->edDigit()->setText(QStringLiteral("1"));
    book->panel()->marginEdits()[0]->setText(QStringLiteral("12.5"));
    book->panel()->edPaperHeight()->setText(QStringLiteral(" 150 "));
    book->panel()->choosePaper(NotePrintPanel::PaperA4);
    book->panel()->edForm()->setChecked(true);
    book->close();

    openBook();
    const NotePrintPanel& again = *book->panel();
    EXPECT_EQ(again.edDigit()->text(), QStringLiteral("1"));
    EXPECT_EQ(again.marginEdits()[0]->text(), QStringLiteral("12.5"));
    EXPECT_EQ(again.marginEdits()[1]->text(), QStringLiteral("10"));
    EXPECT_EQ(again.edPaperHeight()->text(), QStringLiteral("150"));
    // Paper and 直接套印 are not kept.
    EXPECT_EQ(again.inputs().paper.paper, report::PaperChoice::Mid);
    EXPECT_FALSE(again.edForm()->isChecked());

    // The single voucher window keeps its own key.
    NotePrintPanel single(NoteWindow::Single, company(), m_prompter);
    EXPECT_EQ(single.edDigit()->text(), QStringLiteral("0"));
    EXPECT_EQ(single.marginEdits()[0]->text(), QStringLiteral("6"));
}

// --- The batch window ---

// Whatever was given is cleared: both edits when both were given.
struct NumberCase {
    const char* startNo;
    const char* stopNo;
    // Object name of the edit expected to hold the focus after the refusal.
    const char* focus;
};
void PrintTo(const NumberCase& c, std::ostream* os) {
    testing_support::printFields(os, c.startNo, c.stopNo);
}

class BatchNumbers : public NotePrintWindowsTest,
                     public ::testing::WithParamInterface<NumberCase> {};

// A number of the wrong length makes print show the number message, clear both edits and preview
// nothing. Focus goes to edStartNo, except when only the stop number was given: an empty start
// with a 10-character stop focuses edStopNo.
TEST_P(BatchNumbers, OfTheWrongLengthAreClearedAndFocused) {
    const NumberCase c = GetParam();
    openBook();
    book->edStartNo()->setText(QString::fromLatin1(c.startNo));
    book->edStopNo()->setText(QString::fromLatin1(c.stopNo));
    m_prompter.expectMessage(QString::fromUtf16(kNoteNumberMessage));
    book->print();
    EXPECT_EQ(book->edStartNo()->text(), QString());
    EXPECT_EQ(book->edStopNo()->text(), QString());
    EXPECT_EQ(focused()->objectName(), QString::fromLatin1(c.focus));
    EXPECT_TRUE(previewed.empty());
}

INSTANTIATE_TEST_SUITE_P(Book, BatchNumbers,
                         ::testing::Values(NumberCase{"T9803200", "T98032001", "edStartNo"},
                                           NumberCase{"T98032001", "T9803200", "edStartNo"},
                                           NumberCase{"T9803200", "", "edStartNo"},
                                           NumberCase{"", "T980320011", "edStopNo"},
                                           NumberCase{"T98032001", "T98032001X", "edStartNo"}));

TEST_F(NotePrintWindowsTest, BatchWindowStartsAtTheWorkDateAndEnterMovesOn) {
    openBook();
    // On opening, focus is on the start date, and the stop date shows the same text. Report button
    // 0 maps to the range kind "D".
    EXPECT_EQ(focused(), book->edStartDate());
    EXPECT_EQ(book->edStartDate()->text().remove(u'_'), QStringLiteral("98/03/20"));
    EXPECT_EQ(book->edStopDate()->text(), book->edStartDate()->text());
    EXPECT_EQ(book->edReportName()->checkedId(), 0);
    EXPECT_EQ(book->range().notedef, QStringLiteral("D"));

    // Each Return moves focus one step, from the start date through the stop date, start number
    // and stop number, and on to edOutCode.
    for (QLineEdit* next : {book->edStopDate(), book->edStartNo(), book->edStopNo()}) {
        QTest::keyClick(focused(), Qt::Key_Return);
        EXPECT_EQ(focused(), next);
    }
    QTest::keyClick(focused(), Qt::Key_Return);
    EXPECT_EQ(focused(), book->edOutCode());
}

TEST_F(NotePrintWindowsTest, BatchPrintPreviewsTheVouchersAndStaysOpenWithItsInputs) {
    const QString first = add(VoucherKind::Transfer, "20090320",
                              {"借|1112|000||零用金撥補|100", "貸|1111|000||現金|100"});
    const QString second =
        add(VoucherKind::Transfer, "20090320", {"借|1112|000||再撥|7", "貸|1111|000||現金|7"});
    openBook();
    // Button 2 picks the transfer kind. With only the start number set to the second voucher, the
    // preview holds that voucher alone on one page, and the first voucher is left out.
    book->edReportName()->button(2)->click(); // 轉帳傳票
    book->edStartNo()->setText(second);
    // The work date is moved before printing. The assertions afterwards show that print leaves it
    // at 2009-03-20, keeps the window open with its inputs, and leaves no override cursor behind.
    m_session.WorkDate = QDate(2009, 1, 1);

    book->print();
    ASSERT_EQ(previewed.size(), 1u);
    ASSERT_EQ(previewed[0].pageCount(), 1);
    EXPECT_TRUE(printed(previewed[0], second));
    EXPECT_FALSE(printed(previewed[0], first));
    EXPECT_TRUE(book->isVisible());
    EXPECT_EQ(book->edStartNo()->text(), second);
    EXPECT_EQ(m_session.WorkDate, QDate(2009, 3, 20));
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(NotePrintWindowsTest, BatchPrintStopsShowNothing) {
    add(VoucherKind::Transfer, "20090320", {"借|1112|000||再撥|7", "貸|1111|000||現金|7"});
    // The default report kind finds no receipts, so print stops with the nothing message and
    // previews nothing.
    openBook(); // receipts chosen: there are none
    m_prompter.expectMessage(QString::fromUtf16(kNoteNothingMessage));
    book->print();

    book->edReportName()->button(2)->click();
    book->panel()->edDigit()->setText(QStringLiteral("3"));
    // With the transfer kind chosen, a digit of "3" is refused with the decimals message. The
    // digit is reset to "0", and focus is put on it.
    m_prompter.expectMessage(QString::fromUtf16(kNoteDecimalsMessage));
    book->print();
    EXPECT_EQ(book->panel()->edDigit()->text(), QStringLiteral("0"));
    EXPECT_EQ(focused(), book->panel()->edDigit());
    EXPECT_TRUE(previewed.empty());
}

// --- The single voucher window ---

TEST_F(NotePrintWindowsTest, SingleWindowPrintsTheShownVoucherOnceAndClosesItself) {
    const QString number =
        add(VoucherKind::Transfer, "20090318", {"借|1112|000||撥補|100", "貸|1111|000||現金|100"});
    // The voucher window opens on the stored voucher, and the print window prints whatever that
    // window currently shows.
    voucherWindow = std::make_unique<TfrmNOTE>(m_session, m_prompter, company());
    activate(voucherWindow.get());
    ASSERT_EQ(voucherWindow->service().current().header.noteno, number);

    TfrmNoteP* window = TfrmNoteP::open(*voucherWindow, company(), m_session, m_prompter);
    // A second open call while the first print window exists returns the same window rather than a
    // new one.
    EXPECT_EQ(TfrmNoteP::open(*voucherWindow, company(), m_session, m_prompter), window);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("傳票列印"));
    QApplication::setActiveWindow(window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    EXPECT_EQ(focused(), window->panel()->edDigit());

    // The guard becomes null once the window is freed. Sending the posted DeferredDelete events
    // lets a deleteLater after printing take effect before the check.
    QPointer<TfrmNoteP> guard(window);
    window->panel()->setPreviewer(
        [this](const report::Document& doc, QWidget*) { previewed.push_back(doc); });
    window->panel()->marginEdits()[0]->setText(QStringLiteral("8"));
    window->bnPrint()->click();
    ASSERT_EQ(previewed.size(), 1u);
    EXPECT_TRUE(printed(previewed[0], number));
    EXPECT_TRUE(printed(previewed[0], QStringLiteral("轉帳傳票")));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(guard.isNull()); // closed and freed

    // Closing wrote the settings: the next print window starts from them.
    TfrmNoteP* next = TfrmNoteP::open(*voucherWindow, company(), m_session, m_prompter);
    EXPECT_NE(next, nullptr);
    EXPECT_EQ(next->panel()->marginEdits()[0]->text(), QStringLiteral("8"));
    // Freed with its voucher window, without closing: still written.
    next->panel()->marginEdits()[0]->setText(QStringLiteral("9"));
    voucherWindow.reset();
    NotePrintPanel single(NoteWindow::Single, company(), m_prompter);
    EXPECT_EQ(single.marginEdits()[0]->text(), QStringLiteral("9"));
}

TEST_F(NotePrintWindowsTest, SingleWindowStaysOpenWhenTheShownVoucherIsNoLongerStored) {
    const QString number =
        add(VoucherKind::Transfer, "20090318", {"借|1112|000||撥補|100", "貸|1111|000||現金|100"});
    voucherWindow = std::make_unique<TfrmNOTE>(m_session, m_prompter, company());
    activate(voucherWindow.get());
    TfrmNoteP* window = TfrmNoteP::open(*voucherWindow, company(), m_session, m_prompter);
    window->panel()->setPreviewer(
        [this](const report::Document& doc, QWidget*) { previewed.push_back(doc); });
    // Another workstation moved the voucher to another date after it was shown here.
    ASSERT_TRUE(company().update(QStringLiteral("AcNOTH"),
                                 {{QStringLiteral("notedate"), QStringLiteral("20090301")}},
                                 {{QStringLiteral("noteno"), number}}));
    m_prompter.expectMessage(QString::fromUtf16(kNoteNothingMessage));
    window->bnPrint()->click();
    EXPECT_TRUE(previewed.empty());
    EXPECT_TRUE(window->isVisible());
    window->bnExit()->click();
    EXPECT_FALSE(window->isVisible());
}

} // namespace
