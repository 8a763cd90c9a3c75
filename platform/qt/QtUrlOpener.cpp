/*
 * Passes each URL to QDesktopServices::openUrl and drops its success result.
 */
#include "platform/qt/QtUrlOpener.h"

#include <QDesktopServices>
#include <QUrl>

void QtUrlOpener::open(const QUrl& url) {
    QDesktopServices::openUrl(url);
}
