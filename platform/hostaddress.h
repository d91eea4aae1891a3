#pragma once
// hostaddress.h: the local host's name and its IPv4 addresses in the order the resolver
// lists them (the main window's "local address" entry shows the first).
// Invariants:
//   (1) Addresses keep the resolver's order; only IPv4 addresses are kept (the system's
//       address form is eight hexadecimal digits), at most kMaxLocalAddresses of them.
//   (2) An address is a quint32 whose most significant byte is the first octet, so its
//       eight upper-case hex digits are the address in network byte order
//       (192.168.0.1 -> "C0A80001") and HexToDottedAddress reads them back.
//   (3) localHost() fails only when the host name cannot be resolved; a resolvable name
//       without IPv4 addresses gives an empty list.
// The dispatcher (shell/) formats and shows the result.

#include <QList>
#include <QString>
#include <QtGlobal>

#include "core/result.h"

class QHostAddress;

namespace platform {

inline constexpr int kMaxLocalAddresses = 11;

struct LocalHost {
    QString name;
    QList<quint32> addresses; // IPv4, resolver order (invariants 1 and 2)
};

// Resolves the host's own name (a blocking look-up). Error: NotFound "GetHostByName失敗"
// with the resolver's text when the name does not resolve.
core::Result<LocalHost> localHost();

// The IPv4 addresses of a resolver answer, in order, at most `limit` of them.
QList<quint32> ipv4Addresses(const QList<QHostAddress>& answer, int limit = kMaxLocalAddresses);
// "C0A80001" for 192.168.0.1.
QString addressHex(quint32 address);
// The addresses as one text of eight hex digits each, in order.
QString addressHexList(const QList<quint32>& addresses);

} // namespace platform
