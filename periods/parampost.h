#pragma once
// parampost.h: how period processing changes the accounting parameters (`NowY` after a
// closing or taking one back, `CloseY`/`CloseM` after a lock), the one place where a run
// posts `AcParam`.
// Contract:
//   - checkParamRules() runs the checks every post of `AcParam` makes (shell/paramrules.h:
//     the profit accounts and the default cash accounts of `settings`), a failure returned
//     as ErrorCode::Invalid with the system's text.
//   - postParam() checks the session's settings so, then writes `values` with the change
//     stamps (Udate, Uuser, Utime) in the caller's transaction; refused, it writes nothing.
//   - reloadSettings() reads both settings records into the session after the commit and
//     refreshes the derived values (masks, WorkDateText, voucher prefixes).

#include <QVariantMap>

#include "core/result.h"

namespace shell {
struct CompanySettings;
struct SessionContext;
} // namespace shell

namespace periods {

class PeriodStore;

core::Status checkParamRules(PeriodStore& store, const shell::CompanySettings& settings);
core::Status postParam(PeriodStore& store, const shell::SessionContext& session,
                       QVariantMap values);
core::Status reloadSettings(PeriodStore& store, shell::SessionContext& session);

} // namespace periods
