#pragma once
// waitcursor.h: the hourglass while a window works: set for the life of the object, restored
// when it goes, also on an early return.
//
//     { shell::WaitCursor busy; ...long work... }

#include <QApplication>

namespace shell {

class WaitCursor {
public:
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

} // namespace shell
