#pragma once

#include <QObject>

// A plugin whose root object implements none of the program's interfaces, under the IID its build
// names (UNUSABLE_PLUGIN_IID): one made for another version of an interface, or one that claims
// the right IID and provides nothing.
class UnusablePlugin : public QObject {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID UNUSABLE_PLUGIN_IID)
};
