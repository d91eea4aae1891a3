#pragma once
// noteprintrows.h: the rows of the voucher print query `qryNote`: one row per voucher line,
// joined with its header, with the calculated fields every voucher layout prints.
//
// Calculated fields (noteprintrows.cpp):
//   notedate1  the voucher date as display digits (StoredToDisplayDate)
//   HCName     name of the header account num_1/num_2 (the cash account of a receipt or
//              payment voucher); empty when the chart has none
//   DCName     name of the line account num_1_1/num_2_1
//   UserName   name of the voucher's creator (Cuser of the header)
//   Dept       name of the line's department
//   dmoney     Moneys when DC is "借", else empty;  Cmoney: Moneys when DC is "貸", else empty
//   notetext   "現金收入傳票" (D), "現金支出傳票" (C), "轉帳傳票" (T)
// The query's conditions: NoteQuery; the statement: noteprintstore.h.

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include "core/money.h"

namespace shell {
struct SessionContext;
}

namespace vouchers {

// What the print windows ask of the query. Every value reaches SQL bound.
struct NoteQuery {
    QString startDate; // yyyymmdd, inclusive (the header's date)
    QString endDate;   // yyyymmdd, inclusive
    QString notedef;   // "D", "C" or "T" (of the lines)
    QString startNo;   // first voucher number; empty: no lower bound
    QString stopNo;    // last voucher number; empty: no upper bound
    bool includeVoid = true;
};

struct NotePrintRow {
    // Header (AcNOTH).
    QString notedef, noteno, notedate, num_1, num_2, Cuser;
    bool outcode = false;
    // Line (AcNOTD); its account is read as num_1_1/num_2_1.
    QString noteseq, num_1_1, num_2_1, DC, memo, deptno, prjno;
    core::Money Moneys;
    // Looked up with the row.
    QString HCName, DCName, UserName, Dept;
    // Calculated from the above (fillCalculatedFields).
    QString notedate1, notetext;
    bool isDebit() const;  // DC "借"
    bool isCredit() const; // DC "貸"
};

// "現金收入傳票", "現金支出傳票", "轉帳傳票" for "D", "C", "T"; empty for anything else.
QString noteKindText(const QString& notedef);
// The kind of a kind text (the voucher window's combo): "D", "C", "T"; empty when unknown.
QString noteKindOfText(const QString& text);

void fillCalculatedFields(NotePrintRow& row, const shell::SessionContext& ctx);

// The field names the layouts read, and one row's values in that order. dmoney and Cmoney
// are empty (invalid) on the other side; amounts are stored doubles (report::moneyOf).
QStringList notePrintFields();
QVariantList notePrintValues(const NotePrintRow& row);
QList<QVariantList> notePrintValues(const QList<NotePrintRow>& rows);

} // namespace vouchers
