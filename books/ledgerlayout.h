#pragma once
// ledgerlayout.h: the three printed ledgers as banded layouts in millimetres, and the run from
// a ledger to pages.
//
// Every page: company name (14 pt, centred), the title ("總分類帳(含明細)",
// "總分類帳(不含明細)", "明細分類帳"; 14 pt, centred), the period line, the account line,
// "製表日期：" with the print date, "頁次：n / m", and the signature block in the footer.
//   GeneralDetail: a group per general account, kept together on a page: header
//                  "會計科目：num_1  000", "科目名稱：" + the general account's name (12 pt)
//                  and the column heads; one line per detail account; footer "合  計  ："
//                  with the group's four sums, double-ruled.
//   General:       column heads in the page header; one line per general account; summary
//                  "合   計：" with the debit and credit totals, double-ruled.
//   Detail:        a group per account, each on a new page: "會計科目：num_1 num_2",
//                  "科目名稱：" + name (12 pt), column heads; one line per ledger line, the
//                  memo sized by its byte length (6 to 12 pt, 10 when empty); a full-width rule
//                  above "期間借貸金額合計" when the account had an entry.
// Texts per cell: ledgerlines.h. Paper: bookprintoptions.h. Footer: bookfooter.h.

#include <memory>

#include <QDate>
#include <QString>

#include "books/ledger.h"
#include "core/result.h"
#include "report/datasource.h"
#include "report/document.h"
#include "report/layout.h"
#include "report/signaturestore.h"
#include "shell/displaydates.h"

namespace shell {
struct SessionContext;
}

namespace books {

struct LedgerPrintTexts {
    QString companyName;                // CurrentCompanyName
    QString periodLabel;                // ledgerPeriodLabel()
    QString accountLabel;               // ledgerAccountLabel()
    report::SignatureBlock signature;   // captions and names; name 5 is the signed-in user
    shell::DateText printDateText = {}; // 製表日期 (shell::PrintDateText); none: yyyy/MM/dd
};

// "列印期間：" + start + " 至 " + end, both in display form with separators.
QString ledgerPeriodLabel(const LedgerRequest& request, const shell::SessionContext& session);
// The account range as printed: "[" + start + "] 至 [" + end + "]", "[" + start + "] 起" or
// "至 [" + end + "]" with an open end, "全部科目" without a range; in the detail ledger each
// side is the general and the detail account joined by one blank, trimmed.
QString ledgerRangeText(const Ledger& ledger);
// "會計科目：" + ledgerRangeText().
QString ledgerAccountLabel(const Ledger& ledger);

report::Layout ledgerLayout(const Ledger& ledger, int decimals, const report::PageSetup& page,
                            const LedgerPrintTexts& texts);

// The rows the layout reads, made from the ledger's lines one at a time as they are laid out
// (the ledger must outlive them): the printed book and its preview never hold all its pages.
std::unique_ptr<report::DataSource> ledgerRows(const Ledger& ledger, int decimals);

core::Result<report::Document> renderLedger(const Ledger& ledger, int decimals,
                                            const report::PageSetup& page,
                                            const LedgerPrintTexts& texts, QDate printDate = {});

} // namespace books
