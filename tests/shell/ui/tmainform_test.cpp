// tmainform_test.cpp: the main window offscreen over the template company: rights from the
// real `Powr` table, single instances, the close-others rule, the restore around closed
// shared tables, the side bar, the layout kept between runs, the keyboard back in a docked
// window after a message box, and the help viewer.

#include "shell/ui/tmainform.h"

#include <algorithm>

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QSplitter>
#include <QTabBar>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include "shell/rightsstore.h"
#include "shell/sessioncontext.h"
#include "shell/ui/helpviewer.h"
#include "shell/ui/pagecontrol.h"
#include "shell/ui/qtprompter.h"
#include "shell/ui/shortcutbar.h"
#include "shell/ui/windowplacement.h"
#include "tests/support/companyfixture.h"
#include "tests/support/scriptedprompter.h"

using namespace shell;
using testing_support::ScriptedPrompter;

namespace {

// These are the entries a reports-only user may open. Entries 15 and 17 open as separate windows,
// so 8 of the 10 end up docked.
constexpr int kBooksAndStatements[] = {35, 11, 12, 13, 15, 16, 17, 18, 19, 51};

// The fixture builds the main window over the template company and registers a counting factory
// for every entry of every function sheet.
class MainFormTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(fx.isValid()) << fx.error().toStdString();
        session.CurrentUserId = QStringLiteral("tavro"); // the row says TAVRO / ac
        form = std::make_unique<TMainForm>(session, prompter, rights);
        // Registers every sheet entry, so dispatch can open any of them and created records how
        // many windows each has built.
        for (const auto& sheet : functionSheets())
            for (int entry : sheet.entries)
                form->registerFunction(entry, factoryOf(entry));
    }
    // Members are destroyed in reverse order, so without this the form would outlive created,
    // which the registered factories reach through this.
    void TearDown() override { form.reset(); }

    // Builds a QDialog for entries whose action is placed modally and a plain QWidget otherwise,
    // titled with the entry's caption, and counts each call in created.
    TMainForm::WindowFactory factoryOf(int entry) {
        return [this, entry](QWidget* parent) -> QWidget* {
            ++created[entry];
            const auto placement = placementOf(functionEntry(entry)->action);
            QWidget* window =
                placement == Placement::Modal ? new QDialog(parent) : new QWidget(parent);
            window->setWindowTitle(functionEntry(entry)->caption);
            return window;
        };
    }

    // Writes the flags straight into the Powr row for TAVRO/ac: PF, PU, PR and PM as given, with
    // PQ and PC always false. A failed update reports the store's detail.
    void setRights(bool pf, bool pu, bool pr, bool pm) {
        const auto changed = fx.company().update(QStringLiteral("Powr"),
                                                 {{QStringLiteral("PF"), pf},
                                                  {QStringLiteral("PU"), pu},
                                                  {QStringLiteral("PR"), pr},
                                                  {QStringLiteral("PQ"), false},
                                                  {QStringLiteral("PC"), false},
                                                  {QStringLiteral("PM"), pm}},
                                                 {{QStringLiteral("Id"), QStringLiteral("TAVRO")},
                                                  {QStringLiteral("SID"), QStringLiteral("ac")}});
        ASSERT_TRUE(changed) << changed.error().detail.toStdString();
    }

    // Closes the modal window that the next dispatch opens, once it is up.
    static void closeModalSoon() {
        // A zero timer fires once the event loop turns, which is inside the modal window's own
        // loop, so the window that dispatch is blocked on gets closed. If no modal window is up,
        // nothing happens.
        QTimer::singleShot(0, [] {
            if (QWidget* modal = QApplication::activeModalWidget())
                modal->close();
        });
    }

    testing_support::CompanyFixture fx;
    SessionContext session;
    ScriptedPrompter prompter;
    // Relies on fx being declared earlier, so the company exists when the store is built.
    RightsStore rights{fx.company()};
    std::unique_ptr<TMainForm> form;
    // Maps each entry to the number of windows its factory has built.
    std::map<int, int> created;
};

} // namespace

// With only PR set, every book and statement opens; of the ten, 15 and 17 are separate windows.
// Each refused entry shows its own message and leaves no window.
TEST_F(MainFormTest, ReportsOnlyUserOpensBooksAndStatementsAndIsRefusedTheRest) {
    setRights(false, false, true, false);
    for (int entry : kBooksAndStatements) {
        EXPECT_EQ(form->dispatch(entry), Outcome::Acted) << entry;
        ASSERT_NE(form->functionWindow(entry), nullptr) << entry;
        const bool docked = form->pclist()->isDocked(form->functionWindow(entry));
        EXPECT_EQ(docked, entry != 15 && entry != 17) << entry;
    }
    // Ten entries minus the two separate windows gives 8 tabs.
    EXPECT_EQ(form->pclist()->count(), 8);

    const std::pair<int, const char*> refused[] = {
        {8, "抱歉，您無執行傳票作業的權限"},      {9, "抱歉，您無執行結帳作業的權限"},
        {23, "抱歉，您無執行系統備份作業的權限"}, {26, "抱歉，您無執行系統回存作業的權限"},
        {30, "抱歉，您無執行系統資料刪除的權限"}, {10, "抱歉，您無執行關帳作業的權限"},
        {1, "抱歉，您無執行參數設定的權限"}};
    for (const auto& [entry, text] : refused) {
        prompter.expectMessage(QString::fromUtf8(text));
        EXPECT_EQ(form->dispatch(entry), Outcome::Refused) << entry;
        EXPECT_EQ(form->functionWindow(entry), nullptr) << entry;
    }
    // map::count is 0 or 1, so a sum of 0 means the factories for 8, 9 and 30 never ran: refusal
    // comes before creation.
    EXPECT_EQ(created.count(8) + created.count(9) + created.count(30), 0u);
}

// With no rights, a click on entry 11 in sheet 6 must produce the dispatcher's refusal. This shows
// that a click goes through the rights check and does not open a window itself.
TEST_F(MainFormTest, AClickOnTheSideBarGoesThroughTheDispatcher) {
    setRights(false, false, false, false);
    form->show();
    const int sheet = 6; // 帳簿管理
    form->sbBar()->setCurrentIndex(sheet);
    QListWidget* list = form->sbBar()->sheetList(sheet);
    QListWidgetItem* journal = form->sbBar()->entryItem(11);
    ASSERT_EQ(journal->listWidget(), list);
    prompter.expectMessage(QStringLiteral("抱歉，您無執行日記簿查詢的權限"));
    // Clicks the centre of the item's rectangle, in viewport coordinates, which is where the list
    // receives mouse events.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(journal).center());
    EXPECT_TRUE(prompter.saw(QStringLiteral("抱歉，您無執行日記簿查詢的權限")));
}

// Return, keypad Enter and Space on the current entry each cause one refusal, three in all.
TEST_F(MainFormTest, EnterOrSpaceOnASideBarEntryOpensItAsAClickDoes) {
    setRights(false, false, false, false);
    form->show();
    const int sheet = 6; // 帳簿管理
    form->sbBar()->setCurrentIndex(sheet);
    QListWidget* list = form->sbBar()->sheetList(sheet);
    list->setCurrentItem(form->sbBar()->entryItem(11));
    const QString refused = QStringLiteral("抱歉，您無執行日記簿查詢的權限");
    for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Space}) {
        prompter.expectMessage(refused);
        QTest::keyClick(list, key);
    }
    EXPECT_EQ(prompter.transcript().count(refused), 3);
}

// Entry 17's window is top-level, and the test expects its frame centre to lie within 4 pixels,
// Manhattan distance, of the main window's frame centre.
TEST_F(MainFormTest, SeparateWindowsOpenCentredOverTheMainWindow) {
    form->setGeometry(100, 80, 600, 400);
    form->show();
    ASSERT_EQ(form->dispatch(17), Outcome::Acted); // 會計科目表, a separate window
    QWidget* window = form->functionWindow(17);
    ASSERT_TRUE(window);
    EXPECT_TRUE(window->isWindow());
    const QPoint offset = window->frameGeometry().center() - form->frameGeometry().center();
    EXPECT_LE(offset.manhattanLength(), 4) << offset.x() << "," << offset.y();
}

// Dispatching an open entry again brings its existing window forward and switches the current tab
// to it, without building a second window. This holds for docked and separate windows alike.
TEST_F(MainFormTest, SecondClickBringsTheSameWindowForwardAndClosingFreesIt) {
    setRights(true, true, true, true);
    form->dispatch(11);
    form->dispatch(12);
    QPointer<QWidget> journal = form->functionWindow(11);
    ASSERT_TRUE(journal);
    EXPECT_EQ(form->pclist()->currentWidget(), form->functionWindow(12));

    form->dispatch(11);
    EXPECT_EQ(created[11], 1);
    EXPECT_EQ(form->functionWindow(11), journal.data());
    EXPECT_EQ(form->pclist()->currentWidget(), journal.data());
    EXPECT_EQ(form->pclist()->count(), 2);

    form->dispatch(17); // a separate window is brought forward too
    form->dispatch(17);
    EXPECT_EQ(created[17], 1);

    // The tab's close button goes through the window's close(); the window is freed.
    emit form->pclist()->tabCloseRequested(form->pclist()->indexOf(journal));
    // Runs the pending deleteLater, so the QPointer turns null and the form forgets the window. A
    // later dispatch then builds a new one, and created[11] becomes 2.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(journal.isNull());
    EXPECT_EQ(form->functionWindow(11), nullptr);
    EXPECT_EQ(form->pclist()->count(), 1);
    form->dispatch(11);
    EXPECT_EQ(created[11], 2);
}

// While 傳票登錄 (8) is open, entry 1 is blocked with a message naming that window, and its factory
// never runs.
TEST_F(MainFormTest, ParametersEntryNamesTheOpenWindowAndOpensOnlyAlone) {
    setRights(true, true, true, true);
    form->dispatch(8);
    prompter.expectMessage(QStringLiteral("請先結束(關閉) 傳票登錄"));
    EXPECT_EQ(form->dispatch(1), Outcome::Blocked);
    EXPECT_EQ(created.count(1), 0u);

    // Closes and deletes entry 8. closeModalSoon then lets entry 1's modal dispatch return. The
    // modal window is freed on close, so no window stays registered.
    form->functionWindow(8)->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    closeModalSoon();
    EXPECT_EQ(form->dispatch(1), Outcome::Acted);
    EXPECT_EQ(created[1], 1);
    EXPECT_EQ(form->functionWindow(1), nullptr); // a modal window is freed when it closes
}

// A restore with PU set asks a question, answered Yes here. It then creates the backup window and
// sets it to the restore page, closes the shared tables, and reopens them once the modal window
// ends. Afterwards no window is left registered.
TEST_F(MainFormTest, RestoreClosesTheSharedTablesWhileTheBackupWindowIsUp) {
    setRights(false, true, false, false);
    QStringList steps;
    form->registerBackupWindow(
        [&](QWidget* parent) {
            steps << QStringLiteral("create");
            return new QDialog(parent);
        },
        [&](QWidget*, BackupPage page) {
            steps << (page == BackupPage::Restore ? QStringLiteral("restore page")
                                                  : QStringLiteral("backup page"));
        });
    form->setSharedTableHooks({[&]() -> core::Status {
                                   steps << QStringLiteral("close tables");
                                   // Scheduled from the close hook so that the modal window shuts
                                   // as soon as its loop runs, which leads on to the reopen hook.
                                   closeModalSoon();
                                   return {};
                               },
                               [&]() -> core::Status {
                                   steps << QStringLiteral("reopen tables");
                                   return {};
                               }});
    prompter.expectQuestion(
        QStringLiteral(
            "執行【系統回存作業】若成功需重新啟動Ledgora系統,是否繼續執行系統回存作業？"),
        Answer::Yes);
    EXPECT_EQ(form->dispatch(26), Outcome::Acted);
    // The list records the exact order of the four steps.
    EXPECT_EQ(steps, (QStringList{"create", "restore page", "close tables", "reopen tables"}));
    EXPECT_EQ(form->functionWindow(26), nullptr);
}

// A form with no registered factories shows a not-finished message for entry 6. For entry 23 it
// still asks its question, but with no backup window registered nothing follows the Yes.
TEST_F(MainFormTest, EntriesWithoutAWindowYetSaySo) {
    setRights(true, true, true, true);
    TMainForm bare(session, prompter, rights);
    prompter.expectMessage(QStringLiteral("此功能視窗尚未完成，目前無法使用。"));
    EXPECT_EQ(bare.dispatch(6), Outcome::Acted);
    prompter.expectQuestion(
        QStringLiteral("執行【系統備份作業】請先執行【系統驗算】,是否已執行【系統驗算作業】？"),
        Answer::Yes);
    EXPECT_EQ(bare.dispatch(23), Outcome::Acted); // no backup window yet: nothing more
}

// The window starts on sheet 2, "(&3)", whose second item carries entry 8 in UserRole. The tab bar
// stays hidden until a docked window opens, here entry 16.
TEST_F(MainFormTest, SideBarStartsOnAccountingAndWallpaperShowsWithoutTabs) {
    EXPECT_EQ(form->windowTitle(), QStringLiteral("會計系統"));
    ASSERT_EQ(form->sbBar()->count(), 11);
    EXPECT_EQ(form->sbBar()->itemText(form->sbBar()->currentIndex()),
              QStringLiteral("會計作業 (&3)"));
    QListWidget* accounting = form->sbBar()->sheetList(2);
    ASSERT_EQ(accounting->count(), 4);
    EXPECT_EQ(accounting->item(1)->text(), QStringLiteral("傳票登錄"));
    EXPECT_EQ(accounting->item(1)->data(Qt::UserRole).toInt(), 8);
    EXPECT_EQ(accounting->viewMode(), QListView::IconMode);

    form->show();
    EXPECT_FALSE(form->pclist()->tabBar()->isVisible());
    setRights(true, true, true, true);
    form->dispatch(16);
    EXPECT_TRUE(form->pclist()->tabBar()->isVisible());
    EXPECT_EQ(form->pclist()->tabText(0), QStringLiteral("試算表"));
}

// The current sheet's list has the focus from the start. Ctrl+PageDown/PageUp and Right/Left step
// between sheets and wrap at the ends, 0 to 10 and back. After each step the list has the focus
// and a current item.
TEST_F(MainFormTest, EverySheetIsReachedFromTheKeyboardAndItsListTakesTheFocus) {
    form->show();
    QApplication::setActiveWindow(form.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    ShortcutBar* bar = form->sbBar();
    auto focusedList = [bar] { return QApplication::focusWidget() == bar->currentList(); };
    EXPECT_TRUE(focusedList());
    EXPECT_EQ(bar->itemText(2), QStringLiteral("會計作業 (&3)"));
    EXPECT_EQ(bar->itemText(10), QStringLiteral("輔助說明 (&H)"));

    // Between neighbouring sheets, round the ends; the chosen list shows a current entry.
    const struct {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        int sheet;
    } steps[] = {{Qt::Key_PageDown, Qt::ControlModifier, 3},
                 {Qt::Key_Right, {}, 4},
                 {Qt::Key_PageUp, Qt::ControlModifier, 3},
                 {Qt::Key_Left, {}, 2},
                 {Qt::Key_Left, {}, 1},
                 {Qt::Key_Left, {}, 0},
                 {Qt::Key_Left, {}, 10},
                 {Qt::Key_Right, {}, 0}};
    for (const auto& step : steps) {
        QTest::keyClick(QApplication::focusWidget(), step.key, step.modifiers);
        EXPECT_EQ(bar->currentIndex(), step.sheet);
        EXPECT_TRUE(focusedList()) << step.sheet;
        EXPECT_NE(bar->currentList()->currentItem(), nullptr) << step.sheet;
    }
    // Alt with the sheet's key, from anywhere in the main window.
    const std::pair<Qt::Key, int> keys[] = {
        {Qt::Key_7, 6}, {Qt::Key_0, 9}, {Qt::Key_H, 10}, {Qt::Key_1, 0}};
    for (const auto& [key, sheet] : keys) {
        QTest::keyClick(QApplication::focusWidget(), key, Qt::AltModifier);
        // A mnemonic clicks its header the way a button is clicked: after a moment.
        EXPECT_TRUE(QTest::qWaitFor([&] { return bar->currentIndex() == sheet; }, 2000));
        EXPECT_TRUE(focusedList()) << sheet;
    }
}

// Tab runs first, last, side-bar list and back to first, and Backtab runs the reverse; F6 jumps to
// the list. The focus the factory sets must survive docking.
TEST_F(MainFormTest, TabGoesRoundTheSideBarAndTheDockedWindowsFields) {
    setRights(true, true, true, true);
    // A docked window that puts the focus on its first box when first shown, as the book
    // windows do; docking must not take it away again.
    QLineEdit* first = nullptr;
    QLineEdit* last = nullptr;
    form->registerFunction(13, [&](QWidget* parent) -> QWidget* {
        auto* window = new QWidget(parent);
        window->setWindowTitle(QStringLiteral("現金簿"));
        auto* layout = new QVBoxLayout(window);
        first = new QLineEdit(window);
        last = new QLineEdit(window);
        layout->addWidget(first);
        layout->addWidget(last);
        first->setFocus();
        return window;
    });
    form->show();
    QApplication::setActiveWindow(form.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    form->dispatch(13);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(QApplication::focusWidget(), first);

    QListWidget* list = form->sbBar()->currentList();
    QTest::keyClick(first, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), last);
    QTest::keyClick(last, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), list);
    QTest::keyClick(list, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), first);
    QTest::keyClick(first, Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), list);
    QTest::keyClick(list, Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), last);
    QTest::keyClick(last, Qt::Key_F6);
    EXPECT_EQ(QApplication::focusWidget(), list);
    // Alt with the key of the sheet already open brings the keyboard back to its list too.
    first->setFocus();
    const int sheet = form->sbBar()->currentIndex();
    // Key_1 + sheet is a digit only for sheets 0 to 8; sheet 9 would need Key_0. For example,
    // sheet 2 gives Key_3, matching "(&3)".
    ASSERT_LT(sheet, 9);
    QTest::keyClick(first, Qt::Key(Qt::Key_1 + sheet), Qt::AltModifier);
    EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == list; }, 2000));
    EXPECT_EQ(form->sbBar()->currentIndex(), sheet);
}

// The bar must be at least as wide as its widest caption. On every sheet, each item's icon must
// fill the list's icon size, and the item must be tall enough for the icon plus one line of text.
TEST_F(MainFormTest, EverySideBarEntryShowsItsWholeCaptionUnderAFullSizeIcon) {
    form->show();
    // The sheets' captions with their keys fit the bar ("系統設定 (1)", not "系統設定 (…").
    EXPECT_GE(form->sbBar()->width(), form->sbBar()->captionsWidth());
    for (int sheet = 0; sheet < form->sbBar()->count(); ++sheet) {
        form->sbBar()->setCurrentIndex(sheet);
        QListWidget* list = form->sbBar()->sheetList(sheet);
        for (int row = 0; row < list->count(); ++row) {
            const QListWidgetItem* item = list->item(row);
            EXPECT_FALSE(item->text().isEmpty());
            const QSize icon = item->icon().pixmap(list->iconSize()).size();
            EXPECT_GE(std::max(icon.width(), icon.height()), list->iconSize().width())
                << item->text().toStdString();
            // Room for the icon and the caption's line under it.
            EXPECT_GE(list->visualItemRect(item).height(),
                      list->iconSize().height() + list->fontMetrics().height())
                << item->text().toStdString();
        }
    }
}

// setHelpOrder({25, 42}) puts those first and keeps the other help entries, 37 and 33, after them.
// Closing writes the placement file, and a new form reads back the help order and the first pane's
// width.
TEST_F(MainFormTest, SplitterAndHelpSheetOrderAreKeptBetweenRuns) {
    form->show();
    form->splitter()->setSizes({200, 700});
    const QList<int> sizes = form->splitter()->sizes();
    form->sbBar()->setHelpOrder({25, 42});
    EXPECT_EQ(form->sbBar()->helpOrder(), (QList<int>{25, 42, 37, 33}));
    form->close(); // saves
    ASSERT_TRUE(QFile::exists(TMainForm::placementFile()));

    TMainForm again(session, prompter, rights);
    again.show();
    EXPECT_EQ(again.sbBar()->helpOrder(), (QList<int>{25, 42, 37, 33}));
    EXPECT_EQ(again.splitter()->sizes().first(), sizes.first());
}

// Each listed topic maps to "<n>.html" and unknown topic 999 falls back to index.html. showHelp
// returns the same viewer for the contents page.
TEST(HelpViewer, OpensTopicsAndFallsBackToTheContents) {
    for (int topic : {1, 3, 4, 7, 8, 9, 10, 13, 14, 15, 17, 18, 19, 20, 21, 25, 27, 32, 33})
        EXPECT_EQ(helpTopicUrl(topic).fileName(), QStringLiteral("%1.html").arg(topic));
    EXPECT_EQ(helpTopicUrl(999).fileName(), QStringLiteral("index.html"));

    HelpViewer* viewer = showHelp(8);
    EXPECT_EQ(viewer->pageTitle(), QStringLiteral("傳票登錄與常用傳票"));
    EXPECT_EQ(showHelp(kHelpContents), viewer); // one viewer, reused
    EXPECT_EQ(viewer->pageTitle(), QStringLiteral("操作說明目錄"));
    viewer->close();
}

namespace {

// What a docked window does around a message box, and where the focus must be afterwards.
struct FocusCase {
    // Used as the name suffix of each instantiated case.
    const char* name;
    // When set, the window hides both fields and shows a warning on its first show.
    bool refusesAsItOpens; // its fields hidden and a message shown when first shown
    // When set, the focused field is deleted while the message box is up.
    bool fieldGoes;        // the field that had the focus is deleted while the box is up
    int expected;          // 0: the window itself, 1: its first field, 2: its second
};
// Makes gtest print a case by its name rather than as raw bytes.
void PrintTo(const FocusCase& c, std::ostream* os) {
    *os << c.name;
}

// A docked window with two fields and 離開 on Alt+X; optionally refusing as it opens.
class DockedWindow : public QWidget {
public:
    // Alt+X triggers 離開, which counts in exits, so the test can check that the window's own key
    // reaches it after the box closes.
    DockedWindow(QWidget* parent, Prompter& prompter, bool refuses)
        : QWidget(parent), m_prompter(prompter), m_refuses(refuses) {
        setWindowTitle(QStringLiteral("結帳作業"));
        auto* layout = new QVBoxLayout(this);
        first = new QLineEdit(this);
        second = new QLineEdit(this);
        layout->addWidget(first);
        layout->addWidget(second);
        auto* exit = new QAction(QStringLiteral("離開"), this);
        connect(exit, &QAction::triggered, this, [this] { ++exits; });
        setActionKey(exit, QKeySequence(Qt::ALT | Qt::Key_X), this);
    }
    QLineEdit* first;
    // A QPointer, so it reads null once closeBoxSoon deletes the field.
    QPointer<QLineEdit> second;
    int exits = 0;

protected:
    // Refuses only on the first show. Closing the box is scheduled before the warning is shown,
    // because showing it blocks until the box closes.
    void showEvent(QShowEvent* event) override {
        QWidget::showEvent(event);
        if (!m_refuses || m_shown)
            return;
        m_shown = true;
        first->hide();
        second->hide();
        closeBoxSoon(nullptr);
        m_prompter.show(MessageKind::Warning, QStringLiteral("年度尚未結束"), QString());
    }

public:
    // After the event loop turns, inside the box's loop, this deletes dropFirst (a null pointer is
    // a no-op) and then closes the box. Deleting the widget while the box is up models a field
    // that goes away.
    static void closeBoxSoon(QWidget* dropFirst) {
        QTimer::singleShot(0, [dropFirst] {
            delete dropFirst;
            if (QWidget* modal = QApplication::activeModalWidget())
                modal->close();
        });
    }

private:
    Prompter& m_prompter;
    bool m_refuses;
    bool m_shown = false;
};

// Builds on MainFormTest, so each case gets the same form, rights helper and fixtures.
class FocusAfterABox : public MainFormTest, public ::testing::WithParamInterface<FocusCase> {};

} // namespace

// Real message boxes, parented to the main window. Entry 13's factory is replaced with a
// DockedWindow. After the box closes, the focus must reach the expected widget within two seconds,
// and Alt+X from there must fire 離開 exactly once.
TEST_P(FocusAfterABox, TheDockedWindowsKeysWorkAgainAtOnce) {
    setRights(true, true, true, true);
    const FocusCase c = GetParam();
    QtPrompter boxes(form.get());
    DockedWindow* window = nullptr;
    form->registerFunction(13, [&](QWidget* parent) -> QWidget* {
        window = new DockedWindow(parent, boxes, c.refusesAsItOpens);
        return window;
    });
    form->show();
    QApplication::setActiveWindow(form.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    form->dispatch(13);
    ASSERT_NE(window, nullptr);
    if (!c.refusesAsItOpens) {
        window->second->setFocus();
        DockedWindow::closeBoxSoon(c.fieldGoes ? window->second.data() : nullptr);
        boxes.show(MessageKind::Information, QStringLiteral("已存檔"), QString());
    }
    // 0 is the window itself, 1 its first field and 2 its second. Case 1 never reads second, which
    // is gone by then.
    QWidget* expected = c.expected == 0   ? static_cast<QWidget*>(window)
                        : c.expected == 1 ? window->first
                                          : window->second.data();
    EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == expected; }, 2000))
        << "focus on "
        << (QApplication::focusWidget() ? QApplication::focusWidget()->metaObject()->className()
                                        : "nothing");
    if (QWidget* now = QApplication::focusWidget())
        QTest::keyClick(now, Qt::Key_X, Qt::AltModifier);
    EXPECT_EQ(window->exits, 1);
}

// Three cases: the focus returns to the field that had it; the first field takes it when that
// field went; the window itself takes it after a refusal as it opens.
INSTANTIATE_TEST_SUITE_P(Boxes, FocusAfterABox,
                         ::testing::Values(FocusCase{"BackOnTheFieldThatHadIt", false, false, 2},
                                           FocusCase{"FirstFieldWhenThatFieldWent", false, true, 1},
                                           FocusCase{"WindowItselfAfterARefusalAsItOpens", true,
                                                     false, 0}),
                         [](const auto& info) { return std::string(info.param.name); });
