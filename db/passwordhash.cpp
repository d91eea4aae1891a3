// passwordhash.cpp: PBKDF2-SHA256 password hashes with a random salt.
// Invariants: those of passwordhash.h.

#include "db/passwordhash.h"

#include <atomic>

#include <QByteArray>
#include <QCryptographicHash>
#include <QPasswordDigestor>
#include <QRandomGenerator>
#include <QStringList>

namespace db {

namespace {

// Hashes and checks passwords with PBKDF2 over SHA-256, stored as four '$'-separated fields:
// scheme, iteration count, base64 salt and base64 32-byte key. hashPassword draws a fresh salt
// from the system generator and derives the key. verifyPassword and isPasswordHash both go through
// parse(), and verifyPassword re-derives the key with the stored salt and count. The default count
// is one atomic shared by all threads.
const QString kScheme = QStringLiteral("pbkdf2-sha256");
constexpr int kSaltBytes = 16;
constexpr int kHashBytes = 32;
// Caps both the count a stored text may name and the configured default, so neither parsing nor
// setPasswordIterations can start a longer derivation.
constexpr int kMaxIterations = 10'000'000;
std::atomic<int> s_iterations{kDefaultPasswordIterations};

QByteArray derive(const QString& plain, const QByteArray& salt, int iterations) {
    return QPasswordDigestor::deriveKeyPbkdf2(QCryptographicHash::Sha256, plain.toUtf8(), salt,
                                              iterations, kHashBytes);
}

struct Parsed {
    int iterations = 0;
    QByteArray salt;
    QByteArray hash;
};

// Splitting yields four parts only when the text holds exactly three '$'. The salt must decode to
// at least one byte and the hash to exactly 32. On false, `out` may be partly filled and must be
// ignored.
bool parse(const QString& stored, Parsed* out) {
    const QStringList parts = stored.split(u'$');
    if (parts.size() != 4 || parts[0] != kScheme)
        return false;
    bool ok = false;
    out->iterations = parts[1].toInt(&ok);
    if (!ok || out->iterations < 1 || out->iterations > kMaxIterations)
        return false;
    const auto salt = QByteArray::fromBase64Encoding(parts[2].toLatin1(),
                                                     QByteArray::AbortOnBase64DecodingErrors);
    const auto hash = QByteArray::fromBase64Encoding(parts[3].toLatin1(),
                                                     QByteArray::AbortOnBase64DecodingErrors);
    if (!salt || !hash || salt.decoded.isEmpty() || hash.decoded.size() != kHashBytes)
        return false;
    out->salt = salt.decoded;
    out->hash = hash.decoded;
    return true;
}

// ORs the XOR of every byte pair, so the time depends on the length only, not on where the first
// difference lies.
bool equalInConstantTime(const QByteArray& a, const QByteArray& b) {
    if (a.size() != b.size())
        return false;
    unsigned char diff = 0;
    for (qsizetype i = 0; i < a.size(); ++i)
        diff |= static_cast<unsigned char>(a[i] ^ b[i]);
    return diff == 0;
}

} // namespace

QString hashPassword(const QString& plain, int iterations) {
    QByteArray salt(kSaltBytes, Qt::Uninitialized);
    // The 16 salt bytes are filled as four 32-bit words.
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32*>(salt.data()),
                                          kSaltBytes / sizeof(quint32));
    return QStringLiteral("%1$%2$%3$%4")
        .arg(kScheme)
        .arg(iterations)
        .arg(QString::fromLatin1(salt.toBase64()),
             QString::fromLatin1(derive(plain, salt, iterations).toBase64()));
}

QString hashPassword(const QString& plain) {
    return hashPassword(plain, passwordIterations());
}

bool verifyPassword(const QString& plain, const QString& stored) {
    Parsed p;
    if (!parse(stored, &p))
        return false;
    return equalInConstantTime(derive(plain, p.salt, p.iterations), p.hash);
}

bool isPasswordHash(const QString& stored) {
    Parsed p;
    return parse(stored, &p);
}

void setPasswordIterations(int iterations) {
    // Out-of-range values are clamped: 0 becomes 1, and 20'000'000 becomes 10'000'000.
    s_iterations = qBound(1, iterations, kMaxIterations);
}

int passwordIterations() {
    return s_iterations;
}

} // namespace db
