#pragma once
// commonroutines.h: the common routines every window uses, in one include. The routines live
// in small files by what they hold:
//   displaydates.h       stored <-> display dates, era years, last day of a month
//   datemasks.h          edit masks per display form, ApplyDateMasks
//   accountingperiods.h  ToAccountingPeriod, CheckDateRange
//   amountformats.h      MakeAmountFormat, FormatAmountDigits
//   voucherprefixes.h    ComputeVoucherPrefixes
//   hexdigits.h          ToHexDigits, HexToDottedAddress
// and this header adds the confirmation question and the refresh of the derived values.
// Every routine takes the session context (and a prompter where it speaks); none keeps state.

#include <QString>

#include "shell/accountingperiods.h"
#include "shell/amountformats.h"
#include "shell/datemasks.h"
#include "shell/displaydates.h"
#include "shell/hexdigits.h"
#include "shell/voucherprefixes.h"

namespace shell {

struct SessionContext;
class Prompter;

// Asks `text` with Yes, No and Cancel (Yes focused); true only for Yes. The data services ask
// "確定刪除此筆記錄?" with it.
bool ConfirmYes(Prompter& prompter, const QString& text);

// WorkDateText := WorkDate as yyyymmdd.
void RefreshWorkDateText(SessionContext& ctx);

// ApplyDateMasks, RefreshWorkDateText and ComputeVoucherPrefixes, in this order; after the
// settings records were read or saved.
void RefreshDerivedSettings(SessionContext& ctx);

} // namespace shell
