#pragma once

#include "charts/PdfViewer.h"

#include <QStringList>
#include <QTemporaryDir>
#include <QWidget>

// A data folder of four airports: LSZH, LIRF (charts of categories 1 and 3), LIRA (category 4, one
// runway) and LSZF (none).
class AircraftDataFolder {
public:
    AircraftDataFolder();

    QString path() const { return m_dir.path(); }
    QString airportsFile() const { return m_dir.filePath(QStringLiteral("airports.txt")); }
    QString chart(const QString& icao, const QString& file) const;

private:
    QTemporaryDir m_dir;
};

// A viewer that records the documents it was asked to open and keeps the bar item as its child,
// shown at its top.
class ItemViewer : public QWidget, public PdfViewer {
public:
    explicit ItemViewer(QWidget* parent) : QWidget(parent) {}

    QWidget* widget() override { return this; }
    void setViewerVisible(bool visible) override { setVisible(visible); }
    void openDocument(const QString& path) override { opened << path; }
    void setNavigationBarVisible(bool visible) override { barVisible = visible; }
    void setBarItem(QWidget* item) override {
        barItem = item;
        item->setParent(this);
    }

    void setAircraft(const std::optional<AircraftMark>& mark) override { aircraft = mark; }

    QStringList opened;
    bool barVisible = false;
    QWidget* barItem = nullptr;
    std::optional<AircraftMark> aircraft;
};
