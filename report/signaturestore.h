#pragma once
// signaturestore.h: the signature block of a printed report, kept in the company table
// `Rpsign` under the report's ID ("Ladger", "Cash", "Trail", "Note", "Blce", "IE"): five
// captions and five names printed at the foot of books, statements and vouchers.
// Invariants:
//   (1) Values reach SQL only as bound parameters.
//   (2) save() writes one row: an update when the ID exists, else an insert, inside one
//       transaction, so two workstations saving at once never fail on the key.
//   (3) save() changes only the first `nameCount` names of an existing row (the voucher
//       print keeps three, the books four); an inserted row has the others empty.
// Failures: the engine's error (ErrorCode::Sql, Busy), and for a caption wider than 16 or a
// name wider than 12 Big5 bytes ErrorCode::TooWide naming the field (db/database.h).
// The messages shown for these, and the defaults when no row exists: signaturesettings.h.

#include <array>
#include <optional>

#include <QString>

#include "core/result.h"

namespace db {
class Database;
}

namespace report {

struct SignatureBlock {
    std::array<QString, 5> captions;
    std::array<QString, 5> names;

    // Captions "核准", "出納", "會計", "登帳", "製單"; names empty.
    static SignatureBlock defaults();
    friend bool operator==(const SignatureBlock&, const SignatureBlock&) = default;
};

class SignatureStore {
public:
    explicit SignatureStore(db::Database& company) : m_db(company) {}

    // The row of `reportId`, or nullopt when there is none.
    core::Result<std::optional<SignatureBlock>> read(const QString& reportId);
    core::Status save(const QString& reportId, const SignatureBlock& block, int nameCount);

private:
    db::Database& m_db;
};

} // namespace report
