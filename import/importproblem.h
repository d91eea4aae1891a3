#pragma once
// importproblem.h: one thing an import found wrong with its source tables, named by table,
// record number (counted from 1; 0 for the table as a whole) and field.

#include <QList>
#include <QString>

namespace paradox {

struct ImportProblem {
    QString table;  // the catalogue's name of the table (or the file's, when unknown)
    int record = 0; // 1-based; 0: the table's layout or presence
    QString field;  // empty when the problem is not one field's
    QString text;   // what is wrong

    // "表格 AcNOTD 第 12 筆 欄位 notedate: ..." (parts that are empty are left out).
    QString message() const;
};

using ImportProblems = QList<ImportProblem>;

} // namespace paradox
