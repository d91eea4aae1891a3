/*
 * Checks that resolver answers are cut down to their IPv4 addresses in order, capped at
 * kMaxLocalAddresses. Each address is written as eight uppercase hex digits, most significant byte
 * first, and a list of addresses is joined with no separator.
 */
#include "platform/hostaddress.h"

#include <gtest/gtest.h>

#include <QHostAddress>
#include <QHostInfo>

using namespace platform;

namespace {
QHostAddress ip(const char* text) {
    return QHostAddress(QString::fromLatin1(text));
}
} // namespace

TEST(HostAddress, KeepsIpv4AddressesInResolverOrder) {
    const QList<QHostAddress> answer{ip("fe80::1"), ip("192.168.0.10"), ip("::1"), ip("10.0.0.1"),
                                     ip("127.0.1.1")};
    // The IPv6 entries are dropped and the three IPv4 addresses keep their order: C0A8000A,
    // 0A000001 and 7F000101. Loopback addresses are kept.
    EXPECT_EQ(addressHexList(ipv4Addresses(answer)), QStringLiteral("C0A8000A0A0000017F000101"));
    EXPECT_TRUE(ipv4Addresses({ip("::1")}).isEmpty());
}

TEST(HostAddress, TakesAtMostElevenAddresses) {
    QList<QHostAddress> answer;
    for (int i = 1; i <= 13; ++i)
        answer << QHostAddress(quint32(0x0A000000 + i));
    const QList<quint32> kept = ipv4Addresses(answer);
    ASSERT_EQ(kept.size(), kMaxLocalAddresses);
    EXPECT_EQ(kept.first(), 0x0A000001u);
    EXPECT_EQ(kept.last(), 0x0A00000Bu);
}

TEST(HostAddress, WritesEightHexDigitsInNetworkOrder) {
    EXPECT_EQ(addressHex(ip("192.168.0.1").toIPv4Address()), QStringLiteral("C0A80001"));
    EXPECT_EQ(addressHex(ip("10.0.0.255").toIPv4Address()), QStringLiteral("0A0000FF"));
    // Zero is padded to eight digits, and an empty list gives an empty string.
    EXPECT_EQ(addressHex(0), QStringLiteral("00000000"));
    EXPECT_EQ(addressHexList({}), QString());
}

TEST(HostAddress, LooksUpTheLocalHost) {
    // The result depends on the machine, so either outcome can pass.
    const auto host = localHost();
    if (!host) {
        // A machine whose own name does not resolve: the failure says so.
        EXPECT_TRUE(host.error().detail.startsWith(QStringLiteral("GetHostByName失敗")));
        return;
    }
    EXPECT_EQ(host->name, QHostInfo::localHostName());
    EXPECT_LE(host->addresses.size(), kMaxLocalAddresses);
}
