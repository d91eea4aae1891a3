// ledger.cpp: the walks from the ledgers' statements to their lines.
// Invariants:
//   (1) Amounts are summed in ten-thousandths; a side "借" adds, any other side subtracts.
//   (2) The general ledgers take their sums from db/postingsums.h (month rows for whole months),
//       the detail ledger reads its entries once, in account order; every account either
//       names is looked up in the chart's accounts of the range before anything is kept, so
//       a missing account stops the run with no partial ledger.
//   (3) The general ledgers' lines follow the chart's order; the detail ledger's follow the
//       entries' account order, which is the same code order.

#include "books/ledger.h"

#include <QSqlError>
#include <QSqlQuery>

#include "books/bookprintoptions.h"
#include "db/postingsums.h"
#include "shell/displaydates.h"
#include "shell/prompter.h"

namespace books {

namespace {

const QString kMissingAccount = QStringLiteral("發現錯誤: 會計科目表遺失資料");

// The newline keeps codes apart: ("1", "23") and ("12", "3") give different keys.
QString keyOf(const QString& num_1, const QString& num_2) {
    return num_1 + u'\n' + num_2;
}

// Trimmed, so a padded "借 " still counts as debit. Any other value, including an empty one, is
// treated as credit.
bool isDebit(const QVariant& dc) {
    return dc.toString().trimmed() == u"借";
}

// Each index is taken before the append, so it equals the account's position in accounts. A key
// seen twice is overwritten and points to the later account.
core::Status readAccounts(LedgerStore& store, Ledger& ledger, bool generalOnly) {
    auto q = store.accounts(ledger.request.range, generalOnly);
    if (!q)
        return q.error();
    while (q->next()) {
        LedgerAccount a{q->value(0).toString(), q->value(1).toString(), q->value(2).toString()};
        ledger.nameIndex.insert(keyOf(a.Num_1, a.Num_2), static_cast<int>(ledger.accounts.size()));
        ledger.accounts << a;
    }
    return endOfRows(*q);
}

// --- General ledgers ---

core::Status computeBalances(LedgerStore& store, Ledger& ledger, const QString& y) {
    // The general ledger without detail reads only general accounts and folds every detail code
    // into "000".
    const bool byGeneral = ledger.kind == LedgerKind::General;
    if (core::Status read = readAccounts(store, ledger, byGeneral); !read)
        return read;
    struct Sums {
        core::Money F, D, C;
        bool touched = false;
    };
    // One Sums per account, at the same index as in accounts.
    QList<Sums> sums(ledger.accounts.size());
    const LedgerRequest& r = ledger.request;
    auto found = db::sumsFromMonthRows(store.postings(), {r.range, y, r.dayS, r.dayE, byGeneral});
    if (!found)
        return found.error();
    for (const db::AccountSums& a : *found) {
        if (a.count == 0)
            continue; // only dates outside the opening and the period
        if (a.num_1.trimmed().isEmpty())
            continue;
        // For example, sums for 1101/001 and 1101/002 both land on 1101/000 in the General ledger.
        const QString num_2 = byGeneral ? QStringLiteral("000") : a.num_2;
        const auto index = ledger.nameIndex.constFind(keyOf(a.num_1, num_2));
        // An unknown account stops the run here. Balances are appended only after this loop, so no
        // partial ledger is kept.
        if (index == ledger.nameIndex.cend())
            return core::makeError(core::ErrorCode::NotFound, kMissingAccount);
        Sums& s = sums[*index];
        s.touched = true;
        s.F += a.F;
        s.D += a.D;
        s.C += a.C;
    }
    for (qsizetype i = 0; i < sums.size(); ++i) {
        const Sums& s = sums[i];
        // Accounts with no sums row drop out. Zero sums drop out only for GeneralDetail, so a
        // General account that nets to zero still prints.
        if (!s.touched)
            continue;
        if (!byGeneral && s.F.isZero() && s.D.isZero() && s.C.isZero())
            continue;
        const LedgerAccount& a = ledger.accounts[i];
        // The closing balance is F + D - C. For example, F 100, D 30 and C 50 give 80.
        ledger.balances << LedgerBalance{a.Num_1, a.Num_2, a.CName, s.F, s.D, s.C, s.F + s.D - s.C};
        if (byGeneral) {
            ledger.debitTotal += s.D;
            ledger.creditTotal += s.C;
        }
    }
    return {};
}

// --- Detail ledger ---

class DetailWalk {
public:
    DetailWalk(Ledger& ledger, const shell::SessionContext& session)
        : m_ledger(ledger), m_session(session) {}

    // Row columns: 0 and 1 are the account, 2 the date, 3 the number, 4 the sequence, 5 the memo,
    // 6 the department, 7 the side and 8 the amount. A change of account first closes the previous
    // one, then checks that the new one is in the chart.
    core::Status row(const QSqlQuery& q) {
        const QString num_1 = q.value(0).toString();
        const QString num_2 = q.value(1).toString();
        if (!m_open || num_1 != m_num_1 || num_2 != m_num_2) {
            if (core::Status closed = close(); !closed)
                return closed;
            if (!m_ledger.nameIndex.contains(keyOf(num_1, num_2)))
                return core::makeError(core::ErrorCode::NotFound, kMissingAccount);
            open(num_1, num_2);
        }
        const QString date = q.value(2).toString().trimmed();
        const bool debit = isDebit(q.value(7));
        const core::Money amount = storedAmount(q, 8);
        // A row without a date only adds to the opening balance, signed by its side. It prints no
        // line.
        if (date.isEmpty()) {
            m_F += debit ? amount : -amount;
            return {};
        }
        (debit ? m_D : m_C) += amount;
        LedgerLine line;
        line.Num_1 = num_1;
        line.Num_2 = num_2;
        line.ID = m_counter++;
        // The date shows only on the first entry of a run of equal dates. open() clears
        // m_lastDate, so each account's first entry shows its date.
        if (date != m_lastDate) {
            m_lastDate = date;
            line.NoteDate = shell::FormatStoredDate(date, m_session);
        }
        line.NoteNo = q.value(3).toString();
        line.NoteSeq = q.value(4).toString();
        line.Memo = q.value(5).toString();
        line.DeptName = q.value(6).toString();
        (debit ? line.MoneyD : line.MoneyC) = amount;
        // The running balance after this entry. For example, F 100 then a debit of 30 gives 130,
        // and a following credit of 50 gives 80.
        line.MoneyL = m_F + m_D - m_C;
        m_entries << line;
        return {};
    }

    // Writes the account that is open: kept only with an entry or a non-zero balance.
    core::Status close() {
        if (!m_open)
            return {};
        m_open = false;
        // An account with no entries and a zero opening balance writes nothing.
        if (m_entries.isEmpty() && m_F.isZero())
            return {};
        LedgerLine opening = summaryLine(0, QStringLiteral("期初金額"));
        opening.MoneyL = m_F;
        m_ledger.lines << opening << m_entries;
        // After n entries m_counter is n + 1, so with 3 entries (IDs 1..3) the total gets ID 4 and
        // the closing line ID 5. The opening line is ID 0.
        LedgerLine total = summaryLine(m_counter, QStringLiteral("期間借貸金額合計"));
        total.MoneyD = m_D;
        total.MoneyC = m_C;
        LedgerLine closing = summaryLine(m_counter + 1, QStringLiteral("期末餘額"));
        closing.MoneyL = m_F + m_D - m_C;
        m_ledger.lines << total << closing;
        return {};
    }

private:
    // Resets the totals, the date run and the IDs for the next account.
    void open(const QString& num_1, const QString& num_2) {
        m_open = true;
        m_num_1 = num_1;
        m_num_2 = num_2;
        m_F = m_D = m_C = core::Money();
        m_lastDate.clear();
        m_counter = 1;
        m_entries.clear();
    }

    LedgerLine summaryLine(int id, const QString& memo) const {
        LedgerLine line;
        line.Num_1 = m_num_1;
        line.Num_2 = m_num_2;
        line.ID = id;
        line.Memo = memo;
        return line;
    }

    Ledger& m_ledger;
    const shell::SessionContext& m_session;
    bool m_open = false;
    QString m_num_1, m_num_2, m_lastDate;
    core::Money m_F, m_D, m_C;
    int m_counter = 1;
    QList<LedgerLine> m_entries;
};

core::Status computeDetail(LedgerStore& store, Ledger& ledger, const QString& y,
                           const shell::SessionContext& session) {
    if (core::Status read = readAccounts(store, ledger, false); !read)
        return read;
    const LedgerRequest& r = ledger.request;
    auto q = store.detailRows(r.range, y, r.dayS, r.dayE);
    if (!q)
        return q.error();
    DetailWalk walk(ledger, session);
    bool started = false;
    while (q->next()) {
        // Leading rows with a blank general code are skipped. Once a row has been kept, blank
        // codes reach the walk like any other row.
        if (!started && q->value(0).toString().trimmed().isEmpty())
            continue;
        started = true;
        if (core::Status kept = walk.row(*q); !kept)
            return kept;
    }
    if (core::Status ended = endOfRows(*q); !ended)
        return ended;
    // Writes the last open account, which no change of account has closed.
    return walk.close();
}

} // namespace

QString ledgerTitle(LedgerKind kind) {
    switch (kind) {
    case LedgerKind::GeneralDetail:
        return QStringLiteral("總分類帳(含明細)");
    case LedgerKind::General:
        return QStringLiteral("總分類帳(不含明細)");
    case LedgerKind::Detail:
        break;
    }
    return QStringLiteral("明細分類帳");
}

QString Ledger::accountName(const QString& num_1, const QString& num_2) const {
    const auto found = nameIndex.constFind(keyOf(num_1, num_2));
    return found == nameIndex.cend() ? QString() : accounts[*found].CName;
}

AccountRange effectiveRange(LedgerKind kind, const AccountRange& typed) {
    AccountRange r{typed.a1.trimmed(), typed.a2.trimmed(), typed.b1.trimmed(), typed.b2.trimmed()};
    // A detail bound survives only for the Detail ledger, and only beside a non-empty general
    // bound.
    if (r.a1.isEmpty() || kind != LedgerKind::Detail)
        r.a2.clear();
    if (r.b1.isEmpty() || kind != LedgerKind::Detail)
        r.b2.clear();
    return r;
}

core::Result<Ledger> computeLedger(LedgerStore& store, const shell::SessionContext& session,
                                   const LedgerRequest& request) {
    Ledger ledger;
    ledger.kind = request.kind;
    ledger.request = request;
    ledger.request.range = effectiveRange(request.kind, request.range);
    // The opening-balance cut-off comes from the start day. Failing to find it ends the run.
    auto y = store.postings().carryForwardDate(request.dayS);
    if (!y)
        return y.error();
    const core::Status computed = request.kind == LedgerKind::Detail
                                      ? computeDetail(store, ledger, *y, session)
                                      : computeBalances(store, ledger, *y);
    if (!computed)
        return computed.error();
    return ledger;
}

std::optional<int> ledgerDecimals(const QString& text, shell::Prompter& prompter) {
    const std::optional<int> decimals = decimalsFrom(text);
    if (!decimals)
        prompter.warning(QStringLiteral("金額小數位數必須為 0,1,2"));
    return decimals;
}

std::optional<LedgerRun> runLedger(LedgerStore& store, const shell::SessionContext& session,
                                   shell::Prompter& prompter, const QString& decimalsText,
                                   const LedgerRequest& request) {
    const std::optional<int> decimals = ledgerDecimals(decimalsText, prompter);
    if (!decimals)
        return std::nullopt;
    core::Result<Ledger> ledger = computeLedger(store, session, request);
    if (!ledger) {
        // "\r" separates the message from the error's detail.
        prompter.error(QStringLiteral("匯製報表時發生錯誤\r") + ledger.error().detail);
        return std::nullopt;
    }
    // Prompts here rather than returning an empty ledger, so callers never print a book without
    // lines.
    if (ledger->isEmpty()) {
        prompter.warning(QStringLiteral("無資料可印\r科目期間無期初且無異動"));
        return std::nullopt;
    }
    return LedgerRun{std::move(*ledger), *decimals};
}

} // namespace books
