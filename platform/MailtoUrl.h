#pragma once

#include <QString>
#include <QUrl>

// A mailto: link with a subject and a body, percent-encoded as RFC 6068 asks: blanks become %20,
// "&" and "=" inside the texts are encoded, and the "&" between the two fields stays a separator.
QUrl mailtoUrl(const QString& address, const QString& subject, const QString& body);
