#pragma once
// accountlistlayout.h: the printed account list (科目一覽表) as a banded layout in
// millimetres, and the whole run from rows to a laid-out document.
//
// Page header: company name and title (14 pt, centred), "製表日期" with the print date, the
// page description, and the framed heading row "  層  級  ", "會  計  科  目",
// "科  目  名  稱", "部門管理", "設立明細". Detail (6.6 mm, framed, the same rules): the
// group's name (cut to a 29.9 mm column for two- and three-character groups), `num_1` and
// `num_2` side by side, the account's name, and "是"/"否" under 部門管理 and 設立明細 on rows
// that carry an account. Page footer: 核准, 會計 + the accountant, 覆核, 出納, 登帳 and 製單 +
// the signed-in user's name.
//
// Paper by the paper dialog's answer (height x width; margins top, bottom, left, right):
//   "A4"     297 x 210     6, 10, 6.35, 6.35
//   "Letter" 279 x 216     0,  5, 6.35, 6.35
//   "Mid"    139 x 215.9   0,  5, 6.35, 6.35
//   other    279.4 x 215.9 (the design page), 6.35 all round
// Rows: accountlist.h.

#include <QDate>
#include <QList>
#include <QString>

#include "core/result.h"
#include "report/document.h"
#include "report/layout.h"
#include "shell/displaydates.h"

namespace accounts {

struct AccountListRow;

struct AccountListNames {
    QString companyName;                // CurrentCompanyName
    QString accountant;                 // the 會計人員 box
    QString userName;                   // CurrentUserName, after 登帳 and 製單
    shell::DateText printDateText = {}; // 製表日期 (shell::PrintDateText); none: yyyy/MM/dd
};

// Column width of the group names of two- and three-character groups.
inline constexpr double kGroupNameColumnMm = 29.9;

report::PageSetup accountListPage(const QString& paper);
report::Layout accountListLayout(const QString& paper, const AccountListNames& names);

// Lays out the list (two passes for the page count). An invalid `printDate` prints today.
core::Result<report::Document> renderAccountList(const QList<AccountListRow>& rows,
                                                 const QString& paper,
                                                 const AccountListNames& names,
                                                 QDate printDate = {});

} // namespace accounts
