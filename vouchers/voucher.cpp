// voucher.cpp: side codes and the line order of voucher values.
// Invariants: those of voucher.h.

#include "vouchers/voucher.h"

#include <algorithm>

namespace vouchers {

QString debitText() {
    return QStringLiteral("借");
}
QString creditText() {
    return QStringLiteral("貸");
}

// The side is compared as exact text, so a DC that is neither "借" nor "貸", such as one with
// spaces, is neither debit nor credit.
bool VoucherLine::isDebit() const {
    return DC == debitText();
}
bool VoucherLine::isCredit() const {
    return DC == creditText();
}

// An unknown kind is not cash.
bool Voucher::isCash() const {
    const auto k = kind();
    return k && *k != VoucherKind::Transfer;
}

// The order is by numeric line number and not by list position. An empty list gives nullptr.
const VoucherLine* Voucher::firstLine() const {
    const auto it =
        std::min_element(lines.cbegin(), lines.cend(), [](const auto& a, const auto& b) {
            return lineNumber(a.noteseq) < lineNumber(b.noteseq);
        });
    return it == lines.cend() ? nullptr : &*it;
}

const VoucherLine* Voucher::lastLine() const {
    const auto it =
        std::max_element(lines.cbegin(), lines.cend(), [](const auto& a, const auto& b) {
            return lineNumber(a.noteseq) < lineNumber(b.noteseq);
        });
    return it == lines.cend() ? nullptr : &*it;
}

// Text that is not a number counts as 0, so it comes before "0001".
int lineNumber(const QString& noteseq) {
    bool ok = false;
    const int n = noteseq.trimmed().toInt(&ok);
    return ok ? n : 0;
}

// 7 gives "0007".
QString paddedLineNumber(int number) {
    return QStringLiteral("%1").arg(number, 4, 10, QLatin1Char('0'));
}

void sortLines(QList<VoucherLine>& lines) {
    // The stable sort keeps lines with equal numbers in their earlier order.
    std::stable_sort(lines.begin(), lines.end(), [](const auto& a, const auto& b) {
        return lineNumber(a.noteseq) < lineNumber(b.noteseq);
    });
}

} // namespace vouchers
