// hostaddress.cpp: the local host look-up through QHostInfo.
// Invariants (numbers as in hostaddress.h):
//   (1) The name is resolved like any other host, so the answer has the resolver's order
//       (the hosts file first on a usual system), not the order of the network interfaces.
//   (2) QHostAddress::toIPv4Address() already puts the first octet in the high byte.
// The dispatcher's message and HexToDottedAddress live in shell/.

#include "platform/hostaddress.h"

#include <QHostAddress>
#include <QHostInfo>

namespace platform {

QList<quint32> ipv4Addresses(const QList<QHostAddress>& answer, int limit) {
    QList<quint32> out;
    for (const QHostAddress& address : answer) {
        if (out.size() >= limit)
            break;
        bool isIpv4 = false;
        const quint32 value = address.toIPv4Address(&isIpv4);
        if (isIpv4)
            out << value;
    }
    return out;
}

QString addressHex(quint32 address) {
    return QStringLiteral("%1").arg(address, 8, 16, QLatin1Char('0')).toUpper();
}

QString addressHexList(const QList<quint32>& addresses) {
    QString text;
    for (quint32 address : addresses)
        text += addressHex(address);
    return text;
}

core::Result<LocalHost> localHost() {
    LocalHost host;
    host.name = QHostInfo::localHostName();
    const QHostInfo info = QHostInfo::fromName(host.name);
    if (info.error() != QHostInfo::NoError)
        return core::makeError(core::ErrorCode::NotFound,
                               QStringLiteral("GetHostByName失敗 (%1)").arg(info.errorString()));
    host.addresses = ipv4Addresses(info.addresses());
    return host;
}

} // namespace platform
