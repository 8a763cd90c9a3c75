#include "ui/main/FrmMain.h"

#include "airport/AirportLookup.h"
#include "app/WindowCommands.h"
#include "charts/ChartCategory.h"
#include "charts/ChartLibrary.h"
#include "charts/DataFolderNames.h"
#include "charts/PdfViewer.h"
#include "platform/MailtoUrl.h"
#include "platform/QuestionBox.h"
#include "platform/SoundPlayer.h"
#include "platform/UrlOpener.h"
#include "platform/WindowPrinter.h"
#include "ui/BakedPicture.h"
#include "ui/Twips.h"
#include "ui/aircraft/FollowedAircraft.h"
#include "ui/main/FrmMainLayout.h"
#include "ui/main/UpperCaseLineEdit.h"

#include <QBackingStore>
#include <QCloseEvent>
#include <QGroupBox>
#include <QIcon>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPixmap>
#include <QRadioButton>
#include <QToolButton>

#include <utility>

FrmMain::FrmMain(WindowCommands& commands, const FrmMainServices& services, FrmMainFolders folders)
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                           Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint),
      m_commands(commands), m_services(services), m_folders(std::move(folders)), m_controls(this, services.makeViewer) {
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(QString::fromLatin1(FrmMainLayout::Title));
    setWindowIcon(QIcon(QPixmap::fromImage(BakedPicture::read(QString::fromLatin1(FrmMainLayout::Icon)))));
    const qreal dpi = Twips::screenDpi();
    setFixedSize(Twips::toPixels(FrmMainLayout::ClientWidth, dpi), Twips::toPixels(FrmMainLayout::ClientHeight, dpi));
    QPalette background = palette();
    background.setColor(QPalette::Window, QColor::fromRgb(FrmMainLayout::Background.rgb));
    setPalette(background);
    setAutoFillBackground(true);
    showNotice(services.notice);
    connectHandlers();
    followAircraft();
    load();
}

void FrmMain::connectHandlers() {
    connect(m_controls.txtIcao(), &QLineEdit::textChanged, this, [this] { m_controls.cmdElabora->setEnabled(true); });
    connect(m_controls.cmdElabora, &QToolButton::clicked, this, &FrmMain::elaborate);
    for (int i = 0; i < static_cast<int>(ChartCategories.size()); ++i) {
        QRadioButton* option = m_controls.option(i);
        connect(option, &QRadioButton::pressed, this, [this] { m_checkedOption = -1; });
        connect(option, &QRadioButton::toggled, this, [this, i](bool checked) { optionChecked(i, checked); });
        connect(option, &QRadioButton::clicked, this, [this, i] { optionClicked(i); });
    }
    connect(m_controls.cmdClean, &QToolButton::clicked, this, &FrmMain::clean);
    connect(m_controls.cmdStampa, &QToolButton::clicked, this, &FrmMain::print);
    connect(m_controls.cmdExit, &QToolButton::clicked, this, &FrmMain::exitProgram);
    connect(m_controls.cmdInfo, &QToolButton::clicked, this, [this] { m_controls.fraUscita->setVisible(true); });
    connect(m_controls.Command2, &QToolButton::clicked, this, [this] { m_controls.fraUscita->setVisible(false); });
    connect(m_controls.cmdLink, &QToolButton::clicked, this, [this] { m_commands.linkToFs(); });
    for (QLabel* label : m_controls.Label4) {
        label->installEventFilter(this);
    }
}

void FrmMain::showNotice(const QString& notice) {
    if (notice.isEmpty()) {
        return;
    }
    // Below the client area of the table, so that every control stays where its row puts it; on
    // the colours of a tool tip, over the pictures that reach past that area.
    auto* line = new QLabel(notice, this);
    line->setObjectName(QStringLiteral("sessionNotice"));
    line->setWordWrap(true);
    line->setContentsMargins(6, 3, 6, 3);
    line->setBackgroundRole(QPalette::ToolTipBase);
    line->setForegroundRole(QPalette::ToolTipText);
    line->setAutoFillBackground(true);
    const int lineHeight = line->heightForWidth(width());
    line->setGeometry(0, height(), width(), lineHeight);
    setFixedSize(width(), height() + lineHeight);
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
    m_controls.Frame1->setVisible(true);
    m_controls.Frame3->setVisible(true);
    m_controls.Frame4->setVisible(true);
    m_controls.Image2->setVisible(true);
    m_controls.Frame6->setVisible(false);
    m_controls.Frame5->setVisible(true);
    m_controls.Picture1->setVisible(false);
    m_controls.viewer()->setViewerVisible(false);
}

void FrmMain::HideWorkPanels() {
    m_controls.Frame3->setVisible(false);
    m_controls.Frame4->setVisible(false);
    m_controls.Image2->setVisible(true);
    m_controls.Frame6->setVisible(false);
    m_controls.Frame5->setVisible(true);
    m_controls.Picture1->setVisible(false);
    m_controls.viewer()->setViewerVisible(false);
}

void FrmMain::ClearAirportData() {
    for (int n = 0; n < Slots::Count; ++n) {
        setSlotText(n, QString());
    }
    // Raises the text change, which enables cmdElabora; the next step disables it again.
    m_controls.txtIcao()->setText(QString());
    m_controls.cmdElabora->setEnabled(false);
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
    if (m_commands.mainWindowLoaded() == SharedValues::MainLayout::Start) {
        ShowWorkPanels();
        m_controls.Frame4->setVisible(false);
    } else {
        HideWorkPanels();
    }
    centre();
    playStartSounds();
}

void FrmMain::centre() {
    Twips::centreOnItsScreen(*this);
}

void FrmMain::playStartSounds() {
    m_services.sounds.play(m_folders.program + QStringLiteral("/of1297.wav"));
    m_services.sounds.play(m_folders.program + QStringLiteral("/of1298.wav"));
    m_services.sounds.play(m_folders.program + QStringLiteral("/of1300.wav"));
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
    if (m_aircraft) {
        m_aircraft->setChartAirport(QString());
    }
    m_commands.codeLookedUp(AirportLookup::trimCode(m_controls.txtIcao()->text()));
    ShowWorkPanels();
    const AirportLookup lookup(DataFolderNames::airportsFileIn(m_folders.data));
    if (lookup.run(m_commands.shared().CurrentIcao, *this) == LookupOutcome::Found) {
        m_controls.Frame5->setVisible(true);
        m_controls.Frame6->setVisible(true);
        m_controls.Picture1->setVisible(true);
        m_controls.viewer()->setViewerVisible(true);
        deselect(0);
    }
    m_controls.cmdElabora->setEnabled(false);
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
    m_controls.cmdLink->setEnabled(true);
    m_controls.cmdStampa->setEnabled(false);
    QLabel* message = m_controls.slot(Slots::Message);
    message->setVisible(false);
    if (index < 0 || index >= static_cast<int>(ChartCategories.size())) {
        return;
    }
    const QString chart = ChartLibrary(m_folders.data).find(m_commands.shared().CurrentIcao, index);
    if (!chart.trimmed().isEmpty()) {
        m_controls.viewer()->setViewerVisible(true);
        m_controls.viewer()->openDocument(chart);
        m_commands.chartShown(chart);
        if (m_aircraft) {
            m_aircraft->setChartAirport(m_commands.shared().CurrentIcao);
        }
    } else {
        message->setVisible(true);
        message->setText(QString::fromLatin1(ChartCategories[index].missingMessage));
    }
}

void FrmMain::clean() {
    if (m_aircraft) {
        m_aircraft->setChartAirport(QString());
    }
    ClearAirportData();
    HideWorkPanels();
    m_controls.txtIcao()->setEnabled(true);
    m_controls.txtIcao()->setFocus();
}

void FrmMain::print() {
    // The client area with its controls as they are shown, at its size on the screen.
    if (!m_services.printer.print(grab().toImage(), QSizeF(size()) / Twips::screenDpi())) {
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

void FrmMain::deselect(int option) {
    // An exclusive option button cannot be unchecked while it is exclusive.
    QRadioButton* button = m_controls.option(option);
    button->setAutoExclusive(false);
    button->setChecked(false);
    button->setAutoExclusive(true);
}

void FrmMain::followAircraft() {
    if (!m_services.aircraft) {
        return;
    }
    const auto addAirport = [this](QMenu& menu, const QString& code, const QString& label) {
        menu.addAction(label, this, [this, code] { lookUpNearest(code); });
    };
    // The page bar, which holds the aircraft item, shows from the first position on.
    m_aircraft = &(new FollowedAircraft(*m_services.aircraft, *this, *m_controls.viewer(), addAirport, [this] {
                      showPageBar();
                  }))->item();
}

void FrmMain::showPageBar() {
    // The bar on the window's own grey rather than Picture1's colour, as in the in-flight window.
    QWidget* viewer = m_controls.viewer()->widget();
    if (viewer->palette().color(QPalette::Window) != palette().color(QPalette::Window)) {
        QPalette colours = viewer->palette();
        colours.setColor(QPalette::Window, palette().color(QPalette::Window));
        viewer->setPalette(colours);
    }
    m_controls.viewer()->setNavigationBarVisible(true);
}

void FrmMain::lookUpNearest(const QString& code) {
    // What the user would do by hand: Clean when the entry box takes no code (an airport is shown),
    // then type the code and look it up.
    if (!m_controls.txtIcao()->isEnabled()) {
        clean();
    }
    m_controls.txtIcao()->setText(code);
    elaborate();
}
