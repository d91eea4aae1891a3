#pragma once
// archiveformat.h: the byte layout of a backup archive, shared by its writer and its reader.
//
// Every integer is a 32-bit signed little-endian number; every text is raw Big5 bytes with
// no terminator. There is no signature at the start of the file.
//
//   first volume   TitleLength, Title, TotalSize, FileCount, entries..., End (0)
//   entry          NameLength (> 0), Name (lower-case absolute path, or "FILE:LIST"),
//                  FileTime (DOS date-time, local time), data block
//   data block     'J' 'Y' 'E' 0x00, chunks..., BlockEnd (0)
//   chunk          n, then |n| bytes: n > 0 one complete zlib stream inflating to at most
//                  16384 bytes; n < 0 the bytes of the file as they are (at most 16384).
//                  Every chunk but the last of a file holds exactly 16384 bytes of it.
//   volume break   12, "NEXT:DISK002": after a block that stopped before the end of its file
//                  at the volume limit; the last item of its volume. The next volume is the
//                  same path with its extension replaced by ".002", ".003", ...; it has no
//                  header and starts with the block that continues the interrupted file.
//   legacy block   'E' 'C' 'S' 0x00, Remaining, then chunks of L (at most 32768) and L bytes
//                  of LZRW1/KH (lzrw1kh.h); Remaining drops by L + 4 per chunk and the block
//                  ends at 0 or below. Read wherever a data block may stand, never written.
//   file-ID list   entry "FILE:LIST" first when kept: one line per archived file,
//                  "<name>\t<DOS date-time>=<size>\r\n".
//
// Worked example: an archive titled "月底" (4 Big5 bytes) of one empty file /d/a.txt, without
// a file-ID list, is 04000000 A4EBA9B3 00000000 01000000 | 08000000 "/d/a.txt" <time>
// "JYE\0" 00000000 | 00000000.
//
// The limits below are what the reader accepts; a length beyond them is refused before
// anything is allocated for it.

#include <optional>

#include <QByteArray>
#include <QString>

namespace admin::archive {

constexpr int kChunkSize = 16384;
// A chunk is started only while the volume's position is below MaxSize minus this much:
// one more chunk and 100 bytes of margin.
constexpr int kVolumeReserve = kChunkSize + 100;
constexpr int kMaxLegacyChunk = 32768;
// Legacy chunks decode into at most this many bytes (the encoder worked on 32 KiB buffers).
constexpr int kMaxLegacyOutput = 32768;
constexpr int kMaxNameLength = 4096;
constexpr int kMaxTitleLength = 65536;
// The file-ID list is read into memory by ReadArchiveInfo; beyond this it is refused.
constexpr qsizetype kMaxFileListBytes = 64 * 1024 * 1024;

inline constexpr char kZlibMarker[] = "JYE";   // with its zero byte: 4 bytes
inline constexpr char kLegacyMarker[] = "ECS"; // idem
inline constexpr char kFileListName[] = "FILE:LIST";
inline constexpr char kVolumeBreakPrefix[] = "NEXT:DISK";
// The pseudo-name that makes an operation use the caller's stream instead of a file.
inline constexpr char kStreamName[] = ":STREAM";

// `path` with the extension of its file name replaced by "." and the volume number as at
// least three digits ("backup.bck", 2 -> "backup.002"); a name without extension gains one.
QString volumePath(const QString& path, int volume);
// "NEXT:DISK002" for volume 2.
QByteArray volumeBreakName(int volume);
// The volume number of a volume-break name; nullopt when `name` is not one.
// A name that begins with the prefix but has no valid number gives 0.
std::optional<int> volumeOfBreak(const QByteArray& name);

} // namespace admin::archive
