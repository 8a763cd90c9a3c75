/*
 * Keeps rendered pieces of pages in a list ordered by use, most recent first, with a hash from key
 * to list node for lookup. Marking a piece in sight moves it to the front and stamps it with the
 * current frame. Inserting adds at the front. Whenever the byte count passes the budget, trim
 * drops pieces not stamped with this frame from the back.
 */
#include "charts/view/PieceCache.h"

#include <cmath>
#include <iterator>

size_t qHash(const PieceKey& key, size_t seed) {
    return qHashMulti(seed, key.page, key.rotation, key.night, key.scale, key.rect.x(), key.rect.y(), key.rect.width(),
                      key.rect.height());
}

qint64 scaleKey(qreal devicePixelsPerPoint) {
    // The scale goes into the key as whole millionths, so scales differing only in the last bits
    // match: 1.3333333 gives 1333333.
    return std::llround(devicePixelsPerPoint * 1e6);
}

qreal scaleOf(qint64 key) {
    return qreal(key) / 1e6;
}

void PieceCache::setBudget(qint64 bytes) {
    m_budget = bytes;
    trim();
}

const PieceCache::Piece* PieceCache::markInSight(const PieceKey& key) {
    const auto found = m_index.constFind(key);
    if (found == m_index.constEnd()) {
        return nullptr;
    }
    auto it = found.value();
    it->frame = m_frame;
    // splice relinks the node without copying the image, so the iterators held in m_index stay
    // valid.
    m_pieces.splice(m_pieces.begin(), m_pieces, it);
    return &*it;
}

void PieceCache::insert(const PieceKey& key, const QImage& image, bool preview) {
    if (const auto found = m_index.constFind(key); found != m_index.constEnd()) {
        // A second insert for a key replaces the first and subtracts its bytes, so the index holds
        // one node per key.
        erase(found.value());
    }
    // Asked for because it was in sight: kept until the next frame says what is.
    m_pieces.push_front(Piece{key, image, preview, m_frame});
    m_index.insert(key, m_pieces.begin());
    m_bytes += image.sizeInBytes();
    trim();
}

QList<const PieceCache::Piece*> PieceCache::piecesOf(int page, int rotation) const {
    QList<const Piece*> pieces;
    for (const Piece& piece : m_pieces) {
        if (piece.key.page == page && piece.key.rotation == rotation) {
            pieces.append(&piece);
        }
    }
    return pieces;
}

void PieceCache::clear() {
    m_pieces.clear();
    m_index.clear();
    m_bytes = 0;
}

void PieceCache::trim() {
    // Pieces first, previews after, each least recently used first.
    for (const bool previews : {false, true}) {
        auto it = m_pieces.end();
        while (m_bytes > m_budget && it != m_pieces.begin()) {
            const auto victim = std::prev(it);
            // Pieces stamped with this frame are in sight and are skipped even over budget, so the
            // cache can stay above it until later frames.
            if (victim->preview == previews && victim->frame != m_frame) {
                erase(victim);
            } else {
                // Skipping moves the cursor up; erasing leaves it, since the next candidate is
                // again just before it.
                it = victim;
            }
        }
    }
}

void PieceCache::erase(std::list<Piece>::iterator it) {
    m_bytes -= it->image.sizeInBytes();
    m_index.remove(it->key);
    m_pieces.erase(it);
}
