#pragma once

#include <QHash>
#include <QImage>
#include <QList>
#include <QRect>

#include <list>

// One rendered tile of a page: which page, how it was turned and coloured, at which scale, and
// which rectangle of the turned page in device pixels at that scale.
struct TileKey {
    int page = 0;
    int rotation = 0;
    bool night = false;
    // Device pixels per point, in millionths, so that equal scales compare equal.
    qint64 scale = 0;
    QRect rect;

    friend bool operator==(const TileKey&, const TileKey&) = default;
};

size_t qHash(const TileKey& key, size_t seed = 0);

// Device pixels per point as TileKey::scale holds it.
qint64 scaleKey(qreal devicePixelsPerPoint);
qreal scaleOf(qint64 key);

// Rendered tiles within a byte budget, least recently used out first. A page's preview (the
// whole page at a low scale, drawn while sharper tiles are on their way) goes only once no other
// tile is left to drop, and what is in sight now (markInSight, and each tile as it comes) never goes,
// so the cache may exceed its budget by what is in sight. A tile that could not be rendered is held as a
// null picture.
class TileCache {
public:
    struct Tile {
        TileKey key;
        QImage image;
        bool preview = false;
        // The sight it was last in.
        quint64 sight = 0;
    };

    explicit TileCache(qint64 budgetBytes = 0) : m_budget(budgetBytes) {}

    void setBudget(qint64 bytes);
    qint64 budget() const { return m_budget; }
    qint64 bytes() const { return m_bytes; }
    int count() const { return int(m_tiles.size()); }

    // What is in sight has changed: what the sight before marked may go again.
    void beginSight() { ++m_sight; }
    // The tile, made the most recently used and kept while this sight lasts; null when absent.
    const Tile* markInSight(const TileKey& key);
    bool contains(const TileKey& key) const { return m_index.contains(key); }
    // Adds or replaces a tile, then drops what exceeds the budget.
    void insert(const TileKey& key, const QImage& image, bool preview);
    // Every tile of one page as turned and coloured, most recently used first.
    QList<const Tile*> tilesOf(int page, int rotation) const;
    void clear();

private:
    void trim();
    void erase(std::list<Tile>::iterator it);

    qint64 m_budget;
    qint64 m_bytes = 0;
    quint64 m_sight = 1;
    // Most recently used first.
    std::list<Tile> m_tiles;
    QHash<TileKey, std::list<Tile>::iterator> m_index;
};
