#pragma once

#include "airport/SlotPanel.h"
#include "charts/PdfViewer.h"

#include <QHash>
#include <QString>

#include <array>

class QLabel;
class QRadioButton;
class QToolButton;
class QWidget;
class UpperCaseLineEdit;

// The controls of the main window, made by one loop over FrmMainLayout's table inside the
// window's client area, and found again by name; the chart viewer is made by `makeViewer`. The
// window owns the widgets.
class FrmMainControls {
public:
    FrmMainControls(QWidget* window, const ViewerFactory& makeViewer);

    QWidget* widget(const QString& objectName) const;
    QToolButton* button(const QString& objectName) const;
    // Slot n, 0..174.
    QLabel* slot(int n) const { return m_slots.at(static_cast<size_t>(n)); }
    // Option1(i), 0..6.
    QRadioButton* option(int i) const { return m_options.at(static_cast<size_t>(i)); }
    UpperCaseLineEdit* txtIcao() const { return m_txtIcao; }
    PdfViewer* viewer() const { return m_viewer; }

private:
    QHash<QString, QWidget*> m_widgets;
    std::array<QLabel*, Slots::Count> m_slots = {};
    std::array<QRadioButton*, 7> m_options = {};
    UpperCaseLineEdit* m_txtIcao = nullptr;
    PdfViewer* m_viewer = nullptr;
};
