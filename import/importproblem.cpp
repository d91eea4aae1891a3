// importproblem.cpp: the message text of an import problem.

#include "import/importproblem.h"

namespace paradox {

QString ImportProblem::message() const {
    QString where = QStringLiteral("表格 %1").arg(table);
    if (record > 0)
        where += QStringLiteral(" 第 %1 筆").arg(record);
    if (!field.isEmpty())
        where += QStringLiteral(" 欄位 %1").arg(field);
    return where + QStringLiteral(": ") + text;
}

} // namespace paradox
