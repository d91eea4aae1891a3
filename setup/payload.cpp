// payload.cpp: finding, reading and writing payload entries.

#include "setup/payload.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>

#include "setup/scripttext.h"

namespace setup {
namespace {

core::Error failure(const QString& text) {
    return core::makeError(core::ErrorCode::Failed, text);
}

bool isProgram(const QByteArray& bytes) {
    return bytes.startsWith("\x7f"
                            "ELF") ||
           bytes.startsWith("#!");
}

} // namespace

PayloadSource::PayloadSource(const QString& folder) : m_folder(folder) {}

std::optional<QString> PayloadSource::find(const QString& name) const {
    const QDir dir(m_folder);
    for (const QString& entry : dir.entryList(QDir::Files | QDir::Hidden)) {
        if (entry.compare(name, Qt::CaseInsensitive) == 0)
            return dir.filePath(entry);
    }
    return std::nullopt;
}

core::Result<QByteArray> PayloadSource::read(const QString& name, const QString& kind) const {
    const QString prefix = kind + QLatin1Char('[') + name + QStringLiteral("] ");
    const auto path = find(name);
    if (!path)
        return failure(prefix + QStringLiteral("不存在"));
    QFile file(*path);
    if (!file.open(QIODevice::ReadOnly))
        return failure(prefix + QStringLiteral("取得失敗"));
    if (file.size() == 0)
        return failure(prefix + QStringLiteral("取得大小失敗"));
    QByteArray bytes = file.readAll();
    if (bytes.size() != file.size())
        return failure(prefix + QStringLiteral("取得位址失敗"));
    return bytes;
}

core::Result<QStringList> PayloadSource::readScript(const QString& name) const {
    const auto bytes = read(name, QStringLiteral("資源"));
    if (!bytes)
        return bytes.error();
    const auto lines = scriptLinesFromBig5(*bytes);
    if (!lines)
        return failure(QStringLiteral("資源[%1] %2").arg(name, lines.error().detail));
    return *lines;
}

core::Result<QByteArray> PayloadSource::readPayload(const QString& name) const {
    return read(name, QStringLiteral("檔案"));
}

core::Status writePayloadFile(const QString& path, const QByteArray& bytes) {
    const QString prefix = QStringLiteral("寫檔失敗[%1]: ").arg(path);
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return failure(prefix + QStringLiteral("建檔失敗: ") + path);
    if (file.write(bytes) != bytes.size() || !file.commit())
        return failure(prefix + QStringLiteral("寫檔失敗: ") + path);
    if (isProgram(bytes))
        QFile::setPermissions(path, QFile::permissions(path) | QFile::ExeOwner | QFile::ExeGroup |
                                        QFile::ExeOther | QFile::ReadGroup | QFile::ReadOther);
    return {};
}

} // namespace setup
