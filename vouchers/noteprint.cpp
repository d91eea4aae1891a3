// noteprint.cpp: the print flow of the voucher print windows.
// Invariants:
//   (1) Checks run in the windows' order and stop at the first refusal, whose message has
//       been shown when the outcome comes back; nothing is read before the checks pass.
//   (2) The amount format is set in the session before the form is laid out, two decimals
//       for stationery whatever the window's decimals say.
//   (3) Every print reads the query afresh; nothing is kept between prints.
// Steps and messages: noteprint.h. The query: noteprintstore.h; the forms: notelayouts.h.

#include "vouchers/noteprint.h"

#include <algorithm>
#include <cmath>

#include "shell/accountingperiods.h"
#include "shell/amountformats.h"
#include "shell/displaydates.h"
#include "shell/prompter.h"
#include "shell/sessioncontext.h"
#include "vouchers/noteprintstore.h"

namespace vouchers {

namespace {

constexpr int kNumberLength = 9;
constexpr int kStationeryFormat = 3; // MakeAmountFormat: two decimals

QString text(const char16_t* message) {
    return QString::fromUtf16(message);
}

} // namespace

std::optional<QString> noteDigitText(const QString& text) {
    bool ok = false;
    const int digits = text.trimmed().toInt(&ok);
    if (!ok || digits < 0 || digits > 2)
        return std::nullopt;
    return QString::number(digits);
}

std::optional<double> noteMillimetres(const QString& text) {
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(value) || value < 0)
        return std::nullopt;
    return value;
}

void NotePrintInputs::setSignature(const report::SignatureBlock& block) {
    captions = block.captions;
    std::copy_n(block.names.begin(), names.size(), names.begin());
}

NotePrintOutcome NotePrinter::printOne(const QString& displayDate, const QString& noteno,
                                       const QString& kindText, const NotePrintInputs& inputs) {
    if (!applyDecimals(inputs))
        return {NotePrintStop::Digit, {}};
    m_session.resetWorkDate();
    const auto date = shell::DisplayToStoredDate(displayDate, m_session, m_prompter);
    if (!date)
        return {NotePrintStop::Date, {}};
    // The single-date form: a voucher is printable whatever month the accounting year starts.
    if (!shell::CheckDateRange(*date, {}, m_session, m_prompter))
        return {NotePrintStop::Date, {}};
    const QString number = noteno.trimmed();
    if (number.isEmpty()) { // a voucher not numbered yet has nothing stored to print
        m_prompter.warning(text(kNoteNothingMessage), text(kNoteNothingCaption));
        return {NotePrintStop::NoRows, {}};
    }
    NoteQuery query{*date, *date, noteKindOfText(kindText), number, number, true};
    return run(NoteWindow::Single, std::move(query), inputs);
}

NotePrintOutcome NotePrinter::printRange(const NoteRange& range, const NotePrintInputs& inputs) {
    const QString startNo = range.startNo.trimmed();
    const QString stopNo = range.stopNo.trimmed();
    const bool startWrong = !startNo.isEmpty() && startNo.size() != kNumberLength;
    const bool stopWrong = !stopNo.isEmpty() && stopNo.size() != kNumberLength;
    if (startWrong || stopWrong) {
        m_prompter.warning(text(kNoteNumberMessage));
        if (!startNo.isEmpty() && !stopNo.isEmpty())
            return {NotePrintStop::BothNos, {}};
        return {startWrong ? NotePrintStop::StartNo : NotePrintStop::StopNo, {}};
    }
    if (!applyDecimals(inputs))
        return {NotePrintStop::Digit, {}};
    m_session.resetWorkDate();
    const auto start = shell::DisplayToStoredDate(range.startDate, m_session, m_prompter);
    if (!start)
        return {NotePrintStop::Date, {}};
    const auto stop = shell::DisplayToStoredDate(range.stopDate, m_session, m_prompter);
    if (!stop)
        return {NotePrintStop::Date, {}};
    NoteQuery query{*start, *stop, range.notedef, startNo, stopNo, range.includeVoid};
    return run(NoteWindow::Book, std::move(query), inputs);
}

void NotePrinter::finished() {
    m_session.resetWorkDate();
}

bool NotePrinter::applyDecimals(const NotePrintInputs& inputs) {
    const std::optional<QString> digits = noteDigitText(inputs.digit);
    if (!digits) {
        m_prompter.warning(text(kNoteDecimalsMessage));
        return false;
    }
    // The print's own format; windows keep theirs.
    m_amountFormat =
        shell::AmountFormatPattern(inputs.overprint ? kStationeryFormat : digits->toInt() + 1);
    return true;
}

NotePrintOutcome NotePrinter::run(NoteWindow window, NoteQuery query,
                                  const NotePrintInputs& inputs) {
    NotePrintStore store(m_db);
    auto rows = store.rows(query);
    if (!rows) {
        m_prompter.error(rows.error().detail);
        return {NotePrintStop::Failed, {}};
    }
    if (rows->isEmpty()) {
        m_prompter.warning(text(kNoteNothingMessage), text(kNoteNothingCaption));
        return {NotePrintStop::NoRows, {}};
    }
    for (NotePrintRow& row : *rows)
        fillCalculatedFields(row, m_session);

    NoteForm form;
    form.window = window;
    form.notedef = query.notedef;
    form.overprint = inputs.overprint;
    form.paper = inputs.paper;
    form.amountFormat = m_amountFormat;
    form.dateForm = m_session.settings.Fdate;
    form.companyName = m_session.CurrentCompanyName;
    form.currentUserName = m_session.CurrentUserName;
    form.captions = inputs.captions;
    form.names = inputs.names;
    form.dateText = [&session = m_session](const QString& stored) {
        return shell::FormatStoredDate(stored, session);
    };
    auto doc = renderNotes(*rows, form, m_session.clock.today());
    if (!doc) {
        m_prompter.error(doc.error().detail);
        return {NotePrintStop::Failed, {}};
    }
    return {NotePrintStop::None, std::move(*doc)};
}

} // namespace vouchers
