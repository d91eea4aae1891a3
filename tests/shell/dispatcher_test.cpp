// dispatcher_test.cpp: the entry table and the decisions of the dispatcher, with a fake host
// that records what it was asked to do and a scripted prompter.

#include "shell/dispatcher.h"

#include <set>

#include <gtest/gtest.h>

#include "shell/sessioncontext.h"
#include "tests/support/printing.h"
#include "tests/support/scriptedprompter.h"

using namespace shell;
using testing_support::ScriptedPrompter;

namespace {

// Returns the scripted error when failure is set, and otherwise the record, whose empty state
// means the user has no rights row. It also remembers whose rights were asked for.
class FakeRights : public RightsSource {
public:
    core::Result<std::optional<Rights>> rightsOf(const QString& userId) override {
        lastUser = userId;
        if (failure)
            return core::makeError(core::ErrorCode::Sql, *failure);
        return record;
    }
    std::optional<Rights> record;
    std::optional<QString> failure;
    QString lastUser;
};

// Records each host request as a line of text, so a test can compare the calls and their order.
// open supplies the captions of windows still open, and backupState is what preparing the backup
// window reports.
class FakeHost : public DispatchHost {
public:
    void openFunction(int entry, Placement placement) override {
        log << QStringLiteral("open %1 %2").arg(entry).arg(int(placement));
    }
    QStringList openWindowCaptions() const override { return open; }
    BackupWindowState prepareBackupWindow(BackupPage page) override {
        log << QStringLiteral("prepare %1").arg(page == BackupPage::Backup ? "backup" : "restore");
        return backupState;
    }
    void showBackupWindowModal() override { log << QStringLiteral("modal backup"); }
    void showHelpContents() override { log << QStringLiteral("help"); }
    void showAbout() override { log << QStringLiteral("about"); }

    QStringList log;
    QStringList open;
    BackupWindowState backupState = BackupWindowState::Floating;
};

// Builds the same text that openFunction logs, for comparing expected calls.
QString opened(int entry, Placement placement) {
    return QStringLiteral("open %1 %2").arg(entry).arg(int(placement));
}

class DispatcherTest : public ::testing::Test {
protected:
    // The dispatcher is declared last, so the members it is given are constructed first. The user
    // is set only after construction, yet the rights lookups still see it, so the dispatcher reads
    // the session when it dispatches.
    DispatcherTest() : dispatcher(session, prompter, rights, host) {
        session.CurrentUserId = QStringLiteral("tavro");
    }
    SessionContext session;
    ScriptedPrompter prompter;
    FakeRights rights;
    FakeHost host;
    Dispatcher dispatcher;
};

// A rights row granting only PR.
Rights onlyReports() {
    Rights r;
    r.PR = true;
    return r;
}

} // namespace

// Each entry appears on exactly one sheet and resolves to a description, and an entry has a
// refusal text exactly when it needs a right. Sheets list entries in their own order, not numeric
// order, as the seventh sheet starting at 35 shows.
TEST(EntryTable, ElevenSheetsStartingOnAccountingWithEveryEntryOnce) {
    const auto& sheets = functionSheets();
    ASSERT_EQ(sheets.size(), 11u);
    EXPECT_EQ(sheets[startSheetIndex()].caption, QStringLiteral("會計作業"));
    EXPECT_EQ(sheets.back().caption, QStringLiteral("輔助說明"));
    std::set<int> seen;
    for (const auto& sheet : sheets)
        for (int number : sheet.entries) {
            EXPECT_TRUE(seen.insert(number).second) << number;
            ASSERT_NE(functionEntry(number), nullptr);
            const auto* entry = functionEntry(number);
            EXPECT_EQ(entry->needs == Right::None, entry->refusal.isEmpty()) << number;
        }
    // 0 to 42 except 34, then 46 to 52.
    EXPECT_EQ(seen.size(), 49u);
    EXPECT_EQ(sheets[2].entries, (std::vector<int>{6, 8, 9, 10}));
    EXPECT_EQ(sheets[6].entries, (std::vector<int>{35, 11, 12, 13, 14}));
    EXPECT_EQ(functionEntry(34), nullptr);
}

struct ReportsOnlyCase {
    int entry;
    bool opens;
    Placement placement;
    const char* refusal;
};
void PrintTo(const ReportsOnlyCase& c, std::ostream* os) {
    testing_support::printFields(os, c.entry);
}

class ReportsOnlyUser : public DispatcherTest,
                        public ::testing::WithParamInterface<ReportsOnlyCase> {};

// With only PR, the listed entries open in their own placement: 15 and 17 separately, 4 modally,
// the rest docked. Every other entry shows its refusal as a warning and never reaches the host.
// Either way, rights are read for the session's user.
TEST_P(ReportsOnlyUser, OpensBooksAndStatementsAndRefusesTheRest) {
    const auto c = GetParam();
    rights.record = onlyReports();
    if (c.opens) {
        EXPECT_EQ(dispatcher.dispatch(c.entry), Outcome::Acted);
        EXPECT_EQ(host.log, QStringList{opened(c.entry, c.placement)});
    } else {
        prompter.expectMessage(QString::fromUtf8(c.refusal));
        EXPECT_EQ(dispatcher.dispatch(c.entry), Outcome::Refused);
        EXPECT_TRUE(host.log.isEmpty());
        ASSERT_EQ(prompter.messages().size(), 1u);
        EXPECT_EQ(prompter.messages()[0].kind, MessageKind::Warning);
    }
    EXPECT_EQ(rights.lastUser, QStringLiteral("tavro"));
}

INSTANTIATE_TEST_SUITE_P(
    Dispatcher, ReportsOnlyUser,
    ::testing::Values(ReportsOnlyCase{11, true, Placement::Docked, ""},
                      ReportsOnlyCase{12, true, Placement::Docked, ""},
                      ReportsOnlyCase{13, true, Placement::Docked, ""},
                      ReportsOnlyCase{35, true, Placement::Docked, ""},
                      ReportsOnlyCase{15, true, Placement::Separate, ""},
                      ReportsOnlyCase{16, true, Placement::Docked, ""},
                      ReportsOnlyCase{17, true, Placement::Separate, ""},
                      ReportsOnlyCase{18, true, Placement::Docked, ""},
                      ReportsOnlyCase{19, true, Placement::Docked, ""},
                      ReportsOnlyCase{41, true, Placement::Docked, ""},
                      ReportsOnlyCase{14, true, Placement::Docked, ""},
                      ReportsOnlyCase{20, true, Placement::Docked, ""},
                      ReportsOnlyCase{21, true, Placement::Docked, ""},
                      ReportsOnlyCase{51, true, Placement::Docked, ""},
                      ReportsOnlyCase{4, true, Placement::Modal, ""},
                      ReportsOnlyCase{8, false, {}, "抱歉，您無執行傳票作業的權限"},
                      ReportsOnlyCase{9, false, {}, "抱歉，您無執行結帳作業的權限"},
                      ReportsOnlyCase{10, false, {}, "抱歉，您無執行關帳作業的權限"},
                      ReportsOnlyCase{23, false, {}, "抱歉，您無執行系統備份作業的權限"},
                      ReportsOnlyCase{26, false, {}, "抱歉，您無執行系統回存作業的權限"},
                      ReportsOnlyCase{30, false, {}, "抱歉，您無執行系統資料刪除的權限"},
                      ReportsOnlyCase{0, false, {}, "抱歉，您無執行公司設定的權限"},
                      ReportsOnlyCase{1, false, {}, "抱歉，您無執行參數設定的權限"},
                      ReportsOnlyCase{5, false, {}, "抱歉，您無執行使用者資料設定的權限"},
                      ReportsOnlyCase{6, false, {}, "抱歉，您無執行會計科目設定的權限"},
                      ReportsOnlyCase{2, false, {}, "抱歉，您無執行部門資料設定的權限"},
                      ReportsOnlyCase{3, false, {}, "抱歉，您無執行專案資料設定的權限"},
                      ReportsOnlyCase{7, false, {}, "抱歉，您無執行預算管理的權限"}));

// With no rights row, an entry that needs a right is refused while free ones still act. Entry 4
// opens modally, 33 and 25 ask the host for about and help, and 37, 47, 24 and 22 only show a
// message. Number 99 is no entry at all.
TEST_F(DispatcherTest, MissingRecordRefusesEveryFlaggedEntryButNotTheFreeOnes) {
    prompter.expectMessage(QStringLiteral("抱歉，您無執行日記簿查詢的權限"));
    EXPECT_EQ(dispatcher.dispatch(11), Outcome::Refused);
    EXPECT_EQ(dispatcher.dispatch(4), Outcome::Acted);
    EXPECT_EQ(dispatcher.dispatch(33), Outcome::Acted);
    EXPECT_EQ(dispatcher.dispatch(25), Outcome::Acted);
    prompter.expectMessage(supportMessage());
    EXPECT_EQ(dispatcher.dispatch(37), Outcome::Acted);
    prompter.expectMessage(notProvidedNotice());
    EXPECT_EQ(dispatcher.dispatch(47), Outcome::Acted);
    prompter.expectMessage(
        QStringLiteral("為提供更佳的重整功能, 已加強外部重整工具\r請改用外部重整工具進行重整"));
    EXPECT_EQ(dispatcher.dispatch(24), Outcome::Acted);
    prompter.expectMessage(
        QStringLiteral("此功能已加強更新,將reprocess另製；請結束Ledgora執行外部驗算"));
    EXPECT_EQ(dispatcher.dispatch(22), Outcome::Acted);
    EXPECT_EQ(host.log, (QStringList{opened(4, Placement::Modal), "about", "help"}));
    EXPECT_EQ(dispatcher.dispatch(99), Outcome::Unknown);
}

// A failing rights lookup refuses a flagged entry with its refusal text followed by the access
// error. A free entry still runs, and the access error is shown for it too.
TEST_F(DispatcherTest, RightsTableErrorIsReportedAfterTheEntryRan) {
    rights.failure = QStringLiteral("disk I/O error");
    prompter.expectMessage(QStringLiteral("抱歉，您無執行試算表查詢的權限"));
    prompter.expectMessage(QStringLiteral("權限描述檔存取失敗!\rdisk I/O error"));
    EXPECT_EQ(dispatcher.dispatch(16), Outcome::Refused);
    prompter.expectMessage(QStringLiteral("權限描述檔存取失敗!\rdisk I/O error"));
    EXPECT_EQ(dispatcher.dispatch(33), Outcome::Acted);
    EXPECT_EQ(host.log, QStringList{"about"});
}

// With PM, entry 1 is blocked while any window is open, and one message lists all their captions
// joined with 、. Once none are open, it opens modally.
TEST_F(DispatcherTest, ParametersEntryNamesEveryOpenWindowAtOnce) {
    Rights all;
    all.PM = true;
    rights.record = all;
    host.open = QStringList{QStringLiteral("日記簿"), QStringLiteral("傳票登錄")};
    prompter.expectMessage(QStringLiteral("請先結束(關閉) 日記簿、傳票登錄"));
    EXPECT_EQ(dispatcher.dispatch(1), Outcome::Blocked);
    EXPECT_TRUE(host.log.isEmpty());

    host.open.clear();
    EXPECT_EQ(dispatcher.dispatch(1), Outcome::Acted);
    EXPECT_EQ(host.log, QStringList{opened(1, Placement::Modal)});
}

// Backup first asks whether the check was run. No declines with a message to run the external
// check. Yes prepares the backup window and shows it modally only when it floats; an Unavailable
// window gets no modal call.
TEST_F(DispatcherTest, BackupAsksFirstAndSendsNoToTheRebuildTool) {
    Rights r;
    r.PU = true;
    rights.record = r;
    const QString question =
        QStringLiteral("執行【系統備份作業】請先執行【系統驗算】,是否已執行【系統驗算作業】？");
    prompter.expectQuestion(question, Answer::No);
    prompter.expectMessage(QStringLiteral("請先結束Ledgora執行外部驗算, 然後再進行備份作業"));
    EXPECT_EQ(dispatcher.dispatch(23), Outcome::Declined);
    EXPECT_TRUE(host.log.isEmpty());

    prompter.expectQuestion(question, Answer::Yes);
    EXPECT_EQ(dispatcher.dispatch(23), Outcome::Acted);
    EXPECT_EQ(host.log, (QStringList{"prepare backup", "modal backup"}));

    host.log.clear();
    host.backupState = BackupWindowState::Unavailable;
    prompter.expectQuestion(question, Answer::Yes);
    EXPECT_EQ(dispatcher.dispatch(23), Outcome::Acted);
    EXPECT_EQ(host.log, QStringList{"prepare backup"});
}

// On No, restore declines with no further message. On Yes with a floating window, the shared
// tables are closed before the modal window and reopened after it. A docked window is only
// prepared, and a failed close shows its error and stops before the modal window, without
// reopening.
TEST_F(DispatcherTest, RestoreClosesTheSharedTablesAroundTheModalWindow) {
    Rights r;
    r.PU = true;
    rights.record = r;
    bool closeFails = false;
    dispatcher.setSharedTableHooks(SharedTableHooks{
        [&]() -> core::Status {
            host.log << QStringLiteral("close tables");
            if (closeFails)
                return core::makeError(core::ErrorCode::Busy, QStringLiteral("locked"));
            return {};
        },
        [&]() -> core::Status {
            host.log << QStringLiteral("reopen tables");
            return {};
        }});
    const QString question = QStringLiteral(
        "執行【系統回存作業】若成功需重新啟動Ledgora系統,是否繼續執行系統回存作業？");

    prompter.expectQuestion(question, Answer::No); // No: nothing at all, no further message
    EXPECT_EQ(dispatcher.dispatch(26), Outcome::Declined);
    EXPECT_TRUE(host.log.isEmpty());

    prompter.expectQuestion(question, Answer::Yes);
    EXPECT_EQ(dispatcher.dispatch(26), Outcome::Acted);
    EXPECT_EQ(host.log,
              (QStringList{"prepare restore", "close tables", "modal backup", "reopen tables"}));

    host.log.clear();
    host.backupState = BackupWindowState::Docked;
    prompter.expectQuestion(question, Answer::Yes);
    dispatcher.dispatch(26);
    EXPECT_EQ(host.log, QStringList{"prepare restore"});

    host.log.clear();
    host.backupState = BackupWindowState::Floating;
    closeFails = true;
    prompter.expectQuestion(question, Answer::Yes);
    prompter.expectMessage(QStringLiteral("locked"));
    dispatcher.dispatch(26);
    EXPECT_EQ(host.log, (QStringList{"prepare restore", "close tables"}));
}

TEST_F(DispatcherTest, LocalAddressShowsTheFirstAddressDotted) {
    // The lookup returns eight hex digits per address, and only the first, C0A80105, is shown:
    // 192.168.1.5.
    QString hex = QStringLiteral("C0A801050A000001");
    bool fails = false;
    dispatcher.setAddressLookup([&]() -> core::Result<QString> {
        if (fails)
            return core::makeError(core::ErrorCode::Failed, QStringLiteral("(GetMyIP)x"));
        return hex;
    });
    prompter.expectMessage(QStringLiteral("取得本機之IP位址為： [ 192.168.1.5 ]"));
    dispatcher.dispatch(42);
    // An empty result still shows the message, with nothing between the brackets.
    hex.clear();
    prompter.expectMessage(QStringLiteral("取得本機之IP位址為： [  ]"));
    dispatcher.dispatch(42);
    fails = true;
    EXPECT_EQ(dispatcher.dispatch(42), Outcome::Acted); // shows nothing
    // Only the two earlier messages were shown; the failed lookup adds none.
    EXPECT_TRUE(prompter.messages().size() == 2u);
}
