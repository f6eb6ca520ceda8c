// The confirmation form: its widgets, the fills of a futures, stock or MT5 request, and its
// buttons. The quote feed, the warnings and the fee estimate are in trade_form_feed.cpp.
#include "ui/uiDialog/trade_confirm/trade_form_widget.h"

#include <QDateTime>
#include <QHBoxLayout>
#include <QResizeEvent>
#include <QVBoxLayout>

#include <cmath>
#include <iterator>

#include "bussiness/bussiness_center.h"
#include "bussiness/calculator/tradehelper/market_predicates.h"
#include "bussiness/calculator/tradehelper/trade_texts.h"
#include "bussiness/proxy/proxy_quote_client.h"
#include "bussiness/zhongtai/zhong_tai_trd_client.h"
#include "common/utils/market_time.h"
#include "common_msg_def.pb.h"
#include "configure/configure_mgr.h"
#include "configure/settings_configure_item.h"
#include "core/UiCore/Widgets/layout_widgets.h"
#include "core/UiCore/Widgets/message_box.h"
#include "core/UiCore/Widgets/msg_codes.h"
#include "core/UiCore/Widgets/push_button.h"
#include "core/UiCore/utils/format_utils.h"
#include "datacenter/contract_data.h"
#include "datacenter/gui_relay.h"
#include "datacenter/i_data_center.h"
#include "mt5_msg.pb.h"
#include "trade_msg_def.pb.h"
#include "ui/uiDialog/trade_confirm/attribute_item.h"
#include "ui/uiDialog/trade_confirm/confirm_figures.h"

namespace norva::pylon::ui {

using uicore::CImageWidget;
using uicore::CLabel;
using uicore::CPushButton;
using uicore::CSimpleTextWidget;
using uicore::CWidgetList;

namespace {

constexpr int kWidth = 300;
// Height each fill starts from, in pixels. resetForm applies it, the fills copy it into
// m_nBaseHeight, and grow adds to that for the optional parts.
constexpr int kResetHeight = 320;
constexpr int kRowStep = 15;
constexpr int kNoteGrowth = 80;
// These action codes choose the title and the branches below. The current one is also what
// handleMsg sends out when the form is confirmed.
constexpr int kCancelAction = 18;
constexpr int kModifyAction = 17;
constexpr int kPlaceAction = 19;
constexpr int kTradeHkfe = 6;
constexpr int kMt5Market = 200;
constexpr int kMt5Pending = 201;
constexpr int kMt5TimeSpecified = 2;

// Row ids in screen order, not numeric order. buildUi creates one row for each entry, so moving an
// entry moves the row on the form. In kStockRows, id 14 is sixth and so gets index 5 in m_rows.
const int kMt5Rows[] = {1, 2, 3, 8, 5, 6, 7, 9, 10, 11};
const int kFuturesRows[] = {2, 3, 4, 5, 8, 12, 13, 9, 10, 11};
const int kStockRows[] = {2, 3, 4, 5, 8, 14, 9, 10, 11};

// Gives 0 when the settings are missing, not open, or hold -1. sideColor takes any other value as
// the order to swap the buy and sell colours.
int upColorSetting()
{
    cfg::CSettingsConfigureItem* settings = cfg::CConfigureMgr::getInstance()->getSettingsItem();
    if (settings == nullptr || !settings->isOpen()) {
        return 0;
    }
    const int mode = settings->getUpColor();
    return mode == -1 ? 0 : mode;
}

// Prices travel as integers with an implied decimal point: 12345 with precision 2 becomes 123.45,
// and is formatted with the same precision.
QString scaled(std::int64_t value, int precision)
{
    return uicore::formatNumber(static_cast<double>(value) / std::pow(10.0, precision), precision);
}

int precisionOf(const trade_gateway::InsertOrderReq& req)
{
    // A hostile precision must not blow the text up.
    return static_cast<int>(req.precision() > 18 ? 18 : req.precision());
}

// The expiry counts seconds while marketDateTime is given milliseconds, hence the factor of 1000.
// The cast comes before the multiplication, so the arithmetic is signed 64-bit.
QString mt5Date(std::uint64_t seconds, bool withTime)
{
    const QDateTime at = uicore::marketDateTime(static_cast<qint64>(seconds) * 1000);
    return at.toString(withTime ? QStringLiteral("yyyy-MM-dd hh:mm") : QStringLiteral("yyyy-MM-dd"));
}

}  // namespace

// Any of the three services may be absent as far as this form is concerned: the code here tests
// each for null before using it.
CTradeFormServices CTradeFormServices::fromCenter()
{
    auto* center = bussiness::CBussinessCenter::getInstance();
    CTradeFormServices services;
    services.dataCenter = center->getDataCenter();
    services.quoteProxy = center->getProxyQuoteClient();
    services.zhongTai = center->zhongTaiTradeClient();
    return services;
}

// The market is fixed for the life of the form. It has to be set before buildUi runs, because the
// row list is picked from it, and setOrderInfo and the MT5 fills return at once when called on a
// form of the wrong market.
CTradeFormWidget::CTradeFormWidget(int market, QWidget* parent, CTradeFormServices services)
    : CImageWidget(QStringLiteral("norva_bg_popup"), 10, 20, 10, 12, parent),
      m_nMarket(market),
      m_services(std::move(services)),
      m_pQuoteRelay(datacenter::CGuiRecordRelay::create()),
      m_pFeeRelay(datacenter::CGuiRecordRelay::create())
{
    setObjectName(QStringLiteral("trade_form_widget"));
    buildUi();
    connect(this, &CTradeFormWidget::sigPredictData, this, &CTradeFormWidget::slotPredictData);
    connect(this, &CTradeFormWidget::sigLastSubData, this, &CTradeFormWidget::slotLastSubData);
    // Store callbacks only hand records to the relays, which emit on this thread.
    connect(m_pQuoteRelay.get(), &datacenter::CGuiRecordRelay::sigRecord, this,
            [this](const data::IMessagePtr& record) { emit sigLastSubData(record); });
    connect(m_pFeeRelay.get(), &datacenter::CGuiRecordRelay::sigRecord, this,
            [this](const data::IMessagePtr& record) { emit sigPredictData(record); });
    if (m_services.zhongTai) {
        // Automatic: the status comes from the client's network thread and is handled here.
        connect(m_services.zhongTai.get(), &zhongtai::CZhongTaiClient::sigLoginStatus, this,
                &CTradeFormWidget::slotLoginStatus);
    }
    if (m_services.quoteProxy) {
        m_nSubscriberId = m_services.quoteProxy->RegisterSubscriber("CTradeFormWidget", false);
    }
}

CTradeFormWidget::~CTradeFormWidget()
{
    // A form taken away while shown leaves nothing at the proxy.
    unsubscribeQuote();
}

// Creates every widget once; later fills only change texts, visibility and height. The rows must
// exist before the layout loop adds them, and retranslateTexts and resetForm come last because
// they touch widgets made throughout this method.
void CTradeFormWidget::buildUi()
{
    // Provisional height: resetForm at the end of this method replaces it with kResetHeight.
    setFixedSize(kWidth, 410);

    m_pTitle = new CSimpleTextWidget(QString(), this);
    m_pTitle->setFontKey(QStringLiteral("fnt_18"));
    m_pTitle->setColorKey(QStringLiteral("clr_default"));
    // This button is not put in any layout. resizeEvent places it in the top right corner.
    m_pClose = new CPushButton(QStringLiteral("norva_login_close"), 3, kCloseId, this);
    m_pClose->setFixedSize(30, 30);
    auto* separator = new CImageWidget(QStringLiteral("norva_line_hor"), 2, 4, 0, 1, this);
    separator->setFixedSize(260, 2);
    m_pMarketIcon = new CLabel(this);
    m_pMarketIcon->setFixedSize(18, 12);
    m_pMarketIcon->setImageKey(QStringLiteral("com_fut"));
    m_pInstrumentText = new CSimpleTextWidget(QString(), this);
    m_pInstrumentText->setFontKey(QStringLiteral("fnt_16"));
    m_pInstrumentText->setColorKey(QStringLiteral("clr_default"));
    // Icon 18, spacing 6 and text 235 make 259, which fits the 260 left between the two body
    // margins of 20 in a form 300 wide. A longer name wraps, and growForWrappedInstrument then
    // adds the height.
    m_pInstrumentText->setFixedWidth(235);
    m_pInstrumentText->setTextFlags(Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap);

    // Called on the spot, so rowIds is the pair itself. The pointer stays valid because the arrays
    // have static storage. A market that is neither MT5 nor futures gets the stock rows.
    const auto rowIds = [this]() -> std::pair<const int*, int> {
        if (m_nMarket == MarketMt5) {
            return {kMt5Rows, static_cast<int>(std::size(kMt5Rows))};
        }
        if (m_nMarket == MarketFutures) {
            return {kFuturesRows, static_cast<int>(std::size(kFuturesRows))};
        }
        return {kStockRows, static_cast<int>(std::size(kStockRows))};
    }();
    for (int i = 0; i < rowIds.second; ++i) {
        auto* item = new CAttributeItem(QMargins(0, 0, 0, 0), QStringLiteral("fnt_14"), this);
        // The size is read before push_back, so it is the index this item is about to take.
        // Swapping the two lines would shift every lookup by one.
        m_rowIndex.insert(rowIds.first[i], m_rows.size());
        m_rows.push_back(item);
    }

    m_pTPlusOne = new CSimpleTextWidget(QStringLiteral("T+1"), this);
    m_pTPlusOne->setFontKey(QStringLiteral("fnt_14"));
    m_pTPlusOne->setColorKey(QStringLiteral("clr_default"));
    m_pNoteLabel = new CLabel(this);
    m_pNoteLabel->setWordWrap(true);
    m_pNoteLabel->setFontKey("fnt_14");
    m_pNoteLabel->setColorKey("clr_default_gray");
    m_pNoteLabel->setFixedWidth(240);
    m_pNoteLabel->hide();

    m_pWarningPanel = new CWidgetList(CWidgetList::Vertical, "norva_trade_title_bg", 5, 7, 5, 7, this);
    m_pWarningPanel->setObjectName(QStringLiteral("trade_form_warning"));
    m_pWarningPanel->setFixedHeight(54);
    m_pWarningPanel->setMargin(9);
    m_pWarningLabel = new CLabel(m_pWarningPanel);
    m_pWarningLabel->setWordWrap(true);
    m_pWarningLabel->setFontKey("fnt_14");
    m_pWarningLabel->setColorKey("clr_rise");
    m_pWarningLabel->setFixedWidth(240);
    m_pWarningLabel->setAlignment(Qt::AlignCenter);
    m_pWarningLabel->setContentsMargins(9, 0, 9, 0);
    m_pWarningPanel->addStretchWidget(m_pWarningLabel, 1, 1);

    m_pOk = new CPushButton(QStringLiteral("bg_button_blue"), 4, kOkId, 2, 4, 2, 4, this);
    m_pOk->setFixedSize(80, 30);
    m_pOk->setTextColorKey("clr_dialog_ok_btn_color");
    m_pOk->setFontKey("fnt_14");
    m_pCancel = new CPushButton(QStringLiteral("bg_button_white"), 3, kCancelId, 2, 4, 2, 4, this);
    m_pCancel->setFixedSize(80, 30);
    m_pCancel->setTextColorKey("clr_dialog_cancel_btn_color");
    m_pCancel->setFontKey("fnt_14");

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    outer->addSpacing(12);
    outer->addWidget(m_pTitle, 0, Qt::AlignHCenter);
    outer->addSpacing(14);
    auto* body = new QVBoxLayout();
    body->setContentsMargins(20, 0, 20, 29);
    body->setSpacing(3);
    body->addWidget(separator, 0, Qt::AlignHCenter);
    body->addSpacing(8);
    auto* header = new QHBoxLayout();
    header->setContentsMargins(0, 0, 0, 0);
    header->setSpacing(6);
    header->addWidget(m_pMarketIcon, 0, Qt::AlignTop);
    header->addWidget(m_pInstrumentText);
    header->addStretch();
    body->addLayout(header);
    body->addSpacing(7);
    for (CAttributeItem* item : m_rows) {
        body->addWidget(item);
    }
    auto* tLine = new QHBoxLayout();
    tLine->setContentsMargins(0, 0, 0, 0);
    tLine->addStretch();
    tLine->addWidget(m_pTPlusOne);
    body->addLayout(tLine);
    body->addSpacing(7);
    body->addWidget(m_pNoteLabel);
    body->addSpacing(5);
    body->addWidget(m_pWarningPanel);
    // Takes up the spare height, so the buttons stay at the bottom when grow makes the form
    // taller.
    body->addStretch();
    auto* buttons = new QHBoxLayout();
    buttons->setContentsMargins(0, 0, 0, 0);
    buttons->setSpacing(20);
    buttons->addStretch();
    buttons->addWidget(m_pOk);
    buttons->addWidget(m_pCancel);
    buttons->addStretch();
    body->addLayout(buttons);
    outer->addLayout(body);

    retranslateTexts();
    resetForm();
}

// Covers the fixed texts only. Row values hold translated words too, and retranslateUi renews
// those by running the fill again.
void CTradeFormWidget::retranslateTexts()
{
    m_pTitle->setText(titleForAction(m_nAction));
    m_pNoteLabel->setText(tr("预估总费用和金额与实际总费用和金额会因应不同收费计划有所差异"));
    for (auto it = m_rowIndex.cbegin(); it != m_rowIndex.cend(); ++it) {
        m_rows[it.value()]->setTitle(rowTitle(it.key()));
    }
    m_pOk->setText(tr("确定"));
    m_pCancel->setText(tr("取消"));
}

// The price and quantity rows are worded differently for MT5. An id without a case gets an empty
// title.
QString CTradeFormWidget::rowTitle(int id) const
{
    switch (id) {
        case RowOrderNo:
            return tr("订单号");
        case RowSide:
            return tr("方向");
        case RowType:
            return tr("类型");
        case RowTrigger:
            return tr("触发价");
        case RowPrice:
            return m_nMarket == MarketMt5 ? tr("价位") : tr("价格");
        case RowStopLoss:
            return tr("止损");
        case RowTakeProfit:
            return tr("止盈");
        case RowQuantity:
            return m_nMarket == MarketMt5 ? tr("交易量") : tr("数量");
        case RowValidity:
            return tr("期限");
        case RowFee:
            return tr("预估总费用");
        case RowAmount:
            return tr("预估总金额");
        case RowChase:
            return tr("追价");
        case RowGradient:
            return tr("梯度");
        case RowPreMarket:
            return tr("盘前交易");
        default:
            return QString();
    }
}

// Only 17 and 18 have their own titles; every other action, 19 included, reads as a new order.
QString CTradeFormWidget::titleForAction(int action)
{
    if (action == kModifyAction) {
        return tr("改单确认");
    }
    if (action == kCancelAction) {
        return tr("订单撤销确认");
    }
    return tr("下单确认");
}

// Returns null for an id that the current market's list does not hold. setRowVisible and
// setRowValue then do nothing, which lets resetForm name rows without first checking that this
// form has them.
CAttributeItem* CTradeFormWidget::row(int id) const
{
    const auto it = m_rowIndex.constFind(id);
    return it == m_rowIndex.cend() ? nullptr : m_rows[it.value()];
}

void CTradeFormWidget::setRowVisible(int id, bool visible)
{
    if (CAttributeItem* item = row(id)) {
        item->setVisible(visible);
    }
}

// Finds the side by comparing the text with the translations of the known order words, so the text
// must be in the current language and worded exactly as here. Anything else gets the default
// colour. With the setting at 0 a buy takes clr_rise and a sell clr_fall; otherwise they change
// places.
QString CTradeFormWidget::sideColor(const QString& text) const
{
    const bool swap = upColorSetting() != 0;
    const QString buy = swap ? QStringLiteral("clr_fall") : QStringLiteral("clr_rise");
    const QString sell = swap ? QStringLiteral("clr_rise") : QStringLiteral("clr_fall");
    for (const char* source : {"买入", "买入限价", "买入止损", "买入止损限价"}) {
        if (text == tr(source)) {
            return buy;
        }
    }
    for (const char* source : {"卖出", "卖出限价", "卖出止损", "卖出止损限价"}) {
        if (text == tr(source)) {
            return sell;
        }
    }
    return QStringLiteral("clr_default");
}

void CTradeFormWidget::setRowValue(int id, const QString& text)
{
    CAttributeItem* item = row(id);
    if (item == nullptr) {
        return;
    }
    item->setValue(text);
    // The colour is set on every call, so a row never keeps the one from an earlier fill.
    item->setValueColor(id == RowSide ? sideColor(text) : QStringLiteral("clr_default"));
}

// Clears what a previous fill left and enables the confirm button again, so a fill that refuses
// its input must disable the button after this call. Not every row's visibility is restored: the
// price, chase, gradient and pre-market rows are left for the fills to set. m_nBaseHeight is not
// touched either; each fill reads it from height() right afterwards.
void CTradeFormWidget::resetForm()
{
    setFixedSize(kWidth, kResetHeight);
    m_pInstrumentText->setText(QString());
    for (CAttributeItem* item : m_rows) {
        item->setValue(QString());
    }
    m_pWarningLabel->setText(QString());
    m_pTPlusOne->hide();
    setRowVisible(RowOrderNo, false);
    // MT5 forms start without the validity row and the others without the trigger row. The fill
    // shows it again when the order type calls for it.
    setRowVisible(m_nMarket == MarketMt5 ? RowValidity : RowTrigger, false);
    setRowVisible(RowFee, false);
    setRowVisible(RowAmount, false);
    m_pWarningPanel->hide();
    m_pOk->setEnabled(true);
}

// Adds to the stored base, so several calls in one fill accumulate. A fill must first set
// m_nBaseHeight from the reset height, or the growth of the previous order would be counted again.
void CTradeFormWidget::grow(int amount)
{
    m_nBaseHeight += amount;
    setFixedHeight(m_nBaseHeight);
}

// Must run after the instrument text is set, since it counts the lines of the current text. One
// line adds nothing. Three lines with a line height of 18 and a spacing of 2 add 2 * 18 + 4 * 2 =
// 44.
void CTradeFormWidget::growForWrappedInstrument()
{
    const int lines = m_pInstrumentText->visualLines().size();
    if (lines > 1) {
        grow((lines - 1) * m_pInstrumentText->textLineHeight() + (lines + 1) * m_pInstrumentText->lineSpacing());
    }
}

// Fills the form for a futures or stock request. The form keeps its own copy, so later changes to
// the caller's object do not show up here. The steps depend on their order: drop the old feed,
// reset, find the instrument, fill the rows, subscribe, and show the warnings once the reference
// price is settled.
void CTradeFormWidget::setOrderInfo(const std::shared_ptr<trade_gateway::InsertOrderReq>& request, bool preMarket,
                                    int action)
{
    if (m_nMarket == MarketMt5) {
        return;
    }
    // The feed of the previous fill goes first: the proxy must not keep it.
    unsubscribeQuote();
    // Kept only for the comparison below, which decides whether the known price still applies.
    const InstrumentPtr previous = m_pInstrument;
    m_pOrderReq = request ? std::make_shared<trade_gateway::InsertOrderReq>(*request) : nullptr;
    m_bPreMarket = preMarket;
    m_pInstrument.reset();
    // NaN stands for no charge, so the figure of an earlier request is not carried into this one.
    m_dCharge = std::numeric_limits<double>::quiet_NaN();
    resetForm();
    // Has to follow resetForm; before it, height() would still include the growth of the last
    // fill.
    m_nBaseHeight = height();
    // Set before the rows are filled, because fillStock reads m_nAction to decide on the fee rows.
    m_nAction = action;
    m_pTitle->setText(titleForAction(action));
    m_pTitle->setColorKey(action == kCancelAction ? QStringLiteral("clr_rise") : QStringLiteral("clr_default"));
    // With no request the title is still shown, but nothing can be confirmed and no feed is
    // opened.
    if (!m_pOrderReq) {
        m_pOk->setEnabled(false);
        return;
    }
    const auto contracts = m_services.dataCenter ? m_services.dataCenter->getContractData() : nullptr;
    const trade_gateway::InsertOrderReq& req = *m_pOrderReq;
    if (contracts) {
        if (m_nMarket == MarketFutures) {
            // A futures request carries the counter (internal) code under the trade exchange's name.
            const std::string key = trade::common::ExchangeType_Name(req.exchange()) + "_" + req.instr_code();
            m_pInstrument = contracts->findInstrumentByCounterKey(key);
            if (!m_pInstrument) {
                m_pInstrument = contracts->findInstrumentByKey(key);
            }
        } else {
            m_pInstrument = contracts->findInstrumentByCode(req.instr_code());
        }
    }
    // Compares exchange and code rather than pointers, so a different object for the same
    // instrument still counts as the same. The reference price then survives a refill, for example
    // after a language change.
    const bool sameInstrument = previous && m_pInstrument &&
                                previous->base().exchange() == m_pInstrument->base().exchange() &&
                                previous->base().instr_code() == m_pInstrument->base().instr_code();
    if (!sameInstrument) {
        // The warnings of this fill must not use the previous instrument's price.
        m_dReferencePrice = kNoPrice;
    }
    // Both fill methods dereference m_pInstrument, so this check has to come before them.
    if (!m_pInstrument) {
        showInstrumentMissing(req.instr_code());
        return;
    }
    if (m_nMarket == MarketFutures) {
        fillFutures(req);
    } else {
        fillStock(req);
    }

    const bool internal = tradehelper::isShowInternalCode(m_pInstrument);
    const std::string& code = internal ? m_pInstrument->base().internal_code() : m_pInstrument->base().instr_code();
    m_pInstrumentText->setText(QStringLiteral("%1(%2)").arg(tradehelper::getInstrumentName(m_pInstrument),
                                                            QString::fromStdString(code)));
    // Tests the exchange in the request, while the fill methods use the one in the instrument.
    // Only this exchange shows the session label, which takes one row step.
    if (static_cast<int>(req.exchange()) == kTradeHkfe) {
        m_pTPlusOne->setText(req.is_add_one() == "Y" ? QStringLiteral("T+1") : QStringLiteral("T"));
        m_pTPlusOne->show();
        grow(kRowStep);
    }
    subscribeQuote(m_pInstrument);
    // The stored quote is only a fallback: a price kept from the same instrument is not replaced
    // by it.
    if (!tradehelper::isValidPrice(m_dReferencePrice)) {
        loadStoredQuote(m_pInstrument);
    }
    growForWrappedInstrument();
    m_pNoteLabel->hide();
    // fillStock shows the fee and amount rows for the same action without growing the form, so
    // these 80 pixels are all that is added for them and the note. A new US order reaches 320 + 15
    // + 80 = 415 if its name fits on one line.
    if (m_nMarket == MarketStock && action == kPlaceAction) {
        grow(kNoteGrowth);
        m_pNoteLabel->show();
    }
    showWarning();
}

void CTradeFormWidget::showInstrumentMissing(const std::string& code)
{
    // Nothing to show is nothing to confirm.
    m_pInstrumentText->setText(QString::fromStdString(code));
    m_pOk->setEnabled(false);
    showWarning();
}

// Sets the values first, then the visibility and height by order type. Above the reset height of
// 320, type 3 ends at 335 with its trigger row, type 17 at 350 with trigger and chase, and type 18
// at 365 with the gradient as well.
void CTradeFormWidget::fillFutures(const trade_gateway::InsertOrderReq& req)
{
    const int p = precisionOf(req);
    const int type = req.order_type();
    const int exchange = static_cast<int>(m_pInstrument->base().exchange());
    setRowValue(RowSide, req.direct() == 1 ? tr("买入") : tr("卖出"));
    QString typeText = tradehelper::getOrderTypeText(type, exchange);
    // Type 17 is worded by its mode, 0 or 1. Any other mode keeps the general text looked up
    // above.
    if (type == 17) {
        typeText = req.mode() == 0 ? tr("限价升势触发") : req.mode() == 1 ? tr("限价跌势触发") : typeText;
    }
    setRowValue(RowType, typeText);
    setRowValue(RowTrigger, scaled(req.stop_price(), p));
    const bool market = tradehelper::isFutureMarketOrderType(type) || type == 17 || type == 18;
    setRowValue(RowPrice, market ? tr("市价") : scaled(req.price(), p));
    setRowValue(RowQuantity, QString::number(req.vol()));
    // Time condition 2 is the dated one for futures, and its expiry is shown exactly as the
    // request carries it. fillStock uses 4 for the same purpose.
    setRowValue(RowValidity, req.time_codition() == 2 ? QString::fromStdString(req.expire_datetime())
                                                       : tradehelper::getFutureTimeInForceText(req.time_codition()));
    setRowValue(RowChase, scaled(static_cast<std::int64_t>(req.toler()), p));
    setRowValue(RowGradient, scaled(static_cast<std::int64_t>(req.price_step()), p));

    const bool trigger = type == 3 || type == 4 || type == 17 || type == 18;
    setRowVisible(RowTrigger, trigger);
    if (trigger) {
        grow(kRowStep);
    }
    const bool chase = type == 17 || type == 18;
    setRowVisible(RowChase, chase);
    // Set in both directions because resetForm does not bring the price row back. Without this, a
    // type 3 order filled after a type 17 one would show no price.
    setRowVisible(RowPrice, !chase);
    if (chase) {
        grow(kRowStep);
    }
    setRowVisible(RowGradient, type == 18);
    if (type == 18) {
        grow(kRowStep);
    }
}

void CTradeFormWidget::fillStock(const trade_gateway::InsertOrderReq& req)
{
    const int p = precisionOf(req);
    // Hidden first because resetForm leaves this row alone, and a US order filled earlier may have
    // left it showing.
    setRowVisible(RowPreMarket, false);
    // The charge is requested only for a new order. Changes and cancellations keep both rows
    // hidden, as resetForm left them.
    if (m_nAction == kPlaceAction) {
        setRowVisible(RowFee, true);
        setRowVisible(RowAmount, true);
        if (m_services.zhongTai) {
            m_services.zhongTai->DoStockOrderChargeReq(m_pOrderReq);
        }
    }
    setRowValue(RowSide, req.direct() == 1 ? tr("买入") : tr("卖出"));
    const int type = req.order_type();
    // Only types 1 to 5 are looked up; any other type shows dashes.
    setRowValue(RowType, type >= 1 && type <= 5 ? tradehelper::getHkOrderTypeText(type) : QStringLiteral("--"));
    setRowValue(RowTrigger, QString::number(static_cast<double>(req.stop_price()) / std::pow(10.0, p), 'g', 6));
    const int exchange = static_cast<int>(m_pInstrument->base().exchange());
    const bool us = tradehelper::isUsExchange(exchange);
    // The request's precision only places the decimal point, while the number of decimals shown
    // comes from the exchange. A price of 123450 with precision 3 is the value 123.45, printed
    // with that exchange's decimals.
    setRowValue(RowPrice, type == 2 ? tr("市价")
                                    : uicore::formatNumber(static_cast<double>(req.price()) / std::pow(10.0, p),
                                                           tradehelper::stockPriceDecimals(exchange)));
    if (us) {
        setRowValue(RowPreMarket, m_bPreMarket ? tr("允许") : tr("不允许"));
        setRowVisible(RowPreMarket, true);
        grow(kRowStep);
    }
    setRowValue(RowQuantity, QString::number(req.vol()));
    setRowValue(RowValidity, req.time_codition() == 4 ? QString::fromStdString(req.expire_datetime())
                                                       : tradehelper::getStockTimeInForceText(req.time_codition()));
    // Dashes hold the place until an estimate is known.
    setRowValue(RowFee, QStringLiteral("--"));
    setRowValue(RowAmount, QStringLiteral("--"));
}

// Fills the form for an MT5 order that is still a request. It clears m_pMt5Order, just as
// setMt5OrderChangeInfo clears m_pMt5Req, so at most one of the two is held. retranslateUi and
// refuseGoneMt5Expiry rely on that to tell which fill is on screen.
void CTradeFormWidget::setMt5OrderInfo(const std::shared_ptr<mt5::OrderAddReq>& request, int digits, int action)
{
    if (m_nMarket != MarketMt5) {
        return;
    }
    m_pMt5Req = request ? std::make_shared<mt5::OrderAddReq>(*request) : nullptr;
    m_pMt5Order.reset();
    m_nMt5Digits = digits;
    resetForm();
    m_nBaseHeight = height();
    m_nAction = action;
    m_pTitle->setText(titleForAction(action));
    m_pTitle->setColorKey(action == kCancelAction ? QStringLiteral("clr_rise") : QStringLiteral("clr_default"));
    if (!m_pMt5Req) {
        m_pOk->setEnabled(false);
        return;
    }
    const mt5::OrderAddReq& req = *m_pMt5Req;
    setRowValue(RowSide, tradehelper::getMt5OrderTypeText(req.type()));
    setRowValue(RowType, tradehelper::getMt5OrderKindText(req.action()));
    setRowValue(RowQuantity, mt5LotsText(req.volume()));
    setRowValue(RowPrice, uicore::formatNumber(req.price_order(), digits));
    setRowValue(RowStopLoss, uicore::formatNumber(req.price_sl(), digits));
    setRowValue(RowTakeProfit, uicore::formatNumber(req.price_tp(), digits));
    if (static_cast<int>(req.action()) == kMt5Pending) {
        // An expiry of 0 means the order stands until cancelled. Otherwise the date is shown, with
        // the time of day only when type_time is 2.
        setRowValue(RowValidity, req.time_expiration() == 0
                                     ? tr("取消前有效")
                                     : mt5Date(req.time_expiration(), static_cast<int>(req.type_time()) == kMt5TimeSpecified));
    }
    // Set both ways, because a market order hides the price row and resetForm would not show it
    // again for a pending order that follows.
    const bool pending = static_cast<int>(req.action()) != kMt5Market;
    setRowVisible(RowPrice, pending);
    setRowVisible(RowValidity, pending);
    m_pInstrumentText->setText(QString::fromStdString(req.symbol()));
    growForWrappedInstrument();
    showWarning();
}

// Fills the form for an order that already exists, to be changed or cancelled. Unlike
// setMt5OrderInfo it shows the order number, names the kind as pending without looking it up, and
// gives the time of day with any expiry.
void CTradeFormWidget::setMt5OrderChangeInfo(const std::shared_ptr<mt5::QueryOrderRsp>& order, int digits, int action)
{
    if (m_nMarket != MarketMt5) {
        return;
    }
    m_pMt5Order = order ? std::make_shared<mt5::QueryOrderRsp>(*order) : nullptr;
    m_pMt5Req.reset();
    m_nMt5Digits = digits;
    resetForm();
    m_nBaseHeight = height();
    m_nAction = action;
    m_pTitle->setText(titleForAction(action));
    m_pTitle->setColorKey(action == kCancelAction ? QStringLiteral("clr_rise") : QStringLiteral("clr_default"));
    if (!m_pMt5Order) {
        m_pOk->setEnabled(false);
        return;
    }
    const mt5::QueryOrderRsp& rec = *m_pMt5Order;
    setRowValue(RowOrderNo, QString::number(rec.order()));
    setRowVisible(RowOrderNo, true);
    setRowValue(RowSide, tradehelper::getMt5OrderTypeText(rec.type()));
    setRowValue(RowType, tr("挂单"));
    setRowValue(RowQuantity, mt5LotsText(rec.volume_intial()));
    setRowValue(RowPrice, uicore::formatNumber(rec.price_order(), digits));
    setRowValue(RowStopLoss, uicore::formatNumber(rec.price_sl(), digits));
    setRowValue(RowTakeProfit, uicore::formatNumber(rec.price_tp(), digits));
    setRowValue(RowValidity, rec.time_expiration() == 0 ? tr("取消前有效") : mt5Date(rec.time_expiration(), true));
    setRowVisible(RowPrice, true);
    setRowVisible(RowValidity, true);
    m_pInstrumentText->setText(QString::fromStdString(rec.symbol()));
    growForWrappedInstrument();
    showWarning();
}

// The first matching test wins, so the order of the tests matters. If none matches, the icon stays
// as it was, which is com_fut on a new form.
void CTradeFormWidget::setMarketIcon(int exchange, int category)
{
    QString key;
    if (tradehelper::isFutures(exchange, category)) {
        key = QStringLiteral("com_fut");
    } else if (tradehelper::isHkFuturesOption(exchange, category)) {
        key = QStringLiteral("com_opt");
    } else if (tradehelper::isHkStock(exchange, category, true)) {
        key = QStringLiteral("com_hk");
    } else if (tradehelper::isUsStock(exchange, category)) {
        key = QStringLiteral("com_us");
    } else if (tradehelper::isForex(exchange, category)) {
        key = QStringLiteral("com_fx");
    }
    if (!key.isEmpty()) {
        m_pMarketIcon->setImageKey(key);
        m_pMarketIcon->setProperty("imageKey", key);
    }
}

// Goes through handleMsg as a click on the close button would, so the receiver gets the same
// message with action 0 and an open feed is dropped.
void CTradeFormWidget::closeForm()
{
    handleMsg(uicore::msg::MsgCommand, kCloseId, 0, QString(), nullptr);
}

// Returns true when the confirmation must stop, after telling the user why. Cancelling an existing
// order skips the first branch and finds no request in the second, so the check runs with 0 for
// both validity and expiration.
bool CTradeFormWidget::refuseGoneMt5Expiry()
{
    // A deletion ends the order whatever its expiry; a change or a new order carries it.
    int validity = 0;
    std::int64_t expiration = 0;
    if (m_pMt5Order && m_nAction != kCancelAction) {
        validity = static_cast<int>(m_pMt5Order->type_time());
        expiration = static_cast<std::int64_t>(m_pMt5Order->time_expiration());
    } else if (m_pMt5Req) {
        validity = static_cast<int>(m_pMt5Req->type_time());
        expiration = m_pMt5Req->time_expiration();
    }
    // The form may have stood open past the expiry chosen: the server would refuse it (10022).
    if (tradehelper::mt5ExpirationAhead(validity, expiration)) {
        return false;
    }
    uicore::CMessageBox::question(this, QString(), tr("提示"), tradehelper::getMt5ExpiryRuleText(),
                                  uicore::CMessageBox::Ok, uicore::CMessageBox::Ok);
    return true;
}

// Closing and cancelling both send kFormMsg with 0, while confirming sends the action, such as 17
// for a change. The expiry check runs first because a refused confirmation must neither reach the
// receiver nor go on to the base class.
bool CTradeFormWidget::handleMsg(std::uint32_t msg, std::uint32_t w, std::uint32_t l, QString text, void* result)
{
    if (msg == uicore::msg::MsgCommand && w == kOkId && m_nMarket == MarketMt5 && refuseGoneMt5Expiry()) {
        return true;  // nothing goes; the form stays to be closed or confirmed again
    }
    if (msg == uicore::msg::MsgCommand) {
        if (w == kCloseId || w == kCancelId) {
            deliverMsg(kFormMsg, 0, 0, QString(), nullptr);
        } else if (w == kOkId) {
            deliverMsg(kFormMsg, static_cast<std::uint32_t>(m_nAction), 0, QString(), nullptr);
        }
        // Both are set only after a futures or stock fill that found its instrument, which is the
        // case where setOrderInfo goes on to subscribe.
        if (m_pOrderReq && m_pInstrument) {
            unsubscribeQuote();
        }
    }
    return CImageWidget::handleMsg(msg, w, l, text, result);
}

// Runs the last fill again from the stored order, since the row values contain translated words.
// This repeats the whole fill: the quote feed is reopened, and a new stock order asks for its
// charge again. A form not yet filled only gets its fixed texts renewed.
void CTradeFormWidget::retranslateUi()
{
    retranslateTexts();
    if (m_nMarket == MarketMt5) {
        if (m_pMt5Order) {
            // The argument is the member that the fill replaces. This works because the fill
            // finishes its copy before assigning it; the other two calls depend on the same order.
            setMt5OrderChangeInfo(m_pMt5Order, m_nMt5Digits, m_nAction);
        } else if (m_pMt5Req) {
            setMt5OrderInfo(m_pMt5Req, m_nMt5Digits, m_nAction);
        }
    } else if (m_pOrderReq) {
        setOrderInfo(m_pOrderReq, m_bPreMarket, m_nAction);
    }
}

void CTradeFormWidget::resizeEvent(QResizeEvent* event)
{
    // Keeps 8 pixels free on the right: at width 300 the button, 30 wide, sits at x = 262.
    m_pClose->move(width() - m_pClose->width() - 8, 15);
    CImageWidget::resizeEvent(event);
}

}  // namespace norva::pylon::ui
