/*
 * Runs one measuring thread at a time: start joins any earlier run, and the loop checks m_stop
 * before each page, so stop waits at most one page.
 */
#include "charts/qt/engine/PageMeasurer.h"

#include <QMetaObject>
#include <QPdfDocument>

PageMeasurer::~PageMeasurer() {
    stop();
}

void PageMeasurer::start(const QPdfDocument* document, int first, QObject* context, std::function<void()> done) {
    stop();
    m_stop = false;
    m_thread = std::thread([this, document, first, context, done = std::move(done)] {
        const int pages = document->pageCount();
        for (int page = first; page < pages; ++page) {
            if (m_stop) {
                return;
            }
            // The size is discarded; the call is made for PDFium's check of the page.
            document->pagePointSize(page);
        }
        QMetaObject::invokeMethod(context, done, Qt::QueuedConnection);
    });
}

void PageMeasurer::stop() {
    m_stop = true;
    if (m_thread.joinable()) {
        m_thread.join();
    }
}
