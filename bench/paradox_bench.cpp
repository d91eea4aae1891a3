// paradox_bench.cpp: writes a company as Paradox tables (the source of the import benchmark,
// bench/paradox-bench.sh), streaming every table row by row.
//     paradox_bench export COMPANY OUTDIR
// COMPANY is a company folder or a postgresql:// address. Passwords become "bench" (the
// source tables hold them in clear). Prints the rows written per table and the time taken.

#include <cstdio>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QSqlQuery>

#include "db/catalogue.h"
#include "db/database.h"
#include "db/rowstore.h"
#include "import/paradoxtablewriter.h"

namespace {

int exportCompany(const QString& from, const QString& out) {
    auto company = db::Database::openCompany(from);
    if (!company) {
        std::fprintf(stderr, "%s\n", qPrintable(company.error().detail));
        return 1;
    }
    QDir().mkpath(out);
    QElapsedTimer timer;
    timer.start();
    for (const db::TableDef* table : db::tablesOf(db::TableScope::Company)) {
        auto writer = paradox::ParadoxTableWriter::create(
            QDir(out).filePath(table->name.toUpper() + QStringLiteral(".DB")),
            paradox::columnsOf(*table), static_cast<int>(table->primaryKey.size()));
        auto rows = company->exec(db::selectAllStatement(*table));
        if (!writer || !rows) {
            std::fprintf(stderr, "%s\n", qPrintable(table->name));
            return 1;
        }
        qint64 count = 0;
        while (rows->next()) {
            QVariantMap row;
            for (int i = 0; i < table->fields.size(); ++i)
                row.insert(table->fields[i].name, rows->value(i));
            if (table->name == QLatin1String("User"))
                row.insert(QStringLiteral("PsWd"), QStringLiteral("bench"));
            if (auto s = writer->append(row); !s) {
                std::fprintf(stderr, "%s: %s\n", qPrintable(table->name),
                             qPrintable(s.error().detail));
                return 1;
            }
            ++count;
        }
        writer->close();
        std::printf("%s %lld\n", qPrintable(table->name), static_cast<long long>(count));
    }
    std::printf("written in %.1f s\n", static_cast<double>(timer.elapsed()) / 1000);
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() == 4 && args[1] == QLatin1String("export"))
        return exportCompany(args[2], args[3]);
    std::fprintf(stderr, "usage: paradox_bench export COMPANY OUTDIR\n");
    return 2;
}
