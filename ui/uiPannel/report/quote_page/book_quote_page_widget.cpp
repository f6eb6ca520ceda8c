/*
 * Builds and rearranges the order book and tick view inside a scroll area, and hands live ticks to
 * the view in batches. The build steps depend on each other: the scroll area first, then the box
 * with the two views, then connectBook, which reads the book. A tick goes from queueTradeTick into
 * a pending list, and a single-shot timer lets flushTicks pass the list on. If the view is hidden
 * on a page that drops hidden ticks, the tape is marked as interrupted instead.
 */
#include "ui/uiPannel/report/quote_page/book_quote_page_widget.h"

#include <QHBoxLayout>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

#include "bussiness/proxy/proxy_quote_client.h"
#include "core/UiCore/Widgets/push_button.h"
#include "ui/uiPannel/report/position_widget.h"
#include "ui/uiPannel/report/report_services.h"
#include "ui/uiPannel/report/tickbytick_widget.h"

namespace norva::pylon::ui {

namespace {

namespace pbq = norva::quote;

constexpr int kTickSubscribe = 49;
constexpr int kTickUnsubscribe = 51;
constexpr int kTickFlushMs = 16;

// The scroll area's content. The area's viewport is a plain Qt widget, which would end the
// message chain there: a price clicked in the order book or the ticks goes on to the page.
class CScrollContent : public uicore::CBaseWidget
{
public:
    CScrollContent(QWidget* area, uicore::CMsgDeliver* page) : CBaseWidget(area) { fixNextDeliver(page); }
};

}  // namespace

CBookQuotePageWidget::CBookQuotePageWidget(const char* prefix, bool visibleOnly, QWidget* parent)
    : CQuotePageBaseWidget(parent),
      m_strPrefix(QLatin1String(prefix)),
      m_bVisibleOnly(visibleOnly)
{
    m_pTickTimer = new QTimer(this);
    m_pTickTimer->setSingleShot(true);
    // The waits are at most 16 ms, so they need millisecond accuracy to stay on the grid.
    m_pTickTimer->setTimerType(Qt::PreciseTimer);
    // Started once and never restarted: tick slots are counted from the page's construction.
    m_tickClock.start();
    connect(m_pTickTimer, &QTimer::timeout, this, &CBookQuotePageWidget::flushTicks);
}

void CBookQuotePageWidget::addFoldButton(QVBoxLayout* tabLayout, const QString& name)
{
    // The first image is the one for the folded state, matching the initial value of
    // m_bDetailFold. toggleFold uses this button, so it must exist before the first toggle.
    m_pFoldButton = new uicore::CPushButton(QStringLiteral("norva_ico_an"), 4, kFoldButtonId, m_pQuoteTab);
    m_pFoldButton->setObjectName(name);
    m_pFoldButton->setFixedSize(9, 6);
    m_pFoldButton->hide();
    tabLayout->addSpacing(3);
    tabLayout->addWidget(m_pFoldButton, 0, Qt::AlignHCenter);
    tabLayout->addSpacing(9);
    tabLayout->addWidget(createLine(m_pQuoteTab));
}

bool CBookQuotePageWidget::toggleFold()
{
    m_bDetailFold = !m_bDetailFold;
    m_pFoldButton->setImage(m_bDetailFold ? QStringLiteral("norva_ico_an") : QStringLiteral("norva_ico_pack_up"), 4);
    return m_bDetailFold;
}

void CBookQuotePageWidget::createScrollArea(Qt::ScrollBarPolicy vertical, const QString& styleSheet)
{
    m_pScrollArea = new QScrollArea(m_pQuoteTab);
    m_pScrollArea->setObjectName(m_strPrefix + QStringLiteral("_scroll_area"));
    m_pScrollContent = new CScrollContent(m_pScrollArea, this);
    m_pScrollContent->setObjectName(m_strPrefix + QStringLiteral("_scroll_content"));
    m_pScrollArea->setWidget(m_pScrollContent);
    m_pScrollArea->setVerticalScrollBarPolicy(vertical);
    m_pScrollArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_pScrollArea->setFrameShape(QFrame::NoFrame);
    m_pScrollArea->setWidgetResizable(true);
    m_pScrollArea->setStyleSheet(styleSheet);
}

void CBookQuotePageWidget::createBookTicks(int bookKind)
{
    // Needs the content widget that createScrollArea makes.
    m_pBookTicksBox = new uicore::CBaseWidget(m_pScrollContent);
    m_pBookTicksBox->setObjectName(m_strPrefix + QStringLiteral("_book_ticks"));
    m_pPosition = new CPositionWidget(bookKind, m_pBookTicksBox);
    m_pTickByTick = new CTickByTickWidget(m_pBookTicksBox);
    m_pVerLine = new uicore::CImageWidget(QStringLiteral("norva_line_ver"), 0, 2, 1, 2, m_pBookTicksBox);
    m_pVerLine->setFixedWidth(1);
    // The line is not part of the stacked layout below; layBookTicks shows it and lays it out only
    // when the views stand side by side.
    m_pVerLine->hide();
    auto* layout = new QVBoxLayout(m_pBookTicksBox);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_pPosition);
    layout->addWidget(m_pTickByTick);
}

void CBookQuotePageWidget::connectBook()
{
    connect(m_pPosition, &CPositionWidget::sigDirectionChanged, this, &CBookQuotePageWidget::slotDirectionChanged);
    connect(m_pPosition, &CPositionWidget::sigCountChanged, this, &CQuotePageBaseWidget::sigCountChanged);
    subscribeCustomCode();
    // Read directly here, so the tick view starts with the book's direction without waiting for a
    // change signal.
    m_pTickByTick->setDirection(m_pPosition->direction());
}

void CBookQuotePageWidget::layBookTicks(int direction, int stretch)
{
    m_pTickByTick->setDirection(direction);
    // Deleting a layout leaves its widgets alive, so the same views go into the new one. The box
    // accepts a new layout only after the old one is gone.
    delete m_pBookTicksBox->layout();
    m_pVerLine->setVisible(direction != 0);
    if (direction != 0) {
        auto* layout = new QHBoxLayout(m_pBookTicksBox);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
        layout->addWidget(m_pPosition, stretch);
        layout->addWidget(m_pVerLine, stretch);
        layout->addWidget(m_pTickByTick, stretch);
        // The height is taken at this moment, so a book that changes height later needs another
        // call to keep the two level.
        m_pTickByTick->setFixedHeight(m_pPosition->height());
    } else {
        auto* layout = new QVBoxLayout(m_pBookTicksBox);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
        layout->addWidget(m_pPosition);
        layout->addWidget(m_pTickByTick);
    }
}

bool CBookQuotePageWidget::setActive(bool on, bool force)
{
    m_pScrollContent->setActive(on, force);
    return CQuotePageBaseWidget::setActive(on, force);
}

int CBookQuotePageWidget::direction()
{
    return m_pPosition->direction();
}

int CBookQuotePageWidget::levelCount()
{
    return m_pPosition->levelCount();
}

void CBookQuotePageWidget::updateSkin()
{
    CQuotePageBaseWidget::updateSkin();
    // The scroll content is updated separately because the base's forwarding does not get into the
    // scroll area.
    m_pScrollContent->updateSkin();
}

// A flush timer that is already running is left alone; it finds the list empty and does nothing.
void CBookQuotePageWidget::clearBookData()
{
    // Ticks still waiting are the previous instrument's.
    m_pendingTicks.clear();
    m_pTickByTick->clearValues();
    m_pPosition->clearValues();
    m_msgQuoteBasicInfo.reset();
    m_msgSnapShot.reset();
    m_msgSnapShotPre.reset();
    m_msgSnapShotPost.reset();
    m_msgOrderBook.reset();
    m_msgKLineMin.reset();
}

void CBookQuotePageWidget::subscribeTicks(const std::vector<QuoteInstrumentPtr>& instruments, bool subscribe,
                                          int session)
{
    // Without a proxy nothing is sent. The command code and the flag after the callback express
    // the same choice and must agree.
    if (const auto proxy = reportQuoteProxy()) {
        proxy->SubscribeTradeData(m_nSubscriberId, subscribe ? kTickSubscribe : kTickUnsubscribe, instruments,
                                  onSubscribeReply, subscribe, static_cast<pbq::SessionType>(session));
    }
}

void CBookQuotePageWidget::queueTradeTick()
{
    if (!m_msgTradeTick) {
        return;
    }
    // The list holds its own reference, so a later message stored in m_msgTradeTick does not
    // displace this one.
    m_pendingTicks.push_back(m_msgTradeTick);
    // The flush already scheduled will take this tick along.
    if (m_pTickTimer->isActive()) {
        return;
    }
    // The first tick after a quiet spell goes at the next turn, the rest on the 16 ms grid.
    const qint64 now = m_tickClock.elapsed();
    const qint64 slot = now / kTickFlushMs;
    // Suppose the last flush was at 100 ms, slot 6. A tick at 105 ms is still in slot 6 and waits
    // 7 * 16 - 105 = 7 ms, until 112. A tick at 130 ms is in slot 8 and goes with no delay. The
    // slot starts at -1, so the very first tick never waits.
    m_pTickTimer->start(slot > m_nTickSlot ? 0 : static_cast<int>((slot + 1) * kTickFlushMs - now));
}

void CBookQuotePageWidget::flushTicks()
{
    // Recorded even when the list is empty, so a tick arriving later in this slot waits for the
    // next one.
    m_nTickSlot = m_tickClock.elapsed() / kTickFlushMs;
    if (m_pendingTicks.empty()) {
        return;
    }
    // Moved out before the view is called, so ticks queued during that call start a new batch. The
    // clear gives the moved-from list a defined, empty state.
    const auto ticks = std::move(m_pendingTicks);
    m_pendingTicks.clear();
    // Dropped, not queued, when the view was hidden meanwhile.
    if (!m_bVisibleOnly || m_pTickByTick->isVisible()) {
        m_pTickByTick->UpdateTradeTicks(ticks, false);
    } else {
        ticksMissed();
    }
}

void CBookQuotePageWidget::ticksMissed()
{
    m_pTickByTick->interruptTape();
}

void CBookQuotePageWidget::ticksResumed()
{
    m_pTickByTick->resumeTape();
}

void CBookQuotePageWidget::quoteLinkChanged(bool up)
{
    // When the link comes up the tape is interrupted first and then resumed, so it counts as
    // having a gap even if the loss was never reported.
    ticksMissed();
    if (up) {
        ticksResumed();
    }
}

}  // namespace norva::pylon::ui
