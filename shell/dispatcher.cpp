// dispatcher.cpp: the entry table of the side bar and the decision a click on an entry makes.
// Invariants:
//   (1) An entry that needs a flag acts only when the rights record was found and the flag is
//       set; otherwise its refusal text is shown as a warning and nothing else happens.
//   (2) Rights are read afresh on every click, so a change in the user window takes effect on
//       the next click.
//   (3) A rights-table error is reported after the entry ran, as "權限描述檔存取失敗!\r" and
//       the error text; the entry itself then behaves as with a missing record.
//   (4) Around a restore shown modally the shared tables are closed before the window opens
//       and reopened after it closes; when closing fails the window does not open.
// Window side: shell/ui/tmainform.cpp. Rights store: shell/rightsstore.cpp.

#include "shell/dispatcher.h"

#include <map>

#include "shell/hexdigits.h"
#include "shell/sessioncontext.h"

namespace shell {

namespace {

// Two views of the same registrations: sheets keeps the side-bar order of entry numbers, and
// entries maps each number to its full record so functionEntry() can find it.
struct Tables {
    std::vector<FunctionSheet> sheets;
    std::map<int, FunctionEntry> entries;
};

// Appends the number to the sheet opened by the latest sheet() call, so a sheet must be opened
// before any add(). A number registered twice keeps only the later record in entries but is listed
// twice in the sheets.
void add(Tables& t, int number, const char* caption, Right needs, Action action,
         const char* refusal = "", const char* notice = "") {
    t.entries[number] =
        FunctionEntry{number, QString::fromUtf8(caption), needs,
                      action, QString::fromUtf8(refusal), QString::fromUtf8(notice)};
    t.sheets.back().entries.push_back(number);
}

void sheet(Tables& t, const char* caption) {
    t.sheets.push_back(FunctionSheet{QString::fromUtf8(caption), {}});
}

// An entry the system does not provide needs no right, so it is never refused; a click only shows
// the fixed notice.
void notProvided(Tables& t, int number, const char* caption) {
    add(t, number, caption, Right::None, Action::NotProvided);
}

// The call order here is the side-bar order: each sheet() starts a sheet and the add() calls after
// it fill that sheet. The numbers are not sequential; they are the identities that the window side
// passes to dispatch().
Tables buildTables() {
    using enum Action;
    Tables t;
    sheet(t, "系統設定");
    add(t, 0, "公司資料設定", Right::PM, Docked, "抱歉，您無執行公司設定的權限");
    notProvided(t, 36, "資料路徑切換");
    add(t, 1, "參數設定", Right::PM, Parameters, "抱歉，您無執行參數設定的權限");
    add(t, 4, "使用者密碼設定", Right::None, Modal);
    add(t, 5, "使用者資料設定", Right::PM, Docked, "抱歉，您無執行使用者資料設定的權限");

    sheet(t, "基本檔案");
    add(t, 2, "部門資料", Right::PF, Docked, "抱歉，您無執行部門資料設定的權限");
    add(t, 3, "專案資料", Right::PF, Docked, "抱歉，您無執行專案資料設定的權限");

    sheet(t, "會計作業");
    add(t, 6, "會計科目", Right::PF, Docked, "抱歉，您無執行會計科目設定的權限");
    add(t, 8, "傳票登錄", Right::PU, Docked, "抱歉，您無執行傳票作業的權限");
    add(t, 9, "結帳作業", Right::PU, Docked, "抱歉，您無執行結帳作業的權限");
    add(t, 10, "關帳作業", Right::PF, Docked, "抱歉，您無執行關帳作業的權限");

    sheet(t, "票據管理");
    notProvided(t, 46, "銀行帳號資料");
    notProvided(t, 47, "廠商/客戶資料");
    notProvided(t, 48, "收票資料");
    notProvided(t, 49, "付票資料");
    notProvided(t, 50, "票據現況查詢");

    sheet(t, "資產管理");
    notProvided(t, 38, "財產資料");
    notProvided(t, 39, "折舊提列");
    notProvided(t, 40, "財產目錄");

    sheet(t, "經營管理");
    add(t, 7, "預算管理", Right::PU, Docked, "抱歉，您無執行預算管理的權限");
    notProvided(t, 27, "財務比率分析");
    add(t, 41, "年度預算表", Right::PR, Docked, "抱歉，您無執行年度預算表查詢的權限");

    sheet(t, "帳簿管理");
    add(t, 35, "現金簿", Right::PR, Docked, "抱歉，您無執行現金簿查詢的權限");
    add(t, 11, "日記簿", Right::PR, Docked, "抱歉，您無執行日記簿查詢的權限");
    add(t, 12, "分類帳", Right::PR, Docked, "抱歉，您無執行分類帳查詢的權限");
    add(t, 13, "傳票憑證", Right::PR, Docked, "抱歉，您無執行傳票憑證查詢的權限");
    add(t, 14, "對沖科目餘額表", Right::PR, Docked, "抱歉，您無執行對沖科目餘額表查詢的權限");

    sheet(t, "報表編製");
    add(t, 15, "日計表", Right::PR, Separate, "抱歉，您無執行日計表查詢的權限");
    add(t, 16, "試算表", Right::PR, Docked, "抱歉，您無執行試算表查詢的權限");
    add(t, 17, "會計科目表", Right::PR, Separate, "抱歉，您無執行會計科目表查詢的權限");
    add(t, 18, "損益表", Right::PR, Docked, "抱歉，您無執行損益表查詢的權限");
    add(t, 19, "資產負債表", Right::PR, Docked, "抱歉，您無執行資產負債表查詢的權限");
    add(t, 51, "經營概況", Right::PR, Docked, "抱歉，您無執行經營概況查詢的權限");
    add(t, 20, "部門損益分析", Right::PR, Docked, "抱歉，您無執行部門損益分析的權限");
    add(t, 21, "專案損益分析", Right::PR, Docked, "抱歉，您無執行專案損益分析的權限");

    sheet(t, "系統維護");
    // Notice entries need no right, so their empty refusal text is never shown; a click passes the
    // notice text to information().
    add(t, 22, "系統驗算", Right::None, Notice, "",
        "此功能已加強更新,將reprocess另製；請結束Ledgora執行外部驗算");
    add(t, 23, "系統備份", Right::PU, Backup, "抱歉，您無執行系統備份作業的權限");
    add(t, 26, "系統還原", Right::PU, Restore, "抱歉，您無執行系統回存作業的權限");
    add(t, 24, "系統重整", Right::None, Notice, "",
        "為提供更佳的重整功能, 已加強外部重整工具\r請改用外部重整工具進行重整");
    add(t, 30, "系統資料清除", Right::PU, Separate, "抱歉，您無執行系統資料刪除的權限");
    // Bringing in a company kept as Paradox tables makes a new company: a system user's work.
    add(t, 52, "資料轉入", Right::PM, Modal, "抱歉，您無執行資料轉入的權限");

    sheet(t, "資料傳輸");
    notProvided(t, 29, "客戶/廠商資料拋轉");
    notProvided(t, 28, "進銷單拋轉");
    notProvided(t, 31, "收款單拋轉");
    notProvided(t, 32, "付款單拋轉");

    sheet(t, "輔助說明");
    add(t, 37, "客戶服務區", Right::None, Support);
    add(t, 33, "關於", Right::None, About);
    add(t, 25, "操作說明", Right::None, Help);
    add(t, 42, "取得本機IP位址", Right::None, LocalAddress);
    return t;
}

// Built on the first call and kept in a function-local static, so every caller sees the same
// tables and the pointers handed out by functionEntry() stay valid for the rest of the program.
const Tables& tables() {
    static const Tables t = buildTables();
    return t;
}

const QString kRightsFailure = QStringLiteral("權限描述檔存取失敗!\r");
const QString kCloseFirst = QStringLiteral("請先結束(關閉) ");
const QString kBackupQuestion =
    QStringLiteral("執行【系統備份作業】請先執行【系統驗算】,是否已執行【系統驗算作業】？");
const QString kBackupTitle = QStringLiteral("系統重整作業確認");
const QString kBackupRefused = QStringLiteral("請先結束Ledgora執行外部驗算, 然後再進行備份作業");
const QString kRestoreQuestion =
    QStringLiteral("執行【系統回存作業】若成功需重新啟動Ledgora系統,是否繼續執行系統回存作業？");
const QString kRestoreTitle = QStringLiteral("系統還原確認");
// Entry 42 shows at most the first address: eight hexadecimal digits.
constexpr int kIpv4HexDigits = 8;

} // namespace

// --- Entry table ---

bool Rights::has(Right right) const {
    // Right::None always passes. PQ and PC have no Right value, so no entry can test them.
    switch (right) {
    case Right::None:
        return true;
    case Right::PF:
        return PF;
    case Right::PU:
        return PU;
    case Right::PR:
        return PR;
    case Right::PM:
        return PM;
    }
    // Reached only for a value outside the listed enumerators, which counts as a flag not held.
    return false;
}

const std::vector<FunctionSheet>& functionSheets() {
    return tables().sheets;
}

int startSheetIndex() {
    // Computed once, because the tables never change. The caption must match exactly; when no
    // sheet matches, the side bar starts on sheet 0.
    static const int index = [] {
        const auto& sheets = functionSheets();
        for (int i = 0; i < int(sheets.size()); ++i)
            if (sheets[i].caption == QStringLiteral("會計作業"))
                return i;
        return 0;
    }();
    return index;
}

// Gives nullptr for any number no add() registered; 34, 43, 44 and 45, for example, fall between
// registered numbers and are absent.
const FunctionEntry* functionEntry(int number) {
    const auto& entries = tables().entries;
    const auto it = entries.find(number);
    return it == entries.end() ? nullptr : &it->second;
}

// Parameters falls to the default and gets Modal, which matches act() opening it modally. Every
// other non-window action maps to Modal as well.
Placement placementOf(Action action) {
    switch (action) {
    case Action::Docked:
        return Placement::Docked;
    case Action::Separate:
        return Placement::Separate;
    default:
        return Placement::Modal;
    }
}

QString notProvidedNotice() {
    return QStringLiteral("本系統不提供此項功能。");
}

QString supportMessage() {
    return QStringLiteral("客戶服務區\r\r"
                          "使用上的問題請洽您的系統經銷商，或與 Ledgora 客戶服務中心聯絡：\r"
                          "服務時間：週一至週五 09:00-12:00、13:30-18:00\r"
                          "電子郵件：support@ledgora.example\r"
                          "來信請註明公司名稱、使用者代號與發生問題的功能及訊息。");
}

// --- Dispatcher ---

Dispatcher::Dispatcher(const SessionContext& session, Prompter& prompter, RightsSource& rights,
                       DispatchHost& host)
    : m_session(session), m_prompter(prompter), m_rights(rights), m_host(host) {}

// Static and without side effects, so it can be checked on its own. For example, {"A", "B"} gives
// "A、B", and an empty list gives nullopt.
std::optional<QString> Dispatcher::blockingWindow(const QStringList& openCaptions) {
    if (openCaptions.isEmpty())
        return std::nullopt;
    // Every window at once, so that one round of closing is enough.
    return openCaptions.join(u'、');
}

// allowed() shows the refusal warning itself, so a refused click has already told the user before
// the rights-table error is added.
Outcome Dispatcher::dispatch(int number) {
    const FunctionEntry* entry = functionEntry(number);
    if (!entry)
        return Outcome::Unknown;

    // Read on every click and never cached, so a rights change made in the user window applies
    // from the next click.
    const auto record = m_rights.rightsOf(m_session.CurrentUserId);
    const Outcome outcome = allowed(*entry, record) ? act(*entry) : Outcome::Refused;
    // Tested apart from the outcome, so an entry that needs no right still runs and then reports
    // the table error.
    if (!record.ok())
        m_prompter.error(kRightsFailure + record.error().detail); // (3)
    return outcome;
}

// Runs the same rights steps as dispatch(), including the messages, but never calls act(). The
// window side can ask first and then act itself.
bool Dispatcher::permits(int number) {
    const FunctionEntry* entry = functionEntry(number);
    if (!entry)
        return false;
    const auto record = m_rights.rightsOf(m_session.CurrentUserId);
    const bool ok = allowed(*entry, record);
    if (!record.ok())
        m_prompter.error(kRightsFailure + record.error().detail); // (3)
    return ok;
}

// A None entry passes before the record is looked at, so a table error never blocks it. A missing
// record (nullopt) and a read error both fail in the same way as a missing flag.
bool Dispatcher::allowed(const FunctionEntry& entry,
                         const core::Result<std::optional<Rights>>& record) {
    if (entry.needs == Right::None)
        return true;
    if (record.ok() && record->has_value() && (*record)->has(entry.needs))
        return true;
    m_prompter.warning(entry.refusal);
    return false;
}

// Docked, Separate and Modal differ only in the placement the host receives.
Outcome Dispatcher::act(const FunctionEntry& entry) {
    switch (entry.action) {
    case Action::Docked:
    case Action::Separate:
    case Action::Modal:
        m_host.openFunction(entry.number, placementOf(entry.action));
        return Outcome::Acted;
    case Action::Parameters:
        // Uses the host's list at the moment of the click. When any other window is open, all of
        // their captions are named and nothing opens.
        if (const auto open = blockingWindow(m_host.openWindowCaptions())) {
            m_prompter.warning(kCloseFirst + *open);
            return Outcome::Blocked;
        }
        m_host.openFunction(entry.number, Placement::Modal);
        return Outcome::Acted;
    case Action::Backup:
        return backup();
    case Action::Restore:
        return restore();
    case Action::Notice:
        m_prompter.information(entry.notice);
        return Outcome::Acted;
    case Action::Help:
        m_host.showHelpContents();
        return Outcome::Acted;
    case Action::About:
        m_host.showAbout();
        return Outcome::Acted;
    case Action::Support:
        m_prompter.information(supportMessage());
        return Outcome::Acted;
    case Action::LocalAddress:
        showLocalAddress();
        return Outcome::Acted;
    case Action::NotProvided:
        m_prompter.information(notProvidedNotice());
        return Outcome::Acted;
    }
    // Reached only for an Action value outside the listed enumerators.
    return Outcome::Unknown;
}

Outcome Dispatcher::backup() {
    // The default button is Yes. Any answer other than Yes shows a hint about running the
    // verification first and ends as Declined.
    if (m_prompter.askYesNo(kBackupQuestion, Answer::Yes, kBackupTitle) != Answer::Yes) {
        m_prompter.information(kBackupRefused);
        return Outcome::Declined;
    }
    // Only a floating window is shown modally. A docked window was already brought to its page by
    // prepareBackupWindow, and Unavailable shows nothing, but both still return Acted.
    if (m_host.prepareBackupWindow(BackupPage::Backup) == BackupWindowState::Floating)
        m_host.showBackupWindowModal();
    return Outcome::Acted;
}

// Unlike backup(), a No here ends silently.
Outcome Dispatcher::restore() {
    if (m_prompter.askYesNo(kRestoreQuestion, Answer::Yes, kRestoreTitle) != Answer::Yes)
        return Outcome::Declined;
    // The shared tables are touched only when a modal window is about to open; with a docked or
    // unavailable backup window they stay open.
    if (m_host.prepareBackupWindow(BackupPage::Restore) != BackupWindowState::Floating)
        return Outcome::Acted;
    // An unset close hook skips this step, and the window opens with the tables untouched. A
    // failed close reports its error and the window never opens.
    if (m_sharedTables.close) {
        if (const auto closed = m_sharedTables.close(); !closed) { // (4)
            m_prompter.error(closed.error().detail);
            return Outcome::Acted;
        }
    }
    // Blocks until the window closes, so reopen runs only after the restore window is finished.
    m_host.showBackupWindowModal();
    // A reopen failure is reported, but the outcome stays Acted, because the restore window has
    // already run.
    if (m_sharedTables.reopen) {
        if (const auto reopened = m_sharedTables.reopen(); !reopened)
            m_prompter.error(reopened.error().detail);
    }
    return Outcome::Acted;
}

// With no lookup set, nothing is shown at all, not even an empty message.
void Dispatcher::showLocalAddress() {
    if (!m_addressLookup)
        return;
    const auto hex = m_addressLookup();
    if (!hex)
        return; // a failed look-up shows nothing
    // Only the first eight hexadecimal digits, the first address of the joined list, are
    // converted. An empty result still shows the message with empty brackets.
    const QString address =
        hex->isEmpty() ? QString() : HexToDottedAddress(hex->left(kIpv4HexDigits));
    m_prompter.information(QStringLiteral("取得本機之IP位址為： [ ") + address +
                           QStringLiteral(" ]"));
}

} // namespace shell
