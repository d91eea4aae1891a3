#pragma once
// companysettings.h: the company's two settings records, `AcParam` (accounting parameters) and
// `AcShare` (shared display settings), as one plain value held in the session context.
// Invariants:
//   (1) Members carry the documented field names and the stored meaning unchanged: texts as
//       stored (e.g. `StartM` "07", `NowY` "2009"), short integers as int, logicals as bool,
//       numbers as double. Nothing here converts or checks; the common routines do that.
//   (2) Audit stamps (`Cdate`, `Cuser`, `Udate`, `Uuser`, `Utime`) stay with the records in the
//       data services; no routine reads them.
// The data services in shell/ fill this value from the database after sign-in and after each
// save of the records; the routines that read it live in shell/commonroutines.h.

#include <QString>

namespace shell {

struct CompanySettings {
    // --- AcParam ---
    QString CloseY;                        // period-lock year (Gregorian, 4 characters)
    QString CloseM;                        // period-lock month "01".."12"
    QString NowY;                          // current accounting year (Gregorian, 4 characters)
    QString StartM = QStringLiteral("01"); // first month of the accounting year
    // Numbering settings of document kinds this system does not handle; carried unchanged.
    int PAcode = 0;
    QString PAtype;
    int Pcode = 0;
    QString Atype;
    int RAcode = 0;
    QString RAtype;
    int Rcode = 0;
    QString Rtype;
    int Year = 1;    // 2: periods counted from StartM; anything else: calendar periods
    int Tcode = 0;   // numbering scheme of transfer vouchers (1..6)
    int Dcode = 0;   // numbering scheme of cash receipt vouchers
    QString Dnum1;   // default cash account of cash receipt vouchers
    QString Dnum2;   // its sub-account
    int Ccode = 0;   // numbering scheme of cash payment vouchers
    QString Cnum1;   // default cash account of cash payment vouchers
    QString Cnum2;   // its sub-account
    QString Ttype;   // three-character user prefix of transfer vouchers (scheme 5)
    QString Dtype;   // the same for cash receipt vouchers
    QString Ctype;   // the same for cash payment vouchers
    QString BE;      // current-period profit-or-loss account
    QString LBE;     // prior-period profit-or-loss account
    int flag = 0;    // not used by the main program
    QString BEnum2;  // sub-account of BE
    QString LBEnum2; // sub-account of LBE
    QString star;    // first date of the voucher list when send is "1" (yyyymmdd)
    QString send;    // default range of the voucher list: "0", "1" or empty

    // --- AcShare ---
    bool Fyear = false; // true: Gregorian display; kept equal to Fdate being 4, 5 or 6
    int Fdate = 1;      // date display form 1..6
    QString DateSign;   // not used by the main program
    QString Dollar = QStringLiteral("NT"); // home currency
    double Tax = 5;                        // business tax rate
    bool TaxComp = false;                  // not used by the main program
    bool NoteUpdate = false;               // not used by the main program
    int GoodsItem = 0;                     // not used by the main program
    bool LedgoraMode = false;              // not used by the main program
    QString NGBill;                        // default bank account for notes received
    QString NPBill;                        // default bank account for notes paid
};

} // namespace shell
