#pragma once
// payload.h: the scripts and payload entries a program carries, found by name without regard
// to letter case ("info" finds INFO, "a0001" finds A0001), in one folder: the compiled-in
// resource folder (":/setup") or, for tests, a folder on disk.
// Invariants:
//   (1) Reading a script fails with "資源[" name "] " and a reason, a payload entry with
//       "檔案[" name "] " and a reason: "不存在" (no such entry), "取得失敗" (it can't be
//       read), "取得大小失敗" (zero bytes: an empty file can't be a payload).
//   (2) A payload file is written byte for byte, replacing an earlier file whole (never a
//       half-written one); a program (ELF or "#!" script) is made executable.

#include <optional>

#include <QByteArray>
#include <QString>
#include <QStringList>

#include "core/result.h"

namespace setup {

// Where a program's own scripts and payload are compiled in.
inline constexpr char kResourceFolder[] = ":/setup";

class PayloadSource {
public:
    explicit PayloadSource(const QString& folder = QString::fromLatin1(kResourceFolder));

    const QString& folder() const { return m_folder; }
    core::Result<QStringList> readScript(const QString& name) const;
    core::Result<QByteArray> readPayload(const QString& name) const;

private:
    std::optional<QString> find(const QString& name) const;
    core::Result<QByteArray> read(const QString& name, const QString& kind) const;

    QString m_folder;
};

// Writes `bytes` to `path`; failure "寫檔失敗[" path "]: " followed by "建檔失敗: " path or
// "寫檔失敗: " path.
core::Status writePayloadFile(const QString& path, const QByteArray& bytes);

} // namespace setup
