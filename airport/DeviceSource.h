#pragma once

#include "airport/lookup/ByteSource.h"

#include <QIODevice>

// A QIODevice, read from where it stands, as the item reader's source: for the data tools, which
// read airports.txt from any device.
class DeviceSource : public ByteSource {
public:
    explicit DeviceSource(QIODevice& device) : m_device(device) {}
    std::ptrdiff_t read(char* into, std::size_t size) override {
        return m_device.read(into, static_cast<qint64>(size));
    }

private:
    QIODevice& m_device;
};
