/*
 * Builds the bottom strip's widgets and keeps four things in them current: two market states, the
 * notice ticker, the clock and the connection text. Pushed records and query replies are brought
 * to the GUI thread first, through relays or the application object, and both kinds of market
 * state then leave by sigUpdateTradeStatus for one slot that writes the labels. A notice record
 * only triggers the ticker: its text is built afresh from the user's whole notice list. The
 * constructor connects these signals before its first refreshMarketState, which already emits one.
 * The last state, reason and language are stored so that retranslateUi can replay them.
 */
#include "ui/uiMain/status_bar.h"

#include <algorithm>

#include <QCoreApplication>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <QResizeEvent>
#include <QTimer>

#include "bussiness/bussiness_center.h"
#include "bussiness/calculator/tradehelper/trade_texts.h"
#include "bussiness/services/i_zhongtai_http_client.h"
#include "client_msg_def.pb.h"
#include "common/log/norva_log.h"
#include "common/utils/market_time.h"
#include "configure/configure_mgr.h"
#include "configure/user_configure_item.h"
#include "core/UiCore/Widgets/labels.h"
#include "core/UiCore/Widgets/msg_codes.h"
#include "core/UiCore/Widgets/push_button.h"
#include "core/UiCore/Widgets/web_engine_context.h"
#include "core/UiCore/utils/format_utils.h"
#include "datacenter/contract_data.h"
#include "datacenter/i_data_center.h"
#include "datacenter/user_data/user_data.h"
#include "quote_msg_def.pb.h"
#include "quote_type_def.pb.h"
#include "ui/uiMain/notice_tasks.h"

namespace norva::pylon::ui {

namespace pbq = norva::quote;
using datacenter::NoticeTask;
using datacenter::QuoterUpdate;

// Each code serves twice: queryMarket sends it, and slotUpdateTradeStatus compares it with the
// code in a record to choose the label. A code changed here therefore changes both sides together.
const char* const CStatusBar::kHkProduct = "0000100";
const char* const CStatusBar::kUsProduct = "DIA";

namespace {

// How long before a second's boundary the clock's tick is aimed, in ms: a tick a little late
// still shows the right second.
constexpr qint64 kClockLeadMs = 40;

// The one set of replaceable services, created at the first call and handed out by reference, so
// setStatusBarServices overwrites it in place.
StatusBarServices& services()
{
    static StatusBarServices s_services;
    return s_services;
}

// A replacement wins over the business center. The choice is made anew at every call and the
// result may be null, so callers test it before use.
std::shared_ptr<datacenter::IDataCenter> dataCenter()
{
    const StatusBarServices& s = services();
    return s.dataCenter ? s.dataCenter() : bussiness::CBussinessCenter::getInstance()->getDataCenter();
}

// Same choice as dataCenter(). Only the constructor asks for it, so a bar stays connected to the
// client it found then.
std::shared_ptr<zhongtai::IZhongTaiHttpClient> middleOffice()
{
    const StatusBarServices& s = services();
    return s.middleOffice ? s.middleOffice() : bussiness::CBussinessCenter::getInstance()->getZhongTaiHttpClient();
}

// With neither a replacement nor a quote proxy the request is dropped and the callback never runs;
// the market label then keeps its text until a record arrives.
void queryQuote(data::IMessagePtr request, int type, proxy::CProxyQuoteClient::ReplyCallback callback)
{
    const StatusBarServices& s = services();
    if (s.queryQuote) {
        s.queryQuote(std::move(request), type, std::move(callback));
        return;
    }
    if (auto proxy = bussiness::CBussinessCenter::getInstance()->getProxyQuoteClient()) {
        proxy->QueryQuoteData(std::move(request), type, std::move(callback));
    }
}

void stopNoticePolling()
{
    const StatusBarServices& s = services();
    if (s.stopNoticePolling) {
        s.stopNoticePolling();
    } else {
        bussiness::CBussinessCenter::getInstance()->StopNoticeTimer();
    }
}

// Language 1 gives the traditional Chinese title and 2 the English one; 0 and any other value fall
// to the simplified one.
QString titleIn(const NoticeTask& task, int language)
{
    const auto& title = task.notice_title();
    switch (language) {
    case 1:
        return QString::fromStdString(title.tccontent());
    case 2:
        return QString::fromStdString(title.encontent());
    default:
        return QString::fromStdString(title.cncontent());
    }
}

// The parent owns the image. The fixed 14 x 14 keeps the row even whatever the picture's own size.
uicore::CImageWidget* smallImage(const char* key, QWidget* parent)
{
    auto* image = new uicore::CImageWidget(QString::fromLatin1(key), parent);
    image->setFixedSize(14, 14);
    return image;
}

// Shows "unknown" until the first state arrives. The text is looked up in CStatusBar's translation
// context, since a free function has none of its own.
uicore::CLabel* stateLabel(QWidget* parent)
{
    auto* label = new uicore::CLabel(parent);
    label->setFontKey("fnt_12");
    label->setColorKey("clr_default");
    label->setText(CStatusBar::tr("未知"));
    return label;
}

// The clock repaints every second. Over an opaque status bar it paints the bar's background
// beneath itself and is opaque, so Qt repaints the clock alone instead of the bar and the
// window's background under it.
class CClockButton : public uicore::CPushButton
{
public:
    // The bar is both the parent and the source of the background, so m_pBar stays valid for as
    // long as the clock can paint.
    explicit CClockButton(CStatusBar* bar) : CPushButton(QString(), -1, bar), m_pBar(bar)
    {
        setTextColorKeys("clr_default", "clr_text_hover_color", "clr_text_hover_color", "");
        followBar();
    }

    // Takes over the bar's opaque flag and drops the cached background. The null pixmap forces a
    // redraw at the next paint, which a skin change needs: size and place stay equal, so
    // paintEvent's other tests would not notice it.
    void followBar()
    {
        setAttribute(Qt::WA_OpaquePaintEvent, m_pBar->testAttribute(Qt::WA_OpaquePaintEvent));
        m_background = QPixmap();
    }

protected:
    bool event(QEvent* event) override
    {
        // The base class goes first, because its handling of these events is what clears the
        // attribute.
        const bool handled = CPushButton::event(event);
        // The style's polish clears the attribute; it is set again after it.
        if (event->type() == QEvent::Polish || event->type() == QEvent::StyleChange) {
            followBar();
        }
        return handled;
    }

    // An opaque widget gets nothing painted beneath it by Qt, so this path must cover the whole
    // rectangle itself. Over a bar that is not opaque the ordinary button painting is enough.
    void paintEvent(QPaintEvent* event) override
    {
        if (!testAttribute(Qt::WA_OpaquePaintEvent)) {
            CPushButton::paintEvent(event);
            return;
        }
        // The bar's background beneath the clock changes only with the bar's size, the clock's
        // place or the skin: drawn once into a pixmap, each second copies it.
        if (m_background.isNull() || m_backgroundBar != m_pBar->size() || m_backgroundPlace != geometry()) {
            // Sized in device pixels and then told the ratio, so it stays sharp on scaled screens:
            // a clock of 120 x 20 at ratio 1.5 gets a pixmap of 180 x 30 that is still drawn on as
            // 120 x 20.
            m_background = QPixmap(size() * devicePixelRatioF());
            m_background.setDevicePixelRatio(devicePixelRatioF());
            QPainter cache(&m_background);
            // Shifts the bar's coordinates to the clock's: with the clock at (900, 4), the bar's
            // point (900, 4) lands on the pixmap's (0, 0). The bar then paints its full rectangle,
            // so gradients and borders line up, and the pixmap clips the rest.
            cache.translate(-pos());
            m_pBar->paint(&cache, m_pBar->rect());
            m_backgroundBar = m_pBar->size();
            m_backgroundPlace = geometry();
        }
        QPainter painter(this);
        // The background goes first and wipes the previous second's digits; the button's content
        // is drawn over it.
        painter.drawPixmap(0, 0, m_background);
        paintButton(&painter);
    }

private:
    CStatusBar* m_pBar;
    QPixmap m_background;
    QSize m_backgroundBar;
    QRect m_backgroundPlace;
};

}  // namespace

// Replaces the whole set, not single members: one left empty goes back to the business center even
// if an earlier call had filled it.
void setStatusBarServices(StatusBarServices s)
{
    services() = std::move(s);
}

CStatusBar::CStatusBar(QWidget* parent)
    : CWidgetList(Horizontal, "norva_bg_top", 2, 5, 2, 5, parent),
      m_now([] { return QDateTime::currentDateTimeUtc(); }),
      m_pUpdateRelay(datacenter::CGuiRecordRelay::create()),
      m_pStatusRelay(datacenter::CGuiRecordRelay::create()),
      m_pNoticeRelay(datacenter::CGuiRecordRelay::create())
{
    setObjectName(QStringLiteral("CStatusBar"));
    // Set before fitClock below, which measures the prefix along with the date.
    m_strClockPrefix = clockPrefix();

    auto* layout = new QHBoxLayout;
    layout->setContentsMargins(10, 0, 0, 0);
    layout->setSpacing(5);
    m_pHkImage = smallImage("norva_trading_ico_hk", this);
    m_pHkLabel = stateLabel(this);
    m_pUsImage = smallImage("norva_trading_ico_us", this);
    m_pUsLabel = stateLabel(this);
    m_pNoticeImage = smallImage("icin_gonggao", this);
    m_pTicker = new uicore::CScrollLabel(this);
    m_pTicker->setId(kTickerId);
    m_pTicker->setFontKey("fnt_12");
    m_pTicker->setColorKey("clr_noChange");
    m_pTicker->setText(QStringLiteral("--"));
    m_pTicker->setFixedWidth(360);
    m_pDismiss = new uicore::CPushButton(QStringLiteral("img_Sys_Close_4State_btn"), kDismissId, this);
    m_pDismiss->setTextColorKeys("clr_default", "clr_text_hover_color", "clr_text_hover_color", "");
    m_pDismiss->setFixedSize(30, 30);
    m_pClockImage = smallImage("ico_time", this);
    m_pTimer = new QTimer(this);
    m_pTimer->setObjectName(QStringLiteral("CStatusBar"));
    // Precise: a coarse timer may move the tick by 5 %, and each tick aims at its second.
    m_pTimer->setTimerType(Qt::PreciseTimer);
    connect(m_pTimer, &QTimer::timeout, this, &CStatusBar::slotTimerUpdate);
    // Only the first interval is a full second; slotTimerUpdate sets each later one. The clock
    // button doesn't exist yet, but a timeout is delivered by the event loop and so not before the
    // constructor is done.
    m_pTimer->start(1000);
    m_pClock = new CClockButton(this);
    // Beside a GL web view the whole window is composited with GL at every repaint; a window of
    // its own keeps the clock's second from recompositing the screen. Without GL that window
    // only makes its ancestors native, each flushed at every second.
    if (uicore::webPagesUseGl()) {
        m_pClock->setAttribute(Qt::WA_NativeWindow);
    }
    fitClock();
    m_pConnect = new uicore::CPushButton(QString(), -1, this);
    m_pConnect->setIcon(QStringLiteral("ico_networkstat4"), 0, 4, 1);
    m_pConnect->setTextColorKeys("clr_default", "clr_default", "clr_default", "clr_default");
    m_pConnect->setText(tr("已连接"));

    layout->addWidget(m_pHkImage);
    layout->addWidget(m_pHkLabel);
    layout->addSpacing(10);
    layout->addWidget(m_pUsImage);
    layout->addWidget(m_pUsLabel);
    layout->addSpacing(25);
    layout->addSpacing(15);
    layout->addStretch();
    layout->addWidget(m_pNoticeImage);
    layout->addWidget(m_pTicker);
    layout->addWidget(m_pDismiss);
    layout->addSpacing(15);
    layout->addWidget(m_pClockImage);
    layout->addWidget(m_pClock);
    layout->addWidget(m_pConnect);
    setLayout(layout);

    // A query reply and a pushed record both emit sigUpdateTradeStatus, so the labels are written
    // in one place.
    connect(this, &CStatusBar::sigUpdateTradeStatus, this, &CStatusBar::slotUpdateTradeStatus);
    connect(this, &CStatusBar::sigNoticeData, this, &CStatusBar::slotPushNoticeData);
    connect(m_pUpdateRelay.get(), &datacenter::CGuiRecordRelay::sigRecord, this, &CStatusBar::onQuoterUpdate);
    connect(m_pStatusRelay.get(), &datacenter::CGuiRecordRelay::sigRecord, this, &CStatusBar::onTradeStatus);
    connect(m_pNoticeRelay.get(), &datacenter::CGuiRecordRelay::sigRecord, this, [this](const data::IMessagePtr& record) {
        if (record) {
            emit sigNoticeData(record);
        }
    });

    // Subscribed once, here. refreshMarketState renews the other two handles but leaves this one
    // alone, since it is this subscription's marker that calls for the refresh.
    if (auto center = dataCenter()) {
        if (auto contracts = center->getContractData()) {
            m_updateHandle = contracts->subscribe(datacenter::recordTypeId<QuoterUpdate>(), "QUpdate",
                                                  datacenter::CGuiRecordRelay::callbackFor(m_pUpdateRelay));
        }
    }
    // Read before the refresh, because the ticker built there picks its titles by language.
    m_nLanguage = cfg::CConfigureMgr::getInstance()->getUserItem()->getLanguage();
    refreshMarketState();
    if (auto client = middleOffice()) {
        connect(client.get(), &zhongtai::IZhongTaiHttpClient::UpdateNoticeUI, this, &CStatusBar::UpdateNoticeUISlot);
    }
}

CStatusBar::~CStatusBar()
{
    m_pTimer->stop();
}

// Takes effect at the next tick. The function must not be empty, as slotTimerUpdate calls it
// untested.
void CStatusBar::setClock(std::function<QDateTime()> now)
{
    m_now = std::move(now);
}

// Runs at construction and again at every update marker. Without a user it returns before touching
// the handles, so existing subscriptions go on.
void CStatusBar::refreshMarketState()
{
    auto center = dataCenter();
    auto user = center ? center->getUserData(std::string()) : nullptr;
    if (!user) {
        return;
    }
    // A new round replaces the last one's subscriptions: each update marker would otherwise
    // add one more, and every record would arrive once more.
    m_statusHandle.reset();
    m_noticeHandle.reset();
    if (auto contracts = center->getContractData()) {
        m_statusHandle = contracts->subscribe(datacenter::recordTypeId<pbq::TradeStatusData>(), std::string(),
                                              datacenter::CGuiRecordRelay::callbackFor(m_pStatusRelay));
    }
    m_noticeHandle = user->subscribe(datacenter::recordTypeId<NoticeTask>(), std::string(),
                                     datacenter::CGuiRecordRelay::callbackFor(m_pNoticeRelay));
    // Asked after subscribing, so a change that comes while a query is under way still reaches its
    // label. Reply and record write the same label, and the later one stands.
    queryMarket(norva::common::SEHK, kHkProduct);
    queryMarket(norva::common::NYSE, kUsProduct);
    emitLastNotice();
}

// Asks for a single product per request, which is why parseTradeStatus needs only the first record
// of the reply.
void CStatusBar::queryMarket(int exchange, const char* product)
{
    auto request = std::make_shared<pbq::QueryTradeStatusMsgReq>();
    request->set_exchange(static_cast<norva::common::ExchangeType>(exchange));
    request->add_productlist(product);
    // The reply comes on the connection's thread and may outlive the bar: it is handed to the
    // GUI thread through the application object and dropped there once the bar is gone.
    QPointer<CStatusBar> guard(this);
    queryQuote(request, pbq::QUERY_TRADE_STATUS_REQ,
               [guard](data::IMessagePtr reply, data::IMessagePtr error, const bool&) {
                   QCoreApplication* app = QCoreApplication::instance();
                   // An error or an empty reply changes nothing; the label keeps its last state.
                   if (error || !reply || app == nullptr) {
                       return;
                   }
                   QMetaObject::invokeMethod(
                       app,
                       [guard, reply] {
                           // Tested here and not in the callback: on the GUI thread, where the bar
                           // is destroyed, it can't vanish between the test and the call.
                           if (guard) {
                               guard->parseTradeStatus(reply);
                           }
                       },
                       Qt::QueuedConnection);
               });
}

void CStatusBar::parseTradeStatus(const data::IMessagePtr& reply)
{
    // The cast of a null reply is null too, so this one test covers a missing reply and one of
    // another type.
    const auto* carrier = dynamic_cast<const pbq::QuoteMsgCarrier*>(reply.get());
    if (carrier == nullptr) {
        return;
    }
    // The carrier holds the response as serialized bytes, so it takes a second parse to reach the
    // records.
    pbq::QueryTradeStatusMsgRsp response;
    if (!response.ParseFromString(carrier->data())) {
        NLOG_ERR << " QueryTradeStatusMsgRsp not readable, length " << static_cast<std::uint64_t>(carrier->data().size());
        return;
    }
    NLOG_INFO << " " << response.ShortDebugString();
    if (response.data_size() > 0) {
        const pbq::TradeStatusData& first = response.data(0);
        emit sigUpdateTradeStatus(first.productcode(), static_cast<int>(first.status()));
    }
}

// Only a marker with isupdate set starts a new round; others are ignored.
void CStatusBar::onQuoterUpdate(const data::IMessagePtr& record)
{
    const auto* marker = dynamic_cast<const QuoterUpdate*>(record.get());
    if (marker != nullptr && marker->isupdate()) {
        refreshMarketState();
    }
}

// Forwards every product's state. Codes other than the two shown are logged and emitted but match
// no label in slotUpdateTradeStatus.
void CStatusBar::onTradeStatus(const data::IMessagePtr& record)
{
    const auto* status = dynamic_cast<const pbq::TradeStatusData*>(record.get());
    if (status == nullptr) {
        return;
    }
    NLOG_INFO << " " << status->ShortDebugString();
    emit sigUpdateTradeStatus(status->productcode(), static_cast<int>(status->status()));
}

// Passes on the last notice merely as a trigger: slotPushNoticeData checks its type, and
// rebuildTicker then shows all notices. With an empty list the notice widgets are hidden; without
// a user they stay as they are.
void CStatusBar::emitLastNotice()
{
    auto center = dataCenter();
    auto user = center ? center->getUserData(std::string()) : nullptr;
    if (!user) {
        return;
    }
    const auto tasks = getNoticeTasks(user, datacenter::recordTypeId<NoticeTask>());
    if (!tasks.empty()) {
        emit sigNoticeData(tasks.back());
    } else {
        showNoticeWidgets(false);
    }
}

void CStatusBar::setConnectState(int state, const QString& reason)
{
    m_nConnectState = state;
    // Only state 2 keeps a reason, so leaving it also clears the tool tip. retranslateUi passes
    // m_strConnectReason itself as the reason; the conditional yields a copy before the
    // assignment, so the text survives.
    m_strConnectReason = state == 2 ? reason : QString();
    m_pConnect->setToolTip(m_strConnectReason);
    switch (state) {
    case 0:
        m_pConnect->setText(tr("已连接"));
        m_pConnect->setIcon(QStringLiteral("ico_networkstat4"), 0, 4, 1);
        break;
    // The icon stays that of the state before: going from 2 to 1, the bars remain ico_networkstat0
    // until state 0 sets the full ones.
    case 1:
        m_pConnect->setText(tr("连接中"));
        break;
    case 2:
        m_pConnect->setText(tr("未连接"));
        m_pConnect->setIcon(QStringLiteral("ico_networkstat0"), 0, 4, 1);
        break;
    default:
        break;
    }
}

// Stores the raw status beside the text, so that retranslateUi can call this again and get the
// text in the new language. Both comparisons are by content, as productCode is a std::string.
void CStatusBar::slotUpdateTradeStatus(std::string productCode, int status)
{
    const QString text = tradehelper::getTradingSessionText(status);
    NLOG_INFO << " productCode " << productCode << " status " << status;
    if (productCode == kHkProduct) {
        m_nLastHk = status;
        m_pHkLabel->setText(text);
    } else if (productCode == kUsProduct) {
        m_nLastUs = status;
        m_pUsLabel->setText(text);
    }
}

void CStatusBar::slotUpdateSettingsData(int type, int value)
{
    // The language is stored before retranslateUi runs, because the rebuilt ticker reads it. Other
    // setting types don't concern the bar.
    if (type == kSettingLanguage) {
        m_nLanguage = value;
        retranslateUi();
    }
}

void CStatusBar::slotTimerUpdate()
{
    const QDateTime now = m_now();
    // Beijing time whatever the machine's zone, as every market time the terminal shows.
    const QDateTime shown = uicore::marketDateTime(now.toMSecsSinceEpoch() + 1000);
    m_pClock->setText(m_strClockPrefix + uicore::formatDateTime(shown));
    // The text is the second about to begin: the next tick comes just before that second's end,
    // so the clock turns at the boundary and not somewhere within the second.
    const qint64 intoSecond = ((now.toMSecsSinceEpoch() % 1000) + 1000) % 1000;
    // Aims at 40 ms before the next boundary. A tick at .970 gives 1000 - 40 - 970 = -10, raised
    // to 990, so the next comes at .960. One a little early, at .930, gives 30, raised to 1030,
    // and again lands on .960. Without the raise, a tick near its target would fire again at once
    // for the same second. The double modulo above keeps the offset in 0..999 before 1970 too:
    // -300 becomes 700.
    qint64 wait = 1000 - kClockLeadMs - intoSecond;
    if (wait <= kClockLeadMs) {
        wait += 1000;
    }
    // Starting a running timer replaces its interval, so an error in one tick is corrected by the
    // next and doesn't add up.
    m_pTimer->start(static_cast<int>(wait));
}

void CStatusBar::updateSkin()
{
    // The bar takes the new skin first; the clock then copies the resulting opaque flag and drops
    // the background drawn in the old one. The cast holds because the constructor makes m_pClock a
    // CClockButton and nothing replaces it.
    CWidgetList::updateSkin();
    static_cast<CClockButton*>(m_pClock)->followBar();
}

// Must run again whenever the prefix or the bar's height changes: retranslateUi and resizeEvent
// see to that.
void CStatusBar::fitClock()
{
    // Digits may differ in width in a proportional font, so the widest is found by measuring.
    QChar widest(QLatin1Char('0'));
    const QFontMetrics metrics = m_pClock->fontMetrics();
    for (char digit = '1'; digit <= '9'; ++digit) {
        if (metrics.horizontalAdvance(QLatin1Char(digit)) > metrics.horizontalAdvance(widest)) {
            widest = QLatin1Char(digit);
        }
    }
    // The sample date only supplies the format's length and separators: each of its digits is
    // replaced by the widest one.
    QString widestText = uicore::formatDateTime(QDateTime(QDate(2000, 10, 20), QTime(20, 0, 0)));
    for (QChar& c : widestText) {
        if (c.isDigit()) {
            c = widest;
        }
    }
    // The size hint follows the button's current text, so the widest text is put in for the
    // measurement and the shown one restored afterwards.
    const QString shown = m_pClock->text();
    // Lifts the limits left by the previous setFixedSize, so the new size isn't tied to the old
    // one.
    m_pClock->setMinimumSize(0, 0);
    m_pClock->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    m_pClock->setText(m_strClockPrefix + widestText);
    const QSize size = m_pClock->sizeHint();
    // A hint of 32 in a bar 30 high gives 30; a bar with no height yet leaves the hint as it is.
    m_pClock->setFixedSize(size.width(), height() > 0 ? std::min(size.height(), height()) : size.height());
    m_pClock->setText(shown);
}

void CStatusBar::resizeEvent(QResizeEvent* event)
{
    CWidgetList::resizeEvent(event);
    // The width plays no part in fitClock, so dragging the window wider costs no new measurement.
    if (event->size().height() != event->oldSize().height()) {
        fitClock();
    }
}

// Carries no record and needs none: the list is read afresh from the user data.
void CStatusBar::UpdateNoticeUISlot()
{
    rebuildTicker();
}

// The record's content isn't used, only its type. A notice that arrives after the dismissal is
// ignored.
void CStatusBar::slotPushNoticeData(data::IMessagePtr priceData)
{
    if (m_bDismissed || !priceData) {
        return;
    }
    if (utils::GetMessageTypeId(priceData) != datacenter::recordTypeId<NoticeTask>() ||
        dynamic_cast<const NoticeTask*>(priceData.get()) == nullptr) {
        return;
    }
    rebuildTicker();
}

void CStatusBar::rebuildTicker()
{
    if (m_bDismissed) {
        return;
    }
    // Cleared before the early returns, so tickerText() is empty when there is no user or no
    // notice.
    m_strTicker.clear();
    auto center = dataCenter();
    auto user = center ? center->getUserData(std::string()) : nullptr;
    if (!user) {
        return;
    }
    const auto tasks = getNoticeTasks(user, datacenter::recordTypeId<NoticeTask>());
    if (tasks.empty()) {
        showNoticeWidgets(false);
        return;
    }
    showNoticeWidgets(true);
    for (const auto& task : tasks) {
        if (task) {
            // Each title is followed by six blanks, the last one too, which keeps the titles apart
            // as they scroll. Null entries are skipped.
            m_strTicker += titleIn(*task, m_nLanguage) + QStringLiteral("      ");
        }
    }
    m_pTicker->setScrollText(m_strTicker);
}

QString CStatusBar::clockPrefix()
{
    // The clock reads the same in every language, a blank before the date.
    return tr("北京时间 ");
}

// The three change together. Hidden widgets take no room in the layout, and the stretch before
// them absorbs the difference.
void CStatusBar::showNoticeWidgets(bool on)
{
    m_pNoticeImage->setVisible(on);
    m_pTicker->setVisible(on);
    m_pDismiss->setVisible(on);
}

// Replays the stored values through the same methods that set them. Before any news a market's
// status is -1, and its label then shows what the session-text helper returns for that.
void CStatusBar::retranslateUi()
{
    slotUpdateTradeStatus(kHkProduct, m_nLastHk);
    slotUpdateTradeStatus(kUsProduct, m_nLastUs);
    // The prefix must be renewed before fitClock measures it. The clock itself keeps its old text
    // until the next tick.
    m_strClockPrefix = clockPrefix();
    fitClock();
    setConnectState(m_nConnectState, m_strConnectReason);
    // Rebuilds the ticker in the new language. After a dismissal the slot ignores the signal, so
    // the notices stay hidden.
    emitLastNotice();
}

bool CStatusBar::handleMsg(std::uint32_t code, std::uint32_t w, std::uint32_t l, QString text, void* data)
{
    // The dismissal lasts as long as this bar: nothing sets the flag back, and both
    // slotPushNoticeData and rebuildTicker stop at it.
    if (code == uicore::msg::MsgCommand && w == static_cast<std::uint32_t>(kDismissId)) {
        stopNoticePolling();
        m_bDismissed = true;
        showNoticeWidgets(false);
    }
    // Every message goes on to the base class, the dismiss click included.
    return CWidgetList::handleMsg(code, w, l, text, data);
}

}  // namespace norva::pylon::ui
