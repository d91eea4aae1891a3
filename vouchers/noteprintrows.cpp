// noteprintrows.cpp: the calculated fields of the voucher print rows and their values as the
// layouts read them.
// Invariants:
//   (1) notePrintValues() gives one value per name of notePrintFields(), in that order.
//   (2) dmoney and Cmoney are empty (an invalid QVariant) on the line's other side, so a
//       layout prints nothing there and a sum counts nothing.
// The query: noteprintstore.cpp; the layouts: notelayouts.h.

#include "vouchers/noteprintrows.h"

#include "shell/displaydates.h"
#include "vouchers/voucher.h"

namespace vouchers {

bool NotePrintRow::isDebit() const {
    return DC.trimmed() == debitText();
}

bool NotePrintRow::isCredit() const {
    return DC.trimmed() == creditText();
}

QString noteKindText(const QString& notedef) {
    const std::optional<VoucherKind> kind = kindFromCode(notedef);
    return kind ? kindName(*kind) : QString();
}

QString noteKindOfText(const QString& text) {
    for (VoucherKind kind : {VoucherKind::Receipt, VoucherKind::Payment, VoucherKind::Transfer})
        if (kindName(kind) == text.trimmed())
            return kindCode(kind);
    return {};
}

void fillCalculatedFields(NotePrintRow& row, const shell::SessionContext& ctx) {
    row.notedate1 = shell::StoredToDisplayDate(row.notedate, ctx);
    row.notetext = noteKindText(row.notedef);
}

QStringList notePrintFields() {
    return {QStringLiteral("notedef"), QStringLiteral("noteno"),    QStringLiteral("notedate"),
            QStringLiteral("num_1"),   QStringLiteral("num_2"),     QStringLiteral("outcode"),
            QStringLiteral("Cuser"),   QStringLiteral("noteseq"),   QStringLiteral("num_1_1"),
            QStringLiteral("num_2_1"), QStringLiteral("DC"),        QStringLiteral("memo"),
            QStringLiteral("deptno"),  QStringLiteral("prjno"),     QStringLiteral("Moneys"),
            QStringLiteral("HCName"),  QStringLiteral("DCName"),    QStringLiteral("UserName"),
            QStringLiteral("Dept"),    QStringLiteral("notedate1"), QStringLiteral("notetext"),
            QStringLiteral("dmoney"),  QStringLiteral("Cmoney")};
}

QVariantList notePrintValues(const NotePrintRow& r) {
    const QVariant amount = r.Moneys.toStored();
    return {r.notedef,
            r.noteno,
            r.notedate,
            r.num_1,
            r.num_2,
            r.outcode,
            r.Cuser,
            r.noteseq,
            r.num_1_1,
            r.num_2_1,
            r.DC,
            r.memo,
            r.deptno,
            r.prjno,
            amount,
            r.HCName,
            r.DCName,
            r.UserName,
            r.Dept,
            r.notedate1,
            r.notetext,
            r.isDebit() ? amount : QVariant(),
            r.isCredit() ? amount : QVariant()};
}

QList<QVariantList> notePrintValues(const QList<NotePrintRow>& rows) {
    QList<QVariantList> values;
    values.reserve(rows.size());
    for (const NotePrintRow& r : rows)
        values << notePrintValues(r);
    return values;
}

} // namespace vouchers
