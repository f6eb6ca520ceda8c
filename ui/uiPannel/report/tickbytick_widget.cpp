/*
 * Shows the trades of one instrument one by one, as a vertical list or as a strip of columns side
 * by side. Loading a tape clears everything and asks for the newest history page; the first live
 * trade shown then has that page asked again from just after it, and the answer is merged with
 * what is held, so that no trade is missing or doubled where history and live data meet. Scrolling
 * to the old end asks for earlier pages. Both history and live trades go through addTradeTick,
 * which keeps the list view, m_tickList (the strip's source) and m_tape (the raw trades used for
 * merging) in step; fillStrip must follow it to bring the columns up to date.
 */
#include "ui/uiPannel/report/tickbytick_widget.h"

#include <QDateTime>
#include <QDebug>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QScrollArea>
#include <QScrollBar>
#include <QShowEvent>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>
#include <limits>

#include "bussiness/calculator/tradehelper/market_predicates.h"
#include "bussiness/proxy/proxy_quote_client.h"
#include "common/log/norva_log.h"
#include "common/log/slow_log.h"
#include "common/utils/time_utils.h"
#include "common_msg_def.pb.h"
#include "configure/configure_mgr.h"
#include "configure/settings_configure_item.h"
#include "core/UiCore/Skin/ui_res_mgr.h"
#include "core/UiCore/Widgets/labels.h"
#include "core/UiCore/Widgets/layout_widgets.h"
#include "core/UiCore/Widgets/msg_codes.h"
#include "core/UiCore/Widgets/push_button.h"
#include "datacenter/gui_relay.h"
#include "datacenter/i_data_center.h"
#include "datacenter/user_data/user_data.h"
#include "quote_msg_def.pb.h"
#include "ui/common/gear_selector_widget.h"
#include "ui/uiPannel/report/quote_reference.h"
#include "ui/uiPannel/report/report_services.h"

namespace norva::pylon::ui {

namespace {

namespace pbq = norva::quote;

constexpr int kTradeTickQuery = 15;
constexpr int kSlowMs = 300;
constexpr int kSlowEvent = -50;

const char* const kColumnAreaStyle =
    "QScrollArea{background-color:transparent;}                                                         "
    "QScrollBar::handle:horizontal{background-color:rgb(48, 59, 73);min-width:25px;}                    "
    "                                     QScrollBar::handle:horizontal:hover{background-color:rgb(67, 78, 92);}";

constexpr std::uint64_t kNsPerMs = 1000000;

// A page is asked by the millisecond: a trade told twice (by the page and live) is the same
// millisecond, price, volume and side, whatever its nanoseconds.
bool sameTrade(const pbq::TradeTick& a, const pbq::TradeTick& b)
{
    return a.time() / kNsPerMs == b.time() / kNsPerMs && a.price() == b.price() && a.vol() == b.vol() &&
           a.direct() == b.direct();
}

int settingsUpColor()
{
    // Missing or unopened settings count as mode 0, as does any value other than 1.
    cfg::CSettingsConfigureItem* settings = cfg::CConfigureMgr::getInstance()->getSettingsItem();
    return settings != nullptr && settings->isOpen() && settings->getUpColor() == 1 ? 1 : 0;
}

}  // namespace

CTickByTickWidget::CTickByTickWidget(QWidget* parent) : CBaseWidget(parent)
{
    setObjectName(QStringLiteral("tick_by_tick"));
    m_nRiseFallMode = settingsUpColor();
    createUI();
}

CTickByTickWidget::~CTickByTickWidget()
{
    m_pNewestRelay.reset();
    m_pEarlierRelay.reset();
}

void CTickByTickWidget::createUI()
{
    setFocus();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_pTitleRow = new uicore::CWidgetList(uicore::CWidgetList::Horizontal, this);
    m_pTitleRow->setMargins(10, 2, 10, 3);
    m_pTitleRow->setSpacing(0);
    m_pTitleRow->setFixedHeight(29);
    m_pTitle = new uicore::CLabel(tr("逐笔成交"), m_pTitleRow);
    m_pTitle->setObjectName(QStringLiteral("tick_title"));
    m_pTitle->setTextFormat(Qt::PlainText);
    m_pTitle->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_pTitle->setColorKey("clr_text");
    m_pTitle->setFontKey("fnt_14");
    m_pTitle->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_pTitle->setFixedWidth(60);
    m_pSessionButton = new uicore::CPushButton(QStringLiteral("tickey"), 4, kSessionButtonId, m_pTitleRow);
    m_pSessionButton->setObjectName(QStringLiteral("tick_session_button"));
    m_pSessionButton->setFixedSize(12, 12);
    m_pTitleRow->addWidget(m_pTitle, 1);
    m_pTitleRow->addWidget(m_pSessionButton, 1);
    auto* firstLine = new uicore::CImageWidget(QStringLiteral("norva_line_hor"), this);
    firstLine->setFixedHeight(1);
    auto* secondLine = new uicore::CImageWidget(QStringLiteral("norva_line_hor"), this);
    secondLine->setFixedHeight(1);

    m_pListView = new CTickByTickView(this);
    m_pListView->setObjectName(QStringLiteral("tick_list_view"));
    m_pListView->verticalHeader()->setDefaultSectionSize(18);
    m_pListView->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_pListView->setMaxTicks(kMaxListTicks);
    m_pListView->setRiseFallMode(m_nRiseFallMode);

    m_pColumnArea = new QScrollArea(this);
    m_pColumnArea->setObjectName(QStringLiteral("tick_column_area"));
    m_pColumnContent = new uicore::CBaseWidget(m_pColumnArea);
    m_pColumnContent->setObjectName(QStringLiteral("tick_column_content"));
    m_pColumnArea->setWidget(m_pColumnContent);
    m_pColumnArea->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_pColumnArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_pColumnArea->setFrameShape(QFrame::NoFrame);
    m_pColumnArea->setWidgetResizable(true);
    m_pColumnArea->setStyleSheet(QString::fromLatin1(kColumnAreaStyle));

    layout->addWidget(m_pTitleRow);
    layout->addWidget(firstLine);
    layout->addWidget(m_pListView, 1);
    layout->addWidget(m_pColumnArea, 1);
    layout->addWidget(secondLine);

    m_pSelector = new CGearSelectorWidget(this);
    m_pSelector->setObjectName(QStringLiteral("tick_session_selector"));
    m_pSelector->resize(80, 110);
    m_pSelector->addItem(0, QString(), tr("盘前逐笔"), 1);
    m_pSelector->addItem(1, QString(), tr("盘中逐笔"), 1);
    m_pSelector->addItem(2, QString(), tr("盘后逐笔"), 1);
    m_pSelector->setItemFont(QStringLiteral("fnt_14"));
    m_pSelector->hide();
    connect(m_pSelector, &CGearSelectorWidget::sigSelected, this, &CTickByTickWidget::slotSessionTypeItemClicked);
    // The selector's rows run in the order of the day, before, during and after the session, so
    // row 1 is the regular session, which m_nSessionType holds as 0.
    m_pSelector->setCurrentItem(1, true);

    connect(this, &CTickByTickWidget::sigUpdateDataToUserCenter, this, &CTickByTickWidget::slotUpdateDataToUserCenter);
    connect(m_pListView, &CTickByTickView::sigItemClicked, this, &CTickByTickWidget::slotItemClicked);
    // The oldest trades are at the top of the list, so reaching the minimum asks for an earlier
    // page. The mouse test keeps scrolling done by code, with the pointer elsewhere, from starting
    // a request.
    connect(m_pListView->verticalScrollBar(), &QScrollBar::valueChanged, this, [this](int value) {
        if (value == m_pListView->verticalScrollBar()->minimum() && m_pListView->isMouseInside()) {
            reqHisTradeData(m_nSessionType);
        }
    });
    // The strip runs the other way: its first column holds the newest trades and older ones follow
    // to the right, so here the maximum is the old end.
    connect(m_pColumnArea->horizontalScrollBar(), &QScrollBar::valueChanged, this, [this](int value) {
        if (value == m_pColumnArea->horizontalScrollBar()->maximum() && m_bMouseIn) {
            reqHisTradeData(m_nSessionType);
        }
    });
    // Comes last because it shows, hides and sizes the list, the column area and the title row,
    // which must all exist by then.
    setDirection(0);
}

void CTickByTickWidget::setDirection(int nDirection)
{
    // 0 means the strip, any other value the list, which also gets the value as its layout mode.
    // Trades go to both views whichever is shown, so switching needs no reload.
    m_nDirection = nDirection;
    if (nDirection != 0) {
        m_pListView->show();
        m_pColumnArea->hide();
        m_pColumnContent->hide();
        m_pListView->setLayoutMode(nDirection);
        m_pTitleRow->setMargins(50, 2, 10, 3);
        // Undoes the fixed height the strip sets, which would otherwise hold the list at 230
        // pixels as well.
        setMinimumHeight(0);
        setMaximumHeight(QWIDGETSIZE_MAX);
    } else {
        m_pListView->hide();
        m_pColumnArea->show();
        m_pColumnContent->show();
        for (CTickByTickView* view : m_columnViews) {
            view->setLayoutMode(0);
        }
        setFixedHeight(230);
        m_pTitleRow->setMargins(10, 2, 10, 3);
    }
}

// Switches the page to another instrument. All but US instruments load their tape here; for a US
// one the load is left to slotSessionTypeItemClicked, reached through the selector's sigSelected,
// since the session has to be settled before a page is asked.
void CTickByTickWidget::updateInstInfo(const std::shared_ptr<norva::common::InstrumentInfo>& instrument)
{
    if (m_nDirection != 0) {
        m_pListView->show();
        m_pColumnContent->hide();
    } else {
        m_pListView->hide();
        m_pColumnContent->show();
    }
    if (instrument) {
        const bool fine = instrument->precision() < 5;
        m_pListView->setFont(uicore::CUIResMgr::getInstance()->font(fine ? QStringLiteral("fnt_12") : QStringLiteral("fnt_10")));
        m_pListView->horizontalHeader()->setMinimumSectionSize(fine ? 55 : 50);
    }
    // Makes the first trade that finds a snapshot colour the whole tape again, as the reference
    // price belongs to the instrument.
    m_bRefColored = false;
    m_instrument = instrument;
    m_nHisStartTime = QDateTime::currentMSecsSinceEpoch();
    if (instrument && tradehelper::isUsExchange(instrument->base().exchange())) {
        m_pTitle->setText(tr("盘中逐笔"));
        m_pSessionButton->show();
        m_pSelector->setCurrentItem(1, true);
    } else {
        m_pTitle->setText(tr("逐笔成交"));
        m_pSessionButton->hide();
        m_nSessionType = 0;
        loadTape();
    }
}

// Turns a session type into a selector row: type 0 is row 1, type 1 is row 0 and type 2 is row 2.
// slotSessionTypeItemClicked maps them back, so the two must change together. Other values are
// ignored.
void CTickByTickWidget::setUsSessionType(int sessionType)
{
    switch (sessionType) {
    case 0:
        m_pSelector->setCurrentItem(1, true);
        break;
    case 1:
        m_pSelector->setCurrentItem(0, true);
        break;
    case 2:
        m_pSelector->setCurrentItem(2, true);
        break;
    default:
        break;
    }
}

void CTickByTickWidget::slotSessionTypeItemClicked(int index)
{
    m_pSelector->hide();
    switch (index) {
    case 0:
        m_pTitle->setText(tr("盘前逐笔"));
        m_nSessionType = 1;
        break;
    case 2:
        m_pTitle->setText(tr("盘后逐笔"));
        m_nSessionType = 2;
        break;
    default:
        m_pTitle->setText(tr("盘中逐笔"));
        m_nSessionType = 0;
        break;
    }
    // m_nSessionType must be set by now: askPage sends it for US instruments and isOwnPage
    // compares replies with it.
    if (m_instrument) {
        loadTape();
    } else {
        m_nHisStartTime = QDateTime::currentMSecsSinceEpoch();
    }
    deliverMsg(uicore::msg::MsgCommand, kSessionChosen, static_cast<std::uint32_t>(m_nSessionType), QString(), nullptr);
}

void CTickByTickWidget::updateSnapShot(const std::shared_ptr<pbq::QuoteSnapshot>& snapshot)
{
    m_snapshot = snapshot;
}

// Empties both views and the stores behind them, but leaves the instrument, the session and the
// state of the requests alone. Both loadTape and mergeAnchoredPage build on this.
void CTickByTickWidget::clearValues()
{
    m_pListView->clearTicks();
    for (CTickByTickView* view : m_columnViews) {
        view->clearTicks();
    }
    // A counter of 0 makes the next trade open a new first column.
    m_nColumnCounter = 0;
    qDeleteAll(m_columnViews);
    m_columnViews.clear();
    // The layout goes with the columns because addColumnView makes a new one whenever there are
    // none, and a Qt widget does not accept a second layout while it has one.
    delete m_pColumnContent->layout();
    m_pColumnContent->setFixedWidth(0);
    m_tickList.clear();
    m_tape.clear();
    m_pageTail.clear();
}

// Starts the tape afresh for the current instrument and session. Going back to FromNow without an
// anchor lets the next live trade anchor the tape again; askPage then replaces the newest relay,
// so a late answer for the former tape is ignored.
void CTickByTickWidget::loadTape()
{
    if (m_bTapeInterrupted) {
        NLOG_DEBUG << " tick tape of " << m_instrument->base().instr_code() << " loaded anew: live ticks were missed";
    }
    clearValues();
    m_bTapeInterrupted = false;
    m_anchor.reset();
    m_eNewest = NewestPage::FromNow;
    // A page still coming before the old oldest is none of the new tape's.
    m_pEarlierRelay.reset();
    m_earlierAsked.invalidate();
    m_nHisStartTime = QDateTime::currentMSecsSinceEpoch();
    askPage(PageKind::Newest, m_nHisStartTime);
}

// Only marks the tape as having a gap. The reload waits for resumeTape, so a hidden page asks for
// nothing until it is shown.
void CTickByTickWidget::interruptTape()
{
    if (m_instrument) {
        m_bTapeInterrupted = true;
    }
}

void CTickByTickWidget::resumeTape()
{
    if (m_bTapeInterrupted && m_instrument && isVisible()) {
        loadTape();
    }
}

void CTickByTickWidget::showEvent(QShowEvent* event)
{
    CBaseWidget::showEvent(event);
    // Qt marks a widget visible before it sends the show event, so the isVisible test in
    // resumeTape passes here.
    resumeTape();
}

void CTickByTickWidget::setRiseFallMode(int mode)
{
    if (mode == m_nRiseFallMode) {
        return;
    }
    m_nRiseFallMode = mode;
    m_pListView->setRiseFallMode(mode);
    for (CTickByTickView* view : m_columnViews) {
        view->setRiseFallMode(mode);
    }
}

void CTickByTickWidget::retranslateUi()
{
    m_pTitle->setText(tr("逐笔成交"));
}

void CTickByTickWidget::reqHisTradeData(int session)
{
    Q_UNUSED(session);
    if (!m_instrument) {
        return;
    }
    // A full list drops its oldest trades, so an earlier page would find no room.
    if (m_pListView->tickModel()->rowCount() >= kMaxListTicks) {
        return;
    }
    // One page at a time, and none before the newest is in: two pages asked from one start would
    // both be shown.
    if (m_bNewestPending || (m_earlierAsked.isValid() && m_earlierAsked.elapsed() < kPageWaitMs)) {
        return;
    }
    askPage(PageKind::Earlier, m_nHisStartTime);
}

// Asks for up to kHistoryPage trades going back from start, which is in milliseconds, whereas
// trade times are in nanoseconds. Each kind remembers only its latest relay, so asking again makes
// the answer to the former request void. Without an instrument or a quote proxy nothing is sent
// and no waiting state is set.
void CTickByTickWidget::askPage(PageKind kind, std::int64_t start)
{
    if (!m_instrument) {
        return;
    }
    const double begin = utils::GetTickCountMs();
    const auto proxy = reportQuoteProxy();
    if (!proxy) {
        return;
    }
    auto request = std::make_shared<pbq::QueryTradeTickMsgReq>();
    request->set_exchange(m_instrument->base().exchange());
    request->set_code(m_instrument->base().instr_code());
    request->set_type(pbq::BY_VOL);
    request->set_direct(pbq::WITH_FRONT);
    request->set_start(static_cast<std::uint64_t>(start));
    request->set_vol(kHistoryPage);
    NLOG_DEBUG << " set_code time :" << utils::GetTickCountMs() - begin;
    const auto center = reportDataCenter();
    const auto user = center ? center->getUserData(std::string()) : nullptr;
    NLOG_DEBUG << " getUser time :" << utils::GetTickCountMs() - begin;
    // Without a user, or without the right to this market, delayed quotes are asked for.
    const bool real = user && user->hasMarketRight(m_instrument, false);
    request->set_sub_quote_type(real ? pbq::REAL_QUOTE_MSG : pbq::DELAY_QUOTE_MSG);
    NLOG_DEBUG << " GetSubQuoteMsgType time :" << utils::GetTickCountMs() - begin;
    // Only US requests carry a session, which is why isOwnPage checks the session of US replies
    // alone.
    if (tradehelper::isUsExchange(m_instrument->base().exchange())) {
        request->set_session_type(static_cast<pbq::SessionType>(m_nSessionType));
    }
    auto relay = datacenter::CGuiRecordRelay::create();
    // A plain pointer, used only for comparison and never followed. Capturing the shared one would
    // let the relay's own connection keep the relay alive.
    const datacenter::CGuiRecordRelay* asked = relay.get();
    connect(relay.get(), &datacenter::CGuiRecordRelay::sigRecord, this,
            [this, kind, asked](const std::shared_ptr<google::protobuf::Message>& record) {
                // Only the reply of the request the kind asked last.
                if ((kind == PageKind::Newest ? m_pNewestRelay : m_pEarlierRelay).get() == asked) {
                    onPageRecord(kind, record);
                }
            });
    // The relay and the waiting state are stored before the request goes out, so that even an
    // immediate answer finds itself expected.
    if (kind == PageKind::Newest) {
        m_pNewestRelay = relay;
        m_bNewestPending = true;
    } else {
        m_pEarlierRelay = relay;
        m_earlierAsked.start();
    }
    auto deliver = datacenter::CGuiRecordRelay::callbackFor(relay);
    // The callback holds only the relay's deliver function, not the widget; what it passes on
    // reaches onPageRecord through the signal connected above.
    proxy->QueryQuoteData(request, kTradeTickQuery,
                          [deliver](std::shared_ptr<google::protobuf::Message> reply,
                                    std::shared_ptr<google::protobuf::Message> error, const bool&) {
                              if (error) {
                                  qDebug() << "client->Request = " << QString::fromStdString(error->ShortDebugString());
                                  // Told, so that the page can be asked again.
                                  deliver(error);
                                  return;
                              }
                              if (std::dynamic_pointer_cast<pbq::QuoteMsgCarrier>(reply)) {
                                  deliver(reply);
                              }
                          });
    NLOG_DEBUG << " Request time :" << utils::GetTickCountMs() - begin;
}

// Takes the answer to a page request, which may also be an error message. An error or unreadable
// data ends the wait without adding trades, so a page can be asked again; a readable reply for
// another instrument or session leaves the wait running.
void CTickByTickWidget::onPageRecord(PageKind kind, const std::shared_ptr<google::protobuf::Message>& record)
{
    const bool newest = kind == PageKind::Newest;
    if (newest ? !m_bNewestPending : !m_earlierAsked.isValid()) {
        return;  // answered already
    }
    // An error record is no QuoteMsgCarrier, so the cast gives null and read stays false.
    const auto carrier = std::dynamic_pointer_cast<pbq::QuoteMsgCarrier>(record);
    pbq::QueryTradeTickMsgRsp reply;
    const bool read = carrier && reply.ParseFromString(carrier->data());
    if (carrier && !read) {
        NLOG_ERR << " QUERY_TRADE_TICK_RSP: unreadable reply of " << carrier->data().size() << " bytes";
    } else if (read && !isOwnPage(reply)) {
        return;  // still waiting for its own
    }
    if (newest) {
        m_bNewestPending = false;
    } else {
        m_earlierAsked.invalidate();
    }
    // A page asked from the first live trade overlaps what is held and has to be merged; the other
    // pages only go in front.
    if (newest && m_eNewest == NewestPage::FromLive) {
        if (!read) {
            NLOG_WARN << " tick history from the first live trade not had: the tape stays as it came";
            m_eNewest = NewestPage::Merged;
            return;
        }
        mergeAnchoredPage(reply);
    } else if (read) {
        prependPage(reply);
    }
}

bool CTickByTickWidget::isOwnPage(const pbq::QueryTradeTickMsgRsp& reply) const
{
    if (!m_instrument) {
        return false;
    }
    // A late reply of the previous instrument or session is not this one's history.
    const bool us = tradehelper::isUsExchange(m_instrument->base().exchange());
    if (static_cast<int>(reply.exchange()) != static_cast<int>(m_instrument->base().exchange()) ||
        reply.code() != m_instrument->base().instr_code() ||
        (us && static_cast<int>(reply.session_type()) != m_nSessionType)) {
        NLOG_DEBUG << " tick history of " << reply.code() << " dropped: not the page's instrument or session";
        return false;
    }
    return true;
}

// Joins the page asked from the first live trade with the held tape. Say 1 2 are held from the
// first page, 5 is the first live trade and the reply is 2 3 4 5 6: 1 is kept, 2 3 4 come from the
// page, 5 matches the held one, and 6 becomes the tail. The tape is then 1 2 3 4 5 6, and a live 6
// arriving later is skipped.
void CTickByTickWidget::mergeAnchoredPage(const pbq::QueryTradeTickMsgRsp& reply)
{
    m_eNewest = NewestPage::Merged;
    // Compares pointers, not contents: addTradeTick stores the very object that anchorOn kept. The
    // anchor is not found if the tape's cap has already dropped it, and the tape then stays as it
    // is.
    const auto live = std::find(m_tape.begin(), m_tape.end(), m_anchor);
    if (reply.tickdata_size() == 0 || live == m_tape.end()) {
        return;
    }
    std::vector<TickPtr> page;
    page.reserve(static_cast<std::size_t>(reply.tickdata_size()));
    for (const pbq::TradeTick& tick : reply.tickdata()) {
        page.push_back(std::make_shared<pbq::TradeTick>(tick));
    }
    // The page ends with the first live trade: the held ones it reaches back to are its own.
    std::vector<TickPtr> tape;
    tape.reserve(m_tape.size() + page.size());
    for (auto it = m_tape.begin(); it != live; ++it) {
        if ((*it)->time() < page.front()->time()) {
            tape.push_back(*it);
        }
    }
    std::size_t next = 0;
    std::size_t taken = 0;
    auto held = live;
    // Merges two runs that are both ordered from old to new. A trade found in both is taken once,
    // as the held object, and both sides move on; otherwise the older goes first, the page's at
    // equal times.
    while (next < page.size() && held != m_tape.end()) {
        if (sameTrade(*page[next], **held)) {
            tape.push_back(*held++);
            ++next;
            ++taken;
        } else if (page[next]->time() <= (*held)->time()) {
            tape.push_back(page[next++]);
        } else {
            tape.push_back(*held++);
        }
    }
    // At most one of the two runs has anything left. What remains of the page is newer than the
    // held trades and is shown at once, although its live copies are still to come.
    tape.insert(tape.end(), held, m_tape.end());
    std::deque<TickPtr> tail(page.begin() + static_cast<std::ptrdiff_t>(next), page.end());
    tape.insert(tape.end(), tail.begin(), tail.end());
    NLOG_DEBUG << " tick page from the first live trade: " << page.size() << " trades, " << taken
               << " of them held live, " << tail.size() << " to come; the tape holds " << tape.size();
    // clearValues also empties m_pageTail, so the tail is set after it and before any further live
    // trade is checked. The trades themselves survive in the local tape.
    clearValues();
    m_pageTail = std::move(tail);
    // Goes through showTicks rather than UpdateTradeTicks, whose takenByPage check would throw out
    // the tail's trades as already shown. Passing false appends them from old to new.
    showTicks(tape, false);
    if (!tape.empty()) {
        m_nHisStartTime = static_cast<std::int64_t>(tape.front()->time() / kNsPerMs);
    }
}

// Tells whether a live trade was already shown from the merged page, and uses up its entry, so it
// must be called just once per live trade. With a tail at milliseconds 14, 14 and 15, a trade at
// 15 removes both 14s and is then compared with the last entry.
bool CTickByTickWidget::takenByPage(const pbq::TradeTick& tick)
{
    // Those the live ones went past never come.
    while (!m_pageTail.empty() && m_pageTail.front()->time() / kNsPerMs < tick.time() / kNsPerMs) {
        m_pageTail.pop_front();
    }
    if (!m_pageTail.empty() && sameTrade(*m_pageTail.front(), tick)) {
        m_pageTail.pop_front();
        return true;
    }
    return false;
}

// Acts once per tape: the first live trade shown moves the state from FromNow to FromLive, and
// later calls return at once. If the page from now is still awaited, the new request takes its
// place.
void CTickByTickWidget::anchorOn(const TickPtr& tick)
{
    if (!tick || m_anchor || m_eNewest != NewestPage::FromNow) {
        return;
    }
    // Asked from just after it, the page holds it: the live ticks go on from there.
    m_anchor = tick;
    m_eNewest = NewestPage::FromLive;
    NLOG_DEBUG << " newest tick page asked again from the first live trade of " << m_instrument->base().instr_code();
    // A trade at 5000400 ns lies in millisecond 5, so the page is asked from 6 and reaches back
    // over all of millisecond 5.
    askPage(PageKind::Newest, static_cast<std::int64_t>(tick->time() / kNsPerMs) + 1);
}

// Takes a serialised history reply handed over by signal. It checks and adds the page as
// onPageRecord does, but does not touch the waiting state of the requests.
void CTickByTickWidget::slotUpdateDataToUserCenter(std::string data)
{
    pbq::QueryTradeTickMsgRsp reply;
    if (!reply.ParseFromString(data)) {
        NLOG_ERR << " QUERY_TRADE_TICK_RSP: unreadable reply of " << data.size() << " bytes";
        return;
    }
    if (isOwnPage(reply)) {
        prependPage(reply);
    }
}

void CTickByTickWidget::prependPage(const pbq::QueryTradeTickMsgRsp& reply)
{
    // A page asked before the oldest may come after the tape was merged anew from an older trade:
    // only what is older than the oldest held goes before it.
    const std::uint64_t oldest =
        m_tape.empty() ? std::numeric_limits<std::uint64_t>::max() : m_tape.front()->time() / kNsPerMs;
    std::vector<std::shared_ptr<pbq::TradeTick>> page;
    page.reserve(static_cast<std::size_t>(reply.tickdata_size()));
    // Replies run from old to new and each trade is put in front of the last, so the walk starts
    // at the newest. With 500 the oldest millisecond held, a page of 498, 499 and 500 skips 500
    // and adds 499, then 498; the next page is asked from 498.
    for (int i = reply.tickdata_size() - 1; i >= 0; --i) {
        const pbq::TradeTick& tick = reply.tickdata(i);
        if (tick.time() / kNsPerMs >= oldest) {
            continue;
        }
        m_nHisStartTime = static_cast<std::int64_t>(tick.time() / kNsPerMs);
        page.push_back(std::make_shared<pbq::TradeTick>(tick));
    }
    UpdateTradeTicks(page, true);
    // Moves the list off its minimum, since the scroll bar reports reaching the top only when its
    // value changes.
    m_pListView->verticalScrollBar()->setValue(kHistoryPage);
    update();
}

// Covers all rows of the list's model, including those scrolled out of view; rows without a tick
// are left out.
QVariantList CTickByTickWidget::visibleCellTexts() const
{
    QVariantList rows;
    const CTickByTickModel* model = m_pListView->tickModel();
    for (int row = 0; row < model->rowCount(); ++row) {
        if (const TickDataPtr tick = model->tickAt(row)) {
            rows.append(QStringList{tick->time, tick->price, tick->volume});
        }
    }
    return rows;
}

// Gives 0 above the reference price, 1 below it, and 2 when equal or when there is no reference.
// Against 100, a price of 101 gives 0, 99 gives 1 and 100 gives 2.
int CTickByTickWidget::priceTrend(std::int64_t price) const
{
    std::int64_t reference = 0;
    if (!m_instrument || !m_snapshot || !referencePrice(*m_instrument, *m_snapshot, reference)) {
        return 2;
    }
    return reference < price ? 0 : price < reference ? 1 : 2;
}

// Writes the new colours straight into the tick objects the models hold, so each viewport has to
// be told to repaint.
void CTickByTickWidget::recolourAll()
{
    // The strip is refilled from the tick list: its entries take the colour too.
    for (const TickDataPtr& tick : m_tickList) {
        tick->priceMove = priceTrend(tick->rawPrice);
    }
    QList<CTickByTickView*> views = m_columnViews;
    views.prepend(m_pListView);
    for (CTickByTickView* view : views) {
        CTickByTickModel* model = view->tickModel();
        for (int row = 0; row < model->rowCount(); ++row) {
            if (const TickDataPtr tick = model->tickAt(row)) {
                tick->priceMove = priceTrend(tick->rawPrice);
            }
        }
        view->viewport()->update();
    }
}

// Appends one column to the strip, with all its rows present but blank, and keeps the scroll
// position the reader had. The caller runs fillStrip afterwards to give the rows their trades.
void CTickByTickWidget::addColumnView(const TickDataPtr& tick)
{
    QScrollBar* bar = m_pColumnArea->horizontalScrollBar();
    const int scroll = bar->value();
    auto* view = new CTickByTickView(m_pColumnContent);
    view->setObjectName(QStringLiteral("tick_column_view"));
    connect(view, &CTickByTickView::sigItemClicked, this, &CTickByTickWidget::slotItemClicked);
    const bool fine = m_instrument->precision() < 6;
    view->setFont(uicore::CUIResMgr::getInstance()->font(fine ? QStringLiteral("fnt_12") : QStringLiteral("fnt_10")));
    view->setLayoutMode(0);
    view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    if (m_columnViews.isEmpty()) {
        auto* layout = new QHBoxLayout(m_pColumnContent);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
        layout->setAlignment(Qt::AlignLeft);
    }
    m_columnViews.append(view);
    m_pColumnContent->layout()->addWidget(view);
    view->setFixedWidth(kColumnWidth);
    m_pColumnContent->setFixedWidth(kColumnWidth * m_columnViews.size());
    for (int row = 0; row < kStripRows; ++row) {
        // Every row gets an object of its own because fillStrip writes into them in place; a
        // shared one would show the same trade in each row. Direction -1 marks a row as blank.
        auto blank = std::make_shared<ST_TICK_DATA>(*tick);
        blank->direction = -1;
        view->tickModel()->insertTick(std::move(blank), false);
    }
    view->show();
    bar->setValue(scroll);
}

// Lays m_tickList out over the columns, newest first, from the bottom row of the first column
// upwards and then on to the next column. With three rows a column, trades 1 to 5 give 3 4 5 in
// the first and blank 1 2 in the second. Everything is rewritten each time, so it does not matter
// at which end trades were added.
void CTickByTickWidget::fillStrip()
{
    int next = m_tickList.size() - 1;
    for (CTickByTickView* view : m_columnViews) {
        CTickByTickModel* model = view->tickModel();
        for (int row = model->rowCount() - 1; row >= 0; --row) {
            const TickDataPtr slot = model->tickAt(row);
            if (!slot) {
                continue;
            }
            if (next >= 0) {
                *slot = *m_tickList.at(next);
                --next;
            } else {
                slot->direction = -1;
            }
        }
        view->viewport()->update();
    }
    // The ticks no row took are older than the strip shows.
    if (next >= 0) {
        // next is the index of the newest trade left over. With 12 trades and 10 rows it ends at
        // 1, and entries 0 and 1 are removed, which keeps the list no longer than the strip.
        m_tickList.erase(m_tickList.begin(), m_tickList.begin() + next + 1);
    }
}

void CTickByTickWidget::UpdateTradeData(const std::shared_ptr<pbq::TradeTick>& tick, bool history)
{
    net::CSlowLog slow(kSlowMs, kSlowEvent, QStringLiteral("CTickByTickWidget::UpdateTradeData"));
    if (!m_instrument || !tick || (!history && takenByPage(*tick))) {
        return;
    }
    // Only a live trade that was really added may anchor the tape, since the merge looks the
    // anchor up in m_tape.
    if (addTradeTick(tick, history) && !history) {
        anchorOn(tick);
    }
    fillStrip();
}

// Live trades must come from old to new, as each is appended; history must come from new to old,
// as each is put in front. prependPage builds its page in that order.
void CTickByTickWidget::UpdateTradeTicks(const std::vector<std::shared_ptr<pbq::TradeTick>>& ticks, bool history)
{
    net::CSlowLog slow(kSlowMs, kSlowEvent, QStringLiteral("CTickByTickWidget::UpdateTradeData"));
    if (!m_instrument || ticks.empty()) {
        return;
    }
    if (history) {
        showTicks(ticks, true);
        return;
    }
    std::vector<TickPtr> fresh;
    fresh.reserve(ticks.size());
    for (const auto& tick : ticks) {
        if (tick && !takenByPage(*tick)) {
            fresh.push_back(tick);
        }
    }
    // showTicks returns null when no trade was accepted, and anchorOn then does nothing, leaving
    // the anchor to a later batch.
    anchorOn(showTicks(fresh, false));
}

// Adds a batch with one update of the list and one of the strip rather than one per trade. Returns
// the first trade accepted, skipping null ones and those without a valid price.
CTickByTickWidget::TickPtr CTickByTickWidget::showTicks(const std::vector<TickPtr>& ticks, bool history)
{
    TickPtr first;
    m_pListView->beginTickBatch();
    for (const auto& tick : ticks) {
        if (tick && addTradeTick(tick, history) && !first) {
            first = tick;
        }
    }
    m_pListView->endTickBatch();
    fillStrip();
    return first;
}

// Puts one trade into the list view, m_tickList and m_tape, at the front for history and at the
// end for live. Returns false, with nothing changed, if the price is not valid.
bool CTickByTickWidget::addTradeTick(const std::shared_ptr<pbq::TradeTick>& tick, bool history)
{
    // A trade at no price (0 or below) is none; a spread's prices may be 0 or below.
    const bool spread = m_instrument->has_future() && m_instrument->future().is_spread();
    if (!spread && !tradehelper::isValidPrice(static_cast<double>(tick->price()) /
                                              std::pow(10.0, static_cast<int>(m_instrument->precision())))) {
        NLOG_WARN << " tick of " << m_instrument->base().instr_code() << " at no price: " << tick->price();
        return false;
    }
    const QString time =
        QString::fromStdString(utils::formatHkClock(static_cast<std::int64_t>(tick->time() / 1000000000ULL)));
    const QString price = quotePriceText(tick->price(), static_cast<int>(m_instrument->precision()),
                                         m_instrument->proc().category_type(), m_instrument->base().exchange());
    int trend = 2;
    // Without a snapshot there is no reference and the trade stays neutral at 2. The first trade
    // to find one also recolours those added before it.
    if (m_snapshot) {
        trend = priceTrend(tick->price());
        if (!m_bRefColored) {
            m_bRefColored = true;
            recolourAll();
        }
    }
    const int direction = static_cast<int>(tick->direct());
    m_pListView->addTick(time, price, tick->price(), tick->vol(), direction, trend, history);
    auto data = std::make_shared<ST_TICK_DATA>();
    data->time = time;
    data->price = price;
    data->rawPrice = tick->price();
    data->volume = CTickByTickView::volumeText(tick->vol());
    data->direction = direction;
    data->priceMove = trend;
    if (history) {
        m_tickList.prepend(data);
        m_tape.push_front(tick);
    } else {
        m_tickList.append(data);
        m_tape.push_back(tick);
    }
    // As the list: beyond its cap the oldest go.
    while (m_tape.size() > static_cast<std::size_t>(kMaxListTicks)) {
        m_tape.pop_front();
    }
    // Opens a column for the first trade and then after every kStripRows further ones, until there
    // are kStripColumns. With 10 rows a column, trades 1, 11 and 21 would each open one.
    if (m_nColumnCounter == 0 && m_columnViews.size() < kStripColumns) {
        addColumnView(data);
    }
    m_nColumnCounter = (m_nColumnCounter + 1) % kStripRows;
    return true;
}

void CTickByTickWidget::UpdateUSTradeData(const std::shared_ptr<google::protobuf::Message>& message, bool history)
{
    Q_UNUSED(history);
    if (m_instrument && message) {
        qDebug() << "UpdateUSTradeDataUpdateUSTradeData::" << QString::fromStdString(message->ShortDebugString());
    }
}

void CTickByTickWidget::slotItemClicked(QString price)
{
    deliverMsg(uicore::msg::MsgCommand, kPriceClicked, 0, price, nullptr);
}

bool CTickByTickWidget::handleMsg(std::uint32_t code, std::uint32_t w, std::uint32_t l, QString text, void* data)
{
    // Every command message counts as handled, even one this widget does nothing with; other
    // messages go to the base class.
    if (code == uicore::msg::MsgCommand) {
        if (w == static_cast<std::uint32_t>(kSessionButtonId)) {
            const QPoint label = m_pTitle->mapToGlobal(QPoint(0, 0));
            m_pSelector->move(label.x(), label.y() + m_pSessionButton->height() + 10);
            m_pSelector->show();
        }
        return true;
    }
    return CBaseWidget::handleMsg(code, w, l, text, data);
}

void CTickByTickWidget::resizeEvent(QResizeEvent* event)
{
    CBaseWidget::resizeEvent(event);
    // The title takes the row less the session button.
    m_pTitle->setFixedWidth(std::max(60, width() - 70 - m_pSessionButton->width()));
}

void CTickByTickWidget::wheelEvent(QWheelEvent* event)
{
    QScrollBar* bar = m_pColumnArea->horizontalScrollBar();
    // The vertical wheel moves the strip sideways: turning it up goes right, towards older trades,
    // and can so reach the end where an earlier page is asked.
    bar->setValue(bar->value() + (event->angleDelta().y() > 0 ? 2 : -2));
    CBaseWidget::wheelEvent(event);
}

void CTickByTickWidget::enterEvent(QEvent* event)
{
    m_bMouseIn = true;
    CBaseWidget::enterEvent(event);
}

void CTickByTickWidget::leaveEvent(QEvent* event)
{
    m_bMouseIn = false;
    CBaseWidget::leaveEvent(event);
}

}  // namespace norva::pylon::ui
