#pragma once
// paramstore.h: the statements of the parameter window: what locks its fields (vouchers of
// each kind, posted entries of the profit accounts) and the bank accounts of the bank picker.
// Contract:
//   - voucherCount() counts the voucher headers (AcNOTH) of one kind ("D", "C", "T"), or of
//     every kind for an empty kind; accountEntries() the ledger entries (AcACC) of an account,
//     codes compared exactly as stored.
//   - banks() gives the rows of `NBank` with a non-empty IDNO whose IDNO begins with
//     `idno`, whose Name contains `name` and whose Bank contains `bank` (an empty text
//     matches everything); the texts are bound as LIKE patterns, so a quote is just a
//     character. Rows in IDNO order.
//   - Every failed statement is an Error naming it, with the engine's text.

#include <QList>
#include <QString>

#include "core/result.h"

namespace db {
class Database;
}

namespace admin {

struct BankAccount {
    QString IDNO;
    QString Name;
    QString Bank;
};

class ParamStore {
public:
    explicit ParamStore(db::Database& company) : m_db(company) {}

    core::Result<int> voucherCount(const QString& kind = {}) const;
    core::Result<int> accountEntries(const QString& num_1, const QString& num_2) const;
    core::Result<QList<BankAccount>> banks(const QString& idno, const QString& name,
                                           const QString& bank) const;

private:
    db::Database& m_db;
};

} // namespace admin
