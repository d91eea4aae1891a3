#pragma once
// sessioncontext.h: the process-wide values of one run, in one object that the program
// creates at start-up, fills at sign-in and hands to every service and window.
// Invariants:
//   (1) Nothing else holds these values globally; a service receives the context by reference.
//   (2) WorkDateText is always WorkDate as yyyymmdd once refreshWorkDateText() ran
//       (the common routines keep it so).
// The settings records that feed the formatting values are read by the shared data services
// in shell/; the routines that derive the values live in shell/commonroutines.h. The state of
// the voucher being entered (its totals, line numbers, mode) is the voucher service's own
// (vouchers/voucherservice.h), not process-wide.

#include <QDate>
#include <QString>

#include "shell/clock.h"
#include "shell/companysettings.h"

namespace shell {

struct VoucherPrefix {
    QString prefix;      // date or user part of the number
    QString firstSerial; // serial of the first voucher with that prefix ("0001", "001", ...)
};

struct SessionContext {
    Clock clock;

    // The company's AcParam and AcShare records, filled by the data services after sign-in.
    CompanySettings settings;

    // Set at start-up and sign-in.
    QString ProgramDir;
    QString CurrentCompanyId;
    QString CurrentCompanyName;
    QString CurrentCompanyDir;
    QString CurrentUserId;
    QString CurrentUserName;

    // Working date and the formatting values derived from the settings.
    QDate WorkDate;
    QString WorkDateText;
    QString AmountFormat = QStringLiteral("#,##0");
    QString DateEditMask;
    QString MonthEditMask;
    // The prefix and first serial of new voucher numbers, one pair per kind as stored in
    // `notedef` (shell/voucherprefixes.h).
    VoucherPrefix ReceiptPrefix;  // "D"
    VoucherPrefix PaymentPrefix;  // "C"
    VoucherPrefix TransferPrefix; // "T"

    void refreshWorkDateText() { WorkDateText = WorkDate.toString(QStringLiteral("yyyyMMdd")); }
    void resetWorkDate() {
        WorkDate = clock.today();
        refreshWorkDateText();
    }
};

} // namespace shell
