// voucherimport.cpp: reading the voucher CSV and entering its vouchers one by one.
// Invariants:
//   (1) The whole file is read and checked before the first voucher is entered.
//   (2) Each voucher is its own transaction (the service's); a refused voucher leaves the
//       company as it was before it and the import goes on with the next.
// The CSV reader handles RFC 4180 quoting; rows end with LF or CRLF.

#include "vouchers/voucherimport.h"

#include <QHash>
#include <QStringDecoder>
#include <QStringList>

#include "vouchers/linespec.h"
#include "vouchers/voucherservice.h"

namespace vouchers {

namespace {

const QStringList kColumns = {"key",   "kind",  "date", "account", "dc",   "num_1",
                              "num_2", "deptno", "memo", "amount",  "prjno"};

core::Error invalid(const QString& text) { return {core::ErrorCode::Invalid, text}; }

// Splits CSV text into rows of fields; a quote left open is an error naming its row.
core::Result<QList<QStringList>> csvRows(const QString& text) {
    QList<QStringList> rows;
    QStringList row;
    QString field;
    bool quoted = false, fieldStarted = false;
    int rowNumber = 1;
    auto endField = [&] {
        row << field;
        field.clear();
        fieldStarted = false;
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (quoted) {
            if (c == u'"' && i + 1 < text.size() && text[i + 1] == u'"') {
                field += u'"';
                ++i;
            } else if (c == u'"') {
                quoted = false;
            } else {
                field += c;
            }
        } else if (c == u'"' && !fieldStarted) {
            quoted = fieldStarted = true;
        } else if (c == u',') {
            endField();
        } else if (c == u'\n' || c == u'\r') {
            if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') ++i;
            endField();
            if (!(row.size() == 1 && row[0].isEmpty())) rows << row; // blank lines are skipped
            row.clear();
            ++rowNumber;
        } else {
            field += c;
            fieldStarted = true;
        }
    }
    if (quoted) return invalid(QStringLiteral("row %1: a quoted field is not closed").arg(rowNumber));
    if (fieldStarted || !row.isEmpty()) {
        endField();
        rows << row;
    }
    return rows;
}

// The text of UTF-8 `content`; bytes that are no UTF-8 are refused with their line ("\n"
// never occurs inside a multi-byte sequence, so lines can be decoded one by one).
core::Result<QString> utf8Text(const QByteArray& content) {
    QStringList lines;
    int number = 0;
    for (const QByteArray& line : content.split('\n')) {
        ++number;
        QStringDecoder decoder(QStringDecoder::Utf8);
        lines << decoder.decode(line);
        if (decoder.hasError()) return invalid(QStringLiteral("not UTF-8 (line %1)").arg(number));
    }
    return lines.join(u'\n');
}

} // namespace

core::Result<QList<ImportedVoucher>> readVoucherCsv(const QByteArray& content) {
    auto decoded = utf8Text(content);
    if (!decoded) return decoded.error();
    QString text = *decoded;
    if (text.startsWith(QChar(0xFEFF))) text.remove(0, 1);
    auto rows = csvRows(text);
    if (!rows) return rows.error();
    if (rows->isEmpty()) return invalid(QStringLiteral("the file has no header row"));
    QHash<QString, int> column;
    const QStringList& header = rows->first();
    for (int i = 0; i < header.size(); ++i) {
        const QString name = header[i].trimmed().toLower();
        if (column.contains(name))
            return invalid(QStringLiteral("the header row names the column %1 twice").arg(name));
        column.insert(name, i);
    }
    for (const QString& name : kColumns)
        if (!column.contains(name))
            return invalid(QStringLiteral("the header row has no column %1").arg(name));

    QList<ImportedVoucher> vouchers;
    for (int r = 1; r < rows->size(); ++r) {
        const QStringList& fields = (*rows)[r];
        const int rowNumber = r + 1;
        if (fields.size() != header.size())
            return invalid(QStringLiteral("row %1 has %2 fields, the header %3")
                               .arg(rowNumber).arg(fields.size()).arg(header.size()));
        auto value = [&](const char* name) { return fields[column.value(QLatin1String(name))]; };
        const QString key = value("key").trimmed();
        const auto kind = kindFromCode(value("kind"));
        if (!kind)
            return invalid(QStringLiteral("row %1: kind \"%2\" is not D, C or T")
                               .arg(rowNumber).arg(value("kind")));
        const VoucherDraft head{*kind, value("date").trimmed(), value("account").trimmed(), {}};
        if (vouchers.isEmpty() || vouchers.last().key != key) {
            vouchers << ImportedVoucher{key, rowNumber, head};
        } else {
            const VoucherDraft& first = vouchers.last().draft;
            if (head.kind != first.kind || head.notedate != first.notedate ||
                head.cashAccount != first.cashAccount)
                return invalid(QStringLiteral("row %1: kind, date or account differ from row %2 "
                                              "of the same key %3")
                                   .arg(rowNumber).arg(vouchers.last().row).arg(key));
        }
        if (value("amount").trimmed().isEmpty())
            return invalid(QStringLiteral("row %1: the amount is empty").arg(rowNumber));
        auto line = lineFromFields({value("dc"), value("num_1"), value("num_2"), value("deptno"),
                                    value("memo"), value("amount"), value("prjno")});
        if (!line) return line.error().within(QStringLiteral("row %1").arg(rowNumber));
        vouchers.last().draft.lines << *line;
    }
    return vouchers;
}

void KeyedPrompter::show(shell::MessageKind kind, const QString& text, const QString& caption) {
    m_inner.show(kind, m_key + QStringLiteral(": ") + text, caption);
}

shell::Answer KeyedPrompter::ask(const QString& text, shell::Buttons buttons, shell::Answer,
                                 const QString& caption) {
    m_inner.show(shell::MessageKind::Warning, m_key + QStringLiteral(": ") + text, caption);
    return buttons == shell::Buttons::YesNo ? shell::Answer::No : shell::Answer::Cancel;
}

QList<ImportOutcome> importVouchers(VoucherService& service, KeyedPrompter& keyed,
                                    const QList<ImportedVoucher>& vouchers,
                                    const std::function<void(const ImportOutcome&)>& progress) {
    QList<ImportOutcome> outcomes;
    for (const ImportedVoucher& v : vouchers) {
        keyed.setKey(v.key);
        auto number = enterVoucher(service, v.draft);
        // The system's refusals showed their message; other errors (a field too wide, a
        // character Big5 cannot hold) are shown here, as a single voucher shows them.
        if (!number && number.error().code != core::ErrorCode::Refused &&
            number.error().code != core::ErrorCode::Cancelled)
            keyed.error(QStringLiteral("row %1: %2").arg(v.row).arg(number.error().detail));
        ImportOutcome outcome{v.key, number ? *number : QString(),
                              number ? QString() : number.error().detail};
        if (progress) progress(outcome);
        outcomes << outcome;
    }
    return outcomes;
}

} // namespace vouchers
