#include "charts/qt/engine/PageBar.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QToolButton>

namespace {

struct ButtonText {
    const char* name;
    const char* text;
    const char* tip;
    const char* accessibleName;
};

constexpr ButtonText Previous{"previousPage", "\u25B2", "Previous page", "Previous page"};
constexpr ButtonText Next{"nextPage", "\u25BC", "Next page", "Next page"};
constexpr ButtonText ZoomOut{"zoomOut", "\u2212", "Zoom out (\u2212)", "Zoom out"};
constexpr ButtonText ZoomIn{"zoomIn", "+", "Zoom in (+)", "Zoom in"};
constexpr ButtonText FitWidth{"fitWidth", "\u2194", "Fit to width (0)", "Fit to width"};
constexpr ButtonText FitPage{"fitPage", "\u2195", "Fit the whole page", "Fit the whole page"};
constexpr ButtonText Rotate{"rotate", "\u21BB", "Rotate a quarter turn clockwise (R)", "Rotate"};
constexpr ButtonText Night{"nightMode", "\u263E", "Night colours: dark paper, light ink (N)", "Night mode"};

QToolButton* barButton(const ButtonText& text, QWidget* parent) {
    auto* button = new QToolButton(parent);
    button->setObjectName(QLatin1String(text.name));
    button->setText(QString::fromUtf8(text.text));
    button->setToolTip(PageBar::tr(text.tip));
    button->setAccessibleName(PageBar::tr(text.accessibleName));
    button->setAutoRaise(true);
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

} // namespace

PageBar::PageBar(QWidget* parent)
    : QWidget(parent), m_previous(barButton(Previous, this)), m_next(barButton(Next, this)), m_page(new QLabel(this)),
      m_outline(new QComboBox(this)), m_zoom(new QLabel(this)), m_night(barButton(Night, this)) {
    setObjectName(QStringLiteral("pageBar"));
    setAutoFillBackground(true);
    m_page->setObjectName(QStringLiteral("pageLabel"));
    m_zoom->setObjectName(QStringLiteral("zoomLabel"));
    m_outline->setObjectName(QStringLiteral("outline"));
    m_outline->setToolTip(tr("Go to an entry of the chart's outline"));
    m_outline->setAccessibleName(tr("Outline"));
    m_outline->setFocusPolicy(Qt::NoFocus);
    m_outline->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    m_outline->setMinimumContentsLength(6);
    m_outline->hide();
    m_night->setCheckable(true);
    QToolButton* zoomOut = barButton(ZoomOut, this);
    QToolButton* zoomIn = barButton(ZoomIn, this);
    QToolButton* fitWidth = barButton(FitWidth, this);
    QToolButton* fitPage = barButton(FitPage, this);
    QToolButton* rotate = barButton(Rotate, this);

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(2, 0, 2, 0);
    layout->setSpacing(0);
    layout->addWidget(m_previous);
    layout->addWidget(m_page);
    layout->addWidget(m_next);
    layout->addWidget(m_outline, 1);
    layout->addStretch();
    layout->addWidget(zoomOut);
    layout->addWidget(m_zoom);
    layout->addWidget(zoomIn);
    layout->addWidget(fitWidth);
    layout->addWidget(fitPage);
    layout->addWidget(rotate);
    layout->addWidget(m_night);

    connect(m_previous, &QToolButton::clicked, this, [this] { emit pageWanted(m_current - 1); });
    connect(m_next, &QToolButton::clicked, this, [this] { emit pageWanted(m_current + 1); });
    connect(m_outline, &QComboBox::activated, this, [this](int index) {
        if (index >= 0 && index < m_entries.size()) {
            emit pageWanted(m_entries[index].page);
        }
    });
    connect(zoomOut, &QToolButton::clicked, this, &PageBar::zoomOutClicked);
    connect(zoomIn, &QToolButton::clicked, this, &PageBar::zoomInClicked);
    connect(fitWidth, &QToolButton::clicked, this, &PageBar::fitWidthClicked);
    connect(fitPage, &QToolButton::clicked, this, &PageBar::fitPageClicked);
    connect(rotate, &QToolButton::clicked, this, &PageBar::rotateClicked);
    // Toggled, not clicked: assistive tools switch it without a click.
    connect(m_night, &QToolButton::toggled, this, &PageBar::nightModeToggled);
    setPage(0, 0);
}

void PageBar::setPage(int page, int pages) {
    m_current = page;
    m_page->setText(pages > 0 ? tr("Page %1 of %2").arg(page + 1).arg(pages) : tr("No pages"));
    m_previous->setEnabled(pages > 0 && page > 0);
    m_next->setEnabled(pages > 0 && page < pages - 1);
    // The entry of the current page: the last one that starts on it or before it.
    int entry = -1;
    for (int index = 0; index < m_entries.size(); ++index) {
        if (m_entries[index].page <= page && (entry < 0 || m_entries[index].page > m_entries[entry].page)) {
            entry = index;
        }
    }
    const QSignalBlocker blocker(m_outline);
    m_outline->setCurrentIndex(entry);
}

void PageBar::setZoomText(const QString& text) {
    m_zoom->setText(text);
}

void PageBar::setNightMode(bool on) {
    m_night->setChecked(on);
}

void PageBar::setOutline(const QList<OutlineEntry>& entries) {
    m_entries = entries;
    const QSignalBlocker blocker(m_outline);
    m_outline->clear();
    for (const OutlineEntry& entry : entries) {
        m_outline->addItem(QString(entry.level * 2, u' ') + entry.title);
    }
    m_outline->setVisible(!entries.isEmpty());
}
