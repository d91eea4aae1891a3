// archiveerrors.cpp: the message of each archive error code.
// Invariant: (1) the texts of codes 1 to 7 are the system's own, character for character.

#include "admin/archiveerrors.h"

namespace admin {

QString archiveErrorMessage(ArchiveError code) {
    switch (code) {
    case ArchiveError::None:
        return {};
    case ArchiveError::ReadFile:
        return QStringLiteral("無法讀取檔案");
    case ArchiveError::Overwrite:
        return QStringLiteral("覆寫檔案失敗");
    case ArchiveError::ReadArchive:
        return QStringLiteral("無法讀取檔案記錄檔");
    case ArchiveError::WriteArchive:
        return QStringLiteral("無法寫入檔案記錄檔");
    case ArchiveError::BadFormat:
        return QStringLiteral("不正確的檔案記錄形式");
    case ArchiveError::Compression:
        return QStringLiteral("壓縮時發生錯誤");
    case ArchiveError::FileIdList:
        return QStringLiteral("無法建立暫存檔去儲存檔案代碼(IDs)");
    case ArchiveError::UnsafeName:
        return QStringLiteral("備份檔中的檔案名稱不安全，拒絕回存");
    case ArchiveError::NoTarget:
        return QStringLiteral("未指定回存目錄，拒絕回存");
    }
    return {};
}

} // namespace admin
