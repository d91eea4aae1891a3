// signaturestore.cpp: every statement on `Rpsign`.
// Invariants: those of signaturestore.h. Rows are written through db::Database::insert and
// update, which apply the catalogue's widths and text rules.

#include "report/signaturestore.h"

#include <QSqlQuery>
#include <QVariantMap>

#include "core/check.h"
#include "db/database.h"
#include "db/transaction.h"

namespace report {
namespace {

constexpr auto kTable = "Rpsign";
// Column order matters: read() takes captions from columns 0 to 4 and names from columns 5 to 9.
constexpr auto kReadRow =
    "SELECT Caption1, Caption2, Caption3, Caption4, Caption5, Name1, Name2, Name3, Name4, Name5 "
    "FROM Rpsign WHERE ID = :id";

// Field names count from 1, so index 0 gives Caption1 and index 4 gives Caption5.
QString captionField(int i) {
    return QStringLiteral("Caption%1").arg(i + 1);
}
QString nameField(int i) {
    return QStringLiteral("Name%1").arg(i + 1);
}

} // namespace

SignatureBlock SignatureBlock::defaults() {
    SignatureBlock b;
    b.captions = {QStringLiteral("核准"), QStringLiteral("出納"), QStringLiteral("會計"),
                  QStringLiteral("登帳"), QStringLiteral("製單")};
    return b;
}

core::Result<std::optional<SignatureBlock>> SignatureStore::read(const QString& reportId) {
    core::Result<QSqlQuery> q =
        m_db.exec(QString::fromLatin1(kReadRow), {{QStringLiteral("id"), reportId}});
    if (!q)
        return q.error();
    // A missing row is not an error: the result succeeds with an empty optional.
    if (!q->next())
        return std::optional<SignatureBlock>();
    SignatureBlock b;
    for (int i = 0; i < 5; ++i) {
        b.captions[static_cast<std::size_t>(i)] = q->value(i).toString();
        b.names[static_cast<std::size_t>(i)] = q->value(5 + i).toString();
    }
    return std::optional<SignatureBlock>(b);
}

core::Status SignatureStore::save(const QString& reportId, const SignatureBlock& block,
                                  int nameCount) {
    // nameCount runs 0 to 5, since the loop below compares it against the five name slots.
    LEDGORA_CHECK(nameCount >= 0 && nameCount <= 5);
    db::Transaction tx(m_db);
    if (core::Status begun = tx.begin(); !begun)
        return begun;
    // Reading inside the transaction decides between update and insert; every early return below
    // leaves the transaction uncommitted.
    core::Result<std::optional<SignatureBlock>> existing = read(reportId);
    if (!existing)
        return existing.error();
    QVariantMap values;
    // All five captions are always written, but names only below nameCount, e.g. 3 leaves Name4
    // and Name5 of an existing row untouched.
    for (int i = 0; i < 5; ++i) {
        values.insert(captionField(i), block.captions[static_cast<std::size_t>(i)]);
        if (i < nameCount)
            values.insert(nameField(i), block.names[static_cast<std::size_t>(i)]);
    }
    const QString table = QString::fromLatin1(kTable);
    const QVariantMap key{{QStringLiteral("ID"), reportId}};
    core::Status written;
    if (existing->has_value()) {
        written = m_db.update(table, values, key);
    } else {
        // An insert needs the ID among its values, while the update uses it only as the key.
        values.insert(key);
        core::Result<qint64> inserted = m_db.insert(table, values);
        if (!inserted)
            written = inserted.error();
    }
    if (!written)
        return written;
    // The transaction is committed only after a successful write, and the commit's own status is
    // the result.
    return tx.commit();
}

} // namespace report
