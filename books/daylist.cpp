// daylist.cpp: the daily summary's rows and its run (contract in daylist.h).
// Statement: dayliststore.cpp. Layout: daylistlayout.cpp.

#include "books/daylist.h"

#include "shell/accountingperiods.h"
#include "shell/displaydates.h"
#include "shell/prompter.h"
#include "shell/sessioncontext.h"

namespace books {

// Reads the store's rows for one stored date in their returned order. A failed query passes its
// error up unchanged; no rows gives an empty list, which prepare turns into NoRows. Each row keeps
// the stored date plus two display forms: notedate1 without separators and printedDate with them,
// the latter for the page heading.
core::Result<QList<DayListRow>> readDayList(const DayListStore& store,
                                            const shell::SessionContext& session,
                                            const QString& notedate) {
    auto q = store.dayTotals(notedate);
    if (!q)
        return q.error();
    QList<DayListRow> rows;
    while (q->next()) {
        DayListRow row;
        row.notedate = q->value(QStringLiteral("notedate")).toString();
        row.notedate1 = shell::StoredToDisplayDate(row.notedate, session);
        row.printedDate = shell::FormatStoredDate(row.notedate, session);
        row.num_1 = q->value(QStringLiteral("num_1")).toString();
        row.num_2 = q->value(QStringLiteral("num_2")).toString();
        row.CName = q->value(QStringLiteral("CName")).toString();
        row.DC = q->value(QStringLiteral("DC")).toString();
        // The amount arrives as a double and becomes Money through fromStored; dayListValues turns
        // it back with toStored.
        row.summoney = core::Money::fromStored(q->value(QStringLiteral("summoney")).toDouble());
        row.counts = q->value(QStringLiteral("counts")).toInt();
        rows << row;
    }
    return rows;
}

DayListOutcome DayListRun::prepare(const DayListInputs& inputs) {
    const std::optional<int> decimals = checkBookDecimals(inputs.decimals, m_prompter);
    if (!decimals)
        return {BookStop::Decimals, {}, {}};
    const QString format = bookRunFormat(*decimals);
    const auto day = shell::DisplayToStoredDate(inputs.date, m_session, m_prompter);
    // CheckDateRange gets an empty end, so only the single date is checked. Either failure has
    // already shown its own message, and the format is still returned.
    if (!day || !shell::CheckDateRange(*day, QString(), m_session, m_prompter))
        return {BookStop::Date, {}, format};
    auto rows = readDayList(m_store, m_session, *day);
    // A read failure is tested before emptiness, so an error is never reported as missing data.
    if (!rows) {
        m_prompter.error(rows.error().detail);
        return {BookStop::Failed, {}, format};
    }
    if (rows->isEmpty()) {
        warnNoData(m_prompter);
        return {BookStop::NoRows, {}, format};
    }
    return {BookStop::None, std::move(*rows), format};
}

QStringList dayListFields() {
    return {QStringLiteral("notedate"), QStringLiteral("notedate1"), QStringLiteral("num_1"),
            QStringLiteral("num_2"),    QStringLiteral("CName"),     QStringLiteral("DC"),
            QStringLiteral("summoney"), QStringLiteral("counts"),    QStringLiteral("dmoney"),
            QStringLiteral("cmoney")};
}

// dmoney and cmoney come from DC: a 借 row of 500 gives 500 and 0, and a row on any other side
// gives 0 and 500. These two fields feed the layout's per-date sums.
QVariantList dayListValues(const DayListRow& row) {
    return {row.notedate,
            row.notedate1,
            row.num_1,
            row.num_2,
            row.CName,
            row.DC,
            row.summoney.toStored(),
            row.counts,
            row.dmoney().toStored(),
            row.cmoney().toStored()};
}

} // namespace books
