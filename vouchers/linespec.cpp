// linespec.cpp: reading and writing the one-text form of a voucher line.
// Invariant: lineSpecOf(parseLineSpec(s)) keeps every field of s (amounts in plain form).

#include "vouchers/linespec.h"

#include <QStringList>

namespace vouchers {

// Trims the typed text, then maps D/d to the debit text and C/c to the credit text, ignoring case.
// Any other text, such as the side texts themselves or an empty side, comes back trimmed but
// otherwise unchanged.
QString sideFromTyped(const QString& typed) {
    const QString t = typed.trimmed();
    if (t.compare(u"D", Qt::CaseInsensitive) == 0)
        return debitText();
    if (t.compare(u"C", Qt::CaseInsensitive) == 0)
        return creditText();
    return t;
}

// The spec is split at every '|'. More than seven pieces is an Invalid error quoting the whole
// spec. Fewer is allowed: "D|1101" gives two fields, and the rest read as empty.
core::Result<VoucherLine> parseLineSpec(const QString& spec) {
    const QStringList fields = spec.split(u'|');
    if (fields.size() > 7)
        return core::Error{core::ErrorCode::Invalid,
                           QStringLiteral("line \"%1\" has more than seven fields").arg(spec)};
    return lineFromFields(fields);
}

// Returns the first failing spec's error at once and drops the lines already parsed. An empty list
// gives an empty list.
core::Result<QList<VoucherLine>> parseLineSpecs(const QStringList& specs) {
    QList<VoucherLine> lines;
    for (const QString& spec : specs) {
        auto line = parseLineSpec(spec);
        if (!line)
            return line.error();
        lines << *line;
    }
    return lines;
}

core::Result<VoucherLine> lineFromFields(const QStringList& fields) {
    // Reading past the end gives an empty text, so missing trailing fields become empty members
    // and an empty amount.
    auto field = [&fields](int i) { return i < fields.size() ? fields[i] : QString(); };
    VoucherLine line;
    line.DC = sideFromTyped(field(0));
    line.num_1 = field(1).trimmed();
    line.num_2 = field(2).trimmed();
    line.deptno = field(3).trimmed();
    // The memo is the only text field kept untrimmed, so its leading and trailing spaces survive.
    line.memo = field(4);
    const QString amount = field(5).trimmed();
    // Moneys is set only when an amount was given; an empty amount leaves the line's default in
    // place.
    if (!amount.isEmpty()) {
        const auto money = core::Money::fromText(amount);
        if (!money)
            return core::Error{core::ErrorCode::Invalid,
                               QStringLiteral("amount \"%1\" is no number with at most four "
                                              "decimals")
                                   .arg(amount)};
        line.Moneys = *money;
    }
    line.prjno = field(6).trimmed();
    return line;
}

// The result always has all seven fields, so empty trailing fields show up as trailing '|'
// separators.
QString lineSpecOf(const VoucherLine& line) {
    return QStringList{line.DC,     line.num_1, line.num_2,
                       line.deptno, line.memo,  line.Moneys.toPlainText(),
                       line.prjno}
        .join(u'|');
}

} // namespace vouchers
