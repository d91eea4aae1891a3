// auditstamps.cpp: writes the stamp fields into a row before it is stored.
// Invariant: a stamped row holds each stamp field under exactly one key.
// The session values come from sign-in (CurrentUserId) and the working date (WorkDateText).

#include "shell/auditstamps.h"

#include "shell/sessioncontext.h"

namespace shell {

void setField(QVariantMap& row, const QString& field, const QVariant& value) {
    for (auto it = row.begin(); it != row.end();) {
        if (it.key().compare(field, Qt::CaseInsensitive) == 0)
            it = row.erase(it);
        else
            ++it;
    }
    row.insert(field, value);
}

void stampNew(QVariantMap& row, const SessionContext& session) {
    setField(row, QStringLiteral("Cuser"), session.CurrentUserId);
    setField(row, QStringLiteral("Cdate"), session.WorkDateText);
}

void stampChanged(QVariantMap& row, const SessionContext& session) {
    setField(row, QStringLiteral("Uuser"), session.CurrentUserId);
    setField(row, QStringLiteral("Udate"), session.WorkDateText);
}

} // namespace shell
