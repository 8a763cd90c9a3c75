#pragma once

#include "airport/SlotPanel.h"
#include "charts/PdfViewer.h"

#include <array>

class QGroupBox;
class QLabel;
class QRadioButton;
class QToolButton;
class QWidget;
class UpperCaseLineEdit;

// The controls of the main window, made by one loop over FrmMainLayout's table inside the
// window's client area; the chart viewer is made by `makeViewer`. Those the window's handlers use
// are kept below under their layout names. The window owns the widgets.
class FrmMainControls {
public:
    FrmMainControls(QWidget* window, const ViewerFactory& makeViewer);

    // The panels and pictures that the panel layouts show and hide.
    QGroupBox* Frame1 = nullptr;
    QGroupBox* Frame3 = nullptr;
    QGroupBox* Frame4 = nullptr;
    QGroupBox* Frame5 = nullptr;
    QGroupBox* Frame6 = nullptr;
    QGroupBox* fraUscita = nullptr;
    QLabel* Image2 = nullptr;
    QWidget* Picture1 = nullptr;
    // The buttons.
    QToolButton* cmdElabora = nullptr;
    QToolButton* cmdClean = nullptr;
    QToolButton* cmdStampa = nullptr;
    QToolButton* cmdExit = nullptr;
    QToolButton* cmdInfo = nullptr;
    QToolButton* cmdLink = nullptr;
    QToolButton* Command2 = nullptr;
    // Label4(0), the "LAT" heading, and Label4(1), the e-mail address: the mail link.
    std::array<QLabel*, 2> Label4 = {};

    // Slot n, 0..174.
    QLabel* slot(int n) const { return m_slots.at(static_cast<size_t>(n)); }
    // Option1(i), 0..6.
    QRadioButton* option(int i) const { return m_options.at(static_cast<size_t>(i)); }
    UpperCaseLineEdit* txtIcao() const { return m_txtIcao; }
    PdfViewer* viewer() const { return m_viewer; }

private:
    std::array<QLabel*, Slots::Count> m_slots = {};
    std::array<QRadioButton*, 7> m_options = {};
    UpperCaseLineEdit* m_txtIcao = nullptr;
    PdfViewer* m_viewer = nullptr;
};
