// parampost.cpp: posting the parameters changed by a period run, with the checks every post
// of `AcParam` makes, and reading them back into the session.
// Invariant: (1) a refused post writes nothing. Contract: parampost.h.

#include "periods/parampost.h"

#include <QTime>

#include "db/database.h"
#include "periods/periodstore.h"
#include "shell/auditstamps.h"
#include "shell/commonroutines.h"
#include "shell/paramrules.h"
#include "shell/sessioncontext.h"
#include "shell/settingsstore.h"

namespace periods {

core::Status checkParamRules(PeriodStore& store, const shell::CompanySettings& s) {
    // The checks every writer of AcParam makes (shell/paramrules.h), here without a dialog:
    // a run reports the refusal itself and rolls its transaction back.
    auto failure = shell::CheckParamAccounts(store.database(), s);
    if (!failure)
        return failure.error();
    if (*failure)
        return core::makeError(core::ErrorCode::Invalid, (*failure)->message);
    return {};
}

core::Status postParam(PeriodStore& store, const shell::SessionContext& session,
                       QVariantMap values) {
    if (auto s = checkParamRules(store, session.settings); !s)
        return s; // (1)
    shell::stampChanged(values, shell::auditStampOf(session));
    values.insert(QStringLiteral("Utime"),
                  QTime::currentTime().toString(QStringLiteral("HH:mm:ss")));
    return store.updateParam(values);
}

core::Status reloadSettings(PeriodStore& store, shell::SessionContext& session) {
    auto settings = shell::readCompanySettings(store.database());
    if (!settings)
        return settings.error();
    session.settings = *settings;
    shell::RefreshDerivedSettings(session);
    return {};
}

} // namespace periods
