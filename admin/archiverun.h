#pragma once
// archiverun.h: helpers private to the archive component's operations (tjzbackupfile*.cpp).
//   ArchiveFault  thrown inside an operation where the archive cannot be read on; the
//                 public operations catch it and return it as an Error (never past them).
//   BusyFlag      holds the busy flag for the life of an operation, whatever way it ends.

#include <atomic>

#include "admin/archiveerrors.h"

namespace admin::archive {

struct ArchiveFault {
    ArchiveError code; // ReadArchive or BadFormat: its message is the exception's text
};

class BusyFlag {
public:
    explicit BusyFlag(std::atomic<bool>& flag) : m_flag(flag) { m_flag = true; }
    ~BusyFlag() { m_flag = false; }
    BusyFlag(const BusyFlag&) = delete;
    BusyFlag& operator=(const BusyFlag&) = delete;

private:
    std::atomic<bool>& m_flag;
};

} // namespace admin::archive
