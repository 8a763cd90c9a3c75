#include "ui/flight/FrmFS9.h"

#include "app/WindowCommands.h"
#include "charts/ChartCategory.h"
#include "charts/ChartLibrary.h"
#include "charts/PdfViewer.h"
#include "platform/QuestionBox.h"
#include "platform/WindowStacking.h"
#include "ui/BakedPicture.h"
#include "ui/Twips.h"
#include "ui/aircraft/FollowedAircraft.h"
#include "ui/flight/FrmFS9Layout.h"

#include <QAction>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QLayout>
#include <QMenu>
#include <QMenuBar>
#include <QPixmap>

#include <utility>

FrmFS9::FrmFS9(WindowCommands& commands, FlightWindowServices services)
    : m_commands(commands), m_services(std::move(services)) {
    buildLayout();
    buildMenu();

    centre();
    m_services.tray.add(windowIcon(), QString::fromLatin1(FrmFS9Layout::kTrayTip), m_apps);
    m_viewer->openDocument(m_commands.shared().CurrentChartPath);
    m_viewer->setNavigationBarVisible(true);
    followAircraft();
    m_services.stacking.SetTopMost(*this, 1);

    connect(&m_services.tray, &TrayService::activated, this, &FrmFS9::onTrayEvent);
}

void FrmFS9::buildLayout() {
    using namespace FrmFS9Layout;
    const qreal dpi = Twips::screenDpi();

    setObjectName(QStringLiteral("frmFS9"));
    setWindowTitle(QString::fromLatin1(kCaption));
    // An icon that cannot be read leaves the window (and the tray icon) without one.
    setWindowIcon(QIcon(QPixmap::fromImage(BakedPicture::read(QString::fromLatin1(kIcon)))));

    auto* client = new QWidget(this);
    client->setFixedSize(Twips::toPixels(kClientWidth, dpi), Twips::toPixels(kClientHeight, dpi));
    QPalette clientPalette = client->palette();
    clientPalette.setColor(QPalette::Window, clientPalette.color(QPalette::Active, QPalette::Highlight));
    client->setPalette(clientPalette);
    client->setAutoFillBackground(true);
    setCentralWidget(client);

    auto* picture = new QWidget(client);
    WindowLayout::place(*picture, kPicture1, dpi);
    QPalette picturePalette = picture->palette();
    picturePalette.setColor(QPalette::Window, picturePalette.color(QPalette::ButtonText));
    picture->setPalette(picturePalette);
    picture->setAutoFillBackground(true);

    // What Picture1 clips of the viewer can still be scrolled into sight.
    m_viewer = m_services.makeViewer(picture, Twips::toPixels(clippedViewerHeight(), dpi));
    WindowLayout::place(*m_viewer->widget(), kOpenPdf2, dpi);
    // The viewer keeps the window's ordinary background rather than Picture1's.
    QPalette viewerPalette = m_viewer->widget()->palette();
    viewerPalette.setColor(QPalette::Window, palette().color(QPalette::Window));
    m_viewer->widget()->setPalette(viewerPalette);

    // In the order of the tab indexes.
    setTabOrder(picture, m_viewer->widget());

    // The client area has a fixed size and the window follows it, menu bar included.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
}

void FrmFS9::buildMenu() {
    using namespace FrmFS9Layout;
    m_apps = menuBar()->addMenu(QString::fromLatin1(kMenuCaption));
    m_apps->setObjectName(QString::fromLatin1(kMenuName));
    addMenuItem(kNewAirport, &FrmFS9::newAirport);
    addMenuItem(kAnotherProcedure, &FrmFS9::anotherProcedure);
    addMenuItem(kRestore, &FrmFS9::restore);
    m_apps->addSeparator()->setObjectName(QString::fromLatin1(kSpaceName));
    addMenuItem(kExit, &FrmFS9::exitProgram);
}

void FrmFS9::addMenuItem(const FrmFS9Layout::MenuItemSpec& item, void (FrmFS9::*handler)()) {
    QAction* action = m_apps->addAction(QString::fromLatin1(item.caption));
    action->setObjectName(QString::fromLatin1(item.name));
    connect(action, &QAction::triggered, this, handler);
}

void FrmFS9::centre() {
    adjustSize();
    m_centredWithoutFrame = frameGeometry().size() == size();
    Twips::centreOnItsScreen(*this);
}

void FrmFS9::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    centreAgainOnceFramed();
}

void FrmFS9::moveEvent(QMoveEvent* event) {
    QMainWindow::moveEvent(event);
    centreAgainOnceFramed();
}

void FrmFS9::centreAgainOnceFramed() {
    if (m_centredWithoutFrame && isVisible() && frameGeometry().size() != size())
        centre();
}

void FrmFS9::showAndActivate() {
    show();
    m_services.stacking.setForeground(*this);
}

void FrmFS9::hideWindow() {
    hide();
}

void FrmFS9::closeEvent(QCloseEvent* event) {
    // Whatever reaches the window as a close event comes from outside the program (the close
    // button, the window menu, Alt+F4, the session ending) and is refused. The program's own
    // unload does not come this way.
    event->ignore();
}

void FrmFS9::unloadWindow() {
    disconnect(&m_services.tray, nullptr, this, nullptr);
    if (isVisible())
        setWindowState(windowState() | Qt::WindowMinimized);
    hide();
    deleteLater();
}

void FrmFS9::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    // Minimising sends the window to the tray. Without a tray host it stays minimised on the
    // taskbar instead, or nothing would lead back to it.
    if (event->type() == QEvent::WindowStateChange && isMinimized() && isVisible() && m_services.tray.isAvailable())
        hide();
}

void FrmFS9::setNormalState() {
    // On X11 leaving the minimised state maps the window, that is shows it. A hidden window keeps
    // its state until Restore shows it, which sets the normal state itself.
    if (isVisible())
        setWindowState(windowState() & ~Qt::WindowMinimized);
}

void FrmFS9::onTrayEvent(TrayService::Event event) {
    // On a right-button release the tray opens mApps itself; the window is left as it is.
    if (event == TrayService::Event::RightButtonRelease)
        return;
    // Every other event: normal state and the foreground, but a hidden window stays hidden.
    setNormalState();
    m_services.stacking.setForeground(*this);
}

void FrmFS9::newAirport() {
    setNormalState();
    m_services.stacking.setForeground(*this);
    m_services.tray.remove();
    m_commands.newAirport();
}

void FrmFS9::anotherProcedure() {
    m_services.tray.remove();
    m_commands.anotherProcedure();
}

void FrmFS9::restore() {
    // Shown first: on X11 a hidden window that leaves the minimised state is mapped before it has
    // announced its stay-on-top state, and the window manager would not keep it above the others.
    show();
    setWindowState(windowState() & ~Qt::WindowMinimized);
    m_services.stacking.setForeground(*this);
}

void FrmFS9::exitProgram() {
    if (!m_services.questions.askYesNo(QString::fromLatin1(FrmFS9Layout::kExitTitle),
                                       QString::fromLatin1(FrmFS9Layout::kExitQuestion)))
        return;
    m_services.tray.remove();
    m_commands.endProgram();
}

void FrmFS9::followAircraft() {
    if (!m_services.aircraft) {
        return;
    }
    const auto addAirport = [this](QMenu& menu, const QString& code, const QString& label) {
        QMenu* charts = menu.addMenu(label);
        const ChartLibrary library(m_services.dataFolder);
        for (int category = 0; category < static_cast<int>(ChartCategories.size()); ++category) {
            QAction* chart = charts->addAction(QString::fromLatin1(ChartCategories[category].caption), this,
                                               [this, code, category] { showNearestChart(code, category); });
            chart->setEnabled(!library.find(code, category).isEmpty());
        }
    };
    m_aircraft = &(new FollowedAircraft(*m_services.aircraft, *this, *m_viewer, addAirport))->item();
    // The airport of the chart shown: the folder of the library it lies in.
    m_aircraft->setChartAirport(QFileInfo(m_commands.shared().CurrentChartPath).dir().dirName().toUpper());
}

void FrmFS9::showNearestChart(const QString& code, int category) {
    const QString chart = ChartLibrary(m_services.dataFolder).find(code, category);
    if (chart.isEmpty()) {
        return;
    }
    m_viewer->openDocument(chart);
    m_aircraft->setChartAirport(code);
}
