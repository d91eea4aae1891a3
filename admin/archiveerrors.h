#pragma once
// archiveerrors.h: the error codes of the archive component and their messages.
// Codes 1 to 7 and their texts are the system's own; 8 and 9 are ours, for restores that
// would write outside their target directory.

#include <QString>

namespace admin {

enum class ArchiveError : int {
    None = 0,
    ReadFile = 1,     // "無法讀取檔案": a source cannot be read, a target cannot be written
    Overwrite = 2,    // "覆寫檔案失敗": never set
    ReadArchive = 3,  // "無法讀取檔案記錄檔": ReadArchiveInfo cannot open the archive
    WriteArchive = 4, // "無法寫入檔案記錄檔": the archive or a volume cannot be written
    BadFormat = 5, // "不正確的檔案記錄形式": ReadArchiveInfo finds a damaged header or list
    Compression = 6, // "壓縮時發生錯誤": a zlib or LZRW1/KH call fails
    FileIdList = 7,  // "無法建立暫存檔去儲存檔案代碼(IDs)"
    UnsafeName = 8,  // a stored name would leave the target directory
    NoTarget = 9,    // a restore without a target directory
};

QString archiveErrorMessage(ArchiveError code);

} // namespace admin
