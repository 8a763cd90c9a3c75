/*
 * Keeps rendered tiles in a list ordered by use, with a hash from each key to its list position,
 * so a lookup finds a tile at once and use moves it to the front. markInSight and insert stamp a
 * tile with the current sight number. trim drops tiles from the back of the list, sharp tiles
 * before previews, and passes over any tile stamped with the current sight. erase keeps the byte
 * count and the index in step with the list.
 */
#include "charts/view/TileCache.h"

#include <cmath>
#include <iterator>

// Hashes every field that operator== compares, so equal keys hash alike.
size_t qHash(const TileKey& key, size_t seed) {
    return qHashMulti(seed, key.page, key.rotation, key.night, key.scale, key.rect.x(), key.rect.y(), key.rect.width(),
                      key.rect.height());
}

// A scale of 1.5 device pixels per point becomes 1500000; scales that differ by less than a
// millionth get the same key.
qint64 scaleKey(qreal devicePixelsPerPoint) {
    return std::llround(devicePixelsPerPoint * 1e6);
}

qreal scaleOf(qint64 key) {
    return qreal(key) / 1e6;
}

void TileCache::setBudget(qint64 bytes) {
    m_budget = bytes;
    trim();
}

const TileCache::Tile* TileCache::markInSight(const TileKey& key) {
    const auto found = m_index.constFind(key);
    if (found == m_index.constEnd()) {
        return nullptr;
    }
    auto it = found.value();
    it->sight = m_sight;
    // splice moves the node without copying it, so every iterator held in m_index stays valid.
    m_tiles.splice(m_tiles.begin(), m_tiles, it);
    return &*it;
}

void TileCache::insert(const TileKey& key, const QImage& image, bool preview) {
    // A tile being replaced is erased first, so its bytes are not counted twice.
    if (const auto found = m_index.constFind(key); found != m_index.constEnd()) {
        erase(found.value());
    }
    // Asked for because it was in sight: kept until the sight changes.
    m_tiles.push_front(Tile{key, image, preview, m_sight});
    m_index.insert(key, m_tiles.begin());
    m_bytes += image.sizeInBytes();
    trim();
}

QList<const TileCache::Tile*> TileCache::tilesOf(int page, int rotation) const {
    QList<const Tile*> tiles;
    for (const Tile& tile : m_tiles) {
        if (tile.key.page == page && tile.key.rotation == rotation) {
            tiles.append(&tile);
        }
    }
    return tiles;
}

// The sight counter is left as it is.
void TileCache::clear() {
    m_tiles.clear();
    m_index.clear();
    m_bytes = 0;
}

void TileCache::trim() {
    // Tiles first, previews after, each least recently used first.
    for (const bool previews : {false, true}) {
        auto it = m_tiles.end();
        // Erasing the victim behind it leaves it valid, so it moves back only past a tile that is
        // kept. The walk ends once the bytes are under budget or it reaches the front; with a
        // budget of zero, every tile outside the current sight goes.
        while (m_bytes > m_budget && it != m_tiles.begin()) {
            const auto victim = std::prev(it);
            if (victim->preview == previews && victim->sight != m_sight) {
                erase(victim);
            } else {
                it = victim;
            }
        }
    }
}

void TileCache::erase(std::list<Tile>::iterator it) {
    m_bytes -= it->image.sizeInBytes();
    m_index.remove(it->key);
    m_tiles.erase(it);
}
