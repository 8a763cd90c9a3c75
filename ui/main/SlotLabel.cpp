/*
 * Registers an accessibility factory that gives SlotLabel a static-text interface whose name is
 * the label's own text, even when it is empty; other properties come from QAccessibleWidget.
 */
#include "ui/main/SlotLabel.h"

#include <QAccessibleWidget>

namespace {

class SlotAccessible : public QAccessibleWidget {
public:
    explicit SlotAccessible(SlotLabel* slot) : QAccessibleWidget(slot, QAccessible::StaticText) {}

    QString text(QAccessible::Text kind) const override {
        if (kind == QAccessible::Name) {
            return static_cast<const SlotLabel*>(widget())->text();
        }
        return QAccessibleWidget::text(kind);
    }
};

QAccessibleInterface* slotAccessible(const QString& className, QObject* object) {
    if (className == QLatin1String(SlotLabel::staticMetaObject.className())) {
        return new SlotAccessible(static_cast<SlotLabel*>(object));
    }
    // Null lets Qt fall back to other factories and its built-in interfaces.
    return nullptr;
}

} // namespace

void SlotLabel::installAccessibility() {
    QAccessible::installFactory(slotAccessible);
}
