// journalexport.cpp: the plain-text journal export (contract in journalexport.h).

#include "books/journalexport.h"

#include <QIODevice>
#include <QHash>

#include "books/journalexportstore.h"
#include "db/outputfile.h"
#include "books/ledgerstore.h"
#include "core/money.h"

namespace books {

namespace {

// True when the character at i must be escaped. Backslash, ';' and control characters always are.
// In an account, ':' is too, and so is '(' or '[' at the start. Any white space is escaped except
// one ASCII space with non-space characters on both sides. For example, in "a  b" both spaces are
// escaped, because each one has a space beside it.
bool misread(QStringView text, qsizetype i, JournalTextUse use) {
    const QChar c = text[i];
    if (c == u'\\' || c == u';' || c.category() == QChar::Other_Control)
        return true;
    if (use == JournalTextUse::Account && (c == u':' || (i == 0 && (c == u'(' || c == u'['))))
        return true;
    if (!c.isSpace())
        return false;
    // A single ASCII space between two characters that stay as they are.
    return c != u' ' || i == 0 || i + 1 == text.size() || text[i - 1].isSpace() ||
           text[i + 1].isSpace();
}

// Debit-positive, four decimals, no grouping: "-300.0000".
QString amountText(core::Money amount) {
    // The sign is taken off first, so the quotient and remainder are both non-negative. An amount
    // of -0.5 has a whole part of 0 and would lose its sign otherwise. The remainder is
    // zero-padded to four digits, as in "-300.0000".
    const std::int64_t units = amount.units() < 0 ? -amount.units() : amount.units();
    return (amount.units() < 0 ? QStringLiteral("-") : QString()) +
           QString::number(units / core::Money::kUnitsPerOne) + u'.' +
           QStringLiteral("%1").arg(units % core::Money::kUnitsPerOne, 4, 10, QLatin1Char('0'));
}

// Expects yyyymmdd, for example "20090315" becomes "2009-03-15". Shorter text yields empty pieces,
// not an error.
QString isoDate(const QString& stored) {
    return stored.left(4) + u'-' + stored.mid(4, 2) + u'-' + stored.mid(6, 2);
}

} // namespace

QString journalText(QStringView text, JournalTextUse use) {
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (misread(text, i, use))
            out += QStringLiteral("\\u%1").arg(text[i].unicode(), 4, 16, QLatin1Char('0'));
        else
            out += text[i];
    }
    return out;
}

// Only a backslash followed by 'u' and four hex digits is decoded. The condition i + 5 < size
// makes sure all five characters after the backslash exist. Anything else is copied as it is.
// Because journalText escapes every backslash, the round trip gives back the exact text.
QString unescapeJournalText(QStringView text) {
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        bool ok = false;
        if (text[i] == u'\\' && i + 5 < text.size() && text[i + 1] == u'u') {
            const ushort unit = text.mid(i + 2, 4).toUShort(&ok, 16);
            if (ok) {
                out += QChar(unit);
                // Together with the loop's ++i, this steps over the whole six-character escape.
                i += 5;
                continue;
            }
        }
        out += text[i];
    }
    return out;
}

core::Result<JournalExportCounts> writeJournal(JournalExportStore& store, const QString& from,
                                               const QString& to, QIODevice& out) {
    // The store binds an empty text as NULL, which no date compares with.
    const QString dayS = from.isEmpty() ? QStringLiteral("00000000") : from;
    // The sentinels cover every yyyymmdd date. The header line still shows "*" for a missing
    // bound, because it reads `from` and `to`, not these.
    const QString dayE = to.isEmpty() ? QStringLiteral("99999999") : to;
    auto accounts = store.accounts(dayS, dayE);
    if (!accounts)
        return accounts.error();
    JournalExportCounts counts;
    QString voucher, notedef, text;
    // Encodes the buffered text as UTF-8 and clears the buffer. A short write counts as a failure,
    // so the caller can report the device's error.
    auto flush = [&]() -> bool {
        const QByteArray bytes = text.toUtf8();
        text.clear();
        return out.write(bytes) == bytes.size();
    };
    text = QStringLiteral("; ledger entries %1..%2, debit positive; \\uXXXX stands for a "
                          "character the format would misread\n")
               .arg(from.isEmpty() ? QStringLiteral("*") : from,
                    to.isEmpty() ? QStringLiteral("*") : to);
    // Declared before use, so the tools' strict checks pass as well.
    QHash<QString, QString> names; // "num_1/num_2" -> written account
    // The code and name are joined with one space before escaping. A name that itself holds double
    // spaces or ':' is escaped, so it cannot split or end the account.
    auto accountName = [](const QString& code, const QString& name) {
        return journalText(QString(code + u' ' + name), JournalTextUse::Account);
    };
    while (accounts->next()) {
        const QString code = accounts->value(0).toString() + u'/' + accounts->value(1).toString();
        const QString name = accountName(code, accounts->value(2).toString());
        // The names are kept so that each posting reuses the account's escaped text instead of
        // escaping it again.
        names.insert(code, name);
        text += QStringLiteral("account ") + name + u'\n';
    }
    // The accounts are read to their end before the postings are asked for: a server
    // connection streams one result at a time.
    if (core::Status ended = endOfRows(*accounts); !ended)
        return ended.error();
    auto q = store.postings(dayS, dayE);
    if (!q)
        return q.error();
    text += QStringLiteral("tag kind\n");
    while (q->next()) {
        const QString date = q->value(0).toString().trimmed();
        notedef = q->value(1).toString().trimmed();
        const QString noteno = q->value(2).toString().trimmed();
        // A voucher is one date, kind and number. A new key writes the transaction header with the
        // memo of its first entry. This relies on postings() returning a voucher's entries next to
        // each other.
        const QString key = date + u'|' + notedef + u'|' + noteno;
        if (key != voucher) {
            voucher = key;
            ++counts.transactions;
            const QString memo = q->value(7).toString();
            text += u'\n' + isoDate(date) + QStringLiteral(" (") +
                    journalText(QString(notedef + noteno), JournalTextUse::Description) + u')' +
                    (memo.isEmpty() ? QString()
                                    : u' ' + journalText(memo, JournalTextUse::Description)) +
                    QStringLiteral("\n    ; kind: ") +
                    journalText(notedef, JournalTextUse::Description) + u'\n';
        }
        const QString code = q->value(4).toString() + u'/' + q->value(5).toString();
        auto account = names.constFind(code);
        if (account == names.cend()) // an entry posted after the accounts were read
            account = names.insert(code, accountName(code, q->value(6).toString()));
        const core::Money amount = core::Money::fromStored(q->value(9).toDouble());
        // Only a side of "借" is a debit. Every other side is negated, so credits print negative.
        const bool debit = q->value(8).toString().trimmed() == u"借";
        // Closing rows carry balances, not movements: they need not balance per voucher.
        const bool closing = notedef == u"X";
        text += (closing ? QStringLiteral("    (") : QStringLiteral("    ")) + *account +
                (closing ? QStringLiteral(")  ") : QStringLiteral("  ")) +
                amountText(debit ? amount : -amount) + u'\n';
        ++counts.postings;
        // Text is written in chunks once the buffer passes 65536 characters. This bounds memory on
        // long ranges. The rest is written after the loop.
        if (text.size() > 1 << 16 && !flush())
            return core::makeError(core::ErrorCode::Io, out.errorString());
    }
    if (core::Status ended = endOfRows(*q); !ended)
        return ended.error();
    // The final flush also writes the header and account lines when the range has no posting.
    if (!flush())
        return core::makeError(core::ErrorCode::Io, out.errorString());
    return counts;
}

core::Result<JournalExportCounts> exportJournal(JournalExportStore& store, const QString& from,
                                                const QString& to, const QString& path) {
    JournalExportCounts counts;
    // The counts are copied out inside the callback, because only a Status comes back from
    // writeOutputFile.
    const core::Status written = db::writeOutputFile(path, [&](QIODevice& out) -> core::Status {
        auto wrote = writeJournal(store, from, to, out);
        if (!wrote)
            return wrote.error();
        counts = *wrote;
        return {};
    });
    if (!written)
        return written.error();
    return counts;
}

} // namespace books
