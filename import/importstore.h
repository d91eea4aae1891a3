#pragma once
// importstore.h: the statements the import runs on the new company's database: inside the
// transaction that lays it down (paradoximport.h), and afterwards the ledger figures that
// the comparison with the vouchers reads (ledgerdrift.h).

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include "core/result.h"
#include "db/catalogue.h"

namespace db {
class Database;
}

namespace paradox {

// Ledger entries of one account, calendar month and side, summed; the closing's entries ("X")
// apart from the others.
struct EntrySum {
    QString num_1, num_2, yearMonth, DC; // yearMonth "yyyymm"
    bool closing = false;
    double amount = 0;
};

class ImportStore {
public:
    explicit ImportStore(db::Database& db) : m_db(db) {}
    // Every row of the table goes (the template's rows make way for the source's).
    core::Status clear(const db::TableDef& table);
    // Rows through the storage rules of db/database.h (widths, Big5, required fields).
    core::Status insert(const db::TableDef& table, const QList<QVariantMap>& rows);

    // The smallest and largest date of the vouchers and of the ledger entries (not "X");
    // empty texts when there are none.
    core::Result<QStringList> datedSpan();
    // The accounting years of the month rows other than the opening rows ("00").
    core::Result<QStringList> balanceYears();
    core::Result<QList<EntrySum>> entrySums(const QString& day1, const QString& day2);

private:
    db::Database& m_db;
};

} // namespace paradox
