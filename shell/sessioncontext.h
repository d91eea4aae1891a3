#pragma once
// sessioncontext.h: the process-wide values of one run, in one object that the program
// creates at start-up, fills at sign-in and hands to every service and window.
// Invariants:
//   (1) Nothing else holds these values globally; a service receives the context by reference.
//   (2) WorkDateText is always WorkDate as yyyymmdd once refreshWorkDateText() ran
//       (the common routines keep it so).
// The settings records that feed the formatting values are read by the shared data services
// in shell/; the routines that derive the values live in shell/commonroutines.h.

#include <array>

#include <QDate>
#include <QString>

#include "core/money.h"
#include "shell/clock.h"
#include "shell/companysettings.h"

namespace shell {

// Voucher kinds as the system stores them in `notedef`.
enum class VoucherKind { Receipt, Payment, Transfer }; // "D", "C", "T"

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
    std::array<VoucherPrefix, 3> VoucherPrefixes; // indexed by VoucherKind

    // Voucher entry state shared with the accounting data services.
    // VoucherMode: "Insert" while a new voucher is entered, "Edit" while one is changed,
    // "Delete" after a voucher was un-posted for deletion or voiding, " " (one blank) while the
    // voucher tables are open otherwise, "" while they are closed.
    QString VoucherMode;
    int LastLineNo = 0; // highest noteseq of the voucher on screen
    int CashLineNo = 0; // noteseq of the generated cash line
    core::Money VoucherDebitTotal;
    core::Money VoucherCreditTotal;

    void refreshWorkDateText() { WorkDateText = WorkDate.toString(QStringLiteral("yyyyMMdd")); }
    void resetWorkDate() {
        WorkDate = clock.today();
        refreshWorkDateText();
    }
    VoucherPrefix& prefixOf(VoucherKind kind) { return VoucherPrefixes[static_cast<int>(kind)]; }
};

} // namespace shell
