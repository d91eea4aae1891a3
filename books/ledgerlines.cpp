// ledgerlines.cpp: the printed texts of the ledgers (contract in ledgerlines.h).

#include "books/ledgerlines.h"

#include "books/bookprintoptions.h"

namespace books {

namespace {

// Lays out the four amounts in the column order of the last four headings: opening, debit, credit,
// balance. The balance is MoneyL as stored; it is not worked out here from the other three.
QStringList amounts(const LedgerBalance& b, int decimals) {
    return {bookAmountText(b.MoneyF, decimals), bookAmountText(b.MoneyD, decimals),
            bookAmountText(b.MoneyC, decimals), bookAmountText(b.MoneyL, decimals)};
}

} // namespace

// A new total starts whenever Num_1 differs from the previous balance's, so balances must arrive
// grouped by general account. For example, 1101/001, 1101/002 and 1102/001 give two totals: 1101
// summing the first two, 1102 holding the third. No balances give an empty list.
QList<LedgerBalance> generalAccountTotals(const Ledger& ledger) {
    QList<LedgerBalance> totals;
    for (const LedgerBalance& b : ledger.balances) {
        // The empty braces leave Num_2 and CName empty and all four sums at zero, so the additions
        // below start from nothing.
        if (totals.isEmpty() || totals.back().Num_1 != b.Num_1)
            totals << LedgerBalance{b.Num_1, {}, {}, {}, {}, {}, {}};
        LedgerBalance& t = totals.back();
        t.MoneyF += b.MoneyF;
        t.MoneyD += b.MoneyD;
        t.MoneyC += b.MoneyC;
        t.MoneyL += b.MoneyL;
    }
    return totals;
}

// An entry line is one whose NoteNo is non-blank after trimming. The detail ledger's opening rows
// carry an empty NoteNo, so a missing amount prints blank there but "0" on an entry.
QString ledgerLineAmount(const LedgerLine& line, const std::optional<core::Money>& amount,
                         int decimals) {
    if (amount)
        return bookAmountText(*amount, decimals);
    return line.NoteNo.trimmed().isEmpty() ? QString() : QStringLiteral("0");
}

PrintedTable ledgerPrintedTable(const Ledger& ledger, int decimals) {
    PrintedTable t;
    switch (ledger.kind) {
    case LedgerKind::GeneralDetail: {
        t.headings = {QStringLiteral("會計科目"),
                      QStringLiteral("明細科目"),
                      QStringLiteral("科  目  名  稱"),
                      QStringLiteral("期初金額"),
                      QStringLiteral("借方金額"),
                      QStringLiteral("貸方金額"),
                      QStringLiteral("結餘")};
        // The totals come out in the same Num_1 order as the balances. That lets one cursor walk
        // the balances once: each inner loop takes exactly one general account's lines, and its "合
        // 計  ：" row follows them.
        const QList<LedgerBalance> totals = generalAccountTotals(ledger);
        qsizetype next = 0;
        for (const LedgerBalance& total : totals) {
            for (; next < ledger.balances.size() && ledger.balances[next].Num_1 == total.Num_1;
                 ++next) {
                const LedgerBalance& b = ledger.balances[next];
                t.lines << QStringList{b.Num_1, b.Num_2, b.CName} + amounts(b, decimals);
            }
            t.lines << QStringList{total.Num_1, QString(), QStringLiteral("合  計  ：")} +
                           amounts(total, decimals);
        }
        break;
    }
    case LedgerKind::General:
        t.headings = {QStringLiteral("會計科目"), QStringLiteral("科  目  名  稱"),
                      QStringLiteral("期初金額"), QStringLiteral("借方金額"),
                      QStringLiteral("貸方金額"), QStringLiteral("結餘")};
        // Num_1 and Num_2 are joined with one blank, untrimmed. The summary row fills only the
        // debit and credit cells, so it still has six cells, one per heading.
        for (const LedgerBalance& b : ledger.balances)
            t.lines << QStringList{b.Num_1 + u' ' + b.Num_2, b.CName} + amounts(b, decimals);
        t.lines << QStringList{QString(),
                               QStringLiteral("合   計："),
                               QString(),
                               bookAmountText(ledger.debitTotal, decimals),
                               bookAmountText(ledger.creditTotal, decimals),
                               QString()};
        break;
    case LedgerKind::Detail:
        t.headings = {
            QStringLiteral("會計科目"), QStringLiteral("傳票日期"), QStringLiteral("傳票單號"),
            QStringLiteral("序號"),     QStringLiteral("摘    要"), QStringLiteral("部門"),
            QStringLiteral("借方金額"), QStringLiteral("貸方金額"), QStringLiteral("結餘")};
        // Both account parts are trimmed before joining, unlike the general ledger's account
        // column.
        for (const LedgerLine& l : ledger.lines)
            t.lines << QStringList{l.Num_1.trimmed() + u' ' + l.Num_2.trimmed(),
                                   l.NoteDate,
                                   l.NoteNo,
                                   l.NoteSeq,
                                   l.Memo,
                                   l.DeptName,
                                   ledgerLineAmount(l, l.MoneyD, decimals),
                                   ledgerLineAmount(l, l.MoneyC, decimals),
                                   ledgerLineAmount(l, l.MoneyL, decimals)};
        break;
    }
    return t;
}

} // namespace books
