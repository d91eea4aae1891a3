// journalsource.cpp: the journal's rows read from its statement as they are printed.

#include "books/journalsource.h"

#include <QSqlError>

#include "books/journallayout.h"
#include "books/journalstore.h"
#include "report/engine.h"

namespace books {

JournalLineSource::JournalLineSource(JournalStore& store, const JournalRun& run,
                                     const shell::SessionContext& session)
    : m_store(store), m_run(run), m_session(session) {}

QStringList JournalLineSource::fieldNames() const {
    return journalFieldNames();
}

// Clears the previous pass's query and walk before running the statement again, so every pass
// starts from the first row. On failure m_query stays empty, so next() returns false at once and
// status() carries the error.
void JournalLineSource::rewind() {
    m_query.reset();
    m_walk = JournalWalk();
    core::Result<QSqlQuery> q = m_store.lines(m_run.day1, m_run.day2);
    if (!q) {
        m_error = q.error();
        return;
    }
    m_error.reset();
    m_query.emplace(std::move(q).value());
}

bool JournalLineSource::next() {
    if (!m_query)
        return false;
    // Rows for which the walk returns no line are skipped, and reading goes on until one yields a
    // line or the rows run out.
    while (m_query->next())
        if (const std::optional<JournalRow> r = m_walk.take(*m_query)) {
            journalSourceRow(*r, m_run.decimals, m_session, m_row);
            return true;
        }
    // Tells running out of rows apart from a failed read. The query is dropped either way, so
    // later calls to next() return false until rewind().
    if (m_query->lastError().isValid())
        m_error = core::makeError(core::ErrorCode::Sql, m_query->lastError().text());
    m_query.reset();
    return false;
}

core::Status JournalLineSource::status() const {
    if (m_error)
        return *m_error;
    return {};
}

core::Status writeJournalCsv(JournalLineSource& rows, int decimals, report::CsvWriter& csv) {
    // Field rows hold the heading texts first, then Debit and Credit. With 7 headings, row[0..6]
    // are the printed texts, row[7] is the debit and row[8] is the credit.
    const int debit = static_cast<int>(journalHeadings().size());
    csv.writeLine(journalHeadings());
    core::Money debitTotal, creditTotal;
    QStringList line;
    rows.rewind();
    while (rows.next()) {
        const QVariantList& row = rows.row();
        line.clear();
        for (int c = 0; c < debit; ++c)
            line << row[c].toString();
        csv.writeLine(line);
        debitTotal += report::moneyOf(row[debit]);
        creditTotal += report::moneyOf(row[debit + 1]);
    }
    // A read failure returns before the summary, so no totals line follows a partial book.
    if (core::Status read = rows.status(); !read)
        return read;
    csv.writeLine(journalSummaryLine(debitTotal, creditTotal, decimals));
    return {};
}

} // namespace books
