// serveraddress.cpp: parsing server addresses and the in-memory password of this run.
// Invariants: those of serveraddress.h.

#include "db/serveraddress.h"

#include <mutex>

#include <QHash>
#include <QRegularExpression>
#include <QUrl>

namespace db {

namespace {

// isServerAddress matches this prefix ignoring case.
constexpr QStringView kScheme = u"postgresql://";

core::Error invalid(const QString& text) {
    return core::Error{core::ErrorCode::Invalid, text};
}

struct Passwords {
    std::mutex mutex;
    QHash<QString, QString> byServer; // key: user@host:port
    ServerPasswordSource source;
};

// A function-local static is built once, on first use, with thread-safe initialisation. Its mutex
// guards both the password map and the source.
Passwords& passwords() {
    static Passwords p;
    return p;
}

// The key leaves out the database, so a password given once serves every database of the same
// user, host and port, such as the maintenance database from withDatabase(). A default port is
// keyed as -1.
QString serverKey(const ServerAddress& a) {
    return a.user + u'@' + a.host + u':' + QString::number(a.port);
}

} // namespace

ServerAddress ServerAddress::withDatabase(const QString& name) const {
    ServerAddress other = *this;
    other.database = name;
    return other;
}

QString ServerAddress::text() const {
    QString out = kScheme.toString();
    if (!user.isEmpty())
        out += user + u'@';
    out += host;
    if (port > 0)
        out += u':' + QString::number(port);
    return out + u'/' + database;
}

bool isServerAddress(const QString& directory) {
    return directory.trimmed().startsWith(kScheme, Qt::CaseInsensitive);
}

core::Result<ServerAddress> parseServerAddress(const QString& given) {
    const QString text = given.trimmed();
    if (!isServerAddress(text))
        return invalid(QStringLiteral("%1 is no postgresql:// address").arg(text));
    // The scheme is rewritten in lower case because isServerAddress accepts any case. StrictMode
    // makes QUrl refuse malformed text instead of repairing it.
    const QUrl url(QStringLiteral("postgresql://") + text.mid(kScheme.size()), QUrl::StrictMode);
    if (!url.isValid())
        return invalid(QStringLiteral("%1 is no valid address").arg(text));
    if (!url.password().isEmpty())
        return invalid(QStringLiteral("the address must not hold a password: use ~/.pgpass, "
                                      "PGPASSWORD or the sign-in prompt"));
    if (url.hasQuery() || url.hasFragment())
        return invalid(
            QStringLiteral("%1: options after the database name are not supported").arg(text));
    ServerAddress a;
    a.user = url.userName();
    a.host = url.host();
    a.port = url.port(-1);
    // The path loses its leading '/'. An address without a path gives an empty name, which the
    // pattern refuses. The pattern allows 1 to 63 characters, the first a letter or '_'.
    a.database = url.path().mid(1);
    static const QRegularExpression name(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]{0,62}$"));
    if (!name.match(a.database).hasMatch())
        return invalid(
            QStringLiteral("%1: the database name must be letters, digits and '_'").arg(text));
    return a;
}

void setServerPasswordSource(ServerPasswordSource source) {
    std::lock_guard lock(passwords().mutex);
    passwords().source = std::move(source);
}

std::optional<QString> rememberedServerPassword(const ServerAddress& address) {
    std::lock_guard lock(passwords().mutex);
    const auto it = passwords().byServer.constFind(serverKey(address));
    if (it == passwords().byServer.cend())
        return std::nullopt;
    return *it;
}

void rememberServerPassword(const ServerAddress& address, const QString& password) {
    std::lock_guard lock(passwords().mutex);
    passwords().byServer.insert(serverKey(address), password);
}

// The source is copied under the lock and called only after the lock is released. A prompt that
// waits for the user therefore never holds the mutex, and the source may itself remember a
// password without deadlocking.
std::optional<QString> askServerPassword(const ServerAddress& address) {
    ServerPasswordSource source;
    {
        std::lock_guard lock(passwords().mutex);
        source = passwords().source;
    }
    if (!source)
        return std::nullopt;
    return source(address);
}

} // namespace db
