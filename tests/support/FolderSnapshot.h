#pragma once

#include <QDirIterator>
#include <QFileInfo>
#include <QString>
#include <QStringList>

// Every entry under a folder with its kind, size, permissions and modification time, one line
// each in a fixed order. Two snapshots are equal exactly when nothing under the folder was
// created, removed, renamed, written or touched in between. Symbolic links are listed as links
// and never followed, so a link loop or a link out of the folder is safe to walk.
inline QStringList folderSnapshot(const QString& root) {
    QStringList lines;
    QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo entry(it.next());
        if (entry.isSymLink()) {
            lines << QStringLiteral("link %1 -> %2").arg(entry.filePath().mid(root.size()), entry.symLinkTarget());
            continue;
        }
        const char* kind = entry.isDir() ? "dir" : entry.isFile() ? "file" : "other";
        lines << QStringLiteral("%1 %2 %3 %4 %5")
                     .arg(QLatin1String(kind), entry.filePath().mid(root.size()))
                     .arg(entry.size())
                     .arg(static_cast<int>(entry.permissions()), 0, 16)
                     .arg(entry.lastModified().toMSecsSinceEpoch());
    }
    lines.sort();
    return lines;
}
