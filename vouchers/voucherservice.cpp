// voucherservice.cpp: the voucher being edited and the save, change, delete and void
// operations in their documented order of checks.
// Invariants: those of voucherservice.h, and
//   (6) Every check that can refuse runs before the transaction begins; inside it only the
//       engine, a change by another workstation (7) and the period rules as stored when
//       the write lock is held (enterBooks) can refuse, and any failure rolls everything
//       back (db::Transaction).
//   (7) Old figures are taken from the voucher as stored when the transaction holds the write
//       lock, never from a copy read earlier; and that stored voucher must still be the one
//       the edit began from (unchangedSince), or the save is refused and nothing written.
// States: Browsing -beginAdd()-> Adding; Browsing -beginChange()-> Changing;
//         Adding/Changing -save()/cancel()/discard()-> Browsing (enterBrowsing()).
// Checks: voucherchecks.cpp. Posting: posting.cpp. Delete and void: voucherremoval.cpp.

#include "vouchers/voucherservice.h"

#include <QDate>

#include "core/check.h"
#include "db/database.h"
#include "db/transaction.h"
#include "shell/accountingperiods.h"
#include "shell/prompter.h"
#include "shell/sessioncontext.h"
#include "shell/voucherprefixes.h"
#include "vouchers/bookslock.h"
#include "vouchers/numbering.h"
#include "vouchers/posting.h"

namespace vouchers {

namespace {

core::Error invalid(const QString& text) {
    return {core::ErrorCode::Invalid, text};
}
// A question answered so that the operation stops; the detail is the question.
core::Error cancelled(const QString& question) {
    return {core::ErrorCode::Cancelled, question};
}

QString sideOfKind(const QString& notedef) {
    if (notedef == kindCode(VoucherKind::Receipt))
        return creditText();
    if (notedef == kindCode(VoucherKind::Payment))
        return debitText();
    return {};
}

// A line as appended, nothing typed into it (its side and department are defaults).
bool isUntouched(const VoucherLine& line) {
    return line.Moneys.isZero() && line.num_1.trimmed().isEmpty() &&
           line.num_2.trimmed().isEmpty() && line.memo.trimmed().isEmpty() &&
           line.prjno.trimmed().isEmpty();
}

bool hasAmount(const Voucher& v) {
    return std::any_of(v.lines.cbegin(), v.lines.cend(),
                       [](const VoucherLine& l) { return !l.Moneys.isZero(); });
}

} // namespace

VoucherService::VoucherService(db::Database& company, shell::SessionContext& session,
                               shell::Prompter& prompter, ExternalConnection external)
    : m_store(company), m_session(session), m_prompter(prompter), m_external(std::move(external)) {}

VoucherService::~VoucherService() = default;

QString VoucherService::accountName(const QString& num_1, const QString& num_2) {
    return m_store.accountName(num_1, num_2);
}

bool VoucherService::takesDepartment(const QString& num_1, const QString& num_2) {
    auto found = m_store.account(num_1, num_2);
    return !(found && *found && !(*found)->dptma);
}

// --- Browsing ---

core::Result<Voucher> VoucherService::loadStored(const QString& notedef, const QString& noteno) {
    auto found = m_store.voucher(notedef.trimmed().toUpper(), noteno.trimmed());
    if (!found)
        return found.error();
    if (!*found)
        return core::Error{core::ErrorCode::NotFound,
                           QStringLiteral("voucher %1 %2 does not exist").arg(notedef, noteno)};
    sortLines((*found)->lines);
    return std::move(**found);
}

core::Result<Voucher> VoucherService::unchangedSince(const Voucher& seen) {
    auto stored = loadStored(seen.header.notedef, seen.header.noteno);
    if (!stored && stored.error().code != core::ErrorCode::NotFound)
        return stored.error();
    if (!stored || *stored != seen)
        return refusedWith(m_prompter, QStringLiteral("此張傳票已被其他使用者變更，請重新讀取"));
    return stored;
}

core::Status VoucherService::show(const QString& notedef, const QString& noteno) {
    if (m_state != EditState::Browsing)
        return invalid(QStringLiteral("a voucher is being edited"));
    auto stored = loadStored(notedef, noteno);
    if (!stored)
        return stored.error();
    showWritten(std::move(*stored));
    return {};
}

core::Result<QList<VoucherKind>> VoucherService::kindsOfNumber(const QString& noteno) {
    QList<VoucherKind> kinds;
    for (VoucherKind kind : {VoucherKind::Receipt, VoucherKind::Payment, VoucherKind::Transfer}) {
        auto found = m_store.voucher(kindCode(kind), noteno.trimmed());
        if (!found)
            return found.error();
        if (*found)
            kinds << kind;
    }
    return kinds;
}

void VoucherService::enterBrowsing() {
    m_state = EditState::Browsing;
    m_restricted = false;
    m_stored.reset();
    m_currentLine = -1;
    m_session.resetWorkDate();
    shell::ComputeVoucherPrefixes(m_session);
}

// --- Adding ---

core::Status VoucherService::beginAdd() {
    if (m_state != EditState::Browsing)
        return invalid(QStringLiteral("a voucher is being edited"));
    m_voucher = Voucher{};
    m_voucher.header.noteno = m_session.WorkDateText;
    m_voucher.header.notedate = m_session.WorkDateText;
    m_state = EditState::Adding;
    m_restricted = false;
    m_currentLine = -1;
    m_lastLineNo = 0;
    return {};
}

core::Status VoucherService::chooseKind(VoucherKind kind) {
    if (m_state != EditState::Adding)
        return invalid(QStringLiteral("the kind is chosen while adding"));
    if (!m_voucher.lines.isEmpty())
        return invalid(QStringLiteral("the kind cannot change once lines exist"));
    VoucherHeader& h = m_voucher.header;
    h.notedef = kindCode(kind);
    const shell::CompanySettings& s = m_session.settings;
    h.num_1 = kind == VoucherKind::Receipt   ? s.Dnum1
              : kind == VoucherKind::Payment ? s.Cnum1
                                             : QString();
    h.num_2 = kind == VoucherKind::Receipt   ? s.Dnum2
              : kind == VoucherKind::Payment ? s.Cnum2
                                             : QString();
    return {};
}

core::Status VoucherService::setDate(const QString& notedate) {
    if (m_state != EditState::Adding)
        return invalid(QStringLiteral("the date is set while adding"));
    const QString date = notedate.trimmed();
    const QDate day = QDate::fromString(date, QStringLiteral("yyyyMMdd"));
    if (date.size() != 8 || !day.isValid()) {
        return refusedWith(m_prompter, QStringLiteral("日期輸入錯誤"));
    }
    if (auto open = checkOpenYear(date, m_session.settings, m_prompter); !open)
        return open;
    m_voucher.header.notedate = date;
    for (VoucherLine& line : m_voucher.lines)
        line.notedate = date;
    m_session.WorkDate = day;
    m_session.refreshWorkDateText();
    shell::ComputeVoucherPrefixes(m_session);
    return {};
}

core::Status VoucherService::setCashAccount(const QString& num_1, const QString& num_2) {
    if (m_state != EditState::Adding || !m_voucher.isCash())
        return invalid(QStringLiteral("a cash account is set while adding a cash voucher"));
    const bool receipt = m_voucher.header.notedef == kindCode(VoucherKind::Receipt);
    const shell::CompanySettings& s = m_session.settings;
    const QString default1 = receipt ? s.Dnum1 : s.Cnum1;
    const QString default2 = receipt ? s.Dnum2 : s.Cnum2;
    VoucherHeader& h = m_voucher.header;
    if (default1.trimmed().isEmpty()) {
        h.num_1 = num_1.trimmed();
        h.num_2 = num_2.trimmed();
        return {};
    }
    if (num_1.trimmed() == h.num_1 && num_2.trimmed() == h.num_2)
        return {};
    const QString text = QStringLiteral("您所選取之會計科目與參數設定值不符！");
    m_prompter.warning(text);
    h.num_1 = default1;
    h.num_2 = default2;
    return refused(text);
}

core::Status VoucherService::takeOverTemplate(const Voucher& tmpl) {
    if (m_state != EditState::Adding)
        return invalid(QStringLiteral("templates are used while adding"));
    if (kindChosen()) {
        const QString text = QStringLiteral("點取常用傳票請勿先點選【傳票性質】，請重新輸入！");
        m_prompter.warning(text);
        cancel();
        return refused(text);
    }
    const auto kind = tmpl.kind();
    if (!kind)
        return invalid(QStringLiteral("the template has no voucher kind"));
    m_voucher.header.notedef = kindCode(*kind);
    m_voucher.header.num_1 = *kind == VoucherKind::Transfer ? QString() : tmpl.header.num_1;
    m_voucher.header.num_2 = *kind == VoucherKind::Transfer ? QString() : tmpl.header.num_2;
    m_lastLineNo = 0;
    for (const VoucherLine& t : tmpl.lines) {
        VoucherLine line = newLine();
        line.DC = t.DC;
        line.num_1 = t.num_1;
        line.num_2 = t.num_2;
        line.memo = t.memo;
        line.deptno = t.deptno;
        line.prjno = t.prjno;
        line.Moneys = t.Moneys;
        m_voucher.lines << line;
    }
    return {};
}

// --- Lines ---

core::Status VoucherService::requireEditing() {
    if (m_state == EditState::Browsing)
        return invalid(QStringLiteral("no voucher is being edited"));
    if (!kindChosen()) {
        return refusedWith(m_prompter, QStringLiteral("請選擇傳票性質！"));
    }
    return {};
}

core::Status VoucherService::checkEditable() {
    if (auto s = requireEditing(); !s)
        return s;
    const LockUse use = m_state == EditState::Adding ? LockUse::Adding : LockUse::Changing;
    return checkDateLocks(m_voucher.header.notedate, m_session.settings, use, m_prompter);
}

VoucherLine VoucherService::newLine() {
    VoucherLine line;
    line.notedef = m_voucher.header.notedef;
    line.noteno = m_voucher.header.noteno;
    line.notedate = m_voucher.header.notedate;
    line.noteseq = QString::number(++m_lastLineNo);
    line.DC = sideOfKind(line.notedef);
    line.deptno = QStringLiteral("000");
    return line;
}

// A side chosen but no account: the line was begun and not finished, so no line follows it.
core::Status VoucherService::checkCursorLineComplete() {
    if (m_currentLine < 0 || m_currentLine >= m_voucher.lines.size())
        return {};
    const VoucherLine& line = m_voucher.lines[m_currentLine];
    if (line.num_1.trimmed().isEmpty() && !line.DC.trimmed().isEmpty())
        return refusedWith(m_prompter,
                           QStringLiteral("請輸入總帳科目、明細科目及金額欄必需都輸入資料！"));
    return {};
}

core::Result<int> VoucherService::appendLine() {
    if (auto s = checkEditable(); !s)
        return s.error();
    if (m_restricted)
        return invalid(QStringLiteral("only the line text may change"));
    if (auto s = checkCursorLineComplete(); !s)
        return s.error();
    m_voucher.lines << newLine();
    m_currentLine = int(m_voucher.lines.size()) - 1;
    return m_currentLine;
}

core::Result<int> VoucherService::appendLineAfterLast() {
    if (auto s = checkEditable(); !s)
        return s.error();
    if (m_restricted)
        return invalid(QStringLiteral("only the line text may change"));
    if (auto s = checkCursorLineComplete(); !s)
        return s.error();
    if (!m_voucher.lines.isEmpty())
        m_lastLineNo = lineNumber(m_voucher.lines.last().noteseq);
    m_voucher.lines << newLine();
    m_currentLine = int(m_voucher.lines.size()) - 1;
    return m_currentLine;
}

core::Status VoucherService::setLine(int index, const VoucherLine& values) {
    if (auto s = checkEditable(); !s)
        return s;
    if (index < 0 || index >= m_voucher.lines.size())
        return invalid(QStringLiteral("no such line"));
    VoucherLine& line = m_voucher.lines[index];
    QString deptno = values.deptno.trimmed();
    const bool accountChanged =
        values.num_1.trimmed() != line.num_1 || values.num_2.trimmed() != line.num_2;
    if (accountChanged && deptno == u"000" && !values.num_1.trimmed().isEmpty() &&
        !values.num_2.trimmed().isEmpty() && !takesDepartment(values.num_1, values.num_2))
        deptno.clear();
    if (m_restricted) {
        const bool othersSame = values.DC == line.DC && values.num_1 == line.num_1 &&
                                values.num_2 == line.num_2 && values.deptno == line.deptno &&
                                values.Moneys == line.Moneys && values.prjno == line.prjno;
        if (!othersSame)
            return invalid(QStringLiteral("only the line text may change"));
    }
    line.DC = m_voucher.isCash() ? sideOfKind(line.notedef) : values.DC.trimmed();
    line.num_1 = values.num_1.trimmed();
    line.num_2 = values.num_2.trimmed();
    line.deptno = deptno;
    line.memo = values.memo;
    line.Moneys = values.Moneys;
    line.prjno = values.prjno.trimmed();
    line.notedate = m_voucher.header.notedate;
    m_currentLine = index;
    return {};
}

core::Status VoucherService::removeLine(int index) {
    if (auto s = checkEditable(); !s)
        return s;
    if (m_restricted)
        return invalid(QStringLiteral("only the line text may change"));
    if (index < 0 || index >= m_voucher.lines.size())
        return invalid(QStringLiteral("no such line"));
    m_voucher.lines.removeAt(index);
    if (m_currentLine >= m_voucher.lines.size())
        m_currentLine = int(m_voucher.lines.size()) - 1;
    return {};
}

core::Status VoucherService::checkLine(int index) {
    if (index < 0 || index >= m_voucher.lines.size())
        return invalid(QStringLiteral("no such line"));
    LineRules rules(m_store, m_session.settings, m_prompter);
    return rules.checkLine(m_voucher.lines[index]);
}

core::Result<VoucherTotals> VoucherService::totals() {
    return computeTotals(m_voucher, m_prompter);
}

// --- Save ---

core::Result<QString> VoucherService::discard(core::Error error) {
    cancel();
    return error;
}

core::Status VoucherService::validateAll() {
    LineRules rules(m_store, m_session.settings, m_prompter);
    if (auto s = rules.checkHeader(m_voucher.header); !s)
        return s;
    // Zero lines are dropped at the clean-up before posting, so they are not checked: a blank
    // line left at the end of the grid does not stop the save.
    for (const VoucherLine& line : m_voucher.lines)
        if (!line.Moneys.isZero())
            if (auto s = rules.checkLine(line); !s)
                return s;
    return {};
}

void VoucherService::stamp(Voucher& v, const QString& date) const {
    auto apply = [&](Stamps& s) {
        if (m_state == EditState::Adding) {
            s.Cdate = date;
            s.Cuser = m_session.CurrentUserId;
        } else {
            s.Udate = date;
            s.Uuser = m_session.CurrentUserId;
        }
    };
    apply(v.header.stamps);
    for (VoucherLine& line : v.lines)
        apply(line.stamps);
}

// The checks and questions of save() in their order; a restricted change stops after the
// questions (only its texts are written).
core::Status VoucherService::checkBeforeWriting() {
    const LockUse use = m_state == EditState::Adding ? LockUse::Adding : LockUse::Changing;
    if (auto s = checkDateLocks(m_voucher.header.notedate, m_session.settings, use, m_prompter); !s)
        return s;

    if (auto s = checkSides(m_voucher, m_prompter); !s)
        return s;
    const auto totals = computeTotals(m_voucher, m_prompter);
    if (!totals)
        return totals.error();
    if (totals->debit != totals->credit)
        return refusedWith(m_prompter, QStringLiteral("借貸不平"));

    m_session.WorkDate = m_session.clock.today();
    if (const int asked = questionedLine(); asked >= 0 && m_voucher.lines[asked].Moneys.isZero()) {
        const QString question = QStringLiteral("傳票輸入不完整，未輸入金額！是否繼續編輯？");
        const auto answer =
            m_prompter.askYesNo(question, shell::Answer::Yes, QStringLiteral("注意"));
        if (answer == shell::Answer::Yes)
            return cancelled(question);
        return discard(cancelled(question)).error();
    }

    if (m_restricted)
        return {};

    // The single-date check accepts every month of the accounting year, January to June of
    // a July-start year included (shell/accountingperiods.h).
    if (!shell::CheckDateRange(m_voucher.header.notedate, QString(), m_session, m_prompter))
        return refused(QStringLiteral("日期輸入錯誤"));
    if (auto s = checkBalance(m_voucher, m_prompter); !s)
        return s;

    // A voucher whose every line is zero would be stored without lines after the clean-up;
    // it is as incomplete as one without lines.
    if (!hasAmount(m_voucher)) {
        const QString question = QStringLiteral("傳票不完整，是否繼續?");
        const auto answer = m_prompter.askYesNoCancel(question);
        if (answer == shell::Answer::Yes)
            return cancelled(question);
        return discard(cancelled(question)).error();
    }
    return validateAll();
}

core::Status VoucherService::checkSave() {
    if (m_state != EditState::Adding)
        return invalid(QStringLiteral("no voucher is being added"));
    if (auto s = checkBeforeWriting(); !s)
        return s;
    for (const VoucherLine& line : m_voucher.lines)
        if (!line.Moneys.isZero())
            if (auto s = m_store.checkLineText(line); !s)
                return s;
    return {};
}

core::Result<QString> VoucherService::save() {
    if (auto s = requireEditing(); !s)
        return s.error();
    const LockUse use = m_state == EditState::Adding ? LockUse::Adding : LockUse::Changing;
    // Stamps and posting dates are WorkDateText as the edit left it (the voucher date while
    // adding), before WorkDate returns to today.
    const QString stampDate = m_session.WorkDateText;
    if (auto s = checkBeforeWriting(); !s)
        return s.error();
    if (m_restricted)
        return writeTexts();

    Voucher v;
    // A server may end the transaction to break a deadlock with another workstation; the
    // save then runs again from the voucher as entered.
    auto written = db::retryingConflicts([&]() -> core::Result<QString> {
        v = m_voucher;
        stamp(v, stampDate);
        db::Transaction tx(m_store.database());
        if (auto s = tx.begin(); !s)
            return s.error();
        if (auto s = enterBooks(v.header.notedate, use); !s)
            return s.error();
        auto number = write(v, stampDate);
        if (!number)
            return number;
        if (auto s = tx.commit(); !s)
            return s.error();
        return number;
    });
    if (!written) {
        // A voucher changed by someone else meanwhile has shown its own message.
        if (written.error().code != core::ErrorCode::Refused)
            m_prompter.warning(QStringLiteral("資料有誤，系統將取消此張傳票，重新作業"));
        return discard(written.error());
    }
    enterBrowsing();
    showWritten(std::move(v));
    return *written;
}

// The line the incomplete-entry question is about: the cursor's, or the one above it when the
// cursor rests on a line nothing was typed into (Enter after the last column appends one, and
// that is no unfinished entry). -1: none.
int VoucherService::questionedLine() const {
    int line = m_currentLine;
    if (line < 0 || line >= m_voucher.lines.size())
        return -1;
    if (line > 0 && isUntouched(m_voucher.lines[line]))
        --line;
    return line;
}

// The voucher just written becomes the current one, as stored (no second read).
void VoucherService::showWritten(Voucher v) {
    m_voucher = std::move(v);
}

core::Status VoucherService::enterBooks(const QString& notedate, LockUse use) {
    if (auto s = shareBooks(m_store.database()); !s)
        return s;
    shell::CompanySettings now = m_session.settings;
    if (auto s = m_store.readPeriodBounds(now); !s)
        return s;
    return checkDateLocks(notedate, now, use, m_prompter);
}

// The writes of one save, inside its transaction (invariants 1-3).
core::Result<QString> VoucherService::write(Voucher& v, const QString& stampDate) {
    Posting posting(m_store, m_session, stampDate);
    if (m_state == EditState::Changing) {
        auto stored = unchangedSince(*m_stored);
        if (!stored)
            return stored.error();
        if (auto s = posting.subtractTotals(*stored); !s)
            return s.error();
        if (auto s = posting.removeEntries(*stored); !s)
            return s.error();
        if (auto s = m_store.deleteLines(v.header.notedef, v.header.noteno); !s)
            return s.error();
    } else {
        const auto kind = v.kind();
        LEDGORA_CHECK(kind);
        auto number = nextVoucherNumber(m_store, m_session, *kind, v.header.notedate);
        if (!number)
            return number.error();
        v.header.noteno = *number;
    }

    // Clean-up: zero lines go, the others keep their numbers, padded to four digits. Offset
    // links would follow a renumbered line, but only lines without links are ever renumbered
    // here (a voucher whose lines hold links is edited in restricted mode).
    QList<VoucherLine> kept;
    for (VoucherLine line : v.lines) {
        if (line.Moneys.isZero())
            continue;
        line.noteno = v.header.noteno;
        line.notedate = v.header.notedate;
        line.noteseq = paddedLineNumber(lineNumber(line.noteseq));
        kept << line;
    }
    sortLines(kept);
    v.lines = kept;

    if (m_state == EditState::Changing) {
        if (auto s = m_store.updateHeader(v.header); !s)
            return s.error();
    } else if (auto s = m_store.insertHeader(v.header); !s) {
        return s.error();
    }
    if (auto s = m_store.insertLines(v.lines); !s)
        return s.error();

    if (m_state == EditState::Changing) {
        // An entry that later vouchers settled keeps the sum of the links pointing at it.
        auto settled = m_store.settledAmounts(v.header.notedef, v.header.noteno);
        if (!settled)
            return settled.error();
        if (auto s = posting.post(v, &*settled); !s)
            return s.error();
    } else if (auto s = posting.post(v); !s) {
        return s.error();
    }
    return v.header.noteno;
}

// Restricted edit: only the line texts are stored, in the lines and their ledger entries (the
// cash entry carries the first line's text). Totals and entries' amounts stay as they are.
core::Result<QString> VoucherService::writeTexts() {
    LEDGORA_CHECK(m_stored);
    Voucher v = m_voucher;
    stamp(v, m_session.WorkDateText);
    db::Transaction tx(m_store.database());
    auto failed = [this](const core::Error& e) {
        m_prompter.warning(QStringLiteral("資料有誤，系統將取消此張傳票，重新作業"));
        return discard(e);
    };
    if (auto s = tx.begin(); !s)
        return failed(s.error());
    if (auto s = enterBooks(v.header.notedate, LockUse::Changing); !s)
        return s.error().code == core::ErrorCode::Refused ? discard(s.error()) : failed(s.error());
    if (auto stored = unchangedSince(*m_stored); !stored)
        return discard(stored.error());
    for (const VoucherLine& line : v.lines) {
        if (auto s = m_store.updateLineText(line); !s)
            return failed(s.error());
        if (auto s = m_store.updateEntryText(line.notedef, line.noteno, line.noteseq, line.memo);
            !s)
            return failed(s.error());
    }
    const VoucherLine* first = v.firstLine();
    const VoucherLine* last = v.lastLine();
    if (v.isCash() && first) {
        const QString cashSeq = paddedLineNumber(lineNumber(last->noteseq) + 1);
        if (auto s =
                m_store.updateEntryText(v.header.notedef, v.header.noteno, cashSeq, first->memo);
            !s)
            return failed(s.error());
    }
    if (auto s = tx.commit(); !s)
        return failed(s.error());
    const QString number = v.header.noteno;
    enterBrowsing();
    showWritten(std::move(v));
    return number;
}

void VoucherService::cancel() {
    if (m_state == EditState::Browsing)
        return;
    std::optional<Voucher> stored = m_stored;
    enterBrowsing();
    m_voucher = stored ? *stored : Voucher{};
}

// --- Change ---

core::Status VoucherService::beginChange(const QString& notedef, const QString& noteno) {
    if (m_state != EditState::Browsing)
        return invalid(QStringLiteral("a voucher is being edited"));
    auto stored = loadStored(notedef, noteno);
    if (!stored)
        return stored.error();
    const Voucher& v = *stored;
    if (const VoucherLine* first = v.firstLine(); first && !first->Rotate.isEmpty()) {
        auto depreciation = m_store.isDepreciationVoucher(v.header.noteno);
        if (!depreciation)
            return depreciation.error();
        const QString text = *depreciation
                                 ? QStringLiteral("此張傳票為折舊攤提傳票，故不得修改！")
                                 : QStringLiteral("此張傳票為Stockra之【") + first->Rotate +
                                       QStringLiteral("】拋轉過來的傳票，故無法修改！");
        m_prompter.warning(text);
        return refused(text);
    }
    if (v.header.outcode) {
        const QString text = QStringLiteral("此張傳票已作廢不允許修改");
        m_prompter.warning(text);
        return refused(text);
    }
    bool restricted = false;
    for (const VoucherLine& line : v.lines) {
        auto links = m_store.settlingLinks(line.notedef, line.noteno, line.noteseq);
        if (!links)
            return links.error();
        if (links->isEmpty())
            continue;
        m_prompter.warning(QStringLiteral("此張傳票含有對沖科目資料，僅摘要一欄可以修改"));
        restricted = true;
    }
    auto asset = m_store.isAssetVoucher(v.header.noteno);
    if (!asset)
        return asset.error();
    if (*asset) {
        m_prompter.warning(QStringLiteral("此張傳票為財產資料傳票，僅摘要一欄可以修改！"));
        restricted = true;
    }
    m_voucher = v;
    m_stored = v;
    m_restricted = restricted;
    m_state = EditState::Changing;
    m_currentLine = -1;
    const VoucherLine* last = v.lastLine();
    m_lastLineNo = last ? lineNumber(last->noteseq) : 0;
    return {};
}

} // namespace vouchers
