// importrun.cpp: check, import, compare and rebuild as one run with its listing.
// Invariants: those of importrun.h, cited by number below.

#include "import/importrun.h"

#include "db/newcompany.h"
#include "import/importedcompany.h"

namespace paradox {

namespace {

void listSource(const ImportReport& report, QStringList& out) {
    // The order of these loops is the listing order that invariant 1 requires.
    for (const QString& t : report.unknownTables)
        out << QStringLiteral("未知的表格檔案 (未轉入): %1").arg(t);
    for (const QString& f : report.unknownFields)
        out << QStringLiteral("未知的欄位 (未轉入): %1").arg(f);
    for (const QString& t : report.emptyTables)
        out << QStringLiteral("來源沒有表格 %1, 建立空表格").arg(t);
    for (const ImportProblem& p : report.problems)
        out << p.message();
}

// Returns true when nothing differs. Otherwise it appends a heading line, then the damage lines,
// then the differences. An Error is returned only when the comparison itself fails.
core::Result<bool> listDrift(ImportedCompany& company, const QString& heading, QStringList& out) {
    auto drift = company.compare();
    if (!drift)
        return drift.error();
    if (drift->clean()) {
        out << heading + QStringLiteral(": 分類帳及科目餘額與傳票過帳相符");
        return true;
    }
    out << heading + QStringLiteral(": 下列帳目與傳票過帳不符");
    out << drift->damage << drift->differences;
    return false;
}

} // namespace

core::Result<ImportOutcome>
runImport(const std::function<core::Result<db::EngineConfig>()>& installation,
          const ImportRequest& request, const ImportOptions& options,
          const ImportProgress& progress, shell::Prompter& prompter, QDate today) {
    ImportOutcome outcome;
    outcome.report = checkSource(request.sourceDir, progress);
    // Any problem found by the check pass stops the run before installation() is called, so
    // nothing is laid down (invariant 2).
    if (options.checkOnly || !outcome.report.problems.isEmpty()) {
        listSource(outcome.report, outcome.listing);
        return outcome;
    }
    // (2) The ID and name before an installation is laid down for them; the source's year
    // and month were read by the check pass and are checked again by the import.
    db::NewCompany names;
    // Start month "01" and the first company year are filled in only so that the ID and name can
    // be checked. They are not the source's values.
    names.id = request.id;
    names.name = request.name;
    names.startMonth = QStringLiteral("01");
    names.year = QString::number(db::kFirstCompanyYear);
    // A refused ID or name returns before installation() is called.
    if (auto s = db::checkNewCompanyValues(names); !s)
        return s.error();
    auto config = installation();
    if (!config)
        return config.error();
    auto report = importChecked(*config, request, outcome.report, progress, today);
    if (!report)
        return report.error();
    outcome.report = *report;
    listSource(outcome.report, outcome.listing);
    // A run that imported nothing still returns its listing.
    if (!outcome.report.imported)
        return outcome;
    auto company = ImportedCompany::open(*config, request.id, today);
    if (!company)
        return company.error();
    auto clean = listDrift(*company, QStringLiteral("帳務比對"), outcome.listing);
    if (!clean)
        return clean.error();
    outcome.clean = *clean;
    if (!options.rebuild)
        return outcome;
    // The comparison runs again to get the years to rebuild, after listDrift has already written
    // the first comparison.
    auto drift = company->compare();
    if (!drift)
        return drift.error();
    if (auto s = rebuildLedger(company->database(), company->session(), prompter, drift->years,
                               [&](const QString& step) {
                                   // Steps of a rebuild carry no counts, so 0 and 0 are passed.
                                   if (progress.advanced)
                                       progress.advanced(step, 0, 0);
                               });
        !s)
        return s.error();
    // The second comparison adds its lines to the same listing, and its result replaces clean.
    clean = listDrift(*company, QStringLiteral("重新產生後"), outcome.listing);
    if (!clean)
        return clean.error();
    outcome.clean = *clean;
    return outcome;
}

} // namespace paradox
