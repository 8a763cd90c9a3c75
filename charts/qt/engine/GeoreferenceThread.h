#pragma once

#include "charts/geo/ChartGeoreference.h"
#include "charts/view/ViewerSession.h"

#include <QObject>
#include <QThreadPool>

#include <functional>
#include <memory>

// Reads the georeference of charts through the session's source (libqpdf and PROJ in a plugin of
// their own) on a thread of its own, one chart after the other, so that neither the UI thread nor
// the renderer waits for it. Results come back as calls on the thread that owns the reader, while
// it lives; a reader being destroyed waits for the read under way.
class GeoreferenceThread : public QObject {
    Q_OBJECT

public:
    using Read = std::function<void(quint64 document, std::shared_ptr<const ChartGeoreference> georeference)>;

    GeoreferenceThread(ViewerSession::GeoreferenceSource source, Read read, QObject* parent = nullptr);
    ~GeoreferenceThread() override;
    GeoreferenceThread(const GeoreferenceThread&) = delete;
    GeoreferenceThread& operator=(const GeoreferenceThread&) = delete;

    // Reads the chart at `path`, the document numbered `document`.
    void read(quint64 document, const QString& path);

private:
    ViewerSession::GeoreferenceSource m_source;
    Read m_read;
    QThreadPool m_pool;
};
