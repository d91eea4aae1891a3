#pragma once
// journalsource.h: the journal read as it is printed: the rows of the layout
// (journallayout.h) straight from the statement (journalstore.h), one at a time, so that a
// year of vouchers prints, previews and exports in the memory of one line.
//   JournalLineSource rows(store, *run, session);
//   report::writePdf(journalLayout(page, texts, run->decimals), rows, file, path);
//   writeJournalCsv(rows, run->decimals, csv);
// Invariants:
//   (1) Each pass (rewind) runs the statement afresh; rows are those of computeJournal()
//       (journal.h) in the same order, as journalSourceRow() gives them.
//   (2) A statement that fails leaves its error in status(); the engine and the CSV writer
//       report it instead of a book.

#include <optional>

#include "books/journal.h"
#include "core/result.h"
#include "report/csvfile.h"
#include "report/datasource.h"

namespace shell {
struct SessionContext;
}

namespace books {

class JournalStore;

class JournalLineSource : public report::DataSource {
public:
    JournalLineSource(JournalStore& store, const JournalRun& run,
                      const shell::SessionContext& session);

    QStringList fieldNames() const override;
    void rewind() override;
    bool next() override;
    const QVariantList& row() const override { return m_row; }
    core::Status status() const override;

private:
    JournalStore& m_store;
    JournalRun m_run;
    const shell::SessionContext& m_session;
    std::optional<QSqlQuery> m_query;
    std::optional<core::Error> m_error;
    JournalWalk m_walk;
    QVariantList m_row;
};

// The heading line, every printed line and the summary line with the totals, written as
// they are read.
core::Status writeJournalCsv(JournalLineSource& rows, int decimals, report::CsvWriter& csv);

} // namespace books
