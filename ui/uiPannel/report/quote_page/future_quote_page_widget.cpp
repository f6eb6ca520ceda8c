/*
 * Lays out the futures page and passes each record on to the child widgets that draw it. Control
 * enters through the base's SetCode, which unsubscribes the old instrument, clears the widgets
 * with resetData, runs slotUpdateInstInfo and then subscribes anew; later records arrive in the
 * slotUpdate methods. Two shared flags steer the proxy subscription: m_bSubDone says that the last
 * request has gone out, m_bSubscribe which way the next one goes. The related-contracts popup is
 * made on first use and has no parent, so code that touches it checks for null and the page hides
 * and deletes it itself.
 */
#include "ui/uiPannel/report/quote_page/future_quote_page_widget.h"

#include <QHideEvent>
#include <QResizeEvent>
#include <QScrollArea>
#include <QVBoxLayout>

#include "bussiness/proxy/proxy_client.h"
#include "bussiness/proxy/proxy_quote_client.h"
#include "common/log/norva_log.h"
#include "common/utils/time_utils.h"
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

// Message code that handleMsg pairs with kRelatedTitleId to recognise a click on the
// related-contracts title.
constexpr std::uint32_t kLabelClicked = 209;
constexpr std::uint32_t kOpenInstrument = 5000009;

}  // namespace

CFutureQuotePageWidget::CFutureQuotePageWidget(QWidget* parent) : CBookQuotePageWidget("future", false, parent)
{
    setObjectName(QStringLiteral("CFutureQuotePageWidget"));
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
    // With both flags down this sends the unsubscribe request. It has to happen here, because this
    // class's override can no longer be reached once the base destructor runs.
    subscribeQuote();
    // Deleted after subscribeQuote, which still refreshes the popup; without a parent it is not
    // freed by Qt's object tree.
    delete m_pRelatedQuote;
}

// The order matters: createHeaderAndTab makes m_pQuoteTab, the parent of what follows, and the
// scroll area and the book and tick widgets must exist before the layouts take them.
void CFutureQuotePageWidget::initUi()
{
    createHeaderAndTab(tr("报价"), 12);
    m_pQuoteDetailInfo = new CQuoteDetailInfoFutureWidget(m_pQuoteTab);
    m_pQuoteDetailInfo->setFixedHeight(70);
    auto* tabLayout = new QVBoxLayout(m_pQuoteTab);
    tabLayout->setContentsMargins(0, 0, 0, 0);
    tabLayout->setSpacing(0);
    tabLayout->addWidget(m_pQuoteDetailInfo);
    addFoldButton(tabLayout, QStringLiteral("future_fold_button"));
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
    tabLayout->addWidget(m_pRelatedTitle);
    auto* titleBorder = new uicore::CBaseBorderWidget(m_pQuoteTab);
    titleBorder->setBorderSides(8);
    titleBorder->setFixedHeight(1);
    tabLayout->addWidget(titleBorder);
    createScrollArea(Qt::ScrollBarAlwaysOff, QStringLiteral("background-color:transparent;"));
    tabLayout->addWidget(m_pScrollArea, 1);

    createBookTicks(CPositionWidget::kFuturesPage);
    // adjustLayout reads this height and that of the contract attributes back when it sizes the
    // scroll content.
    m_pTickByTick->setFixedHeight(230);
    m_pContractDetail = new CContractAttributeWidget(m_pScrollContent);
    m_pContractDetail->setFixedHeight(340);
    auto* contentLayout = new QVBoxLayout(m_pScrollContent);
    contentLayout->setContentsMargins(0, 0, 0, 0);
    contentLayout->setSpacing(0);
    contentLayout->addWidget(m_pBookTicksBox);
    contentLayout->addWidget(m_pContractDetail);
    contentLayout->addStretch(1);
    connectBook();
}

// A request goes out only with an instrument set and m_bSubDone down, so repeated calls send
// nothing. The direction is read from m_bSubscribe, which is raised afterwards even if the request
// was an unsubscribe; a caller that wants to unsubscribe therefore lowers both flags right before
// the call.
void CFutureQuotePageWidget::subscribeQuote()
{
    if (m_msgInstrumentInfo && !m_bSubDone) {
        const auto list = requestInstruments();
        subscribeChildren(list, m_bSubscribe, 0);
        subscribeTicks(list, m_bSubscribe, 0);
        m_bSubDone = true;
        m_bSubscribe = true;
    }
    if (m_msgInstrumentInfo && m_pRelatedQuote != nullptr) {
        m_pRelatedQuote->refreshSubscription();
    }
}

void CFutureQuotePageWidget::resubscribeQuote()
{
    // Lowering this flag forces the request out again; otherwise subscribeQuote would count the
    // earlier one as done.
    m_bSubDone = false;
    m_bSubscribe = true;
    subscribeQuote();
    ticksResumed();
    if (m_pRelatedQuote != nullptr) {
        m_pRelatedQuote->refreshSubscription();
    }
}

void CFutureQuotePageWidget::unsubscribeQuote()
{
    m_bSubDone = false;
    m_bSubscribe = false;
    subscribeQuote();
    ticksMissed();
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

void CFutureQuotePageWidget::setDirection(int direction)
{
    m_pPosition->slotSelecDirItemClicked(direction);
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
    clearBookData();
    m_pContractDetail->clearValues();
    m_pPosition->setOrderBookData(nullptr);
}

// Clears the two headers as well as what clearQuoteData covers. SetCode calls it before it stores
// the next instrument, so the old values go before the new one is shown.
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
        // The popup is also the context object, so the connection ends with it. The page deletes
        // the popup in its destructor, which keeps the captured this valid for the lambda.
        connect(m_pRelatedQuote, &CRelatedQuoteWidget::signalChangeSymbol, m_pRelatedQuote, [this](QString key) {
            deliverMsg(kOpenInstrument, static_cast<std::uint32_t>(-1), 0, key, nullptr);
        });
    }
    // The popup is a top-level window and needs screen coordinates. A title whose corner is at
    // (1000, 300) on the screen puts the popup at (624, 425).
    const QPoint global = mapToGlobal(m_pRelatedTitle->mapTo(this, QPoint(0, 0)));
    m_pRelatedQuote->move(global.x() - 376, global.y() + 125);
    m_pRelatedQuote->show();
    m_pRelatedQuote->setInstrument(m_msgInstrumentInfo);
}

bool CFutureQuotePageWidget::handleMsg(std::uint32_t code, std::uint32_t w, std::uint32_t l, QString text, void* data)
{
    if (code == uicore::msg::MsgCommand && w == static_cast<std::uint32_t>(kFoldButtonId)) {
        m_pQuoteDetailInfo->setFold(toggleFold());
        m_pQuoteDetailInfo->layoutItems();
    } else if (code == kLabelClicked && w == static_cast<std::uint32_t>(kRelatedTitleId)) {
        openRelatedPopup();
    }
    return CBookQuotePageWidget::handleMsg(code, w, l, text, data);
}

// With direction 0 the ticks add their height to the content; otherwise they are left out of the
// sum and the book gets half the width. With a book 200 high and fixed heights of 340, 230 and 30,
// the content is 815 or 585 high; a page 401 wide gives the book 401 or 200.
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
    layBookTicks(nDir, 0);
    adjustLayout(nDir);
    emit sigDirectionChanged(nDir);
}

void CFutureQuotePageWidget::resizeEvent(QResizeEvent* event)
{
    CBookQuotePageWidget::resizeEvent(event);
    if (m_pPosition != nullptr) {
        adjustLayout(m_pPosition->direction());
    }
}

void CFutureQuotePageWidget::hideEvent(QHideEvent* event)
{
    // Being a window of its own, the popup would stay on the screen when the page is hidden.
    if (m_pRelatedQuote != nullptr) {
        m_pRelatedQuote->hide();
    }
    CBookQuotePageWidget::hideEvent(event);
}

void CFutureQuotePageWidget::slotUpdateInstInfo()
{
    const double start = utils::GetTickCountMs();
    // start is not moved on, so each line logs the time since the slot began: steps that end after
    // 5 and 12 ms log 5 and 12.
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
    // Asked after updateInstInfo has given the grid the new instrument, since the answer may
    // change with it.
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
    // Ticks go to a queue, not straight to a widget as the other records do.
    queueTradeTick();
}

}  // namespace norva::pylon::ui
