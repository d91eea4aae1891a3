#pragma once
// mastercodes.h: the two code lists of the 基本檔案 sheet, departments (`Depart`: Deptno A6,
// DeptName A12) and projects (`project`: Prjno A10, Prjname A12), described once so that one
// editor (mastercodeeditor.h), one store (mastercodestore.h) and one window serve both.
//
// A code is used where a voucher line, a template line, a ledger entry, a department month
// row or a budget names it (ignoring letter case); usesOf() lists those places for a message.
// Department "000" stands for the whole company (全公司): it is never deleted or recoded.

#include <QList>
#include <QString>

namespace admin {

enum class MasterKind { Department, Project };

// One record of either list, as stored.
struct MasterCode {
    QString code;
    QString name;
    QString Cdate, Cuser, Udate, Uuser;
};

// Where a code is used, and in how many rows.
struct CodeUse {
    QString place; // "傳票明細", "常用傳票明細", "分類帳", "部門月統計", "預算資料"
    int rows = 0;
};

struct MasterCodeSpec {
    MasterKind kind;
    QString caption;   // window caption and side-bar entry: "部門資料", "專案資料"
    QString noun;      // "部門", "專案"
    QString table;     // "Depart", "project"
    QString codeField; // "Deptno", "Prjno"
    QString nameField; // "DeptName", "Prjname"
};

const MasterCodeSpec& masterCodeSpec(MasterKind kind);

// The whole company's department.
inline constexpr char16_t kWholeCompanyDepartment[] = u"000";
// True for department "000" (in any letter case: codes compare ignoring case).
bool isWholeCompany(MasterKind kind, const QString& code);

// "部門 D01 已用於傳票明細 3 筆、分類帳 3 筆，不能刪除" (or "不能修改代號" when recoding).
QString usedMessage(MasterKind kind, const QString& code, const QList<CodeUse>& uses,
                    bool recoding);
// "部門 000 代表全公司，不能刪除或修改代號".
QString wholeCompanyMessage();

} // namespace admin
