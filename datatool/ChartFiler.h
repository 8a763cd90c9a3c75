#pragma once

#include "app/DataFolder.h"

#include <QString>
#include <QStringList>

// Files PDF files into the chart library as one chart: "skyfolio-data add". The library is that of
// the data folder's write folder (the user's data folder when the folder in use is the program
// folder; airports.txt is then copied there first, so that the user's folder becomes the one in
// use). Every failure leaves the data folder as it was.
class ChartFiler {
public:
    // What happens to a chart that is already there: an error, the new pages after its own, or the
    // new pages in its place.
    enum class Existing { Refuse, Append, Replace };

    explicit ChartFiler(DataFolder folder) : m_folder(std::move(folder)) {}

    // code: as typed (lower case is raised); category: 0..6; files: joined in this order.
    bool add(const QString& code, int category, const QStringList& files, Existing existing);

    const QString& error() const { return m_error; }
    // After add: what was done, one line each.
    const QStringList& report() const { return m_report; }

    // The code as the window looks it up (capitals), or empty when it can never be found.
    static QString lookupCode(const QString& typed);

private:
    bool makeFolder(const QString& path);
    void undo();

    DataFolder m_folder;
    QString m_error;
    QStringList m_report;
    // Made by this add, in order; removed again when it fails.
    QStringList m_madeFolders;
    QString m_copiedData;
};
