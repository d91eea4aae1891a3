#pragma once
// notelayouts.h: the printed voucher forms, as banded layouts in millimetres, one voucher per
// page group (a new page at every new number):
//   - plain transfer voucher: page header with company, void mark, kind, dates, number and the
//     framed heading row; framed detail lines with debit and credit columns; "合計" with both
//     sums over a double rule when the voucher ends; page footer with "續下頁" on every page
//     but the one where the voucher's total printed, and the signature block;
//   - plain receipt/payment voucher: the same with the cash account in the header and one
//     amount column;
//   - pre-printed transfer stationery (215.9 x 139.5 mm for the single voucher window,
//     215.9 x 152.4 mm for the batch window): only the data at its millimetre positions;
//   - pre-printed receipt/payment stationery `TrptNoteAT` (215.9 x 152.4 mm).
// The two print windows word the plain forms slightly differently (NoteWindow).
// Invariants:
//   (1) A voucher's totals print only on the page where it ends; "續下頁" on all its others.
//   (2) The header of a voucher, with its number, repeats on every page the voucher spans.
//   (3) Amounts print in the amount format given (NoteForm::amountFormat); the stationery
//       forms always get two decimals from the print flow (noteprint.h).
//   (4) Rows are those of notePrintFields() (noteprintrows.h), ordered by voucher.
// The query: noteprintstore.h; the print flow of the windows: noteprint.h.

#include <array>
#include <functional>

#include <QDate>
#include <QList>
#include <QString>

#include "core/result.h"
#include "report/document.h"
#include "report/layout.h"
#include "report/paperchoice.h"
#include "vouchers/noteprintrows.h"

namespace vouchers {

// The window a form prints from: the single voucher window (TfrmNoteP) or the batch window
// (TfrmNoteBook); they differ in wording and in the transfer stationery.
enum class NoteWindow { Single, Book };

// Paper of the plain forms: "A4" 210 x 297, "Letter" 216 x 279, "中一刀" 216 x paperHeight.
struct NotePaper {
    report::PaperChoice paper = report::PaperChoice::Mid;
    double paperHeight = 139.5;
    double top = 6, bottom = 10, left = 6.35, right = 6.35;
};

struct NoteForm {
    NoteWindow window = NoteWindow::Single;
    QString notedef;        // "D", "C" or "T"
    bool overprint = false; // 直接套印: the stationery forms
    NotePaper paper;        // plain forms only
    QString amountFormat = QStringLiteral("#,##0");
    int dateForm = 1;                // AcShare.Fdate: above 3 prints four-digit years on stationery
    QString companyName;             // CurrentCompanyName
    QString currentUserName;         // CurrentUserName (製單)
    std::array<QString, 5> captions; // signature captions (plain forms)
    std::array<QString, 3> names;    // signature names 1..3
    // Text of the voucher date and of the print date on the plain forms (display form with
    // separators); default yyyy/MM/dd.
    std::function<QString(const QString& stored)> dateText;
};

report::PageSetup notePlainPage(const NotePaper& paper);
// The layout for the form's kind and 直接套印.
report::Layout noteLayout(const NoteForm& form);

// The stationery's year, month and day of a yyyymmdd date: four-digit year when dateForm is
// above 3 (after DisplayForm), else the year minus 1911 without leading zeros.
std::array<QString, 3> stationeryDate(const QString& stored, int dateForm);

// Lays the rows out; an invalid printDate prints today.
core::Result<report::Document> renderNotes(const QList<NotePrintRow>& rows, const NoteForm& form,
                                           QDate printDate = {});

} // namespace vouchers
