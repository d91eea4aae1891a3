// commonroutines.cpp: the confirmation question and the refresh of the session's derived
// values (masks, working-date text, voucher prefixes).
// Invariant: RefreshDerivedSettings runs its three steps in the documented order, so the
// prefixes always follow the working date it has just written out.
// The routines themselves: the files listed in commonroutines.h.

#include "shell/commonroutines.h"

#include "shell/prompter.h"
#include "shell/sessioncontext.h"

namespace shell {

bool ConfirmYes(Prompter& prompter, const QString& text) {
    return prompter.askYesNoCancel(text, Answer::Yes) == Answer::Yes;
}

void RefreshWorkDateText(SessionContext& ctx) {
    ctx.refreshWorkDateText();
}

void RefreshDerivedSettings(SessionContext& ctx) {
    ApplyDateMasks(ctx);
    RefreshWorkDateText(ctx);
    ComputeVoucherPrefixes(ctx);
}

} // namespace shell
