// Input: a PDF file. Whatever its georeference, reading it ends without a crash, and every
// viewport it keeps places its own centre on its page.
#include "charts/geo/PdfGeoreference.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray pdf(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    for (const PageGeoreference& page : PdfGeoreference::readData(pdf)) {
        for (const GeoViewport& viewport : page.viewports) {
            const std::optional<QPointF> centre = viewport.transform.toPage(viewport.transform.projection().centre());
            if (!centre || !std::isfinite(centre->x()) || !std::isfinite(centre->y())) {
                std::abort();
            }
            page.place(viewport.transform.projection().centre());
        }
    }
    return 0;
}
