#pragma once
// idlecheckpoint.h: folds the company's write-ahead log into its file while the program waits
// for the user, so that a save seldom meets a checkpoint of the engine's own
// (db/journalmode.h) and the log stays short.
// Invariants:
//   (1) A checkpoint runs only from the event loop (a timer), never inside a save: a
//       connection with an open transaction (a question asked during a save runs the event
//       loop) is passed over until the next tick.
//   (2) Passive checkpoints only: it never waits on another program's readers or writers,
//       and a log with nothing new costs next to nothing.

#include <chrono>

#include <QObject>
#include <QTimer>

namespace db {
class Database;
}

namespace shell {

inline constexpr std::chrono::milliseconds kIdleCheckpointEvery{5000};

class IdleCheckpoint : public QObject {
public:
    explicit IdleCheckpoint(db::Database& company,
                            std::chrono::milliseconds every = kIdleCheckpointEvery,
                            QObject* parent = nullptr);
    // Checkpoints run so far (for the tests).
    int runs() const { return m_runs; }

private:
    void tick();

    db::Database& m_company;
    QTimer m_timer;
    int m_runs = 0;
};

} // namespace shell
