/*
 * Builds the viewer's actions from one table, lays out the page bar, the note, the placing status
 * line and the ChartView in a column, and wires them. The view's camera changes and the follower's
 * georeference changes both refresh the bar through updateBar. Placing on the map runs from its
 * checkable action: toggling starts or stops PlaceOnMap and changes the cursor, and each save
 * makes the follower read the georeference again. Night mode goes through the shared session, so
 * every viewer's action follows it.
 */
#include "charts/qt/engine/ChartViewer.h"

#include "charts/qt/engine/AircraftFollower.h"
#include "charts/qt/engine/BarIcons.h"
#include "charts/qt/engine/ChartView.h"
#include "charts/qt/engine/PageBar.h"
#include "charts/qt/engine/PlaceOnMap.h"
#include "charts/view/ViewerSession.h"

#include <QAction>
#include <QHash>
#include <QLabel>
#include <QVBoxLayout>

#include <optional>

namespace {

// One of the viewer's actions: its name ("zoomInAction"; the page bar's button drops "Action"), its
// name for assistive tools, its tool tip, its keys, and its picture on the page bar (none for
// actions with no button).
struct ActionSpec {
    const char* name;
    const char* text;
    const char* tip;
    QList<QKeySequence> keys;
    std::optional<BarIcons::Kind> icon;
    // Only night mode, follow and place on map set this to true.
    bool checkable = false;
};

// Made at the first viewer: the standard keys are the desktop's.
const QList<ActionSpec>& actionSpecs() {
    using Kind = BarIcons::Kind;
    static const QList<ActionSpec> specs{
        {"previousPageAction", "Previous page", "Previous page", {}, Kind::PreviousPage},
        {"nextPageAction", "Next page", "Next page", {}, Kind::NextPage},
        {"zoomOutAction", "Zoom out", "Zoom out (\u2212)", {Qt::Key_Minus, QKeySequence::ZoomOut}, Kind::ZoomOut},
        {"zoomInAction", "Zoom in", "Zoom in (+)", {Qt::Key_Plus, Qt::Key_Equal, QKeySequence::ZoomIn}, Kind::ZoomIn},
        {"fitWidthAction", "Fit to width", "Fit to width (0)", {Qt::Key_0, Qt::CTRL | Qt::Key_0}, Kind::FitWidth},
        {"fitPageAction", "Fit the whole page", "Fit the whole page", {}, Kind::FitPage},
        {"rotateAction", "Rotate", "Rotate a quarter turn clockwise (R)", {Qt::Key_R}, Kind::Rotate},
        {"nightModeAction",
         "Night mode",
         "Night colours: dark paper, light ink (N)",
         {Qt::Key_N},
         Kind::NightMode,
         true},
        {"followAction",
         "Follow the aircraft",
         "Keep the aircraft in sight as it moves; dragging or scrolling ends it (F)",
         {Qt::Key_F},
         Kind::Follow,
         true},
        {"placeOnMapAction",
         "Place on map",
         "Place on map: click a point of the page and give its position, twice or more; saved beside the chart",
         {},
         Kind::PlaceOnMap,
         true},
        {"topAction",
         "First page",
         "Top of the first page (Home)",
         {Qt::Key_Home, QKeySequence::MoveToStartOfDocument},
         std::nullopt},
        {"endAction",
         "Last page",
         "End of the last page (End)",
         {Qt::Key_End, QKeySequence::MoveToEndOfDocument},
         std::nullopt},
    };
    return specs;
}

} // namespace

ChartViewer::ChartViewer(ViewerSession& session, QWidget* parent)
    : QWidget(parent), m_session(session), m_note(new QLabel(this)), m_placeStatus(new QLabel(this)) {
    setObjectName(QStringLiteral("chartViewer"));
    // The actions must exist first: the view takes a reference to the place-on-map action, the
    // follower takes the follow action, and makeActions also makes m_bar, which the layout adds
    // below.
    makeActions();
    m_view = new ChartView(session, *m_placeOnMap, this);
    m_aircraft = new AircraftFollower(*m_view, *m_follow, session);
    m_view->setAircraft(m_aircraft);
    m_place = new PlaceOnMap(session, this, m_placeStatus);
    // The marks belong to m_place, a child of this viewer, so the pointer lives as long as the
    // view.
    m_view->setPlaceMarks(&m_place->marks());
    // Focus given to the viewer goes to the view, so its scroll keys work.
    setFocusProxy(m_view);

    auto* frame = new QVBoxLayout(this);
    frame->setContentsMargins(0, 0, 0, 0);
    frame->setSpacing(0);
    frame->addWidget(m_bar);
    frame->addWidget(m_note);
    m_placeStatus->setContentsMargins(6, 2, 6, 2);
    frame->addWidget(m_placeStatus);
    // Stretch 1: the view takes all the height the other rows leave.
    frame->addWidget(m_view, 1);
    // The bar stays hidden until setNavigationBarVisible shows it.
    m_bar->hide();
    m_note->setObjectName(QStringLiteral("note"));
    // Plain text, so the note from the opened signal is never read as markup.
    m_note->setTextFormat(Qt::PlainText);
    m_note->setAutoFillBackground(true);
    m_note->setContentsMargins(6, 2, 6, 2);
    m_note->hide();

    connect(m_bar, &PageBar::pageWanted, this, &ChartViewer::goToPage);
    connect(m_view, &ChartView::cameraChanged, this, &ChartViewer::updateBar);
    connect(m_view, &ChartView::outlineRead, m_bar, &PageBar::setOutline);
    // The note is shown only when it is non-empty, and placing on the map is allowed only for a
    // document with pages.
    connect(m_view, &ChartView::opened, this, [this](int pages, const QString& note) {
        m_note->setText(note);
        m_note->setVisible(!note.isEmpty());
        m_placeOnMap->setEnabled(pages > 0);
    });
    connect(m_view, &ChartView::pageClicked, m_place, &PlaceOnMap::clicked);
    connect(m_place, &PlaceOnMap::saved, m_aircraft, &AircraftFollower::readGeoreference);
    connect(m_place, &PlaceOnMap::marksChanged, m_view->viewport(), qOverload<>(&QWidget::update));
    connect(m_aircraft, &AircraftFollower::georeferenceChanged, this, &ChartViewer::updateBar);
    // A change made in another viewer checks this action; QAction emits toggled only when its
    // state changes, so the round trip back to the session stops there.
    connect(&m_session, &ViewerSession::nightModeChanged, m_nightMode, &QAction::setChecked);
    // Sets the bar for the empty view, before any document is opened.
    updateBar();
}

void ChartViewer::makeActions() {
    QHash<QByteArray, QAction*> made;
    for (const ActionSpec& row : actionSpecs()) {
        auto* action = new QAction(tr(row.text), this);
        action->setObjectName(QLatin1String(row.name));
        action->setToolTip(tr(row.tip));
        action->setShortcuts(row.keys);
        // Shortcuts fire only while focus is inside this viewer, so the same keys in two viewers
        // do not clash.
        action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        action->setCheckable(row.checkable);
        if (row.icon) {
            action->setIcon(BarIcons::icon(*row.icon));
        }
        // Added to the viewer itself, so the shortcuts of top and end, which have no button, work
        // too.
        addAction(action);
        made.insert(row.name, action);
    }
    // value() gives null for a name not in the table, so these names must match actionSpecs.
    m_previousPage = made.value("previousPageAction");
    m_nextPage = made.value("nextPageAction");
    QAction* zoomOut = made.value("zoomOutAction");
    QAction* zoomIn = made.value("zoomInAction");
    QAction* fitWidth = made.value("fitWidthAction");
    QAction* fitPage = made.value("fitPageAction");
    QAction* rotate = made.value("rotateAction");
    m_nightMode = made.value("nightModeAction");
    // The checked state is set before toggled is connected, so making the action does not call
    // setNightMode.
    m_nightMode->setChecked(m_session.nightMode());
    m_follow = made.value("followAction");
    m_placeOnMap = made.value("placeOnMapAction");
    // Disabled until the opened signal reports a document with pages.
    m_placeOnMap->setEnabled(false);
    QAction* top = made.value("topAction");
    QAction* end = made.value("endAction");

    // At the first or last page, updateBar disables these, so the page asked for stays in range.
    connect(m_previousPage, &QAction::triggered, this, [this] { goToPage(m_view->currentPage() - 1); });
    connect(m_nextPage, &QAction::triggered, this, [this] { goToPage(m_view->currentPage() + 1); });
    connect(zoomOut, &QAction::triggered, this, [this] { m_view->zoomOut(); });
    connect(zoomIn, &QAction::triggered, this, [this] { m_view->zoomIn(); });
    connect(fitWidth, &QAction::triggered, this, [this] { m_view->fitWidth(); });
    connect(fitPage, &QAction::triggered, this, [this] { m_view->fitPage(); });
    connect(rotate, &QAction::triggered, this, [this] { m_view->rotate(); });
    // Toggled, not triggered: assistive tools switch the bar's button without a click.
    connect(m_nightMode, &QAction::toggled, &m_session, &ViewerSession::setNightMode);
    connect(top, &QAction::triggered, this, [this] {
        // Home and End end following, like any other move the user makes.
        m_follow->setChecked(false);
        m_view->goToStart();
    });
    connect(end, &QAction::triggered, this, [this] {
        m_follow->setChecked(false);
        m_view->goToEnd();
    });
    connect(m_placeOnMap, &QAction::toggled, this, [this](bool on) {
        if (on) {
            m_place->start(m_view->path());
        } else {
            m_place->stop();
        }
        // A cross cursor while placing, an open hand otherwise.
        m_view->viewport()->setCursor(on ? Qt::CrossCursor : Qt::OpenHandCursor);
    });
    // Ten actions get buttons; top and end work only by their keys.
    m_bar = new PageBar(
        {m_previousPage, m_nextPage, zoomOut, zoomIn, fitWidth, fitPage, rotate, m_nightMode, m_follow, m_placeOnMap},
        this);
}

void ChartViewer::openDocument(const QString& path) {
    // If it was checked, unchecking emits toggled(false), which stops PlaceOnMap before the new
    // document loads.
    m_placeOnMap->setChecked(false);
    m_placeOnMap->setEnabled(false);
    m_note->hide();
    // The old outline is cleared; the new one arrives through outlineRead once every page is
    // measured.
    m_bar->setOutline({});
    m_view->open(path);
    m_aircraft->chartOpened();
    updateBar();
}

void ChartViewer::setNavigationBarVisible(bool visible) {
    m_bar->setVisible(visible);
}

void ChartViewer::setAircraft(const std::optional<AircraftMark>& aircraft) {
    m_aircraft->setAircraft(aircraft);
}

void ChartViewer::setBarItem(QWidget* item) {
    m_bar->setItem(item);
}

void ChartViewer::goToPage(int page) {
    m_follow->setChecked(false);
    m_view->goToPage(page);
}

void ChartViewer::updateBar() {
    const int page = m_view->currentPage();
    const int pages = m_view->pageCount();
    m_bar->setPage(page, pages);
    m_bar->setPageNote(m_aircraft->describe(page));
    // E.g. page 0 of 3: previous is off and next is on; with no pages both are off.
    m_previousPage->setEnabled(pages > 0 && page > 0);
    m_nextPage->setEnabled(pages > 0 && page < pages - 1);
    switch (m_view->camera().zoomMode()) {
    case ChartPlace::Zoom::FitWidth:
        m_bar->setZoomText(tr("Fit width"));
        break;
    case ChartPlace::Zoom::FitPage:
        m_bar->setZoomText(tr("Fit page"));
        break;
    case ChartPlace::Zoom::Custom:
        // A zoom of 1.25 shows "125 %".
        m_bar->setZoomText(tr("%1 %").arg(qRound(m_view->zoom() * 100)));
        break;
    }
}
