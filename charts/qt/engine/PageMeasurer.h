#pragma once

#include <atomic>
#include <functional>
#include <thread>

class QObject;
class QPdfDocument;

// Asks a document for the size of its pages on a thread of its own. The first question about a page
// makes PDFium check that every object the page uses is in the file, which takes a long document
// tens of milliseconds; asked again, the answer is immediate. Every QPdfDocument call takes QtPdf's
// library lock, so the thread may share the document with the UI thread and the page renderer's
// thread. The owner must call stop() before the document is loaded again, closed or deleted.
class PageMeasurer {
public:
    PageMeasurer() = default;
    ~PageMeasurer();
    PageMeasurer(const PageMeasurer&) = delete;
    PageMeasurer& operator=(const PageMeasurer&) = delete;

    // Measures pages [first, pageCount) of the document, then calls done as an event of context's
    // thread, unless stop() came first or context is gone by then. Ends an earlier run first.
    void start(const QPdfDocument* document, int first, QObject* context, std::function<void()> done);
    // Returns once the thread has ended, which takes at most one page's check. A run that had
    // already finished may still deliver its done afterwards.
    void stop();

private:
    std::thread m_thread;
    std::atomic<bool> m_stop{false};
};
