/*
 * GoogleTest finds these PrintTo overloads by argument lookup and shows Qt values as quoted text.
 */
#pragma once

#include <QByteArray>
#include <QString>

#include <ostream>

// Readable GoogleTest messages for Qt strings.
inline void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}

inline void PrintTo(const QByteArray& bytes, std::ostream* os) {
    *os << '"' << bytes.toStdString() << '"';
}
