#include "platform/MailtoUrl.h"

#include <QByteArray>

namespace {

// Characters RFC 6068 lets stand as they are in an address (besides the unreserved ones).
const QByteArray AddressExtras = QByteArrayLiteral("!$'()*+,;:@");

} // namespace

QUrl mailtoUrl(const QString& address, const QString& subject, const QString& body) {
    const QByteArray encoded = "mailto:" + QUrl::toPercentEncoding(address, AddressExtras) +
                               "?subject=" + QUrl::toPercentEncoding(subject) +
                               "&body=" + QUrl::toPercentEncoding(body);
    return QUrl::fromEncoded(encoded, QUrl::StrictMode);
}
