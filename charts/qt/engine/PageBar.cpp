/*
 * Builds the page bar's row once from the view's actions, then only changes its labels, outline
 * selection and trailing item as the view reports them. The outline box's rows are built from
 * m_entries in the same order, so a row index chosen by the user maps straight to an entry's page
 * in pageWanted. Selection changes made by the code run with the box's signals blocked.
 */
#include "charts/qt/engine/PageBar.h"

#include "charts/qt/engine/BarIcons.h"
#include "platform/qt/PlainToolTip.h"

#include <QAction>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QSignalBlocker>
#include <QToolButton>

namespace {

// A button that shows and triggers `action`, named after it less its "Action" ending.
QToolButton* barButton(QAction* action, QWidget* parent) {
    auto* button = new QToolButton(parent);
    button->setDefaultAction(action);
    // Drops the last six characters, the length of "Action", whatever they are: "zoomInAction"
    // becomes "zoomIn".
    button->setObjectName(action->objectName().chopped(int(qstrlen("Action"))));
    button->setAccessibleName(action->text());
    button->setAutoRaise(true);
    button->setFocusPolicy(Qt::NoFocus);
    // A checkable button switched by an assistive tool is toggled without a click.
    QObject::connect(button, &QToolButton::toggled, action, &QAction::setChecked);
    return button;
}

} // namespace

PageBar::PageBar(const PageBarActions& actions, QWidget* parent)
    : QWidget(parent), m_page(new QLabel(this)), m_outline(new QComboBox(this)), m_zoom(new QLabel(this)),
      m_layout(new QHBoxLayout(this)) {
    setObjectName(QStringLiteral("pageBar"));
    setAutoFillBackground(true);
    m_page->setObjectName(QStringLiteral("pageLabel"));
    m_zoom->setObjectName(QStringLiteral("zoomLabel"));
    m_outline->setObjectName(QStringLiteral("outline"));
    m_outline->setToolTip(tr("Go to an entry of the chart's outline"));
    m_outline->setAccessibleName(tr("Outline"));
    m_outline->setFocusPolicy(Qt::NoFocus);
    // Sized from six characters rather than its longest title, so a long entry does not widen the
    // bar; its stretch factor gives it the room left over.
    m_outline->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    m_outline->setMinimumContentsLength(6);
    // Shown only once setOutline receives entries.
    m_outline->hide();

    QHBoxLayout* layout = m_layout;
    layout->setContentsMargins(2, 0, 2, 0);
    layout->setSpacing(0);
    layout->addWidget(barButton(actions.previousPage, this));
    layout->addWidget(m_page);
    layout->addWidget(barButton(actions.nextPage, this));
    layout->addWidget(m_outline, 1);
    layout->addStretch();
    layout->addWidget(barButton(actions.zoomOut, this));
    layout->addWidget(m_zoom);
    for (QAction* action : {actions.zoomIn, actions.fitWidth, actions.rotate, actions.nightMode, actions.follow}) {
        layout->addWidget(barButton(action, this));
    }
    // What is used least goes into a menu, so that the bar keeps room for the window's own item
    // in the in-flight window.
    auto* more = new QToolButton(this);
    more->setObjectName(QStringLiteral("more"));
    more->setIcon(BarIcons::icon(BarIcons::Kind::More));
    more->setToolTip(tr("More: %1, %2").arg(actions.fitPage->text(), actions.placeOnMap->text()));
    more->setAccessibleName(tr("More"));
    more->setAutoRaise(true);
    more->setFocusPolicy(Qt::NoFocus);
    more->setPopupMode(QToolButton::InstantPopup);
    auto* menu = new QMenu(more);
    menu->addAction(actions.fitPage);
    menu->addAction(actions.placeOnMap);
    more->setMenu(menu);
    layout->addWidget(more);

    // Rows and m_entries share one order, so a row index is an entry index; an index outside the
    // list emits nothing.
    connect(m_outline, &QComboBox::activated, this, [this](int index) {
        if (index >= 0 && index < m_entries.size()) {
            emit pageWanted(m_entries[index].page);
        }
    });
    // Starts at "No pages" with no outline row selected.
    setPage(0, 0);
}

void PageBar::setPage(int page, int pages) {
    m_page->setText(pages > 0 ? tr("Page %1 of %2").arg(page + 1).arg(pages) : tr("No pages"));
    // The entry of the current page: the last one that starts on it or before it.
    int entry = -1;
    for (int index = 0; index < m_entries.size(); ++index) {
        if (m_entries[index].page <= page && (entry < 0 || m_entries[index].page > m_entries[entry].page)) {
            entry = index;
        }
    }
    // Following the page moves the selection without sending the box's signals.
    const QSignalBlocker blocker(m_outline);
    m_outline->setCurrentIndex(entry);
}

void PageBar::setPageNote(const QString& text) {
    // The note holds names from the PDF.
    setPlainToolTip(*m_page, text);
}

void PageBar::setZoomText(const QString& text) {
    m_zoom->setText(text);
}

void PageBar::setOutline(const QList<OutlineEntry>& entries) {
    m_entries = entries;
    const QSignalBlocker blocker(m_outline);
    m_outline->clear();
    for (const OutlineEntry& entry : entries) {
        // Two spaces of indent per level: a level-2 title starts with four.
        m_outline->addItem(QString(entry.level * 2, u' ') + entry.title);
    }
    m_outline->setVisible(!entries.isEmpty());
}

void PageBar::setItem(QWidget* item) {
    // The replaced item leaves the layout and is hidden, but keeps its parent.
    if (m_item) {
        m_layout->removeWidget(m_item);
        m_item->hide();
    }
    m_item = item;
    if (item) {
        // Added after the More button, so it ends the row.
        m_layout->addWidget(item);
    }
}
