#pragma once
// journalexport.h: the ledger entries as a plain-text double-entry journal, the common text
// format that the command-line accounting tools read (`-f FILE`).
//
// The file: a comment line naming the range, an `account` directive for each account used, in
// code order, the `tag kind` directive, then one transaction per voucher (entries of one date,
// kind and number) in date, kind and number order:
//     2009-03-15 (D903150001) MEMO
//         ; kind: D
//         4111/000 銷貨收入  -300.0000
//         1111/000 現金  500.0000
//   - the code is the voucher's kind and number; the description is the memo of its first
//     entry; the tag `kind` holds the kind, so closing and carried-forward entries ("X") are
//     found or left out by it (`tag:kind=X`, `%kind=X`);
//   - one posting per entry: the account as "num_1/num_2 CName", the amount debit-positive
//     with exactly four decimals and no commodity;
//   - closing and carried-forward rows ("X") are written as unbalanced (virtual) postings,
//     `(ACCOUNT)  AMOUNT`: they carry balances between years and need not balance within one
//     voucher; the tools count them in balances and leave them out with --real / -R;
//   - voided vouchers are left out.
// Text escapes (journalText): the journal format has no quoting, so a character that it would
// misread is written as \uXXXX (four hex digits of its UTF-16 unit): the backslash itself, ';',
// ':' in an account (it would split the account into levels), a leading '(' or '[' of an
// account, every control character and every white space but a single ASCII space between two
// other characters (two spaces or a tab end an account name; a leading or trailing space is
// dropped). unescapeJournalText() gives back the exact text.
// Failures: the store's error, or ErrorCode::Io naming the file; the file is replaced only
// when the whole journal was written.

#include <QString>
#include <QStringView>

#include "core/result.h"

class QIODevice;

namespace books {

class JournalExportStore;

enum class JournalTextUse { Description, Account };

struct JournalExportCounts {
    qsizetype transactions = 0;
    qsizetype postings = 0;
};

QString journalText(QStringView text, JournalTextUse use);
QString unescapeJournalText(QStringView text);

// `from` and `to` are yyyymmdd; empty means no bound.
core::Result<JournalExportCounts> writeJournal(JournalExportStore& store, const QString& from,
                                               const QString& to, QIODevice& out);
core::Result<JournalExportCounts> exportJournal(JournalExportStore& store, const QString& from,
                                                const QString& to, const QString& path);

} // namespace books
