#pragma once
// serveraddress.h: a company kept on a database server instead of in a directory.
// A registry `Directory` or an alias's path may hold
//     postgresql://user@host:port/dbname
// (user, host and port optional: the client library's defaults and the PG* environment
// fill them in). The password is never part of the address and is never stored: it comes
// from ~/.pgpass or PGPASSWORD (read by the client library), or from the sign-in prompt
// through the password source below, kept in memory for the running program only.
// Invariants:
//   (1) isServerAddress() is true exactly for texts starting with "postgresql://" (any case).
//   (2) parseServerAddress() refuses (ErrorCode::Invalid) an address with a password, a
//       query, a missing database name or a name other than letters, digits and '_'
//       (the name is written into CREATE DATABASE, so it is checked, never quoted blindly).

#include <functional>
#include <optional>

#include <QString>

#include "core/result.h"

namespace db {

struct ServerAddress {
    QString user;     // empty: the client library's default
    QString host;     // empty: the client library's default (PGHOST or the local socket)
    int port = -1;    // -1: the default
    QString database; // letters, digits and '_' only

    // The same server with another database (the maintenance database, a copy target).
    ServerAddress withDatabase(const QString& name) const;
    QString text() const; // postgresql://user@host:port/dbname, as given
};

bool isServerAddress(const QString& directory);
core::Result<ServerAddress> parseServerAddress(const QString& text);

// Asked for the password when the server refuses a connection for want of one; returns
// nothing when the user cancels. One source per program (the sign-in window sets it).
using ServerPasswordSource = std::function<std::optional<QString>(const ServerAddress&)>;
void setServerPasswordSource(ServerPasswordSource source);
// The password given for this server and user earlier in this run, if any.
std::optional<QString> rememberedServerPassword(const ServerAddress& address);
void rememberServerPassword(const ServerAddress& address, const QString& password);
std::optional<QString> askServerPassword(const ServerAddress& address);

} // namespace db
