#include "platform/qt/ProgramPlugin.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QJsonObject>
#include <QMutex>
#include <QMutexLocker>
#include <QPluginLoader>
#include <QStringList>
#include <QThread>

namespace ProgramPlugin {

namespace {

QString& folderSet() {
    static QString folder;
    return folder;
}

// Plugins are loaded from the UI thread and from workers' threads.
QMutex& loading() {
    static QMutex mutex;
    return mutex;
}

// The plugins loaded so far, by path.
QStringList& loadedPaths() {
    static QStringList paths;
    return paths;
}

QString pathOf(const char* fileName) {
    return QDir(folder()).filePath(QString::fromLatin1(fileName));
}

QString tr(const char* text) {
    return QCoreApplication::translate("ProgramPlugin", text);
}

// The root object of the plugin at `path` when it is made for `iid`; otherwise null, and `why` says
// what is wrong.
QObject* instanceAt(const QString& path, const char* iid, QString& why) {
    if (!QFileInfo::exists(path)) {
        why = tr("missing from %1").arg(QDir::toNativeSeparators(QFileInfo(path).path()));
        return nullptr;
    }
    // Loaders of one file share its library and its one root object; the library stays loaded when
    // the loader goes.
    QPluginLoader loader(path);
    const QJsonObject metaData = loader.metaData();
    if (metaData.isEmpty()) {
        why = loader.errorString();
        return nullptr;
    }
    const QString made = metaData.value(QStringLiteral("IID")).toString();
    if (made != QLatin1String(iid)) {
        why = tr("made for %1, not %2").arg(made, QLatin1String(iid));
        return nullptr;
    }
    QObject* instance = loader.instance();
    if (!instance) {
        why = loader.errorString();
        return nullptr;
    }
    if (!instance->qt_metacast(iid)) {
        why = tr("does not provide %1").arg(QLatin1String(iid));
        return nullptr;
    }
    // A root object made on a worker's thread would belong to a thread that ends.
    if (instance->thread() == QThread::currentThread() && QCoreApplication::instance()) {
        instance->moveToThread(QCoreApplication::instance()->thread());
    }
    return instance;
}

} // namespace

QString folder() {
    const QString& set = folderSet();
    return set.isEmpty() ? QCoreApplication::applicationDirPath() : set;
}

void setFolder(const QString& folder) {
    folderSet() = folder;
}

QObject* load(const char* fileName, const char* iid, QString* error) {
    const QMutexLocker locked(&loading());
    const QString path = pathOf(fileName);
    QString why;
    QObject* instance = instanceAt(path, iid, why);
    if (instance && !loadedPaths().contains(path)) {
        loadedPaths().append(path);
    }
    if (error) {
        // Qt's own messages end in a full stop; callers put the reason inside a sentence.
        *error = why.endsWith(QLatin1Char('.')) ? why.chopped(1) : why;
    }
    return instance;
}

bool isLoaded(const char* fileName) {
    const QMutexLocker locked(&loading());
    return loadedPaths().contains(pathOf(fileName));
}

} // namespace ProgramPlugin
