#include "ui/uiPannel/report/quote_page/future_quote_page_widget.h"

#include <QHBoxLayout>
#include <QHideEvent>
#include <QResizeEvent>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

#include "bussiness/proxy/proxy_client.h"
#include "bussiness/proxy/proxy_quote_client.h"
#include "common/log/norva_log.h"
#include "common/utils/time_utils.h"
#include "core/UiCore/CustomerWidgets/standard_tab_control.h"
#include "core/UiCore/Skin/ui_res_mgr.h"
#include "core/UiCore/Widgets/msg_codes.h"
#include "core/UiCore/Widgets/push_button.h"
#include "core/UiCore/Widgets/tab_control.h"
#include "ui/uiPannel/report/contract_attribute_widget.h"
#include "ui/uiPannel/report/position_widget.h"
#include "ui/uiPannel/report/quote_detail_info_widgets.h"
#include "ui/uiPannel/report/quote_detail_widget.h"
#include "ui/uiPannel/report/related_quote_widget.h"
#include "ui/uiPannel/report/report_services.h"
#include "ui/uiPannel/report/tickbytick_widget.h"

namespace norva::pylon::ui {

namespace {

namespace pbq = norva::quote;

constexpr int kSubWithData = 4;
constexpr int kTickSubscribe = 49;
constexpr int kTickUnsubscribe = 51;
constexpr std::uint32_t kLabelClicked = 209;
constexpr std::uint32_t kOpenInstrument = 5000009;
constexpr int kTickFlushMs = 16;

uicore::CImageWidget* makeLine(QWidget* parent)
{
    auto* line = new uicore::CImageWidget(QStringLiteral("norva_line_hor"), 2, 4, 0, 1, parent);
    line->setFixedHeight(1);
    return line;
}

}  // namespace

CFutureQuotePageWidget::CFutureQuotePageWidget(QWidget* parent) : CQuotePageBaseWidget(parent)
{
    setObjectName(QStringLiteral("CFutureQuotePageWidget"));
    m_pTickTimer = new QTimer(this);
    m_pTickTimer->setSingleShot(true);
    m_pTickTimer->setTimerType(Qt::PreciseTimer);
    m_tickClock.start();
    connect(m_pTickTimer, &QTimer::timeout, this, &CFutureQuotePageWidget::flushTicks);
    initUi();
    if (const auto proxy = reportQuoteProxy()) {
        m_nSubscriberId = proxy->RegisterSubscriber("CFutureQuotePageWidget", false);
    }
}

CFutureQuotePageWidget::~CFutureQuotePageWidget()
{
    // A closed panel leaves the proxy counting no gone page.
    m_bSubDone = false;
    m_bSubscribe = false;
    subscribeQuote();
    delete m_pRelatedQuote;
}

void CFutureQuotePageWidget::initUi()
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_pQuoteDetail = new CQuoteDetailWidget(this);
    m_pQuoteDetail->setMinimumHeight(83);
    m_pTopLine = makeLine(this);
    m_pTabControl = new uicore::CStandardTabControl(this);
    m_pTabControl->setTabSpacing(uicore::CUIResMgr::getInstance()->size(QStringLiteral("siz_trade_tab_header_space")));
    m_pQuoteTab = new uicore::CBaseWidget(this);
    m_pQuoteTabPage = addQuoteTab(m_pTabControl, tr("报价"), m_pQuoteTab, true);
    layout->addWidget(m_pQuoteDetail);
    layout->addSpacing(12);
    layout->addWidget(m_pTopLine);
    layout->addWidget(m_pTabControl, 1);

    m_pQuoteDetailInfo = new CQuoteDetailInfoFutureWidget(m_pQuoteTab);
    m_pQuoteDetailInfo->setFixedHeight(70);
    m_pFoldButton = new uicore::CPushButton(QStringLiteral("norva_ico_an"), 4, kFoldButtonId, m_pQuoteTab);
    m_pFoldButton->setObjectName(QStringLiteral("future_fold_button"));
    m_pFoldButton->setFixedSize(9, 6);
    m_pFoldButton->hide();
    m_pRelatedTitle = new uicore::CLabel(kRelatedTitleId, m_pQuoteTab);
    m_pRelatedTitle->setObjectName(QStringLiteral("future_related_title"));
    m_pRelatedTitle->setTextFormat(Qt::PlainText);
    m_pRelatedTitle->setFontKey("fnt_14");
    m_pRelatedTitle->setColorKey("clr_default_gray");
    m_pRelatedTitle->setText(tr("   关联行情"));
    m_pRelatedTitle->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_pRelatedTitle->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_pRelatedTitle->setFixedHeight(30);
    m_pRelatedTitle->setClickable(true);
    auto* titleBorder = new uicore::CBaseBorderWidget(m_pQuoteTab);
    titleBorder->setBorderSides(8);
    titleBorder->setFixedHeight(1);
    m_pScrollArea = new QScrollArea(m_pQuoteTab);
    m_pScrollArea->setObjectName(QStringLiteral("future_scroll_area"));
    m_pScrollContent = new uicore::CBaseWidget(m_pScrollArea);
    m_pScrollContent->setObjectName(QStringLiteral("future_scroll_content"));
    m_pScrollArea->setWidget(m_pScrollContent);
    m_pScrollArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_pScrollArea->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_pScrollArea->setStyleSheet(QStringLiteral("background-color:transparent;"));
    m_pScrollArea->setFrameShape(QFrame::NoFrame);
    m_pScrollArea->setWidgetResizable(true);

    auto* tabLayout = new QVBoxLayout(m_pQuoteTab);
    tabLayout->setContentsMargins(0, 0, 0, 0);
    tabLayout->setSpacing(0);
    tabLayout->addWidget(m_pQuoteDetailInfo);
    tabLayout->addSpacing(3);
    tabLayout->addWidget(m_pFoldButton, 0, Qt::AlignHCenter);
    tabLayout->addSpacing(9);
    tabLayout->addWidget(makeLine(m_pQuoteTab));
    tabLayout->addWidget(m_pRelatedTitle);
    tabLayout->addWidget(titleBorder);
    tabLayout->addWidget(m_pScrollArea, 1);

    m_pBookTicksBox = new uicore::CBaseWidget(m_pScrollContent);
    m_pBookTicksBox->setObjectName(QStringLiteral("future_book_ticks"));
    m_pPosition = new CPositionWidget(CPositionWidget::kFuturesPage, m_pBookTicksBox);
    m_pTickByTick = new CTickByTickWidget(m_pBookTicksBox);
    m_pTickByTick->setFixedHeight(230);
    m_pVerLine = new uicore::CImageWidget(QStringLiteral("norva_line_ver"), 0, 2, 1, 2, m_pBookTicksBox);
    m_pVerLine->setFixedWidth(1);
    m_pVerLine->hide();
    auto* boxLayout = new QVBoxLayout(m_pBookTicksBox);
    boxLayout->setContentsMargins(0, 0, 0, 0);
    boxLayout->setSpacing(0);
    boxLayout->addWidget(m_pPosition);
    boxLayout->addWidget(m_pTickByTick);
    m_pContractDetail = new CContractAttributeWidget(m_pScrollContent);
    m_pContractDetail->setFixedHeight(340);
    auto* contentLayout = new QVBoxLayout(m_pScrollContent);
    contentLayout->setContentsMargins(0, 0, 0, 0);
    contentLayout->setSpacing(0);
    contentLayout->addWidget(m_pBookTicksBox);
    contentLayout->addWidget(m_pContractDetail);
    contentLayout->addStretch(1);

    connect(m_pPosition, &CPositionWidget::sigDirectionChanged, this, &CFutureQuotePageWidget::slotDirectionChanged);
    connect(m_pPosition, &CPositionWidget::sigCountChanged, this, &CQuotePageBaseWidget::sigCountChanged);
    subscribeCustomCode();
    m_pTickByTick->setDirection(m_pPosition->direction());
}

bool CFutureQuotePageWidget::setActive(bool on, bool force)
{
    m_pScrollContent->setActive(on, force);
    return CQuotePageBaseWidget::setActive(on, force);
}

void CFutureQuotePageWidget::subscribeQuote()
{
    if (m_msgInstrumentInfo && !m_bSubDone) {
        if (const auto proxy = reportQuoteProxy()) {
            const auto list = requestInstruments();
            proxy::CProxyQuoteClient::InstrumentList request;
            for (int type : m_vecSubChildType) {
                request[static_cast<pbq::SubChildMsgType>(type)] = list;
            }
            proxy->Subscribe(m_nSubscriberId, request, pbq::SubscribeMsgType(kSubWithData), onSubscribeListReply,
                             m_bSubscribe, pbq::SessionType(0));
            proxy->SubscribeTradeData(m_nSubscriberId, m_bSubscribe ? kTickSubscribe : kTickUnsubscribe, list,
                                      onSubscribeReply, m_bSubscribe, pbq::SessionType(0));
        }
        m_bSubDone = true;
        m_bSubscribe = true;
    }
    if (m_msgInstrumentInfo && m_pRelatedQuote != nullptr) {
        m_pRelatedQuote->refreshSubscription();
    }
}

void CFutureQuotePageWidget::resubscribeQuote()
{
    m_bSubDone = false;
    m_bSubscribe = true;
    subscribeQuote();
    if (m_pRelatedQuote != nullptr) {
        m_pRelatedQuote->refreshSubscription();
    }
}

void CFutureQuotePageWidget::unsubscribeQuote()
{
    m_bSubDone = false;
    m_bSubscribe = false;
    subscribeQuote();
    if (m_pRelatedQuote != nullptr) {
        m_pRelatedQuote->refreshSubscription();
    }
}

void CFutureQuotePageWidget::setRiseFallMode(const int& mode)
{
    m_pQuoteDetail->setRiseFallMode(mode);
    m_pTickByTick->setRiseFallMode(mode);
    m_pPosition->setRiseFallMode(mode);
    m_pQuoteDetailInfo->setRiseFallMode(mode);
    if (m_pRelatedQuote != nullptr) {
        m_pRelatedQuote->setRiseFallMode(mode);
    }
}

void CFutureQuotePageWidget::setLanguage(const int& language)
{
    if (m_pQuoteTabPage != nullptr) {
        m_pQuoteTabPage->setText(tr("报价"));
    }
    m_pRelatedTitle->setText(tr("   关联行情"));
    m_pQuoteDetail->retranslateUi();
    m_pQuoteDetailInfo->setLanguage(language);
    if (m_pRelatedQuote != nullptr) {
        m_pRelatedQuote->retranslateUi();
    }
    m_pPosition->retranslateUi();
    m_pTickByTick->retranslateUi();
    m_pContractDetail->retranslateUi();
}

int CFutureQuotePageWidget::direction()
{
    return m_pPosition->direction();
}

void CFutureQuotePageWidget::setDirection(int direction)
{
    m_pPosition->slotSelecDirItemClicked(direction);
}

int CFutureQuotePageWidget::levelCount()
{
    return m_pPosition->levelCount();
}

void CFutureQuotePageWidget::setLevelCount(int count)
{
    m_pPosition->setLevelCount(count);
}

void CFutureQuotePageWidget::clearQuoteData()
{
    if (m_pRelatedQuote != nullptr) {
        m_pRelatedQuote->clearData();
    }
    // Ticks still waiting are the previous instrument's.
    m_pendingTicks.clear();
    m_pTickByTick->clearValues();
    m_pPosition->clearValues();
    m_pContractDetail->clearValues();
    m_msgQuoteBasicInfo.reset();
    m_msgSnapShot.reset();
    m_msgOrderBook.reset();
    m_msgKLineMin.reset();
    m_pPosition->setOrderBookData(nullptr);
    m_msgSnapShotPre.reset();
    m_msgSnapShotPost.reset();
}

void CFutureQuotePageWidget::resetData()
{
    m_pQuoteDetail->clearValues();
    m_pQuoteDetailInfo->clearValues();
    clearQuoteData();
}

void CFutureQuotePageWidget::openRelatedPopup()
{
    if (m_pRelatedQuote == nullptr) {
        m_pRelatedQuote = new CRelatedQuoteWidget(nullptr);
        connect(m_pRelatedQuote, &CRelatedQuoteWidget::signalChangeSymbol, m_pRelatedQuote, [this](QString key) {
            deliverMsg(kOpenInstrument, static_cast<std::uint32_t>(-1), 0, key, nullptr);
        });
    }
    const QPoint global = mapToGlobal(m_pRelatedTitle->mapTo(this, QPoint(0, 0)));
    m_pRelatedQuote->move(global.x() - 376, global.y() + 125);
    m_pRelatedQuote->show();
    m_pRelatedQuote->setInstrument(m_msgInstrumentInfo);
}

bool CFutureQuotePageWidget::handleMsg(std::uint32_t code, std::uint32_t w, std::uint32_t l, QString text, void* data)
{
    if (code == uicore::msg::MsgCommand && w == static_cast<std::uint32_t>(kFoldButtonId)) {
        m_bDetailFold = !m_bDetailFold;
        m_pFoldButton->setImage(m_bDetailFold ? QStringLiteral("norva_ico_an") : QStringLiteral("norva_ico_pack_up"), 4);
        m_pQuoteDetailInfo->setFold(m_bDetailFold);
        m_pQuoteDetailInfo->layoutItems();
    } else if (code == kLabelClicked && w == static_cast<std::uint32_t>(kRelatedTitleId)) {
        openRelatedPopup();
    }
    return CQuotePageBaseWidget::handleMsg(code, w, l, text, data);
}

void CFutureQuotePageWidget::updateSkin()
{
    CQuotePageBaseWidget::updateSkin();
    m_pScrollContent->updateSkin();
}

void CFutureQuotePageWidget::adjustLayout(int direction)
{
    const int pageWidth = width();
    if (direction == 0) {
        m_pScrollContent->setFixedSize(pageWidth, m_pContractDetail->height() + m_pPosition->height() +
                                                      m_pTickByTick->height() + m_pRelatedTitle->height() + 15);
        m_pPosition->setFixedWidth(pageWidth);
    } else {
        m_pScrollContent->setFixedSize(pageWidth,
                                       m_pContractDetail->height() + m_pPosition->height() + m_pRelatedTitle->height() + 15);
        m_pPosition->setFixedWidth(pageWidth / 2);
    }
}

void CFutureQuotePageWidget::slotDirectionChanged(int nDir)
{
    m_pTickByTick->setDirection(nDir);
    delete m_pBookTicksBox->layout();
    if (nDir != 0) {
        m_pVerLine->show();
        auto* layout = new QHBoxLayout(m_pBookTicksBox);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
        layout->addWidget(m_pPosition);
        layout->addWidget(m_pVerLine);
        layout->addWidget(m_pTickByTick);
        m_pTickByTick->setFixedHeight(m_pPosition->height());
    } else {
        m_pVerLine->hide();
        auto* layout = new QVBoxLayout(m_pBookTicksBox);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
        layout->addWidget(m_pPosition);
        layout->addWidget(m_pTickByTick);
    }
    adjustLayout(nDir);
    emit sigDirectionChanged(nDir);
}

void CFutureQuotePageWidget::resizeEvent(QResizeEvent* event)
{
    CQuotePageBaseWidget::resizeEvent(event);
    if (m_pPosition != nullptr) {
        adjustLayout(m_pPosition->direction());
    }
}

void CFutureQuotePageWidget::hideEvent(QHideEvent* event)
{
    if (m_pRelatedQuote != nullptr) {
        m_pRelatedQuote->hide();
    }
    CQuotePageBaseWidget::hideEvent(event);
}

void CFutureQuotePageWidget::slotUpdateInstInfo()
{
    const double start = utils::GetTickCountMs();
    const auto step = [start](const char* text) { NLOG_DEBUG << text << utils::GetTickCountMs() - start; };
    if (m_pRelatedQuote != nullptr) {
        m_pRelatedQuote->setInstrument(m_msgInstrumentInfo);
    }
    step(" m_pRelatedQuote time :");
    m_pPosition->updateInstInfo(m_msgInstrumentInfo);
    step(" m_pPosition time :");
    m_pQuoteDetail->updateInstInfo(m_msgInstrumentInfo);
    step(" m_pQuoteDetail time :");
    m_pQuoteDetailInfo->updateInstInfo(m_msgInstrumentInfo);
    step(" m_pQuoteDetailInfo time :");
    m_pContractDetail->setInstrument(m_msgInstrumentInfo);
    step(" m_pContractDetail time :");
    m_pTickByTick->updateInstInfo(m_msgInstrumentInfo);
    step(" m_pTickByTick time :");
    m_pFoldButton->setVisible(m_pQuoteDetailInfo->isFoldable());
    step(" m_pQuoteDetailInfo time :");
    if (m_msgInstrumentInfo) {
        if (const auto client = reportProxyClient()) {
            client->QueryOptionalStockNews(std::make_shared<norva::common::InstrumentInfo>(*m_msgInstrumentInfo));
        }
    }
    step(" QueryRealtimeNews time :");
}

void CFutureQuotePageWidget::slotUpdateQuoteBs()
{
    m_pQuoteDetail->updateQuoteBs(m_msgQuoteBasicInfo);
    m_pQuoteDetailInfo->updateQuoteBs(m_msgQuoteBasicInfo);
}

void CFutureQuotePageWidget::slotUpdateSnapShot()
{
    m_pQuoteDetail->updateSnapShot(m_msgSnapShot);
    m_pQuoteDetailInfo->updateSnapShot(m_msgSnapShot);
    m_pTickByTick->updateSnapShot(m_msgSnapShot);
    m_pPosition->updateSnapShot(m_msgSnapShot);
}

void CFutureQuotePageWidget::slotUpdateKLineMinData()
{
    m_pQuoteDetailInfo->updateKLineMinData(m_msgKLineMin);
}

void CFutureQuotePageWidget::slotUpdateOrderBook()
{
    m_pQuoteDetail->updateOrderBook(m_msgOrderBook);
    m_pPosition->updateOrderBook(m_msgOrderBook);
}

void CFutureQuotePageWidget::slotUpdateTradeData()
{
    if (!m_msgTradeTick) {
        return;
    }
    m_pendingTicks.push_back(m_msgTradeTick);
    scheduleTickFlush();
}

void CFutureQuotePageWidget::scheduleTickFlush()
{
    if (m_pTickTimer->isActive()) {
        return;
    }
    // The first tick after a quiet spell goes at the next turn, the rest on the 16 ms grid.
    const qint64 now = m_tickClock.elapsed();
    const qint64 slot = now / kTickFlushMs;
    m_pTickTimer->start(slot > m_nTickSlot ? 0 : static_cast<int>((slot + 1) * kTickFlushMs - now));
}

void CFutureQuotePageWidget::flushTicks()
{
    m_nTickSlot = m_tickClock.elapsed() / kTickFlushMs;
    if (m_pendingTicks.empty()) {
        return;
    }
    const auto ticks = std::move(m_pendingTicks);
    m_pendingTicks.clear();
    m_pTickByTick->UpdateTradeTicks(ticks, false);
}

void CFutureQuotePageWidget::slotUpdateTradeStatus(pbq::TradeStatusData data)
{
    m_pQuoteDetail->slotUpdateTradeStatus(std::make_shared<pbq::TradeStatusData>(data));
}

void CFutureQuotePageWidget::slotUpdateCustomCode()
{
    m_pQuoteDetail->updateCustomCode(m_msgCustomCode);
}

}  // namespace norva::pylon::ui
