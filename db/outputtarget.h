#pragma once
// outputtarget.h: the one rule for where a program may write an output file (a report, a book,
// a workbook, an exported journal, a backup archive, a company copy). No output may destroy
// what the system keeps, so a target is refused when it
//   - is a symbolic link (never written through: the link and whatever it names stay as
//     they are; the user picks another name);
//   - lies, after every link of its folders is followed, in or below a protected folder: the
//     system directory, every alias directory of the engine configuration (system, work and
//     template company) and the directory of every registered company;
//   - is, by device and inode, one of the files in those folders or the engine configuration
//     file itself (a hard link named r.csv to company.db is company.db).
// Folders are compared by device and inode too, so no link, bind mount or letter case leads
// around the rule. A registry that cannot be read protects what the engine configuration
// names; a company kept on a server has no folder to protect.
//
//   if (core::Status ok = db::checkOutputTarget(path); !ok) prompter.error(ok.error().detail);
//
// Writers use it through db/outputfile.h, which checks before anything is opened.

#include <QString>
#include <QStringList>

#include "core/result.h"

namespace db {

class EngineConfig;

// What the rule keeps: folders (with everything below them) and single files.
struct ProtectedPlaces {
    QStringList folders;
    QStringList files;
};

// The places of `config`: its file, its alias directories and the registered companies'
// directories.
ProtectedPlaces protectedPlaces(const EngineConfig& config);
// The same for this process's engine configuration (EngineConfig::defaultPath()).
ProtectedPlaces protectedPlaces();

// Refused (ErrorCode::Invalid, the message names the path) when `path` may not be written.
core::Status checkOutputTarget(const QString& path, const ProtectedPlaces& places);
// The same against this process's protected places.
core::Status checkOutputTarget(const QString& path);

} // namespace db
