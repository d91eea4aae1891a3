// tfrmnote_test.cpp: the voucher window offscreen over the template company: a transfer
// voucher typed line by line and saved, the cash kinds' header account and fixed side, the
// details page kept while editing, the parameters entry refused while the window is open,
// cancel after a change, the hints window shown once, and saving a template from the list.

#include "vouchers/ui/tfrmnote.h"

#include <QAbstractItemView>
#include <QAction>
#include <QIcon>
#include <QImage>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include "shell/datemasks.h"
#include "shell/displaydates.h"
#include "shell/rightsstore.h"
#include "shell/ui/tmainform.h"
#include "tests/support/printing.h"
#include "tests/vouchers/voucherfixture.h"
#include "vouchers/templateservice.h"
#include "vouchers/ui/kindbuttons.h"
#include "vouchers/ui/tfrmunote.h"
#include "vouchers/ui/voucherhints.h"
#include "vouchers/ui/voucherlinesmodel.h"

using namespace vouchers;
using testing_support::VoucherFixture;

namespace {

using M = VoucherLinesModel;

// Window fixture: the hints window is hidden by default so adds do not open a modal, and the
// window is released before the base TearDown.
class VoucherWindowTest : public VoucherFixture {
protected:
    void SetUp() override {
        VoucherFixture::SetUp();
        VoucherHints::setHidden(true);
    }
    void TearDown() override {
        window.reset();
        VoucherFixture::TearDown();
    }

    // Each call replaces any earlier window. The wait for activation is needed because key() and
    // type() send keys to the application's focus widget.
    TfrmNOTE& open() {
        window = std::make_unique<TfrmNOTE>(m_session, m_prompter, company());
        window->show();
        QApplication::setActiveWindow(window.get());
        EXPECT_TRUE(QTest::qWaitForWindowActive(window.get()));
        return *window;
    }
    // Triggers a toolbar action looked up by its object name.
    void trigger(const char* action) { window->action(QString::fromLatin1(action))->trigger(); }
    template <typename T> T* child(const char* name) {
        return window->findChild<T*>(QString::fromLatin1(name));
    }
    // Keys go where a user's keys go: to the widget with the focus.
    static void key(Qt::Key k) {
        // Events are processed after each click, so focus moves and edits queued by one key have
        // landed before the next key is sent.
        QTest::keyClick(QApplication::focusWidget(), k);
        QCoreApplication::processEvents();
    }
    static void type(const QString& text) {
        for (QChar c : text) {
            // Sends one character at a time with events processed in between, as key() does.
            QTest::keyClicks(QApplication::focusWidget(), QString(c));
            QCoreApplication::processEvents();
        }
    }
    // Types each cell's text followed by Enter; "" is Enter alone.
    static void cells(const QStringList& texts) {
        for (const QString& t : texts) {
            type(t);
            key(Qt::Key_Return);
        }
    }
    QModelIndex currentCell() const { return window->edGrid()->currentIndex(); }
    void startTransfer();

    std::unique_ptr<TfrmNOTE> window;
};

TEST_F(VoucherWindowTest, TransferVoucherTypedLineByLineWithTheKeyboardIsSaved) {
    open();
    window->listGrid()->setFocus();
    // Alt+A from the list opens the details page with focus on the date. Edit is disabled there,
    // and taking a template is allowed.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::AltModifier); // 新增
    EXPECT_TRUE(window->isDetailsPage());
    EXPECT_EQ(QApplication::focusWidget(), child<QLineEdit>("edDate"));
    EXPECT_FALSE(window->action("tbEdit")->isEnabled());
    EXPECT_TRUE(window->action("tbUseTemplate")->isEnabled());

    key(Qt::Key_Return); // today's date, as filled in
    EXPECT_EQ(QApplication::focusWidget(), child<QComboBox>("cbKind"));
    // Three Down presses in the kind box select 轉帳傳票, whose code T becomes the header's notedef;
    // the cursor then starts on the side column.
    key(Qt::Key_Down);
    key(Qt::Key_Down);
    key(Qt::Key_Down);
    key(Qt::Key_Return); // 轉帳傳票
    EXPECT_EQ(window->service().current().header.notedef, QStringLiteral("T"));
    EXPECT_EQ(currentCell().column(), M::Side);

    // The letter "d" typed as the side is stored as 借, as the saved line checked below shows.
    type(QStringLiteral("d"));
    key(Qt::Key_Return);
    cells({QStringLiteral("1112"), QStringLiteral("000")});
    EXPECT_EQ(currentCell().column(), M::Memo); // no department for 1112
    cells({QStringLiteral("rent"), QStringLiteral("100"), QString()});
    ASSERT_EQ(window->service().current().lines.size(), 2);
    EXPECT_EQ(currentCell(), window->edGrid()->model()->index(1, M::Side));

    type(QStringLiteral("C"));
    key(Qt::Key_Return);
    cells({QStringLiteral("1111"), QStringLiteral("000"), QStringLiteral("cash"),
           QStringLiteral("100")});
    // Debit and credit totals both read 100, so the save that follows balances.
    EXPECT_EQ(child<QLineEdit>("edDebit")->text(), QStringLiteral("100"));
    EXPECT_EQ(child<QLineEdit>("edCredit")->text(), QStringLiteral("100"));

    // Alt+S stores one header with two entries and returns to the list. The selected list row
    // shows the new number, the first line's department is empty, and the second line is numbered
    // 0002.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::AltModifier); // 儲存
    EXPECT_EQ(window->service().state(), EditState::Browsing);
    EXPECT_FALSE(window->isDetailsPage());
    EXPECT_EQ(rowCount("AcNOTH"), 1);
    const Voucher& saved = window->service().current();
    ASSERT_EQ(saved.lines.size(), 2);
    EXPECT_EQ(saved.lines[0].DC, QStringLiteral("借"));
    EXPECT_EQ(saved.lines[0].deptno, QString());
    EXPECT_EQ(saved.lines[1].noteseq, QStringLiteral("0002"));
    EXPECT_EQ(entries("T", saved.header.noteno).size(), 2);
    const QModelIndex listed = window->listGrid()->currentIndex();
    EXPECT_EQ(listed.siblingAtColumn(1).data().toString(), saved.header.noteno);
    EXPECT_TRUE(window->action("tbEdit")->isEnabled());
    EXPECT_FALSE(window->action("tbSave")->isEnabled());
}

struct CashCase {
    VoucherKind kind;
    // The fixed side that the single line of this cash kind is expected to carry.
    const char* side;
};
void PrintTo(const CashCase& c, std::ostream* os) {
    testing_support::printFields(os, int(c.kind));
}

class CashKinds : public VoucherWindowTest, public ::testing::WithParamInterface<CashCase> {};

TEST_P(CashKinds, FillTheHeaderAccountAndFixTheSide) {
    open();
    trigger("tbAdd");
    // Clicking a cash kind fills the header with account 1111/000 and its name and adds one line.
    // The line's side is fixed and not editable, while its amount can be edited, and the cursor
    // starts on the account column.
    child<KindButtons>("kindTabs")->button(GetParam().kind)->click();
    EXPECT_EQ(child<QLineEdit>("edNum1")->text(), QStringLiteral("1111"));
    EXPECT_EQ(child<QLineEdit>("edNum2")->text(), QStringLiteral("000"));
    EXPECT_EQ(child<QLabel>("lblAccountName")->text(), QStringLiteral("庫存現金"));
    ASSERT_EQ(window->service().current().lines.size(), 1);
    EXPECT_EQ(window->service().current().lines[0].DC, QString::fromUtf8(GetParam().side));
    EXPECT_EQ(currentCell().column(), M::Num1);
    const QAbstractItemModel* lines = window->edGrid()->model();
    EXPECT_FALSE(lines->flags(lines->index(0, M::Side)) & Qt::ItemIsEditable);
    EXPECT_TRUE(lines->flags(lines->index(0, M::Amount)) & Qt::ItemIsEditable);
    // The list stays out of reach while the voucher is entered.
    m_prompter.expectMessage(
        QStringLiteral("傳票尚在編輯或新增狀態中，\r\n請先儲存或取消後才可切換至傳票清單！"));
    child<QTabWidget>("pages")->setCurrentIndex(0);
    EXPECT_TRUE(window->isDetailsPage());
    trigger("tbCancel");
    EXPECT_FALSE(window->isDetailsPage());
    EXPECT_EQ(rowCount("AcNOTH"), 0);
}

INSTANTIATE_TEST_SUITE_P(Vouchers, CashKinds,
                         ::testing::Values(CashCase{VoucherKind::Receipt, "貸"},
                                           CashCase{VoucherKind::Payment, "借"}));

TEST_F(VoucherWindowTest, ParametersEntryIsRefusedWhileTheVoucherWindowIsOpen) {
    shell::RightsStore rights(company());
    shell::TMainForm form(m_session, m_prompter, rights);
    // Function 8 is registered to build the voucher window. Dispatching it opens the window, and
    // while it is open, dispatching function 1 is Blocked with the message to close 傳票作業 first.
    form.registerFunction(8, [this](QWidget* parent) -> QWidget* {
        return new TfrmNOTE(m_session, m_prompter, company(), {}, parent);
    });
    EXPECT_EQ(form.dispatch(8), shell::Outcome::Acted);
    ASSERT_NE(form.functionWindow(8), nullptr);
    EXPECT_EQ(form.functionWindow(8)->windowTitle(), QStringLiteral("傳票作業"));
    m_prompter.expectMessage(QStringLiteral("請先結束(關閉) 傳票作業"));
    EXPECT_EQ(form.dispatch(1), shell::Outcome::Blocked);
}

TEST_F(VoucherWindowTest, CancelAfterAChangeLeavesTheStoredTotalsUntouched) {
    const QString number =
        add(VoucherKind::Transfer, "20090315", {"借|1112|000||x|100", "貸|1111|000||y|100"});
    // The 1112/000 totals for 2009/03 are read before editing, so they can be compared after the
    // cancel.
    const auto before = accountRow("1112/000", "2009", "03");
    ASSERT_TRUE(before);
    open();
    ASSERT_EQ(window->service().current().header.noteno, number);
    trigger("tbEdit");
    ASSERT_EQ(window->service().state(), EditState::Changing);
    EXPECT_TRUE(window->action("tbSave")->isEnabled());
    EXPECT_FALSE(window->action("tbUseTemplate")->isEnabled());
    QAbstractItemModel* lines = window->edGrid()->model();
    // Both amounts are changed to 150 through the model while Changing. Cancel must leave the
    // stored entries at 100, the account totals equal to `before`, and the shown voucher back at
    // 100.
    ASSERT_TRUE(lines->setData(lines->index(0, M::Amount), QStringLiteral("150")));
    ASSERT_TRUE(lines->setData(lines->index(1, M::Amount), QStringLiteral("150")));
    trigger("tbCancel");

    EXPECT_EQ(window->service().state(), EditState::Browsing);
    const auto after = accountRow("1112/000", "2009", "03");
    ASSERT_TRUE(after);
    EXPECT_DOUBLE_EQ(after->Dmoney, before->Dmoney);
    EXPECT_DOUBLE_EQ(after->debtno, before->debtno);
    const auto stored = entries("T", number);
    ASSERT_EQ(stored.size(), 2);
    EXPECT_DOUBLE_EQ(stored[0].Moneys, 100);
    EXPECT_EQ(window->service().current().lines[0].Moneys, core::Money::fromWhole(100));
}

TEST_F(VoucherWindowTest, HintsWindowIsShownOnceAndNotAgainAfterItsBoxWasTicked) {
    VoucherHints::setHidden(false);
    open();
    int shown = 0;
    // The zero-delay timer fires inside the event loop of the modal hints window, which picks it
    // up as the active modal widget. If no modal is open when it fires, it does nothing, so
    // `shown` is not counted.
    auto answerHints = [&shown](bool tick) {
        QTimer::singleShot(0, [&shown, tick] {
            auto* hints = qobject_cast<VoucherHints*>(QApplication::activeModalWidget());
            if (!hints)
                return;
            ++shown;
            EXPECT_EQ(hints->windowTitle(), QStringLiteral("傳票作業提示"));
            hints->dontShowAgainBox()->setChecked(tick);
            hints->accept();
        });
    };
    // The first add shows the hints once, and ticking the box hides them for later adds.
    answerHints(true);
    trigger("tbAdd");
    EXPECT_EQ(shown, 1);
    trigger("tbCancel");
    answerHints(false);
    trigger("tbAdd");
    // No hints window opens on the second add, so the timer left by answerHints(false) is run here
    // rather than inside some later modal.
    QCoreApplication::processEvents();
    EXPECT_EQ(shown, 1);
    EXPECT_TRUE(VoucherHints::isHidden()); // in the test's own configuration folder
    trigger("tbCancel");
}

TEST_F(VoucherWindowTest, VoucherSavedAsTemplateOnceFromTheList) {
    const QString number = add(VoucherKind::Receipt, "20090315",
                               {"|4111|000||一|300", "|7119|000||二|200", "|4111|000||三|50"});
    open();
    ASSERT_EQ(window->service().current().header.noteno, number);
    // Saving a template from the list opens the template window on its details page with the list
    // tab hidden, showing the receipt's three lines.
    trigger("tbSaveTemplate");
    TfrmUNOTE* templates = window->templateWindow();
    ASSERT_NE(templates, nullptr);
    EXPECT_TRUE(templates->isVisible());
    EXPECT_TRUE(templates->isDetailsPage());
    EXPECT_FALSE(templates->isListTabVisible());
    EXPECT_EQ(templates->linesGrid()->model()->rowCount(), 3);
    // Its save writes one template header with three lines, shows the list tab again, and disables
    // save.
    templates->action(QStringLiteral("tbSave"))->trigger();
    EXPECT_EQ(rowCount("AcNOUH"), 1);
    EXPECT_EQ(rowCount("AcNOUD"), 3);
    EXPECT_TRUE(templates->isListTabVisible());
    EXPECT_FALSE(templates->action(QStringLiteral("tbSave"))->isEnabled());

    // A second save of the same voucher is refused with this message and writes no second header.
    m_prompter.expectMessage(QStringLiteral("此張常用傳票已經存在,所以不予儲存！"));
    trigger("tbSaveTemplate");
    EXPECT_EQ(rowCount("AcNOUH"), 1);
    templates->close(); // nothing pending: no question
}

TEST_F(VoucherWindowTest, TemplateIsTakenOverBeforeAKindOnlyWithSaveOrWithYesOnLeaving) {
    const QString source = add(VoucherKind::Transfer, "20090315",
                               {"借|6111|000|000|薪資|120", "貸|1111|000||付薪|120"});
    // The template is saved through the service before the window opens, so the picker starts with
    // exactly one template.
    TemplateService templates(company(), m_session, m_prompter);
    auto stored = service().store().voucher("T", source);
    ASSERT_TRUE(stored && *stored);
    ASSERT_TRUE(templates.prepare(**stored));
    ASSERT_TRUE(templates.save());
    open();

    // 儲存 in the modal template window takes the template over.
    trigger("tbAdd");
    // tbUseTemplate opens the picker as a modal, so its actions can only be triggered from a timer
    // running inside its event loop. Here, save takes the template over.
    QTimer::singleShot(0, [] {
        auto* picker = qobject_cast<TfrmUNOTE*>(QApplication::activeModalWidget());
        ASSERT_NE(picker, nullptr);
        EXPECT_EQ(picker->templateCount(), 1);
        picker->action(QStringLiteral("tbSave"))->trigger();
    });
    trigger("tbUseTemplate");
    const Voucher& taken = window->service().current();
    EXPECT_EQ(taken.header.notedef, QStringLiteral("T"));
    ASSERT_EQ(taken.lines.size(), 2);
    EXPECT_EQ(taken.lines[0].memo, QStringLiteral("薪資"));
    EXPECT_EQ(taken.lines[0].deptno, QStringLiteral("000"));
    // A transfer has no cash header account, so the account row stays hidden. Saving adds a second
    // AcNOTH row next to the source voucher.
    EXPECT_FALSE(child<QWidget>("accountRow")->isVisible()); // no cash account on a transfer
    trigger("tbSave");
    EXPECT_EQ(rowCount("AcNOTH"), 2);

    // 離開 answered Yes to the take-over question does the same.
    trigger("tbAdd");
    // Leaving the picker with tbExit asks the take-over question. A Yes still takes over the
    // template's two lines.
    m_prompter.expectQuestion(TemplateService::takeOverQuestion(), shell::Answer::Yes);
    QTimer::singleShot(0, [] {
        auto* picker = qobject_cast<TfrmUNOTE*>(QApplication::activeModalWidget());
        ASSERT_NE(picker, nullptr);
        picker->action(QStringLiteral("tbExit"))->trigger();
    });
    trigger("tbUseTemplate");
    EXPECT_EQ(window->service().current().lines.size(), 2);
    trigger("tbCancel");

    // Once a kind is chosen the voucher is cancelled instead.
    trigger("tbAdd");
    // Once a kind has been clicked, taking a template is refused with this message. The new
    // voucher is cancelled, the window returns to the list, and nothing more is stored.
    child<KindButtons>("kindTabs")->button(VoucherKind::Transfer)->click();
    m_prompter.expectMessage(QStringLiteral("點取常用傳票請勿先點選【傳票性質】，請重新輸入！"));
    trigger("tbUseTemplate");
    EXPECT_EQ(window->service().state(), EditState::Browsing);
    EXPECT_FALSE(window->isDetailsPage());
    EXPECT_EQ(rowCount("AcNOTH"), 2);
}

TEST_F(VoucherWindowTest, ChangeVoidAndDeleteFromTheListWithTheKeyboard) {
    const QString first = add(VoucherKind::Receipt, "20090315",
                              {"|4111|000||a|300", "|7119|000||b|200", "|4111|000||c|50"});
    const QString second = add(VoucherKind::Receipt, "20090316", {"|4111|000||d|70"});
    const QString third = add(VoucherKind::Receipt, "20090317", {"|4111|000||e|30"});
    const auto cash = [&] { return accountRow("1111/000", "2009", "03"); };
    // Cash debits are the receipt lines' sum: 300 + 200 + 50 + 70 + 30 = 650.
    ASSERT_DOUBLE_EQ(cash()->Dmoney, 650);
    open();
    auto select = [&](int row) {
        window->listGrid()->setFocus();
        window->listGrid()->setCurrentIndex(window->listGrid()->model()->index(row, 0));
    };
    auto alt = [](Qt::Key k) { QTest::keyClick(QApplication::focusWidget(), k, Qt::AltModifier); };

    select(0);
    ASSERT_EQ(window->service().current().header.noteno, first);
    // Alt+E starts editing on the first line's account. Three Returns reach the amount because
    // 4111 has no department, and 350 replaces 300, so cash rises by 50 to 700.
    alt(Qt::Key_E); // 修改: the cursor is on the first line's account
    EXPECT_EQ(currentCell(), window->edGrid()->model()->index(0, M::Num1));
    key(Qt::Key_Return); // 明細
    key(Qt::Key_Return); // 摘要 (4111 has no department)
    key(Qt::Key_Return); // 金額
    EXPECT_EQ(currentCell().column(), M::Amount);
    cells({QStringLiteral("350")});
    alt(Qt::Key_S);
    EXPECT_EQ(window->service().state(), EditState::Browsing);
    EXPECT_DOUBLE_EQ(cash()->Dmoney, 700);
    EXPECT_DOUBLE_EQ(cash()->debtno, 3);
    EXPECT_DOUBLE_EQ(accountRow("4111/000", "2009", "03")->Cmoney, 500); // 300 + 50 + 70 + 30, +50

    select(1);
    ASSERT_EQ(window->service().current().header.noteno, second);
    m_prompter.expectQuestion(QStringLiteral("確定作廢此筆記錄?"), shell::Answer::Yes);
    // Voiding the second receipt after Yes marks its list row 作廢, removes its entries, and takes
    // its 70 off cash (700 to 630).
    alt(Qt::Key_V);
    EXPECT_EQ(window->listGrid()->currentIndex().siblingAtColumn(3).data().toString(),
              QStringLiteral("作廢"));
    EXPECT_DOUBLE_EQ(cash()->Dmoney, 630);
    EXPECT_TRUE(entries("D", second).isEmpty());

    select(2);
    ASSERT_EQ(window->service().current().header.noteno, third);
    m_prompter.expectQuestion(QStringLiteral("確定刪除此筆記錄?"), shell::Answer::Yes);
    // Deleting the third receipt after Yes removes its list row and takes its 30 off cash (630 to
    // 600), and the count in debtno falls from 3 to 1.
    alt(Qt::Key_D);
    EXPECT_EQ(window->listGrid()->model()->rowCount(), 2);
    EXPECT_DOUBLE_EQ(cash()->Dmoney, 600);
    EXPECT_DOUBLE_EQ(cash()->debtno, 1); // the voided and the deleted voucher no longer count
}

// --- What a bookkeeper meets at the keyboard ---

// 新增, today's date, 轉帳傳票, and the first line 借 1112 rent 100 typed through to its last
// column; the cursor is then on a second, blank line's side.
void VoucherWindowTest::startTransfer() {
    open();
    window->listGrid()->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::AltModifier);
    key(Qt::Key_Return);
    key(Qt::Key_Down);
    key(Qt::Key_Down);
    key(Qt::Key_Down);
    key(Qt::Key_Return);
    // The side "d" is entered, then 1112, 000, rent and 100, with a final Enter that leaves a
    // blank second line.
    type(QStringLiteral("d"));
    key(Qt::Key_Return);
    cells({QStringLiteral("1112"), QStringLiteral("000"), QStringLiteral("rent"),
           QStringLiteral("100"), QString()});
}

TEST_F(VoucherWindowTest, TrailingBlankLineLeftByEnterDoesNotStopTheSave) {
    startTransfer();
    type(QStringLiteral("c"));
    key(Qt::Key_Return);
    cells({QStringLiteral("1111"), QStringLiteral("000"), QStringLiteral("cash"),
           QStringLiteral("100"), QString()}); // Enter in the last column: a third line
    ASSERT_EQ(window->service().current().lines.size(), 3);
    EXPECT_EQ(currentCell().row(), 2);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::AltModifier); // no message
    EXPECT_EQ(window->service().state(), EditState::Browsing);
    EXPECT_EQ(rowCount("AcNOTH"), 1);
    EXPECT_EQ(window->service().current().lines.size(), 2);
}

TEST_F(VoucherWindowTest, AmountsShowTheDecimalsTheyHoldWhateverTheCompanyFormat) {
    // The company format shows whole numbers, yet 99.99 is shown with its decimals in both the
    // credit total and the grid cell.
    m_session.AmountFormat = QStringLiteral("#,##0"); // whole numbers
    startTransfer();
    type(QStringLiteral("c"));
    key(Qt::Key_Return);
    cells({QStringLiteral("1111"), QStringLiteral("000"), QStringLiteral("cash"),
           QStringLiteral("99.99")});
    EXPECT_EQ(child<QLineEdit>("edDebit")->text(), QStringLiteral("100"));
    EXPECT_EQ(child<QLineEdit>("edCredit")->text(), QStringLiteral("99.99"));
    EXPECT_EQ(window->edGrid()->model()->index(1, M::Amount).data().toString(),
              QStringLiteral("99.99"));
    // 100 against 99.99 does not balance, so save shows 借貸不平 and the voucher stays in Adding.
    m_prompter.expectMessage(QStringLiteral("借貸不平"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::AltModifier);
    EXPECT_EQ(window->service().state(), EditState::Adding);
    trigger("tbCancel");
}

TEST_F(VoucherWindowTest, AWrongOrEmptyDateIsToldOnceAndPlainly) {
    open();
    trigger("tbAdd");
    auto* date = child<QLineEdit>("edDate");
    QString wrong = date->text();
    // Each digit of the filled-in date becomes 9, giving month 99.
    for (QChar& c : wrong)
        if (c.isDigit())
            c = u'9'; // month 99
    date->setText(wrong);
    m_prompter.allowAnyMessages();
    date->setFocus();
    // Return shows one message, and then Tab leaves with the same wrong text without a second one.
    // Focus stays on the date box.
    key(Qt::Key_Return);
    key(Qt::Key_Tab); // leaving the box with the same wrong text: no second box
    EXPECT_EQ(m_prompter.transcript().size(), 1)
        << m_prompter.transcript().join(u'|').toStdString();
    EXPECT_EQ(QApplication::focusWidget(), date);

    // An emptied date gives exactly one more message: 請輸入傳票日期.
    date->clear();
    key(Qt::Key_Return);
    ASSERT_EQ(m_prompter.transcript().size(), 2);
    EXPECT_EQ(m_prompter.transcript().last(), QStringLiteral("請輸入傳票日期"));
    trigger("tbCancel");
}

TEST_F(VoucherWindowTest, ChoosingTheKindKeepsTheTypedDate) {
    open();
    trigger("tbAdd");
    auto* date = child<QLineEdit>("edDate");
    // The stored date 20090305 is converted to display form and fitted to the session's date mask,
    // the same way the box shows dates.
    date->setText(shell::FitDigitsToMask(
        shell::StoredToDisplayDate(QStringLiteral("20090305"), m_session), m_session.DateEditMask));
    const QString typed = date->text();
    // A click on a kind tab; the date box never saw its focus leave.
    child<KindButtons>("kindTabs")->button(VoucherKind::Transfer)->click();
    EXPECT_EQ(window->service().current().header.notedate, QStringLiteral("20090305"));
    EXPECT_EQ(date->text(), typed);
    trigger("tbCancel");
}

TEST_F(VoucherWindowTest, ListPageShowsTheStampsOfTheSelectedVoucher) {
    add(VoucherKind::Transfer, "20090315", {"借|1112|000||x|100", "貸|1111|000||y|100"});
    open();
    ASSERT_FALSE(window->isDetailsPage());
    const QList<QLabel*> labels = window->findChildren<QLabel*>();
    // The stamps label must be visible on the list page and carry the creating user of the
    // selected voucher.
    const bool shown = std::any_of(labels.cbegin(), labels.cend(), [](const QLabel* l) {
        return l->isVisible() && l->text().contains(QStringLiteral("建檔人員：TAVRO"));
    });
    EXPECT_TRUE(shown);
}

TEST_F(VoucherWindowTest, EllipsisButtonsOfTheLineGridAreDrawn) {
    startTransfer();
    window->edGrid()->setCurrentIndex(window->edGrid()->model()->index(0, M::Num1));
    // Editing the account cell opens a QLineEdit that holds an action named "ellipsis". Its icon
    // must render to a non-null 16-pixel image, not merely be set.
    window->edGrid()->edit(window->edGrid()->currentIndex());
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(editor, nullptr);
    QAction* more = editor->findChild<QAction*>(QStringLiteral("ellipsis"));
    ASSERT_NE(more, nullptr);
    EXPECT_FALSE(more->icon().isNull());
    EXPECT_FALSE(more->icon().pixmap(16).toImage().isNull());
    trigger("tbCancel");
}

TEST_F(VoucherWindowTest, ToolBarTooltipsNameTheirKeys) {
    open();
    // Each tooltip pairs the action's caption with its Alt shortcut.
    EXPECT_EQ(window->action("tbAdd")->toolTip(), QStringLiteral("新增 (Alt+A)"));
    EXPECT_EQ(window->action("tbSave")->toolTip(), QStringLiteral("儲存 (Alt+S)"));
}

} // namespace
