#pragma once
// template.h: a voucher template (常用傳票) as plain values: its header (`AcNOUH`) and its
// lines (`AcNOUD`), and the conversions to and from a voucher.
//
// A template keeps a voucher's kind, cash account and lines so that a recurring entry need
// not be typed again. Its code `noteco` is the number of the voucher it was saved from, and
// its lines keep that voucher's line numbers. Worked example: voucher 903150008 with lines
// 0001..0003 gives the template ("D", "903150008") with lines "0001", "0002", "0003".
// Invariants:
//   (1) A template is identified by kind and code (`notedef`, `noteco`); every line carries
//       the header's kind and code.
//   (2) Amounts are core::Money (the store converts at its edge); texts as stored.
// Storage: templatestore.h. Saving, deleting, taking over: templateservice.h.

#include <QList>
#include <QString>

#include "core/money.h"
#include "vouchers/voucher.h"

namespace vouchers {

struct TemplateHeader {
    QString notedef; // "D", "C", "T"
    QString noteco;  // template code: the source voucher's number
    QString num_1;   // cash account of "D" and "C" templates
    QString num_2;
    Stamps stamps; // cdate, cuser, udate, uuser
};

struct TemplateLine {
    QString notedef;
    QString noteco;
    QString noteseq;
    QString num_1;
    QString num_2;
    QString dptno; // department (the voucher line's `deptno`)
    QString memo;
    QString DC;
    core::Money moneys;
    QString prjno;
    Stamps stamps;
};

struct VoucherTemplate {
    TemplateHeader header;
    QList<TemplateLine> lines;
};

// One row of the template list: the header and the name of its cash account.
struct TemplateListRow {
    TemplateHeader header;
    QString CName1;
};

// The template of a stored voucher: kind, cash account and lines, code := its number,
// cdate := `cdate`, cuser := `cuser` on the header (invariant 1).
VoucherTemplate templateFromVoucher(const Voucher& voucher, const QString& cdate,
                                    const QString& cuser);

// The template as a voucher for VoucherService::takeOverTemplate(): kind and cash account on
// the header, one line per template line with side, account, text, department, project and
// amount.
Voucher voucherFromTemplate(const VoucherTemplate& tmpl);

} // namespace vouchers
