#include "ui/main/FrmMain.h"

#include "airport/AirportLookup.h"
#include "app/WindowCommands.h"
#include "charts/ChartCategory.h"
#include "charts/ChartLibrary.h"
#include "charts/PdfViewer.h"
#include "platform/MailtoUrl.h"
#include "platform/QuestionBox.h"
#include "platform/SoundPlayer.h"
#include "platform/UrlOpener.h"
#include "platform/WindowPrinter.h"
#include "ui/BakedPicture.h"
#include "ui/Twips.h"
#include "ui/main/FrmMainLayout.h"
#include "ui/main/UpperCaseLineEdit.h"

#include <QBackingStore>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QIcon>
#include <QLabel>
#include <QMouseEvent>
#include <QPixmap>
#include <QRadioButton>
#include <QScreen>
#include <QToolButton>

#include <utility>

namespace {

// Counts from 1 to 10 000 doing nothing else: the short pause between the first two start-up
// sound requests.
void busyPause() {
    [[maybe_unused]] volatile int counted = 0;
    for (int step = 1; step <= 10000; ++step) {
        counted = step;
    }
}

} // namespace

FrmMain::FrmMain(WindowCommands& commands, const FrmMainServices& services, QString programDir)
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                           Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint),
      m_commands(commands), m_services(services), m_programDir(std::move(programDir)),
      m_controls(this, services.makeViewer) {
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(QString::fromLatin1(FrmMainLayout::Title));
    setWindowIcon(QIcon(QPixmap::fromImage(BakedPicture::read(QString::fromLatin1(FrmMainLayout::Icon)))));
    const qreal dpi = Twips::screenDpi();
    setFixedSize(Twips::toPixels(FrmMainLayout::ClientWidth, dpi), Twips::toPixels(FrmMainLayout::ClientHeight, dpi));
    QPalette background = palette();
    background.setColor(QPalette::Window, QColor::fromRgb(FrmMainLayout::Background.rgb));
    setPalette(background);
    setAutoFillBackground(true);
    connectHandlers();
    load();
}

void FrmMain::connectHandlers() {
    connect(m_controls.txtIcao(), &QLineEdit::textChanged, this,
            [this] { m_controls.button("cmdElabora")->setEnabled(true); });
    connect(m_controls.button("cmdElabora"), &QToolButton::clicked, this, &FrmMain::elaborate);
    for (int i = 0; i < static_cast<int>(ChartCategories.size()); ++i) {
        QRadioButton* option = m_controls.option(i);
        connect(option, &QRadioButton::pressed, this, [this] { m_checkedOption = -1; });
        connect(option, &QRadioButton::toggled, this, [this, i](bool checked) { optionChecked(i, checked); });
        connect(option, &QRadioButton::clicked, this, [this, i] { optionClicked(i); });
    }
    connect(m_controls.button("cmdClean"), &QToolButton::clicked, this, &FrmMain::clean);
    connect(m_controls.button("cmdStampa"), &QToolButton::clicked, this, &FrmMain::print);
    connect(m_controls.button("cmdExit"), &QToolButton::clicked, this, &FrmMain::exitProgram);
    connect(m_controls.button("cmdInfo"), &QToolButton::clicked, this, [this] { setShown("fraUscita", true); });
    connect(m_controls.button("Command2"), &QToolButton::clicked, this, [this] { setShown("fraUscita", false); });
    connect(m_controls.button("cmdLink"), &QToolButton::clicked, this, [this] { m_commands.linkToFs(); });
    m_controls.widget(QStringLiteral("Label4_0"))->installEventFilter(this);
    m_controls.widget(QStringLiteral("Label4_1"))->installEventFilter(this);
}

void FrmMain::showAndActivate() {
    setWindowState(windowState() & ~Qt::WindowMinimized);
    show();
    raise();
    activateWindow();
    activate();
}

void FrmMain::hideWindow() {
    hide();
    // While hidden the window needs no picture of itself: its backing store (a few megabytes of
    // shared memory) shrinks to a pixel, and grows back, repainted whole, when it is shown again.
    if (QBackingStore* store = backingStore()) {
        store->resize(QSize(1, 1));
    }
}

bool FrmMain::isShown() const {
    return isVisible();
}

void FrmMain::unloadWindow() {
    m_unloading = true;
    hide();
    deleteLater();
}

void FrmMain::setSlotText(int n, const QString& text) {
    // A slot shows one line, cut off at its edges. Laying out more than any slot can show (a field
    // of megabytes in a hand-edited airports.txt) would stall every repaint of the window.
    constexpr qsizetype Shown = 1000;
    m_controls.slot(n)->setText(text.left(Shown));
}

void FrmMain::ShowWorkPanels() {
    setShown("Frame1", true);
    setShown("Frame3", true);
    setShown("Frame4", true);
    setShown("Image2", true);
    setShown("Frame6", false);
    setShown("Frame5", true);
    setShown("Picture1", false);
    m_controls.viewer()->setViewerVisible(false);
}

void FrmMain::HideWorkPanels() {
    setShown("Frame3", false);
    setShown("Frame4", false);
    setShown("Image2", true);
    setShown("Frame6", false);
    setShown("Frame5", true);
    setShown("Picture1", false);
    m_controls.viewer()->setViewerVisible(false);
}

void FrmMain::ClearAirportData() {
    for (int n = 0; n < Slots::Count; ++n) {
        setSlotText(n, QString());
    }
    // Raises the text change, which enables cmdElabora; the next step disables it again.
    m_controls.txtIcao()->setText(QString());
    m_controls.button("cmdElabora")->setEnabled(false);
}

void FrmMain::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    centreOnceFramed();
}

void FrmMain::moveEvent(QMoveEvent* event) {
    QWidget::moveEvent(event);
    centreOnceFramed();
}

void FrmMain::centreOnceFramed() {
    if (m_centredOnFrame || !isVisible() || frameGeometry().size() == size()) {
        return;
    }
    m_centredOnFrame = true;
    // After the event that revealed the frame has been dealt with everywhere.
    QMetaObject::invokeMethod(this, &FrmMain::centre, Qt::QueuedConnection);
}

bool FrmMain::eventFilter(QObject* watched, QEvent* event) {
    // Label4(0), the "LAT" heading, and Label4(1), the e-mail address: a click on either opens
    // the mail link.
    if (event->type() == QEvent::MouseButtonRelease) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        const auto* label = static_cast<QWidget*>(watched);
        if (mouse->button() == Qt::LeftButton && label->rect().contains(mouse->position().toPoint())) {
            openMailLink();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void FrmMain::closeEvent(QCloseEvent* event) {
    event->accept();
    // Closed through its frame by the user: the program ends, without the question of "&Exit".
    if (!m_unloading) {
        m_commands.endProgram();
    }
}

void FrmMain::load() {
    SharedValues& shared = m_commands.shared();
    if (shared.ReturnFlag == 0) {
        ShowWorkPanels();
        setShown("Frame4", false);
        shared.ReturnFlag = 1;
    } else {
        HideWorkPanels();
        shared.ReturnFlag = 0;
    }
    centre();
    playStartSounds();
}

void FrmMain::centre() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen) {
        return;
    }
    move(Twips::centredPosition(screen->geometry(), frameGeometry().size(), Twips::screenDpi()));
}

void FrmMain::playStartSounds() {
    m_services.sounds.play(m_programDir + QStringLiteral("/of1297.wav"));
    busyPause();
    m_services.sounds.play(m_programDir + QStringLiteral("/of1298.wav"));
    m_services.sounds.play(m_programDir + QStringLiteral("/of1300.wav"));
}

void FrmMain::activate() {
    if (m_controls.txtIcao()->isEnabled()) {
        m_controls.txtIcao()->setFocus();
    }
    for (int i = 1; i <= 6; ++i) {
        deselect(i);
    }
}

void FrmMain::elaborate() {
    SharedValues& shared = m_commands.shared();
    shared.CurrentIcao = AirportLookup::trimCode(m_controls.txtIcao()->text());
    ShowWorkPanels();
    const AirportLookup lookup(shared.dataFolder + QStringLiteral("/airports.txt"));
    if (lookup.run(shared.CurrentIcao, *this) == LookupOutcome::Found) {
        setShown("Frame5", true);
        setShown("Frame6", true);
        setShown("Picture1", true);
        m_controls.viewer()->setViewerVisible(true);
        deselect(0);
    }
    m_controls.button("cmdElabora")->setEnabled(false);
    m_controls.txtIcao()->setEnabled(false);
}

// A user chooses an option with the mouse or the keyboard (a click, which checks it first) or through
// an assistive tool's toggle action (which only checks it). The program itself only ever unchecks
// options, which chooses nothing. A click on the option already checked chooses its chart again.
void FrmMain::optionChecked(int option, bool checked) {
    if (checked) {
        m_checkedOption = option;
        chooseChart(static_cast<qint16>(option));
    }
}

void FrmMain::optionClicked(int option) {
    if (std::exchange(m_checkedOption, -1) != option) {
        chooseChart(static_cast<qint16>(option));
    }
}

void FrmMain::chooseChart(qint16 index) {
    m_controls.button("cmdLink")->setEnabled(true);
    m_controls.button("cmdStampa")->setEnabled(false);
    QLabel* message = m_controls.slot(Slots::Message);
    message->setVisible(false);
    if (index < 0 || index >= static_cast<int>(ChartCategories.size())) {
        return;
    }
    SharedValues& shared = m_commands.shared();
    const QString chart = ChartLibrary(shared.dataFolder).find(shared.CurrentIcao, index);
    if (!chart.trimmed().isEmpty()) {
        m_controls.viewer()->setViewerVisible(true);
        m_controls.viewer()->openDocument(chart);
        shared.CurrentChartPath = chart;
    } else {
        message->setVisible(true);
        message->setText(QString::fromLatin1(ChartCategories[index].missingMessage));
    }
}

void FrmMain::clean() {
    ClearAirportData();
    HideWorkPanels();
    m_controls.txtIcao()->setEnabled(true);
    m_controls.txtIcao()->setFocus();
}

void FrmMain::print() {
    // The client area with its controls as they are shown.
    if (!m_services.printer.print(grab().toImage())) {
        m_services.questions.inform(QStringLiteral("PRINT"), QStringLiteral("NO PRINTER AVAILABLE"));
    }
}

void FrmMain::exitProgram() {
    if (m_services.questions.askYesNo(QStringLiteral("EXIT"), QStringLiteral("ARE YOU SURE ?"))) {
        m_commands.endProgram();
    }
}

void FrmMain::openMailLink() {
    m_services.urls.open(mailtoUrl(QString::fromLatin1(FrmMainLayout::MailLinkAddress),
                                   QString::fromLatin1(FrmMainLayout::MailSubject),
                                   QString::fromLatin1(FrmMainLayout::MailBody)));
}

void FrmMain::setShown(const char* name, bool visible) {
    m_controls.widget(QString::fromLatin1(name))->setVisible(visible);
}

void FrmMain::deselect(int option) {
    // An exclusive option button cannot be unchecked while it is exclusive.
    QRadioButton* button = m_controls.option(option);
    button->setAutoExclusive(false);
    button->setChecked(false);
    button->setAutoExclusive(true);
}
