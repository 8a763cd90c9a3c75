#pragma once

#include <QObject>
#include <QString>

// The program's own Qt plugins, files in the program's folder loaded with QPluginLoader when they
// are first needed: Qt PDF and Qt Print Support come with them, and so cost the start nothing. A
// plugin's root object is a factory that implements one interface, declared with
// Q_DECLARE_INTERFACE under an IID that ends in its version; a plugin made for another version of
// the interface is refused. Plugins may be loaded from any thread; their root objects belong to the
// application's thread.
namespace ProgramPlugin {

// The folder the plugins are looked for in: the program's (QCoreApplication::applicationDirPath())
// unless setFolder named another, as a test program does to find the plugins its build made.
QString folder();
void setFolder(const QString& folder);

// The factory of the plugin `fileName` in folder(), loading the file first when it is not loaded
// yet; null when the file is missing, cannot be loaded, or was made for an interface of another IID.
// Then `error` (when given) says why, in a few words.
QObject* load(const char* fileName, const char* iid, QString* error);

template <class Interface> Interface* factory(const char* fileName, QString* error = nullptr) {
    return qobject_cast<Interface*>(load(fileName, qobject_interface_iid<Interface*>(), error));
}

// Whether the plugin `fileName` in folder() is loaded already.
bool isLoaded(const char* fileName);

} // namespace ProgramPlugin
