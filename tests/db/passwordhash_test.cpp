// passwordhash_test.cpp: stored password hashes.

#include <gtest/gtest.h>

#include "db/catalogue.h"
#include "db/passwordhash.h"
#include "platform/big5.h"

using namespace db;

// Hashing the same password twice with 50 iterations must give different strings, so each hash
// carries its own salt. Verification accepts only the exact text: a change of case or a trailing
// space fails.
TEST(PasswordHash, VerifiesOnlyTheExactPasswordAndSaltsEachHash) {
    const QString stored = hashPassword(QStringLiteral("Secret1"), 50);
    EXPECT_TRUE(stored.startsWith(QStringLiteral("pbkdf2-sha256$50$")));
    EXPECT_TRUE(verifyPassword(QStringLiteral("Secret1"), stored));
    EXPECT_FALSE(verifyPassword(QStringLiteral("secret1"), stored)); // compared exactly
    EXPECT_FALSE(verifyPassword(QStringLiteral("Secret1 "), stored));
    EXPECT_NE(hashPassword(QStringLiteral("Secret1"), 50), stored);
}

// Each value is passed as both the password and the stored string, so a plain stored password can
// never verify against itself. A non-numeric iteration count, a bad salt field and an unknown
// scheme prefix are all refused, and isPasswordHash agrees on every case.
TEST(PasswordHash, MalformedOrPlainStoredValuesNeverMatch) {
    for (const char* stored : {"Secret1", "", "pbkdf2-sha256$x$AAAA$AAAA",
                               "pbkdf2-sha256$10$!!$AAAA", "md5$10$AAAA$AAAA"}) {
        EXPECT_FALSE(verifyPassword(QString::fromLatin1(stored), QString::fromLatin1(stored)))
            << stored;
        EXPECT_FALSE(isPasswordHash(QString::fromLatin1(stored))) << stored;
    }
}

TEST(PasswordHash, FitsTheUserPasswordField) {
    const QString stored = hashPassword(QStringLiteral("1234567890"), kDefaultPasswordIterations);
    // The hash is measured as Big5 bytes against the width of the catalogue's User.PsWd field, at
    // the default iteration count.
    EXPECT_LE(platform::big5Length(stored), findTable(u"User")->field(u"PsWd")->width);
}

TEST(PasswordHash, IterationSettingIsUsedAndBounded) {
    const int before = passwordIterations();
    // The iteration count is process-wide state, so the value read before the test is put back at
    // the end, and later tests hash as they did before.
    setPasswordIterations(7);
    EXPECT_TRUE(hashPassword(QStringLiteral("a")).startsWith(QStringLiteral("pbkdf2-sha256$7$")));
    // Zero is raised to the minimum of 1, not taken as given.
    setPasswordIterations(0);
    EXPECT_EQ(passwordIterations(), 1);
    setPasswordIterations(before);
}
