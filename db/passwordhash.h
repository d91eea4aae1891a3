#pragma once
// passwordhash.h: passwords are stored only as salted PBKDF2-SHA256 hashes, never in clear.
// Stored form (self-describing, fits User.PsWd):
//     pbkdf2-sha256$<iterations>$<salt, base64>$<hash, base64>
// Invariants:
//   (1) Every hash gets a fresh random 16-byte salt, so two users with one password store
//       different texts.
//   (2) verifyPassword() compares in constant time and is false for anything that is not
//       a well-formed stored hash (an old plain-text value never matches).
//   (3) The iteration count is read back from the stored text, so changing the default
//       keeps older hashes valid.
// The password as typed keeps its own rules (10 characters at most, compared exactly);
// those are checked where it is typed (admin/, shell/).

#include <QString>

namespace db {

inline constexpr int kDefaultPasswordIterations = 100'000;

QString hashPassword(const QString& plain);
QString hashPassword(const QString& plain, int iterations);
bool verifyPassword(const QString& plain, const QString& stored);
bool isPasswordHash(const QString& stored);

// The iteration count hashPassword(plain) uses. Tests lower it (a few hundred) so that
// building installations stays fast; programs never change it.
void setPasswordIterations(int iterations);
int passwordIterations();

} // namespace db
