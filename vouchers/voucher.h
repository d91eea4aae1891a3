#pragma once
// voucher.h: a voucher as plain values: its header (`AcNOTH`), its lines (`AcNOTD`), the side
// codes, and the line order the system relies on.
//
// A voucher is identified by kind and number. Cash receipt ("D") and cash payment ("C")
// vouchers name the cash account in the header and carry only the other side in their lines;
// posting adds the cash side as one generated ledger entry. Transfer vouchers ("T") carry both
// sides in their lines and leave the header account blank. Worked example: a cash receipt of
// 300 and 200 on 1111/000 has two "貸" lines; its cash entry is "借" 500.
//
// Members carry the documented field names and the stored meaning: texts as stored, amounts as
// core::Money (ten-thousandths; the store converts at its edge), logicals as bool.
// Invariants:
//   (1) `noteseq` is the line number as text: unpadded ("1") while a new line is edited,
//       four digits with leading zeros ("0001") once saved. lineNumber() reads both.
//   (2) The first and last lines of a saved voucher are those with the lowest and highest
//       line number (sortLines() puts them in that order).
// Rules over these values: voucherchecks.h. Storage: voucherstore.h.

#include <optional>

#include <QList>
#include <QString>

#include "core/money.h"
#include "vouchers/voucherkind.h"

namespace vouchers {

// The side texts as stored.
QString debitText();  // "借"
QString creditText(); // "貸"

struct Stamps {
    QString Cdate;
    QString Cuser;
    QString Udate;
    QString Uuser;

    friend bool operator==(const Stamps&, const Stamps&) = default;
};

struct VoucherHeader {
    QString notedef; // "D", "C", "T"; empty while a new voucher has no kind yet
    QString noteno;
    QString notedate; // yyyymmdd
    QString num_1;    // cash account of "D" and "C"; blank for "T"
    QString num_2;
    bool outcode = false; // voided
    Stamps stamps;

    friend bool operator==(const VoucherHeader&, const VoucherHeader&) = default;
};

struct VoucherLine {
    QString notedef;
    QString noteno;
    QString noteseq;
    QString num_1;
    QString num_2;
    QString deptno;
    QString memo;
    QString DC; // "借", "貸", or (stored data only) anything else
    core::Money Moneys;
    QString prjno;
    QString notedate;
    Stamps stamps;
    core::Money Acmoney; // what this line settles of earlier entries
    QString Rotate;      // external document the voucher came from

    bool isDebit() const;
    bool isCredit() const;

    friend bool operator==(const VoucherLine&, const VoucherLine&) = default;
};

struct Voucher {
    VoucherHeader header;
    QList<VoucherLine> lines;

    std::optional<VoucherKind> kind() const { return kindFromCode(header.notedef); }
    bool isCash() const; // "D" or "C"
    // The line with the lowest number; nullptr for a voucher without lines.
    const VoucherLine* firstLine() const;
    const VoucherLine* lastLine() const;

    // Field by field, lines in their order: what a second read finds when nobody wrote.
    friend bool operator==(const Voucher&, const Voucher&) = default;
};

// The number of a line (invariant 1); 0 when `noteseq` is not a number.
int lineNumber(const QString& noteseq);
// "%4.4d": 7 -> "0007".
QString paddedLineNumber(int number);
// Orders lines by their number (invariant 2).
void sortLines(QList<VoucherLine>& lines);

} // namespace vouchers
