/*
 * Draws the header of the quote detail page: code and name, the marks row with the watch button,
 * the price row and a row for the US pre-market or post-market session. updateInstInfo picks the
 * instrument, decides which labels it uses and subscribes to its trading status; the quote updates
 * that follow do nothing while no instrument is set. The main price comes from the snapshot first,
 * then from the basic info, and from the order book only when neither has given a valid price.
 * Directions are stored apart from their colours, so a change of colour mode can redraw without
 * new data. clearValues resets the prices and cached snapshots, which lets the lower-ranked
 * sources fill the price again.
 */
#include "ui/uiPannel/report/quote_detail_widget.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "bussiness/calculator/tradehelper/market_predicates.h"
#include "bussiness/calculator/tradehelper/quote_converters.h"
#include "bussiness/calculator/tradehelper/quote_keys.h"
#include "bussiness/calculator/tradehelper/shown_instrument_code.h"
#include "bussiness/calculator/tradehelper/trade_texts.h"
#include "bussiness/calculator/tradehelper/watch_list_keys.h"
#include "bussiness/proxy/proxy_client.h"
#include "bussiness/services/i_zhongtai_http_client.h"
#include "calc_msg_def.pb.h"
#include "common/log/norva_log.h"
#include "common/utils/time_utils.h"
#include "configure/configure_mgr.h"
#include "configure/user_configure_item.h"
#include "core/UiCore/Widgets/elided_label.h"
#include "core/UiCore/Widgets/labels.h"
#include "core/UiCore/Widgets/push_button.h"
#include "core/UiCore/utils/format_utils.h"
#include "datacenter/contract_data.h"
#include "datacenter/gui_relay.h"
#include "datacenter/i_data_center.h"
#include "datacenter/user_data/user_data.h"
#include "ui/uiPannel/report/report_services.h"

namespace norva::pylon::ui {

namespace {

namespace pbq = norva::quote;
using uicore::CLabel;
using uicore::CPushButton;

// Compared with the instrument's category_type, as category() returns it. That method gives 0
// without an instrument, which matches none of these.
constexpr int kFuture = 2;
constexpr int kForex = 3;
constexpr int kOption = 4;
// Direction codes, not signs: 0 means a rise, so a direction without a change has to be set to
// kFlat explicitly.
constexpr int kRise = 0;
constexpr int kFall = 1;
constexpr int kFlat = 2;

// Null when there is no data center, so callers check the result before reading rights or watch
// list records.
std::shared_ptr<datacenter::CUserData> pageUserData()
{
    const auto center = reportDataCenter();
    return center ? center->getUserData(std::string()) : nullptr;
}

// Falls back to 0 when the user configuration is not there. In this code only the value 1 matters:
// it selects the images ending in "_ft".
int userLanguage()
{
    const auto* users = cfg::CConfigureMgr::getInstance()->getUserItem();
    return users != nullptr ? users->getLanguage() : 0;
}

// A null font or colour leaves the label's own default, and a negative id leaves it without an id
// and without being made clickable. The label type is a parameter so that the status text can use
// an eliding label with the same setup.
template <class Label = CLabel>
Label* makeLabel(const QString& text, const char* font, const char* colour, int id, QWidget* parent)
{
    auto* label = new Label(text, parent);
    // Plain text keeps Qt from detecting markup: a name containing "<b>" is shown as those
    // characters.
    label->setTextFormat(Qt::PlainText);
    if (font != nullptr) {
        label->setFontKey(font);
    }
    if (colour != nullptr) {
        label->setColorKey(colour);
    }
    if (id >= 0) {
        label->setId(id);
        label->setClickable(true);
    }
    return label;
}

CPushButton* makeMark(const QString& image, int width, int height, int id, QWidget* parent)
{
    auto* button = new CPushButton(image, 1, id, parent);
    button->setFixedSize(width, height);
    return button;
}

QString timeText(std::int64_t seconds)
{
    return QString::fromStdString(utils::formatHkTime(seconds, " ")) + QStringLiteral("(CCT)");
}

// Colour key and arrow image of a direction in a colour mode.
std::pair<const char*, const char*> directionLook(int direction, int mode)
{
    // Mode 1 swaps the two colours while the arrow keeps pointing the same way: a rise gives
    // "clr_fall" with the green up arrow in mode 1, and "clr_rise" with the red up arrow in any
    // other mode.
    if (direction == kRise) {
        return mode == 1 ? std::make_pair("clr_fall", "norva_ico_green_up") : std::make_pair("clr_rise", "norva_ico_red_up");
    }
    if (direction == kFall) {
        return mode == 1 ? std::make_pair("clr_rise", "norva_ico_red_down")
                         : std::make_pair("clr_fall", "norva_ico_green_down");
    }
    // The empty image key is how the arrow updates recognise that there is nothing to draw and
    // hide their label.
    return {"clr_noChange", ""};
}

// Zero gives kFlat, and so does a NaN, because both comparisons fail for it.
int directionOf(double riseFall)
{
    return riseFall > 0 ? kRise : riseFall < 0 ? kFall : kFlat;
}

// The plus sign follows riseFall and not the value itself, so the change and its ratio agree on
// direction: with a riseFall of 0.2, a ratio of 1.25 also gets a plus. For a fall nothing is
// added, as the minus comes with the formatted number.
QString signedText(double value, int decimals, double riseFall, uicore::NumberFormatFlags flags = uicore::FormatNone)
{
    const QString text = uicore::formatNumber(value, decimals, flags);
    return riseFall > 0 ? QStringLiteral("+") + text : text;
}

}  // namespace

CQuoteDetailWidget::CQuoteDetailWidget(QWidget* parent) : CBaseWidget(parent)
{
    setObjectName(QStringLiteral("quote_detail_widget"));
    initUi();
    // The status relay in updateInstInfo emits this signal again for each record it accepts, so
    // all status handling ends in one slot.
    connect(this, &CQuoteDetailWidget::sigUpdateTradeStatus, this, &CQuoteDetailWidget::slotUpdateTradeStatus);
    // The HTTP client is optional here; without it the level icon is still refreshed by a new
    // instrument, a skin change or a language change.
    if (const auto client = reportProxyClient()) {
        if (const auto middle = client->getZhongTaiHttpClient()) {
            connect(middle.get(), &zhongtai::IZhongTaiHttpClient::UpdateCountUI, this,
                    &CQuoteDetailWidget::slotUpdateCountUI);
        }
    }
}

CQuoteDetailWidget::~CQuoteDetailWidget()
{
    // The subscription is released before the relay it delivers into, the same order
    // updateInstInfo uses when it changes instrument.
    m_tradeStatusSub.reset();
    m_pStatusRelay.reset();
}

void CQuoteDetailWidget::initUi()
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 10, 0, 0);
    layout->setSpacing(0);

    // Code and name sit in a widget of their own because updateInstInfo fixes its height to that
    // of the wrapped name, and placeExtendedRow builds the height of the whole header on it.
    m_pTopWidget = new uicore::CBaseWidget(this);
    auto* top = new QHBoxLayout(m_pTopWidget);
    top->setContentsMargins(10, 0, 10, 0);
    top->setSpacing(7);
    m_pCodeLabel = makeLabel(QStringLiteral("--"), "fnt_16_bold", "clr_default", -1, m_pTopWidget);
    m_pCodeLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_pNameLabel = makeLabel(QStringLiteral("-"), "fnt_16_bold", "clr_default", -1, m_pTopWidget);
    m_pNameLabel->setWordWrap(true);
    // The fixed width makes the wrapped height predictable: updateInstInfo reads the label's size
    // hint to learn how many lines a name takes.
    m_pNameLabel->setFixedWidth(260);
    m_pNameLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_pCodeLabel->setObjectName(QStringLiteral("quote_detail_code"));
    m_pNameLabel->setObjectName(QStringLiteral("quote_detail_name"));
    top->addWidget(m_pCodeLabel);
    top->addWidget(m_pNameLabel);
    top->addStretch();
    layout->addWidget(m_pTopWidget, 1);
    layout->addSpacing(4);

    auto* marks = new QHBoxLayout;
    marks->setContentsMargins(10, 0, 10, 0);
    marks->setSpacing(5);
    m_pMarketMark = makeMark(QStringLiteral("com_fut"), 18, 14, kMarkButtonId, this);
    m_pLevelMark = makeMark(QStringLiteral("norva_trading_ico_yan"), 14, 14, kMarkButtonId, this);
    m_pCurrencyMark = makeMark(QStringLiteral("norva_trading_ico_hkd"), 28, 14, kMarkButtonId, this);
    m_pMainMark = makeMark(QStringLiteral("norva_trading_ico_zl_normal"), 28, 14, kMarkButtonId, this);
    // The only button in this row with an id of its own; handleMsg recognises a press by it, while
    // the marks share kMarkButtonId.
    m_pWatchButton = new CPushButton(addImageKey(), 3, kWatchButtonId, this);
    m_pWatchButton->setFixedSize(38, 14);
    for (QWidget* mark : {static_cast<QWidget*>(m_pMarketMark), static_cast<QWidget*>(m_pLevelMark),
                          static_cast<QWidget*>(m_pCurrencyMark), static_cast<QWidget*>(m_pMainMark),
                          static_cast<QWidget*>(m_pWatchButton)}) {
        marks->addWidget(mark, 0, Qt::AlignVCenter);
    }
    marks->addStretch();
    layout->addLayout(marks);
    layout->addSpacing(4);

    auto* row3 = new QHBoxLayout;
    row3->setContentsMargins(5, 0, 5, 0);
    row3->setSpacing(4);
    m_pPriceLabel = makeLabel(QStringLiteral("--"), "fnt_16", "clr_rise", kIntradayLabelId, this);
    m_pBidLabel = makeLabel(QStringLiteral("--"), "fnt_16", "clr_rise", -1, this);
    m_pAskLabel = makeLabel(QStringLiteral("--"), "fnt_16", "clr_rise", -1, this);
    m_pArrowLabel = makeLabel(QString(), nullptr, nullptr, -1, this);
    m_pChangeLabel = makeLabel(QStringLiteral("--"), "fnt_12", "clr_rise", kIntradayLabelId, this);
    m_pRatioLabel = makeLabel(QStringLiteral("--"), "fnt_12", "clr_rise", kIntradayLabelId, this);
    m_pStatusLabel =
        makeLabel<uicore::CElidedLabel>(QString(), "fnt_10", "clr_default_gray", kIntradayLabelId, this);
    m_pTimeLabel = makeLabel(QString(), "fnt_10", "clr_default_gray", kIntradayLabelId, this);
    m_pStatusLabel->setAlignment(Qt::AlignVCenter);
    m_pTimeLabel->setAlignment(Qt::AlignVCenter);
    m_pPriceLabel->setObjectName(QStringLiteral("quote_detail_price"));
    m_pStatusLabel->setObjectName(QStringLiteral("quote_detail_status"));
    m_pChangeLabel->setObjectName(QStringLiteral("quote_detail_change"));
    m_pTimeLabel->setObjectName(QStringLiteral("quote_detail_time"));
    // Bid and ask share the row with price, arrow, change and ratio. They start hidden, and
    // updateInstInfo shows them for forex in place of the other four.
    m_pBidLabel->hide();
    m_pAskLabel->hide();
    m_pArrowLabel->hide();
    for (CLabel* label : {m_pPriceLabel, m_pBidLabel, m_pAskLabel, m_pArrowLabel, m_pChangeLabel, m_pRatioLabel}) {
        row3->addWidget(label);
    }
    row3->addStretch();
    row3->addWidget(m_pStatusLabel);
    row3->addWidget(m_pTimeLabel);
    layout->addLayout(row3);

    auto* row4 = new QHBoxLayout;
    row4->setContentsMargins(5, 0, 5, 0);
    row4->setSpacing(4);
    m_pExtPriceLabel = makeLabel(QStringLiteral("--"), "fnt_12", "clr_rise", kExtendedLabelId, this);
    m_pExtArrowLabel = makeLabel(QString(), nullptr, nullptr, kExtendedLabelId, this);
    // makeLabel turned clicking on because of the id, and the arrow image is not meant to react,
    // so it is switched off again.
    m_pExtArrowLabel->setClickable(false);
    m_pExtChangeLabel = makeLabel(QStringLiteral("--"), "fnt_12", "clr_rise", kExtendedLabelId, this);
    m_pExtRatioLabel = makeLabel(QStringLiteral("--"), "fnt_12", "clr_rise", kExtendedLabelId, this);
    m_pExtCaption = makeLabel(QString(), "fnt_10", "clr_default_gray", kExtendedLabelId, this);
    m_pExtTimeLabel = makeLabel(QString(), "fnt_10", "clr_default_gray", kExtendedLabelId, this);
    m_pExtCaption->setAlignment(Qt::AlignVCenter);
    m_pExtTimeLabel->setAlignment(Qt::AlignVCenter);
    for (CLabel* label : {m_pExtPriceLabel, m_pExtArrowLabel, m_pExtChangeLabel, m_pExtRatioLabel}) {
        row4->addWidget(label);
    }
    row4->addStretch();
    row4->addWidget(m_pExtCaption);
    row4->addWidget(m_pExtTimeLabel);
    layout->addLayout(row4);
    // No session is known yet, so the row starts hidden; placeExtendedRow brings it in once both
    // instrument and session call for it.
    showExtendedRow(false);
    m_pExtArrowLabel->hide();
}

// Maps the instrument's trade_currency number to its image, for example 3 to the HKD one. A number
// outside 1 to 13 gives an empty key.
QString CQuoteDetailWidget::currencyImageKey(int currency)
{
    switch (currency) {
    case 1:
        return QStringLiteral("norva_trading_ico_cny");
    case 2:
        return QStringLiteral("norva_trading_ico_usd");
    case 3:
        return QStringLiteral("norva_trading_ico_hkd");
    case 4:
        return QStringLiteral("norva_trading_ico_eurd");
    case 5:
        return QStringLiteral("norva_trading_ico_gbp");
    case 6:
        return QStringLiteral("norva_trading_ico_JPY");
    case 7:
        return QStringLiteral("norva_trading_ico_aud");
    case 8:
        return QStringLiteral("norva_trading_ico_cad");
    case 9:
        return QStringLiteral("norva_trading_ico_chfd");
    case 10:
        return QStringLiteral("norva_trading_ico_cnh");
    case 11:
        return QStringLiteral("norva_trading_ico_myrd");
    case 12:
        return QStringLiteral("norva_trading_ico_sgd");
    case 13:
        return QStringLiteral("norva_trading_ico_twd");
    default:
        return QString();
    }
}

int CQuoteDetailWidget::category() const
{
    return m_pInstrument ? m_pInstrument->proc().category_type() : 0;
}

// Futures and options use the instrument's precision as it is, and so does a call without an
// instrument, since the rule for the rest needs the exchange. For the others the decimals depend
// on the price and the change as well, so the same precision can give different decimals for two
// prices.
int CQuoteDetailWidget::priceDecimals(int precision, double price, double change) const
{
    const int c = category();
    if (c == kFuture || c == kOption || !m_pInstrument) {
        return precision;
    }
    return tradehelper::tradedChangeDecimals(m_pInstrument->base().exchange(), c, precision, price, change);
}

QString CQuoteDetailWidget::addImageKey() const
{
    return userLanguage() == 1 ? QStringLiteral("norva_trading_ico_addzx_ft") : QStringLiteral("norva_trading_ico_addzx");
}

// Draws m_bInWatchList and has to be called after the flag changes. The size goes with the image:
// the add image is 38 wide and the delete image 14.
void CQuoteDetailWidget::setWatchImage()
{
    if (m_bInWatchList) {
        m_pWatchButton->setImage(QStringLiteral("norva_trading_ico_delzx"), 3);
        m_pWatchButton->setFixedSize(14, 14);
    } else {
        m_pWatchButton->setImage(addImageKey(), 3);
        m_pWatchButton->setFixedSize(38, 14);
    }
}

void CQuoteDetailWidget::showExtendedRow(bool show)
{
    // The labels get their visibility before the arrow is updated, because updateExtendedArrow
    // asks the price label whether the row is shown. The arrow is left out of the loop since a
    // flat direction keeps it hidden even in a visible row.
    for (CLabel* label : {m_pExtPriceLabel, m_pExtChangeLabel, m_pExtRatioLabel, m_pExtCaption, m_pExtTimeLabel}) {
        label->setVisible(show);
    }
    if (!show) {
        m_pExtArrowLabel->hide();
    } else {
        updateExtendedArrow();
    }
}

// The extended session's row only while a US instrument is priced by that session: in the regular
// session and between days it has no figure and no caption to show.
void CQuoteDetailWidget::placeExtendedRow()
{
    const bool shown = m_pInstrument && tradehelper::isUsExchange(m_pInstrument->base().exchange()) &&
                       (m_nUsSessionType == 1 || m_nUsSessionType == 2);
    if (shown) {
        // Labelled before the session's first snapshot as well.
        m_pExtCaption->setText(m_nUsSessionType == 1 ? tr("盘前价") : tr("盘后价"));
    }
    showExtendedRow(shown);
    // minimumHeight is the name height set by setFixedHeight in updateInstInfo. With a name 21
    // high the header becomes 21 + 55 = 76, or 21 + 80 = 101 with the extended row.
    setFixedHeight(m_pTopWidget->minimumHeight() + (shown ? 80 : 55));
}

void CQuoteDetailWidget::updateInstInfo(const std::shared_ptr<norva::common::InstrumentInfo>& instrument)
{
    m_pInstrument = instrument;
    // With a null instrument the quote updates return early. The texts already on screen stay
    // until clearValues is called.
    if (!m_pInstrument) {
        return;
    }
    const int c = category();
    const int exchange = m_pInstrument->base().exchange();
    // The font comes before the text and the size hint below, since the height of a wrapped name
    // depends on both. Options use the normal weight.
    m_pNameLabel->setFontKey(c == kOption ? "fnt_16" : "fnt_16_bold");
    m_pNameLabel->setText(tradehelper::getInstrumentName(m_pInstrument));
    const int nameHeight = m_pNameLabel->sizeHint().height();
    // Has to precede placeExtendedRow, which reads this height to size the whole header.
    m_pTopWidget->setFixedHeight(nameHeight);
    placeExtendedRow();
    m_pCodeLabel->setText(QString::fromStdString(tradehelper::shownInstrumentCode(m_pInstrument)));
    QString market;
    if (c == kFuture || c == kOption) {
        market = c == kFuture ? QStringLiteral("com_fut") : QStringLiteral("com_opt");
        // Shown only for the future flagged as master; an instrument without a future part hides
        // it.
        m_pMainMark->setVisible(m_pInstrument->has_future() && m_pInstrument->future().is_master_instr());
        m_pCurrencyMark->setImage(currencyImageKey(m_pInstrument->base().trade_currency()), 1);
        m_pCurrencyMark->show();
        m_pBidLabel->hide();
        m_pAskLabel->hide();
    } else if (c == kForex) {
        m_pMainMark->hide();
        m_pCurrencyMark->hide();
        m_pLevelMark->hide();
        // Forex has no single last price here, so the price, arrow, change and ratio give way to
        // bid and ask.
        for (CLabel* label : {m_pPriceLabel, m_pArrowLabel, m_pChangeLabel, m_pRatioLabel}) {
            label->hide();
        }
        m_pBidLabel->show();
        m_pAskLabel->show();
        market = QStringLiteral("com_fx");
    } else {
        m_pMainMark->hide();
        m_pCurrencyMark->hide();
        m_pBidLabel->hide();
        m_pAskLabel->hide();
        if (tradehelper::isHkStock(exchange, c, true)) {
            market = QStringLiteral("com_hk");
        } else if (tradehelper::isUsStock(exchange, c)) {
            market = QStringLiteral("com_us");
        }
    }
    // Undoes what a forex instrument hid before this one. The arrow is not brought back here,
    // because updateRiseFallArrow shows it only when there is a direction to draw.
    if (c != kForex) {
        m_pLevelMark->show();
        m_pPriceLabel->show();
        m_pChangeLabel->show();
        m_pRatioLabel->show();
    }
    if (!market.isEmpty()) {
        m_pMarketMark->setImage(market, 1);
    }
    m_pMarketMark->setFixedSize(18, 14);

    // The trading status of this instrument from the contract store: the handle replaces the
    // previous instrument's, and its relay drops whatever of that one is still queued.
    auto key = std::make_shared<pbq::TradeStatusData>();
    key->set_exchange(m_pInstrument->base().exchange());
    // Options are keyed by their product code like futures, as the filter below takes them.
    key->set_productcode(c == kFuture || c == kOption ? m_pInstrument->proc().code() : m_pInstrument->base().instr_code());
    m_tradeStatusSub.reset();
    m_pStatusRelay = datacenter::CGuiRecordRelay::create();
    // The slot is connected before subscribing, so a record delivered straight away already has a
    // receiver.
    connect(m_pStatusRelay.get(), &datacenter::CGuiRecordRelay::sigRecord, this, [this](data::IMessagePtr record) {
        if (auto status = std::dynamic_pointer_cast<pbq::TradeStatusData>(record)) {
            NLOG_DEBUG << " receive TradeStatusData:" << status->ShortDebugString();
            emit sigUpdateTradeStatus(record);
        }
    });
    const auto center = reportDataCenter();
    // Without a data center or a contract store there is no subscription, and the rest of the
    // header still works.
    if (const auto contracts = center ? center->getContractData() : nullptr) {
        m_tradeStatusSub = datacenter::CGuiRecordRelay::subscribeLatest(
            m_pStatusRelay, contracts, datacenter::recordTypeId<pbq::TradeStatusData>(), tradehelper::MakeTradeStatusKey(key));
    }

    m_bInWatchList = false;
    // The first record with this code decides. A record marked deleted counts as not watched, and
    // with no user or no match the flag stays false.
    if (const auto user = pageUserData()) {
        for (const auto& code : tradehelper::GetCustomCodeList(user, datacenter::recordTypeId<datacenter::CCustomCode>())) {
            if (code && code->instr_code() == m_pInstrument->base().instr_code()) {
                m_bInWatchList = !code->deleted();
                break;
            }
        }
    }
    setWatchImage();
    updateQuoteLevelIcon();
}

void CQuoteDetailWidget::slotUpdateTradeStatus(data::IMessagePtr data)
{
    const auto status = std::dynamic_pointer_cast<pbq::TradeStatusData>(data);
    if (!m_pInstrument || !status) {
        return;
    }
    const int c = category();
    // Has to be the same choice as the key built in updateInstInfo, otherwise every status would
    // be dropped here. Since futures go by product code, two contract months of one product share
    // a status.
    const std::string& mine =
        c == kFuture || c == kOption ? m_pInstrument->proc().code() : m_pInstrument->base().instr_code();
    if (status->productcode() != mine) {
        NLOG_DEBUG << " filtered: mine" << mine << ",passby:" << status->ShortDebugString();
        return;
    }
    m_nTradeStatus = status->status();
    // Tells retranslateUi that m_nTradeStatus is a received value and not just its initial one.
    m_bHasStatus = true;
    m_pStatusLabel->setText(tradehelper::getTradingSessionText(m_nTradeStatus));
    const int exchange = m_pInstrument->base().exchange();
    if (tradehelper::isHkExchange(exchange)) {
        NLOG_INFO << " 港期港股 " << " status= " << m_nTradeStatus;
    } else if (tradehelper::isUsExchange(exchange)) {
        // The general session text is set first, and a US instrument replaces it only if this
        // status has a price label of its own. retranslateUi repeats the same choice.
        const QString us = tradehelper::getTradeStatusPriceLabel(m_nTradeStatus);
        if (!us.isEmpty()) {
            m_pStatusLabel->setText(us);
        }
    } else {
        NLOG_INFO << " 外期美股 " << " status= " << m_nTradeStatus;
    }
}

bool CQuoteDetailWidget::handleMsg(std::uint32_t code, std::uint32_t w, std::uint32_t l, QString text, void* data)
{
    // The flag is flipped first, so changeCustomCode receives the state the user asks for. The
    // message then goes on to the base class like any other.
    if (code == 5 && w == kWatchButtonId) {
        m_bInWatchList = !m_bInWatchList;
        changeCustomCode(m_bInWatchList);
    }
    return CBaseWidget::handleMsg(code, w, l, text, data);
}

void CQuoteDetailWidget::changeCustomCode(bool add)
{
    if (!m_pInstrument) {
        return;
    }
    if (add) {
        // The button keeps the add image until this request's own answer.
        reportAddCustomCode(m_pInstrument, this, [this](int nRet, QString text) { slotAddCustomResult(nRet, std::move(text)); });
        return;
    }
    m_pWatchButton->setImage(addImageKey(), 3);
    m_pWatchButton->setFixedSize(38, 14);
    // A failed removal leaves the instrument watched, and is told with its reason.
    reportDelCustomCode(m_pInstrument, this, [this](int nRet, QString text) {
        // On success nothing is left to do: the press cleared the flag and the add image is
        // already showing. On failure both are put back.
        if (nRet == 0) {
            return;
        }
        m_bInWatchList = true;
        setWatchImage();
        if (!text.isEmpty()) {
            reportWarning(this, text);
        }
    });
}

void CQuoteDetailWidget::slotAddCustomResult(int nRet, QString errormsg)
{
    if (nRet == 0) {
        m_bInWatchList = true;
        setWatchImage();
        return;
    }
    // The press had already set the flag, so a refused request turns it back before the image is
    // drawn.
    m_bInWatchList = !m_bInWatchList;
    setWatchImage();
    if (!errormsg.isEmpty()) {
        reportWarning(this, errormsg);
    }
}

// Takes the record's state without comparing codes, so the caller has to pass the record of the
// instrument on show.
void CQuoteDetailWidget::updateCustomCode(const std::shared_ptr<datacenter::CCustomCode>& code)
{
    if (!code) {
        return;
    }
    m_bInWatchList = !code->deleted();
    setWatchImage();
}

void CQuoteDetailWidget::updateQuoteBs(const std::shared_ptr<pbq::QuoteBasicInfo>& basic)
{
    // A valid last price from a snapshot outranks the basic info, and a spread is never priced
    // from here.
    if (!m_pInstrument || !basic || (m_pInstrument->has_future() && m_pInstrument->future().is_spread()) ||
        tradehelper::isValidPrice(m_dLastPrice)) {
        return;
    }
    const auto local = tradehelper::toLocalQuoteSnapshot(basic, category());
    if (!local) {
        return;
    }
    m_dBasicPrice = local->last();
    const int precision = static_cast<int>(basic->common_info().precision());
    if (category() == kForex) {
        // Bid, ask and their previous values all start at this price, so the first quote is
        // coloured against it: after 7.80 here, a bid of 7.81 shows as a rise and a bid of 7.80 as
        // unchanged.
        m_dAsk = m_dPrevAsk = m_dBid = m_dPrevBid = m_dBasicPrice;
        m_pPriceLabel->setText(uicore::formatNumber(m_dBasicPrice, 3));
        m_pBidLabel->setText(uicore::formatNumber(m_dBid, precision));
        m_pAskLabel->setText(uicore::formatNumber(m_dAsk, precision));
        m_pBidLabel->setColorKey("clr_noChange");
        m_pAskLabel->setColorKey("clr_noChange");
        return;
    }
    m_pPriceLabel->setText(uicore::formatNumber(m_dBasicPrice, priceDecimals(precision, m_dBasicPrice)));
}

void CQuoteDetailWidget::updateSnapShot(const std::shared_ptr<pbq::QuoteSnapshot>& snapshot)
{
    // A snapshot of another code, such as a late one of the previous instrument, is dropped.
    if (!m_pInstrument || !snapshot || snapshot->common_info().instr_code() != m_pInstrument->base().instr_code()) {
        return;
    }
    m_pSnapshot = snapshot;
    const int precision = static_cast<int>(snapshot->common_info().precision());
    if (category() == kForex) {
        const auto local = tradehelper::toLocalForexSnapshot(snapshot);
        // The old quotes are saved before they are overwritten, because the colours below compare
        // the new value with the one before it and not with a close.
        m_dPrevAsk = m_dAsk;
        m_dPrevBid = m_dBid;
        m_dAsk = local->forexs().ask();
        m_dBid = local->forexs().bid();
        m_pBidLabel->setText(uicore::formatNumber(m_dBid, precision));
        m_pAskLabel->setText(uicore::formatNumber(m_dAsk, precision));
        const auto colour = [this](double value, double previous) {
            return directionLook(value > previous ? kRise : value < previous ? kFall : kFlat, m_nRiseFallMode).first;
        };
        m_pBidLabel->setColorKey(colour(m_dBid, m_dPrevBid));
        m_pAskLabel->setColorKey(colour(m_dAsk, m_dPrevAsk));
        // At UTC+8 whatever the machine's zone, as for every other instrument.
        m_pTimeLabel->setText(timeText(static_cast<std::int64_t>(snapshot->source_update_time() / 1000000000ull)));
        return;
    }
    const bool spread = m_pInstrument->has_future() && m_pInstrument->future().is_spread();
    const auto last = tradehelper::toLocalQuoteSnapshotFromSnapshot(snapshot, category());
    // A spread's last is taken even if isValidPrice rejects it, as the difference of two prices
    // can be zero or negative. For anything else an invalid last leaves the shown price alone.
    if (last && (tradehelper::isValidPrice(last->last()) || spread)) {
        m_dLastPrice = last->last();
        m_pPriceLabel->setText(uicore::formatNumber(m_dLastPrice, priceDecimals(precision, m_dLastPrice)));
    }
    const auto change = tradehelper::toLocalQuoteSnapshotRiseFall(snapshot);
    // Before the day's first trade (a last of 0) the server's change is one from no price.
    const bool traded = spread || tradehelper::hasTradedLast(*snapshot);
    const double riseFall = change && traded ? change->rise_fall() : 0;
    m_nDirection = directionOf(riseFall);
    // Colours price, change and ratio and sets the arrow, so it has to run before the branch
    // below, which overrides part of that for a spread or an untraded instrument.
    updateRiseFallArrow();
    if (spread || !traded) {
        m_pChangeLabel->setText(QStringLiteral("--"));
        m_pRatioLabel->setText(QStringLiteral("--"));
        m_pArrowLabel->hide();
        m_strArrowKey.clear();
        m_pChangeLabel->setColorKey("clr_noChange");
        m_pRatioLabel->setColorKey("clr_noChange");
    } else {
        // The change itself goes into priceDecimals along with the price, since for stocks the
        // number of decimals can depend on it.
        m_pChangeLabel->setText(signedText(riseFall, priceDecimals(precision, m_dLastPrice, riseFall), riseFall));
        m_pRatioLabel->setText(signedText(change ? change->r_f_ratio() : 0, 2, riseFall, uicore::FormatPercent));
    }
    m_pTimeLabel->setText(timeText(change ? static_cast<std::int64_t>(change->source_update_time()) : 0));
}

// Fills the extended row from a snapshot of the current session; the callers have checked that its
// session type equals m_nUsSessionType. An invalid price keeps the text already there, while
// change and ratio fall back to "--" until the session has a trade.
void CQuoteDetailWidget::applyExtended(const std::shared_ptr<pbq::QuoteSnapshot>& snapshot)
{
    m_pExtCaption->setText(m_nUsSessionType == 1 ? tr("盘前价") : tr("盘后价"));
    const int precision = static_cast<int>(snapshot->common_info().precision());
    const auto last = tradehelper::toLocalQuoteSnapshotFromSnapshot(snapshot, category());
    const double price = last ? last->last() : 0;
    if (tradehelper::isValidPrice(price)) {
        m_pExtPriceLabel->setText(uicore::formatNumber(price, priceDecimals(precision, price)));
    }
    const auto change = tradehelper::toLocalQuoteSnapshotRiseFall(snapshot);
    // A session without a trade yet (a last of 0): the server's change is one from no price.
    const bool traded = tradehelper::hasTradedLast(*snapshot);
    const double riseFall = change && traded ? change->rise_fall() : 0;
    m_nExtDirection = directionOf(riseFall);
    updateExtendedArrow();
    if (traded) {
        m_pExtChangeLabel->setText(signedText(riseFall, priceDecimals(precision, price, riseFall), riseFall));
        m_pExtRatioLabel->setText(
            signedText(change ? change->r_f_ratio() : 0, 2, riseFall, uicore::FormatPercent));
    } else {
        m_pExtChangeLabel->setText(QStringLiteral("--"));
        m_pExtRatioLabel->setText(QStringLiteral("--"));
    }
    m_pExtTimeLabel->setText(timeText(change ? static_cast<std::int64_t>(change->source_update_time()) : 0));
}

void CQuoteDetailWidget::updateSnapShotPre(const std::shared_ptr<pbq::QuoteSnapshot>& snapshot)
{
    if (!m_pInstrument || !snapshot || snapshot->common_info().instr_code() != m_pInstrument->base().instr_code() ||
        snapshot->session_type() != 1) {
        return;
    }
    // Kept even when another session is current, so that setUsSessionType can draw it as soon as
    // the session changes.
    m_pSnapshotPre = snapshot;
    if (m_nUsSessionType == 1) {
        applyExtended(snapshot);
    }
}

void CQuoteDetailWidget::updateSnapShotPost(const std::shared_ptr<pbq::QuoteSnapshot>& snapshot)
{
    if (!m_pInstrument || !snapshot || snapshot->common_info().instr_code() != m_pInstrument->base().instr_code() ||
        snapshot->session_type() != 2) {
        return;
    }
    m_pSnapshotPost = snapshot;
    // Outside the post-market session the snapshot is only stored, and the row keeps the figures
    // of the session on show.
    if (m_nUsSessionType == 2) {
        applyExtended(snapshot);
    }
}

void CQuoteDetailWidget::setUsSessionType(int sessionType)
{
    const auto user = pageUserData();
    // Without user data the session is not taken over either, so the row stays as it was.
    if (!user) {
        return;
    }
    // Set before the stored snapshot is replayed, because updateSnapShotPre and updateSnapShotPost
    // draw only when the current session matches theirs.
    m_nUsSessionType = sessionType;
    if ((sessionType == 1 || sessionType == 2) && m_pInstrument) {
        auto stored = sessionType == 1 ? m_pSnapshotPre : m_pSnapshotPost;
        // Nothing received for this session so far: the user data may already hold a snapshot. The
        // key has to name the same quote type as the user's market right, 1 with the right and 0
        // without it.
        if (!stored) {
            auto key = std::make_shared<pbq::QuoteSnapshot>();
            key->mutable_common_info()->set_exchange(m_pInstrument->base().exchange());
            key->mutable_common_info()->set_instr_code(m_pInstrument->base().instr_code());
            key->set_session_type(static_cast<pbq::SessionType>(sessionType));
            key->set_sub_quote_type(static_cast<pbq::SubQuoteMsgType>(user->hasMarketRight(m_pInstrument, false) ? 1 : 0));
            stored = user->getDataAs<pbq::QuoteSnapshot>(datacenter::recordTypeId<pbq::QuoteSnapshot>(),
                                                         tradehelper::MakeSnapshotKey(key));
        }
        if (stored) {
            sessionType == 1 ? updateSnapShotPre(stored) : updateSnapShotPost(stored);
        }
    }
    for (CLabel* label :
         {m_pExtPriceLabel, m_pExtArrowLabel, m_pExtChangeLabel, m_pExtRatioLabel, m_pExtCaption, m_pExtTimeLabel}) {
        label->setValue(sessionType);
    }
    if (m_pInstrument) {
        // Comes after the replay: the arrow stays hidden while the row is hidden, and showing the
        // row here updates it from the direction just stored.
        placeExtendedRow();
    }
}

void CQuoteDetailWidget::updateOrderBook(const std::shared_ptr<pbq::QuoteOrderBookData>& book)
{
    // The lowest-ranked source: it writes only while neither the snapshot nor the basic info has
    // given a valid price. Its own price does not block them, so either can replace it later.
    if (!m_pInstrument || !book || (m_pInstrument->has_future() && m_pInstrument->future().is_spread()) ||
        tradehelper::isValidPrice(m_dLastPrice) || tradehelper::isValidPrice(m_dBasicPrice)) {
        return;
    }
    const auto local = tradehelper::toLocalQuoteSnapshotFromOrderBook(book);
    if (!local) {
        return;
    }
    m_dBookPrice = local->last();
    m_pPriceLabel->setText(uicore::formatNumber(
        m_dBookPrice, priceDecimals(static_cast<int>(book->common_info().precision()), m_dBookPrice)));
}

void CQuoteDetailWidget::setRiseFallMode(int mode)
{
    if (mode == m_nRiseFallMode) {
        return;
    }
    m_nRiseFallMode = mode;
    // Both rows are redrawn from their stored directions, so the new colours appear without
    // waiting for a snapshot.
    updateRiseFallArrow();
    updateExtendedArrow();
}

void CQuoteDetailWidget::updateRiseFallArrow()
{
    const auto [colour, image] = directionLook(m_nDirection, m_nRiseFallMode);
    m_strArrowKey = QString::fromLatin1(image);
    // A flat direction has no image, and forex shows bid and ask without an arrow.
    if (m_strArrowKey.isEmpty() || category() == kForex) {
        m_pArrowLabel->hide();
    } else {
        m_pArrowLabel->setImageKey(m_strArrowKey);
        m_pArrowLabel->show();
    }
    // Points at a string literal from directionLook, which lives as long as the program, so
    // keeping the raw pointer is valid.
    m_pPriceColor = colour;
    for (CLabel* label : {m_pPriceLabel, m_pChangeLabel, m_pRatioLabel}) {
        label->setColorKey(colour);
    }
}

void CQuoteDetailWidget::updateExtendedArrow()
{
    const auto [colour, image] = directionLook(m_nExtDirection, m_nRiseFallMode);
    const QString key = QString::fromLatin1(image);
    // isVisibleTo asks whether the label would be visible once this widget is shown, so the answer
    // also holds while the page itself is still hidden. isVisible would be false then, and the
    // arrow would be missing.
    if (key.isEmpty() || !m_pExtPriceLabel->isVisibleTo(this)) {
        m_pExtArrowLabel->hide();
    } else {
        m_pExtArrowLabel->setImageKey(key);
        m_pExtArrowLabel->show();
    }
    for (CLabel* label : {m_pExtPriceLabel, m_pExtChangeLabel, m_pExtRatioLabel}) {
        label->setColorKey(colour);
    }
}

void CQuoteDetailWidget::clearValues()
{
    for (CLabel* label : {m_pCodeLabel, m_pNameLabel, m_pPriceLabel, m_pChangeLabel, m_pRatioLabel, m_pTimeLabel,
                          m_pExtPriceLabel, m_pExtChangeLabel, m_pExtRatioLabel, m_pExtCaption, m_pExtTimeLabel}) {
        label->setText(QStringLiteral("--"));
    }
    m_pMainMark->hide();
    m_pArrowLabel->hide();
    m_pExtArrowLabel->hide();
    m_bInWatchList = false;
    setWatchImage();
    // The directions become flat before the two arrow updates at the end, which then hide the
    // arrows and give the emptied labels the neutral colour.
    m_nDirection = kFlat;
    m_nExtDirection = kFlat;
    // These values guard the price label: a last price left from the previous instrument would
    // make updateQuoteBs and updateOrderBook ignore the next one's data.
    m_dLastPrice = 0;
    m_dBasicPrice = 0;
    m_dBookPrice = 0;
    // Otherwise setUsSessionType would replay the previous instrument's snapshot instead of
    // looking up the new one; its code check would drop it and the row would stay empty.
    m_pSnapshot.reset();
    m_pSnapshotPre.reset();
    m_pSnapshotPost.reset();
    updateRiseFallArrow();
    updateExtendedArrow();
}

void CQuoteDetailWidget::updateQuoteLevelIcon()
{
    if (!m_pInstrument) {
        return;
    }
    const auto user = pageUserData();
    QString key = QStringLiteral("norva_trading_ico_yan");
    // Hong Kong stocks show the level of the right: 1 and 2 have their own icons, and any other
    // level, or no user, keeps the default. Other instruments only distinguish having the right
    // from not having it, with an image that depends on the language.
    if (tradehelper::isHkStock(m_pInstrument->base().exchange(), category(), true)) {
        const int level = user ? user->getMarketRightLevel(m_pInstrument, false) : 0;
        key = level == 1 ? QStringLiteral("icon_lv1") : level == 2 ? QStringLiteral("icon_lv2") : key;
    } else if (user && user->hasMarketRight(m_pInstrument, false)) {
        key = userLanguage() == 1 ? QStringLiteral("norva_trading_ico_shi_ft") : QStringLiteral("norva_trading_ico_shi");
    }
    m_pLevelMark->setImage(key, 1);
    m_pLevelMark->setFixedSize(14, 14);
}

// A signal from the HTTP client leads here, and the icon is chosen again from the user's current
// rights.
void CQuoteDetailWidget::slotUpdateCountUI()
{
    updateQuoteLevelIcon();
}

void CQuoteDetailWidget::retranslateUi()
{
    if (m_pInstrument) {
        m_pNameLabel->setFontKey(category() == kOption ? "fnt_16" : "fnt_16_bold");
        m_pNameLabel->setText(tradehelper::getInstrumentName(m_pInstrument));
        if (m_bHasStatus) {
            const QString us = tradehelper::isUsExchange(m_pInstrument->base().exchange())
                                   ? tradehelper::getTradeStatusPriceLabel(m_nTradeStatus)
                                   : QString();
            m_pStatusLabel->setText(us.isEmpty() ? tradehelper::getTradingSessionText(m_nTradeStatus) : us);
        }
    }
    if (m_nUsSessionType == 1 || m_nUsSessionType == 2) {
        m_pExtCaption->setText(m_nUsSessionType == 1 ? tr("盘前价") : tr("盘后价"));
    }
    // The add image and the level icon differ by language as well, so they are chosen again
    // together with the texts.
    updateSkin();
}

void CQuoteDetailWidget::updateSkin()
{
    CBaseWidget::updateSkin();
    // Only the image is replaced; the button keeps the size setWatchImage gave it.
    m_pWatchButton->setImage(m_bInWatchList ? QStringLiteral("norva_trading_ico_delzx") : addImageKey(), 3);
    updateQuoteLevelIcon();
}

}  // namespace norva::pylon::ui
