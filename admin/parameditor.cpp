// parameditor.cpp: editing the accounting parameters and shared settings.
// Invariants: those of parameditor.h; (1) the window's own copy of the records is written
// only by save(), so cancel() and a No at closing leave the tables as they were.

#include "admin/parameditor.h"

#include "db/database.h"
#include "db/transaction.h"
#include "shell/commonroutines.h"
#include "shell/prompter.h"
#include "shell/settingsstore.h"

namespace admin {

namespace {

using vouchers::VoucherKind;

// Year offset between the era calendar and the Western calendar: with Fyear false, setYear() adds
// it to a typed year (113 is stored as "2024") and yearText() subtracts it again to show the year.
constexpr int kEraOffset = 1911;
// save() writes this into Tax on every save that passes its checks, whatever the record held
// before.
constexpr double kTaxRate = 5;
// setFdate() sets Fyear true for Fdate values from this one up, so Fdate 4 gives true and Fdate 3
// gives false.
constexpr int kWesternForms = 4; // Fdate 4..6

// Trims before parsing, so " 113 " gives 113 and true; for "11a" or an empty text it returns false
// and *value is 0, as QString::toInt leaves it on failure.
bool isInteger(const QString& text, int* value) {
    bool ok = false;
    *value = text.trimmed().toInt(&ok);
    return ok;
}

} // namespace

// The list position plus one is the Fdate value, and its size (6) is the upper bound setFdate()
// accepts; the list is built once on first use.
const QStringList& calendarNames() {
    static const QStringList names{
        QStringLiteral("EEE/MM/DD  (民國年月日)"), QStringLiteral("MM/DD/EEE (民國月日年)"),
        QStringLiteral("DD/MM/EEE (民國日月年)"),  QStringLiteral("YYYY/MM/DD (西元年月日)"),
        QStringLiteral("MM/DD/YYYY (西元月日年)"), QStringLiteral("DD/MM/YYYY (西元日月年)")};
    return names;
}

// The list position plus one is the scheme number, and its size (5) is the upper bound setScheme()
// accepts.
const QStringList& schemeNames() {
    static const QStringList names{QStringLiteral("西元年1碼+月日+流水號 ymmddnnnn"),
                                   QStringLiteral("西元年2碼+月日+流水號 yymmddnnn"),
                                   QStringLiteral("民國年1碼+月日+流水號 emmddnnnn"),
                                   QStringLiteral("民國年2碼+月日+流水號 eemmddnnn"),
                                   QStringLiteral("使用者自訂3碼+流水號  uuunnnnnn")};
    return names;
}

// Used as the title of the close question in confirmClose().
QString parameterCaption() {
    return QStringLiteral("參數設定");
}

ParamEditor::ParamEditor(db::Database& company, shell::SessionContext& session,
                         shell::Prompter& prompter)
    : m_db(company), m_session(session), m_prompter(prompter), m_store(company) {}

// A NotFound from the read means the company has no records yet, so editing starts from default
// settings; any other read error returns before the locks are computed.
core::Status ParamEditor::open() {
    auto read = shell::readCompanySettings(m_db);
    if (read)
        m_stored = *read;
    else if (read.error().code == core::ErrorCode::NotFound)
        m_stored = shell::CompanySettings{};
    else
        return read.error();
    m_record = m_stored;
    m_editing = false;
    // Turns a count into a lock flag (any row locks). The first failing count returns its error,
    // and the flags after it keep the values they had.
    const auto count = [this](const core::Result<int>& n, bool* flag) -> core::Status {
        if (!n)
            return n.error();
        *flag = *n > 0;
        return {};
    };
    // An empty kind counts vouchers of every kind, so any voucher at all sets the general lock.
    if (auto s = count(m_store.voucherCount(), &m_locks.vouchers); !s)
        return s;
    if (auto s = count(m_store.voucherCount(QStringLiteral("D")), &m_locks.receipts); !s)
        return s;
    if (auto s = count(m_store.voucherCount(QStringLiteral("C")), &m_locks.payments); !s)
        return s;
    // The profit locks look up the stored account codes, not pending ones; the locks are computed
    // only here and stay fixed until open() runs again, including after a save.
    if (auto s = count(m_store.accountEntries(m_stored.BE, m_stored.BEnum2), &m_locks.profitUsed);
        !s)
        return s;
    return count(m_store.accountEntries(m_stored.LBE, m_stored.LBEnum2), &m_locks.priorProfitUsed);
}

// Only the in-memory copy is reset; the tables and the locks are untouched.
void ParamEditor::cancel() {
    m_record = m_stored;
    m_editing = false;
    m_failed.reset();
}

// Shows the message and returns false, so each setter can refuse and report failure in one return
// statement.
bool ParamEditor::refuse(const QString& message) {
    m_prompter.warning(message);
    return false;
}

// --- Locks ---

bool ParamEditor::isAccountLocked(AccountSlot slot) const {
    switch (slot) {
    case AccountSlot::Receipt:
        return m_locks.receipts;
    case AccountSlot::Payment:
        return m_locks.payments;
    case AccountSlot::Profit:
        return m_locks.profitUsed;
    case AccountSlot::PriorProfit:
        return m_locks.priorProfitUsed;
    }
    // A slot value outside the four cases counts as locked.
    return true;
}

bool ParamEditor::isAccountEditable(AccountSlot slot) const {
    return m_editing && !isAccountLocked(slot);
}

QString ParamEditor::lockText(AccountSlot slot) const {
    switch (slot) {
    case AccountSlot::Receipt:
        return QStringLiteral("已有現收傳票");
    case AccountSlot::Payment:
        return QStringLiteral("已有現支傳票");
    case AccountSlot::Profit:
    case AccountSlot::PriorProfit:
        return QStringLiteral("已有相關傳票");
    }
    return {};
}

// Reads the pending scheme, so a scheme changed earlier in the same edit decides at once whether
// the prefix can be set; Transfer and any other kind use Tcode.
bool ParamEditor::isPrefixEnabled(VoucherKind kind) const {
    const int scheme = kind == VoucherKind::Receipt   ? m_record.Dcode
                       : kind == VoucherKind::Payment ? m_record.Ccode
                                                      : m_record.Tcode;
    return scheme == shell::kUserPrefixScheme;
}

// Returns a reference into the pending record so the caller assigns in place; Transfer and any
// other kind map to Ttype.
QString& ParamEditor::prefixOf(VoucherKind kind) {
    switch (kind) {
    case VoucherKind::Receipt:
        return m_record.Dtype;
    case VoucherKind::Payment:
        return m_record.Ctype;
    case VoucherKind::Transfer:
        break;
    }
    return m_record.Ttype;
}

int& ParamEditor::schemeOf(VoucherKind kind) {
    switch (kind) {
    case VoucherKind::Receipt:
        return m_record.Dcode;
    case VoucherKind::Payment:
        return m_record.Ccode;
    case VoucherKind::Transfer:
        break;
    }
    return m_record.Tcode;
}

// --- Changes ---

bool ParamEditor::setFdate(int fdate) {
    if (!m_editing)
        return false;
    if (m_locks.vouchers) {
        // The calendar is part of every stored voucher number and date display: drop every
        // pending change of the shared record, as the refusal says.
        m_record.Fyear = m_stored.Fyear;
        m_record.Fdate = m_stored.Fdate;
        m_record.NGBill = m_stored.NGBill;
        m_record.NPBill = m_stored.NPBill;
        return refuse(QStringLiteral("已有傳票資料 不可更改曆別!!!"));
    }
    // The range comes from the calendar list (1..6); setField() passes -1 for a non-integer, which
    // this rejects.
    if (fdate < 1 || fdate > static_cast<int>(calendarNames().size()))
        return refuse(QStringLiteral("曆別須為 1 - 6"));
    m_record.Fdate = fdate;
    // Stored years need no conversion here: they are kept as Western years, and yearText()
    // re-displays them under the new Fyear.
    m_record.Fyear = fdate >= kWesternForms;
    return true;
}

bool ParamEditor::setScheme(VoucherKind kind, int scheme) {
    if (!m_editing)
        return false;
    // The lock is checked before the range, so with vouchers present even an out-of-range scheme
    // gets the lock message.
    if (m_locks.vouchers)
        return refuse(QStringLiteral("已有傳票, 不可變更傳票單號設定"));
    if (scheme < 1 || scheme > static_cast<int>(schemeNames().size()))
        return refuse(QStringLiteral("傳票編號方式須為 1 - 5"));
    schemeOf(kind) = scheme;
    return true;
}

bool ParamEditor::setPrefix(VoucherKind kind, const QString& prefix) {
    // Returns false without any message when the kind's pending scheme is not the user-prefix
    // scheme.
    if (!m_editing || !isPrefixEnabled(kind))
        return false;
    prefixOf(kind) = prefix;
    return true;
}

// Gives the pending codes, so a change not yet saved is already visible.
QPair<QString, QString> ParamEditor::account(AccountSlot slot) const {
    switch (slot) {
    case AccountSlot::Receipt:
        return {m_record.Dnum1, m_record.Dnum2};
    case AccountSlot::Payment:
        return {m_record.Cnum1, m_record.Cnum2};
    case AccountSlot::Profit:
        return {m_record.BE, m_record.BEnum2};
    case AccountSlot::PriorProfit:
        break;
    }
    return {m_record.LBE, m_record.LBEnum2};
}

bool ParamEditor::setAccount(AccountSlot slot, const QString& num_1, const QString& num_2) {
    if (!m_editing)
        return false;
    if (isAccountLocked(slot))
        return refuse(lockText(slot));
    // Starts on the prior-profit pair and is redirected for the other three slots, so PriorProfit
    // and any other slot write LBE and LBEnum2.
    std::pair<QString*, QString*> fields{&m_record.LBE, &m_record.LBEnum2};
    if (slot == AccountSlot::Receipt)
        fields = {&m_record.Dnum1, &m_record.Dnum2};
    if (slot == AccountSlot::Payment)
        fields = {&m_record.Cnum1, &m_record.Cnum2};
    if (slot == AccountSlot::Profit)
        fields = {&m_record.BE, &m_record.BEnum2};
    *fields.first = num_1.trimmed();
    *fields.second = num_2.trimmed();
    return true;
}

// Received writes NGBill and any other slot NPBill; the text is trimmed and not checked against
// the bank table here.
bool ParamEditor::setBank(BankSlot slot, const QString& idno) {
    if (!m_editing)
        return false;
    (slot == BankSlot::Received ? m_record.NGBill : m_record.NPBill) = idno.trimmed();
    return true;
}

// The typed year is read in the calendar in force (pending Fyear): with Fyear false "113" is
// stored as "2024", with Fyear true "2024" is stored as typed. Only being an integer is checked,
// so any integer is accepted.
bool ParamEditor::setYear(YearField field, const QString& text) {
    if (!m_editing)
        return false;
    int year = 0;
    if (!isInteger(text, &year))
        return refuse(QStringLiteral("請輸入正確年份"));
    if (!m_record.Fyear)
        year += kEraOffset;
    (field == YearField::NowY ? m_record.NowY : m_record.CloseY) = QString::number(year);
    return true;
}

// Reverse of setYear(): stored "2024" shows as "113" when Fyear is false; a stored value that is
// not an integer shows as an empty text.
QString ParamEditor::yearText(YearField field) const {
    const QString& stored = field == YearField::NowY ? m_record.NowY : m_record.CloseY;
    if (m_record.Fyear)
        return stored;
    int year = 0;
    return isInteger(stored, &year) ? QString::number(year - kEraOffset) : QString();
}

bool ParamEditor::setCloseMonth(const QString& text) {
    if (!m_editing)
        return false;
    int month = 0;
    if (!isInteger(text, &month) || month < 1 || month > 12)
        return refuse(QStringLiteral("請輸入月份 1 - 12"));
    // Pads to two digits, so "3" is stored as "03" and " 12 " as "12".
    m_record.CloseM = QStringLiteral("%1").arg(month, 2, 10, QLatin1Char('0'));
    return true;
}

bool ParamEditor::setSend(bool fromDate) {
    if (!m_editing)
        return false;
    // "1" turns on the star date field (isStarEnabled()); "0" makes setStar() refuse silently.
    m_record.send = fromDate ? QStringLiteral("1") : QStringLiteral("0");
    return true;
}

// A fresh context carrying only the pending record, so dates are shown in the pending calendar and
// not in the one the session is using.
shell::SessionContext ParamEditor::displayContext() const {
    shell::SessionContext ctx;
    ctx.settings = m_record;
    return ctx;
}

bool ParamEditor::setStar(const QString& displayText) {
    if (!m_editing || !isStarEnabled())
        return false;
    // Parsed with the pending Fdate; an empty text is refused explicitly, as well as a date that
    // does not parse.
    const QDate date = shell::ParseDisplayDate(displayText, m_record.Fdate);
    if (displayText.trimmed().isEmpty() || !date.isValid())
        return refuse(QStringLiteral("請輸入有效日期"));
    m_record.star = date.toString(QStringLiteral("yyyyMMdd"));
    return true;
}

// An empty or unparsable star is shown as the session clock's today.
QString ParamEditor::starDisplay() const {
    const QDate stored = QDate::fromString(m_record.star, QStringLiteral("yyyyMMdd"));
    const QDate shown = stored.isValid() ? stored : m_session.clock.today();
    return shell::StoredToDisplayDate(shown.toString(QStringLiteral("yyyyMMdd")), displayContext());
}

QString ParamEditor::pickStarDate(QDate date) {
    // A date picked from a calendar becomes the working date, as everywhere; the box shows
    // the picked date itself.
    m_session.WorkDate = date;
    // m_record.star is not written here; only the returned display text carries the picked date.
    shell::RefreshWorkDateText(m_session);
    return shell::StoredToDisplayDate(date.toString(QStringLiteral("yyyyMMdd")), displayContext());
}

// --- Save and close ---

bool ParamEditor::save() {
    if (!m_editing)
        return false;
    // The previous failed field is cleared first, so failedField() always describes this attempt
    // only.
    m_failed.reset();
    // The result itself can fail as well as report a rule failure: a failed check (not a broken
    // rule) is shown as an error with no field named.
    auto failure = shell::CheckParamAccounts(m_db, m_record);
    if (!failure) {
        m_prompter.error(failure.error().detail);
        return false;
    }
    std::optional<shell::ParamRuleFailure> first = *failure;
    if (!first)
        first = shell::CheckUserPrefixes(m_record);
    if (first) {
        m_failed = first->field;
        return refuse(first->message);
    }
    // Tax and Dollar are set in the pending record before writing, so they stay there even if the
    // write below fails.
    m_record.Tax = kTaxRate;
    m_record.Dollar = QStringLiteral("NT");
    // Snapshot of the session settings, restored on failure because PostParamRecord receives the
    // session and may change it before a later step fails.
    const shell::CompanySettings before = m_session.settings;
    db::Transaction tx(m_db);
    // Each step runs only if the one before it succeeded; any failure, including a failed begin,
    // rolls back both writes.
    core::Status written = tx.begin();
    if (written)
        written = shell::writeShareSettings(m_db, m_record, shell::stampOf(m_session));
    if (written)
        written = shell::PostParamRecord(m_db, m_session, m_prompter, m_record);
    if (written)
        written = tx.commit();
    if (!written) {
        tx.rollback();
        m_session.settings = before;
        shell::RefreshDerivedSettings(m_session);
        // A Refused error is not shown here; any other error shows its detail.
        if (written.error().code != core::ErrorCode::Refused)
            m_prompter.error(written.error().detail);
        return false;
    }
    // After the commit the saved values become the baseline, so a later cancel() returns to them
    // and not to what open() read.
    m_stored = m_record;
    m_editing = false;
    return true;
}

// Outside editing the window may close at once; Yes returns save()'s result, so a failed check
// keeps the window open.
bool ParamEditor::confirmClose() {
    if (!m_editing)
        return true;
    switch (m_prompter.askYesNoCancel(QStringLiteral("儲存編輯中的資料?"), shell::Answer::Cancel,
                                      parameterCaption())) {
    case shell::Answer::Cancel:
        return false;
    case shell::Answer::Yes:
        return save();
    case shell::Answer::No:
        cancel();
        return true;
    }
    return false;
}

// On a failed read the session keeps its settings, but the derived values are refreshed anyway.
void ParamEditor::finish() {
    auto read = shell::readCompanySettings(m_db);
    if (read)
        m_session.settings = *read;
    shell::RefreshDerivedSettings(m_session);
}

// --- By field name ---

QList<QPair<QString, QString>> ParamEditor::fieldValues() const {
    // Years are shown in the calendar in force and star only when send is "1"; StartM is listed
    // but setField() has no branch for it, so setting it is Invalid.
    const shell::CompanySettings& r = m_record;
    return {{QStringLiteral("Fdate"), QString::number(r.Fdate)},
            {QStringLiteral("NGBill"), r.NGBill},
            {QStringLiteral("NPBill"), r.NPBill},
            {QStringLiteral("Dcode"), QString::number(r.Dcode)},
            {QStringLiteral("Dtype"), r.Dtype},
            {QStringLiteral("Ccode"), QString::number(r.Ccode)},
            {QStringLiteral("Ctype"), r.Ctype},
            {QStringLiteral("Tcode"), QString::number(r.Tcode)},
            {QStringLiteral("Ttype"), r.Ttype},
            {QStringLiteral("Dnum1"), r.Dnum1},
            {QStringLiteral("Dnum2"), r.Dnum2},
            {QStringLiteral("Cnum1"), r.Cnum1},
            {QStringLiteral("Cnum2"), r.Cnum2},
            {QStringLiteral("BE"), r.BE},
            {QStringLiteral("BEnum2"), r.BEnum2},
            {QStringLiteral("LBE"), r.LBE},
            {QStringLiteral("LBEnum2"), r.LBEnum2},
            {QStringLiteral("StartM"), r.StartM},
            {QStringLiteral("NowY"), yearText(YearField::NowY)},
            {QStringLiteral("CloseY"), yearText(YearField::CloseY)},
            {QStringLiteral("CloseM"), r.CloseM},
            {QStringLiteral("send"), r.send},
            {QStringLiteral("star"), isStarEnabled() ? starDisplay() : QString()}};
}

core::Status ParamEditor::setField(const QString& name, const QString& value) {
    // Each name is tested against every branch ignoring case, so "dnum1" sets Dnum1.
    const auto is = [&name](const char* field) {
        return name.compare(QLatin1String(field), Qt::CaseInsensitive) == 0;
    };
    const auto number = [&value] {
        bool ok = false;
        const int n = value.trimmed().toInt(&ok);
        // A non-integer becomes -1, which the range checks of setFdate() and setScheme() refuse.
        return ok ? n : -1;
    };
    struct AccountField {
        const char* num1;
        const char* num2;
        AccountSlot slot;
    };
    const AccountField accounts[] = {{"Dnum1", "Dnum2", AccountSlot::Receipt},
                                     {"Cnum1", "Cnum2", AccountSlot::Payment},
                                     {"BE", "BEnum2", AccountSlot::Profit},
                                     {"LBE", "LBEnum2", AccountSlot::PriorProfit}};
    const std::pair<const char*, VoucherKind> kinds[] = {
        {"D", VoucherKind::Receipt}, {"C", VoucherKind::Payment}, {"T", VoucherKind::Transfer}};
    // Stays empty when no branch matched, which marks an unknown name; otherwise it holds the
    // setter's answer.
    std::optional<bool> done;
    if (is("Fdate"))
        done = setFdate(number());
    if (is("NGBill"))
        done = setBank(BankSlot::Received, value);
    if (is("NPBill"))
        done = setBank(BankSlot::Paid, value);
    if (is("NowY"))
        done = setYear(YearField::NowY, value);
    if (is("CloseY"))
        done = setYear(YearField::CloseY, value);
    if (is("CloseM"))
        done = setCloseMonth(value);
    if (is("star"))
        done = setStar(value);
    if (is("send")) {
        // Only exactly "0" or "1" is accepted, with no trimming, before setSend() is called.
        if (value != QLatin1String("0") && value != QLatin1String("1"))
            return core::Error{core::ErrorCode::Invalid, QStringLiteral("send is 0 or 1")};
        done = setSend(value == QLatin1String("1"));
    }
    for (const auto& [letter, kind] : kinds) {
        // Builds "Dcode"/"Dtype", "Ccode"/"Ctype" and "Tcode"/"Ttype" from the letters.
        if (is((QByteArray(letter) + "code").constData()))
            done = setScheme(kind, number());
        if (is((QByteArray(letter) + "type").constData())) {
            // A prefix under another scheme is reported as Invalid, not Refused, because
            // setPrefix() would fail without showing anything.
            if (!isPrefixEnabled(kind))
                return core::Error{core::ErrorCode::Invalid,
                                   QStringLiteral("%1 is used with scheme 5 only").arg(name)};
            done = setPrefix(kind, value);
        }
    }
    for (const AccountField& a : accounts) {
        // The other half is taken from the pending record, so setting Dnum1 keeps the current
        // Dnum2 and the pair is written together.
        const auto [num1, num2] = account(a.slot);
        if (is(a.num1))
            done = setAccount(a.slot, value, num2);
        if (is(a.num2))
            done = setAccount(a.slot, num1, value);
    }
    if (!done)
        return core::Error{core::ErrorCode::Invalid,
                           QStringLiteral("%1 is not a field that can be set").arg(name)};
    // False means refused: the message has already been shown by refuse(), except outside editing,
    // where nothing is shown.
    if (!*done)
        return core::Error{core::ErrorCode::Refused, name};
    return {};
}

} // namespace admin
