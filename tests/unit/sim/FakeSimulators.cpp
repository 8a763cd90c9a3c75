/*
 * Fake simulator ends for the tests. FakeXPlane binds a UDP socket to an ephemeral port, records
 * the RREF subscription datagrams sent to it, answers with RREF value datagrams, and can announce
 * itself with a BECN beacon. read drains the pending datagrams and remembers each sender's port,
 * so reply without a port goes to the last subscriber; requests calls read first, so it also sees
 * datagrams not yet delivered through readyRead. rrefReply builds the reply bytes on its own, and
 * flightGearLine turns a protocol XML file and property values into the single line its output
 * section describes.
 */
#include "FakeSimulators.h"

#include <QFile>
#include <QNetworkDatagram>
#include <QXmlStreamReader>
#include <QtEndian>
#include <QtTest>

#include <cstring>

FakeXPlane::FakeXPlane(const QHostAddress& address) {
    QVERIFY(m_socket.bind(address, 0));
    connect(&m_socket, &QUdpSocket::readyRead, this, &FakeXPlane::read);
}

void FakeXPlane::read() {
    while (m_socket.hasPendingDatagrams()) {
        const QNetworkDatagram datagram = m_socket.receiveDatagram();
        const QByteArray bytes = datagram.data();
        // Every request must be 413 bytes: the five-byte RREF header with its NUL, two
        // little-endian 32-bit integers at bytes 5 and 9, and the path from byte 13, cut at its
        // first NUL.
        QVERIFY2(bytes.size() == 413 && bytes.startsWith(QByteArray("RREF\0", 5)), bytes.left(16).toHex().constData());
        const QByteArray path = bytes.mid(13);
        m_requests.append({qFromLittleEndian<qint32>(bytes.constData() + 5),
                           qFromLittleEndian<qint32>(bytes.constData() + 9), path.left(path.indexOf('\0'))});
        m_subscriberPort = static_cast<quint16>(datagram.senderPort());
    }
}

const QList<FakeXPlane::Request>& FakeXPlane::requests() {
    read();
    return m_requests;
}

void FakeXPlane::sendBeacon(quint16 toPort, quint32 role) {
    // The seven-byte header, then 14 bytes of little-endian fields (two 32-bit integers, the role
    // and this socket's own port), then the NUL-ended name and two more NULs: 29 bytes in all.
    QByteArray beacon("BECN\0\x01\x02", 7);
    char fields[14];
    qToLittleEndian<qint32>(1, fields);
    qToLittleEndian<qint32>(120100, fields + 4);
    qToLittleEndian<quint32>(role, fields + 8);
    qToLittleEndian<quint16>(port(), fields + 12);
    beacon.append(fields, sizeof fields);
    beacon.append("simpc", 6);
    beacon.append("\0\0", 2);
    m_socket.writeDatagram(beacon, QHostAddress::LocalHost, toPort);
}

void FakeXPlane::reply(const QList<std::pair<qint32, float>>& pairs, quint16 toPort) {
    // A port of 0 sends the reply to the port that the last request came from.
    m_socket.writeDatagram(rrefReply(pairs), QHostAddress::LocalHost, toPort != 0 ? toPort : m_subscriberPort);
}

QByteArray rrefReply(const QList<std::pair<qint32, float>>& pairs) {
    // Built from a C string, so the header is the five characters without a NUL. Each pair adds 8
    // bytes, so one pair makes 13 bytes.
    QByteArray bytes("RREF,");
    for (const auto& [index, value] : pairs) {
        char pair[8];
        quint32 bits = 0;
        // The float's bit pattern is copied into an integer so that it can be written
        // little-endian without change.
        std::memcpy(&bits, &value, sizeof bits);
        qToLittleEndian<qint32>(index, pair);
        qToLittleEndian<quint32>(bits, pair + 4);
        bytes.append(pair, sizeof pair);
    }
    return bytes;
}

namespace {

// The words newline and tab stand for those characters; any other text is used as the separator
// itself.
QString separator(const QString& text) {
    if (text == QLatin1String("newline")) {
        return QStringLiteral("\n");
    }
    if (text == QLatin1String("tab")) {
        return QStringLiteral("\t");
    }
    return text;
}

} // namespace

QByteArray flightGearLine(const QString& protocolFile, const QHash<QString, double>& properties) {
    QFile file(protocolFile);
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    QXmlStreamReader xml(&file);
    QString lineSeparator;
    QString varSeparator;
    QStringList fields;
    QString node;
    QString format;
    double factor = 1;
    double offset = 0;
    bool inOutput = false;
    // Only elements inside output count. Each chunk starts again from no node, no format, factor 1
    // and offset 0, so settings from one chunk never carry into the next.
    while (!xml.atEnd()) {
        xml.readNext();
        const QStringView name = xml.name();
        if (xml.isStartElement()) {
            if (name == QLatin1String("output")) {
                inOutput = true;
            } else if (inOutput && name == QLatin1String("chunk")) {
                node.clear();
                format.clear();
                factor = 1;
                offset = 0;
            } else if (inOutput && name == QLatin1String("line_separator")) {
                lineSeparator = separator(xml.readElementText());
            } else if (inOutput && name == QLatin1String("var_separator")) {
                varSeparator = separator(xml.readElementText());
            } else if (inOutput && name == QLatin1String("node")) {
                node = xml.readElementText();
            } else if (inOutput && name == QLatin1String("format")) {
                format = xml.readElementText();
            } else if (inOutput && name == QLatin1String("factor")) {
                factor = xml.readElementText().toDouble();
            } else if (inOutput && name == QLatin1String("offset")) {
                offset = xml.readElementText().toDouble();
            }
        } else if (xml.isEndElement()) {
            if (name == QLatin1String("output")) {
                inOutput = false;
            } else if (inOutput && name == QLatin1String("chunk")) {
                if (!properties.contains(node)) {
                    return {};
                }
                // The value × factor + offset, formatted by the chunk's printf format: value 3,
                // factor 2, offset 1 and %.1f give 7.0. A chunk whose node has no value makes the
                // whole line empty.
                fields << QString::asprintf(format.toLatin1().constData(), properties.value(node) * factor + offset);
            }
        }
    }
    // Malformed XML also gives an empty array. Otherwise the fields are joined, the line separator
    // is appended and the text is encoded as Latin-1.
    return xml.hasError() ? QByteArray() : (fields.join(varSeparator) + lineSeparator).toLatin1();
}
