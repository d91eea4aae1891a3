#pragma once
// journalstore.h: the statement of the journal: the lines of every voucher of a date range
// with one cash line per receipt and payment voucher, in print order.
// Rows (columns in this order): NoteDate, NoteNo, NoteSeq, Num_1, Num_2, Memo, DC, Moneys,
// CName (see journal.h for what each row means).
// Failures: the engine's error (ErrorCode::Sql), naming the statement.

#include <QSqlQuery>
#include <QString>

#include "core/result.h"

namespace db {
class Database;
}

namespace books {

class JournalStore {
public:
    explicit JournalStore(db::Database& company) : m_db(company) {}
    // Forward-only query positioned before its first row; dates are yyyymmdd, both inclusive.
    core::Result<QSqlQuery> lines(const QString& day1, const QString& day2);
    // Whether lines() yields any line with a date, without reading them all.
    core::Result<bool> hasLines(const QString& day1, const QString& day2);

private:
    db::Database& m_db;
};

} // namespace books
