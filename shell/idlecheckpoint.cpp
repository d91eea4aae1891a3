// idlecheckpoint.cpp: the timer behind IdleCheckpoint (contract in idlecheckpoint.h).

#include "shell/idlecheckpoint.h"

#include <QSqlDatabase>

#include "db/database.h"
#include "db/journalmode.h"

namespace shell {

IdleCheckpoint::IdleCheckpoint(db::Database& company, std::chrono::milliseconds every,
                               QObject* parent)
    : QObject(parent), m_company(company) {
    m_timer.setInterval(every);
    connect(&m_timer, &QTimer::timeout, this, &IdleCheckpoint::tick);
    m_timer.start();
}

void IdleCheckpoint::tick() {
    // (1), and nothing while a restore has closed the connection to replace the file
    if (m_company.inTransaction() || !m_company.sql().isOpen())
        return;
    if (db::checkpoint(m_company, db::CheckpointMode::Passive)) // (2)
        ++m_runs;
}

} // namespace shell
