// auditstamps.cpp: writes the stamp fields into a row before it is stored.
// Invariant: a stamped row holds each stamp field under exactly one key.
// The callers pass the stamp; auditStampOf() reads it from sign-in (CurrentUserId) and the working
// date (WorkDateText).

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

AuditStamp auditStampOf(const SessionContext& session) {
    return {session.CurrentUserId, session.WorkDateText};
}

void stampNew(QVariantMap& row, const AuditStamp& stamp) {
    setField(row, QStringLiteral("Cuser"), stamp.user);
    setField(row, QStringLiteral("Cdate"), stamp.date);
}

void stampChanged(QVariantMap& row, const AuditStamp& stamp) {
    setField(row, QStringLiteral("Uuser"), stamp.user);
    setField(row, QStringLiteral("Udate"), stamp.date);
}

} // namespace shell
