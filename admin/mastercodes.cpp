// mastercodes.cpp: the descriptions of the department and project lists and their messages.
// Invariant: (1) field names are spelled as the catalogue spells them (db/catalogue.cpp).

#include "admin/mastercodes.h"

#include <QStringList>

namespace admin {

// Both specs are function-local statics built once; any kind but Department gets the project spec.
const MasterCodeSpec& masterCodeSpec(MasterKind kind) {
    static const MasterCodeSpec departments{MasterKind::Department,   QStringLiteral("部門資料"),
                                            QStringLiteral("部門"),   QStringLiteral("Depart"),
                                            QStringLiteral("Deptno"), QStringLiteral("DeptName")};
    static const MasterCodeSpec projects{MasterKind::Project,     QStringLiteral("專案資料"),
                                         QStringLiteral("專案"),  QStringLiteral("project"),
                                         QStringLiteral("Prjno"), QStringLiteral("Prjname")};
    return kind == MasterKind::Department ? departments : projects;
}

// Only departments have a whole-company code; the code is trimmed and compared ignoring case, so "
// 000 " counts.
bool isWholeCompany(MasterKind kind, const QString& code) {
    return kind == MasterKind::Department &&
           code.trimmed().compare(QString::fromUtf16(kWholeCompanyDepartment),
                                  Qt::CaseInsensitive) == 0;
}

// Each use becomes "place n 筆", joined with 、 in the order given. Example: project P1 used in 分類帳
// 3 rows, not recoding, gives "專案 P1 已用於分類帳 3 筆，不能刪除".
QString usedMessage(MasterKind kind, const QString& code, const QList<CodeUse>& uses,
                    bool recoding) {
    QStringList places;
    for (const CodeUse& use : uses)
        places << QStringLiteral("%1 %2 筆").arg(use.place).arg(use.rows);
    return QStringLiteral("%1 %2 已用於%3，%4")
        .arg(masterCodeSpec(kind).noun, code, places.join(u'、'),
             recoding ? QStringLiteral("不能修改代號") : QStringLiteral("不能刪除"));
}

QString wholeCompanyMessage() {
    return QStringLiteral("部門 000 代表全公司，不能刪除或修改代號");
}

} // namespace admin
