/*
 * Keeps a tab's two sections at the height their layouts need and scrolls the content when the
 * page is shorter. Layout requests and shows of either section arrive through the event filter and
 * run keepSections, which updates the minimum heights and then calls placeContent. Resizing and
 * moving the bar only place the content again, using those minimums.
 */
#include "ui/uiPannel/self/self_market_page.h"

#include <QEvent>
#include <QLayout>
#include <QScrollBar>
#include <QWheelEvent>

#include <algorithm>

namespace norva::pylon::ui {

namespace {

constexpr int kBarWidth = 8;
constexpr int kWheelStep = 40;

// What a section's own layout takes, within its maximum; nothing before it is built.
int neededHeight(const QWidget* section)
{
    const QLayout* layout = section->layout();
    if (layout == nullptr) {
        return 0;
    }
    return std::min(layout->minimumSize().height(), section->maximumHeight());
}

}  // namespace

CSelfMarketPage::CSelfMarketPage(QWidget* content, QWidget* summary, QWidget* grid, int spacing, QWidget* parent)
    : uicore::CBaseWidget(parent), m_pContent(content), m_pSummary(summary), m_pGrid(grid), m_nSpacing(spacing)
{
    setObjectName(QStringLiteral("self_market_page"));
    m_pContent->setParent(this);
    m_pBar = new QScrollBar(Qt::Vertical, this);
    m_pBar->setObjectName(QStringLiteral("self_market_scroll"));
    m_pBar->setFixedWidth(kBarWidth);
    m_pBar->setSingleStep(kWheelStep);
    m_pBar->hide();
    connect(m_pBar, &QScrollBar::valueChanged, this, [this] { placeContent(); });
    // The summary builds itself late and changes its layout with its login state: each change
    // of a section's layout measures again.
    m_pSummary->installEventFilter(this);
    m_pGrid->installEventFilter(this);
    // Sections without a layout yet count as 0 and are measured again once they request a layout.
    keepSections();
}

void CSelfMarketPage::keepSections()
{
    const int summary = neededHeight(m_pSummary);
    const int grid = neededHeight(m_pGrid);
    // Written only when it differs, so that a layout request which changes no need sets off no
    // further one.
    if (m_pSummary->minimumHeight() != summary) {
        m_pSummary->setMinimumHeight(summary);
    }
    if (m_pGrid->minimumHeight() != grid) {
        m_pGrid->setMinimumHeight(grid);
    }
    placeContent();
}

void CSelfMarketPage::placeContent()
{
    // The list shares its height 3 to 2: it needs enough that each share holds its section.
    const int summary = m_pSummary->minimumHeight();
    const int grid = m_pGrid->minimumHeight();
    // Summary 300 and grid 250 add up to 550, but the grid's two fifths reach 250 only at 625, so
    // 626 is taken. The divisions round up, and the extra pixel covers rounding in the split.
    const int shared = std::max({summary + grid, (grid * 5 + 1) / 2, (summary * 5 + 2) / 3}) + 1;
    const int needed = shared + m_nSpacing;
    const int over = std::max(0, needed - height());
    // Must come before the value is read below, since a shrinking range also pulls the bar's value
    // back.
    m_pBar->setRange(0, over);
    m_pBar->setPageStep(height());
    m_pBar->setVisible(over > 0);
    const int width = over > 0 ? this->width() - kBarWidth : this->width();
    m_pBar->setGeometry(this->width() - kBarWidth, 0, kBarWidth, height());
    const QRect place(0, -m_pBar->value(), width, std::max(height(), needed));
    if (m_pContent->geometry() != place) {
        m_pContent->setGeometry(place);
    }
}

bool CSelfMarketPage::eventFilter(QObject* watched, QEvent* event)
{
    if ((watched == m_pSummary || watched == m_pGrid) &&
        (event->type() == QEvent::LayoutRequest || event->type() == QEvent::Show)) {
        keepSections();
    }
    return uicore::CBaseWidget::eventFilter(watched, event);
}

void CSelfMarketPage::resizeEvent(QResizeEvent* event)
{
    uicore::CBaseWidget::resizeEvent(event);
    placeContent();
}

void CSelfMarketPage::wheelEvent(QWheelEvent* event)
{
    if (!m_pBar->isVisible()) {
        uicore::CBaseWidget::wheelEvent(event);
        return;
    }
    // A wheel notch reports 120, so 240 scrolls 80 pixels towards the top. The bar itself stops at
    // its ends.
    const int steps = event->angleDelta().y() / 120;
    m_pBar->setValue(m_pBar->value() - steps * kWheelStep);
    event->accept();
}

}  // namespace norva::pylon::ui
