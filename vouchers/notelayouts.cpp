// notelayouts.cpp: the choice of a voucher form, the plain forms' paper, the stationery date
// and the run from rows to a laid-out document.
// Invariants:
//   (1) The plain forms take paper and margins from the window; the stationery forms have
//       their own and ignore them.
//   (2) Dates print in the form the caller gives (NoteForm::dateText), the print date too.
// The forms: noteplainlayouts.cpp, noteoverprintlayouts.cpp; shared pieces:
// notelayoutparts.cpp.

#include "vouchers/notelayouts.h"

#include <QDate>

#include "report/datasource.h"
#include "report/engine.h"
#include "shell/displaydates.h"
#include "vouchers/notelayoutparts.h"
#include "vouchers/voucher.h"

namespace vouchers {

report::PageSetup notePlainPage(const NotePaper& paper) {
    report::PageSetup page;
    switch (paper.paper) {
    case report::PaperChoice::A4:
        page.paperWidthMm = 210, page.paperHeightMm = 297;
        break;
    case report::PaperChoice::Letter:
        page.paperWidthMm = 216, page.paperHeightMm = 279;
        break;
    default:
        page.paperWidthMm = 216, page.paperHeightMm = paper.paperHeight;
        break;
    }
    page.topMm = paper.top;
    page.bottomMm = paper.bottom;
    page.leftMm = paper.left;
    page.rightMm = paper.right;
    return page;
}

report::Layout noteLayout(const NoteForm& given) {
    NoteForm form = given;
    if (!form.dateText)
        form.dateText = [](const QString& stored) {
            const QDate date = QDate::fromString(stored.trimmed(), QStringLiteral("yyyyMMdd"));
            return date.isValid() ? date.toString(QStringLiteral("yyyy/MM/dd")) : QString();
        };
    const bool transfer = kindFromCode(form.notedef) == VoucherKind::Transfer;
    if (form.overprint)
        return transfer ? noteparts::overprintTransferLayout(form)
                        : noteparts::overprintCashLayout(form);
    return transfer ? noteparts::plainTransferLayout(form) : noteparts::plainCashLayout(form);
}

std::array<QString, 3> stationeryDate(const QString& stored, int dateForm) {
    const QDate date = QDate::fromString(stored.trimmed(), QStringLiteral("yyyyMMdd"));
    if (!date.isValid())
        return {};
    const int year = shell::DisplayForm(dateForm) > 3 ? date.year() : shell::EraYear(date.year());
    return {QString::number(year), stored.mid(4, 2), stored.mid(6, 2)};
}

core::Result<report::Document> renderNotes(const QList<NotePrintRow>& rows, const NoteForm& form,
                                           QDate printDate) {
    const QList<QVariantList> values = notePrintValues(rows);
    report::TableDataSource source(notePrintFields(), values);
    report::RenderOptions options;
    options.printDate = printDate;
    if (form.dateText)
        options.dateText = [text = form.dateText](const QDate& d) {
            return text(d.toString(QStringLiteral("yyyyMMdd")));
        };
    return report::render(noteLayout(form), source, options);
}

} // namespace vouchers
