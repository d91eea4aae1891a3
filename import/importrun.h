#pragma once
// importrun.h: one whole import as the command line and the window 資料轉入 run it: the check
// pass (paradoximport.h), the import as a new company, then the comparison of its ledger with
// its vouchers and, when asked, the rebuild (ledgerdrift.h), gathered into one listing.
// Invariants:
//   (1) The listing names every unknown table and field, every table created empty, every
//       problem and every difference, one line each, in that order; nothing else.
//   (2) A check-only run and a refused run make nothing; the installation is asked for
//       (`installation`) only once the source passed its checks, so a first run with a bad
//       source lays down no installation either.

#include <functional>

#include <QDate>
#include <QStringList>

#include "core/result.h"
#include "db/engineconfig.h"
#include "import/paradoximport.h"

namespace shell {
class Prompter;
}

namespace paradox {

struct ImportOptions {
    bool checkOnly = false;
    bool rebuild = false; // regenerate the ledger from the vouchers after the import
};

struct ImportOutcome {
    ImportReport report;
    QStringList listing; // (1)
    bool clean = true;   // the ledger agreed with the vouchers (after a rebuild, if any)
};

// `installation`: the engine configuration of the installation that receives the company.
// An Error is a refusal of the new company or a failure; a source with problems comes back
// with report.problems and nothing made.
core::Result<ImportOutcome>
runImport(const std::function<core::Result<db::EngineConfig>()>& installation,
          const ImportRequest& request, const ImportOptions& options,
          const ImportProgress& progress, shell::Prompter& prompter, QDate today);

} // namespace paradox
