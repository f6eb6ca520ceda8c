/*
 * Shows the best bid and ask levels in a horizontal and a vertical layout, with ratio bars, marks
 * for the user's own orders and a broker popup. updateInstInfo sets the instrument and its level
 * rules, updateSnapShot stores the reference data, and updateOrderBook then draws; without the
 * first two it just stores the book. Both layouts are filled together. Changes of level count,
 * layout or orders go back through updateOrderBook with the stored book. Order records come from
 * store subscriptions renewed at login, while buttons and hovering arrive in handleMsg.
 */
#include "ui/uiPannel/report/position_widget.h"

#include <QCursor>
#include <QDebug>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <cmath>

#include "ayers_data.pb.h"
#include "bussiness/calculator/tradehelper/market_predicates.h"
#include "bussiness/calculator/tradehelper/market_rights.h"
#include "bussiness/omsClient/trade_login_signal.h"
#include "bussiness/proxy/proxy_client.h"
#include "bussiness/services/i_zhongtai_http_client.h"
#include "common/log/norva_log.h"
#include "common_msg_def.pb.h"
#include "core/UiCore/Skin/ui_res_mgr.h"
#include "core/UiCore/Widgets/labels.h"
#include "core/UiCore/Widgets/layout_widgets.h"
#include "core/UiCore/Widgets/msg_codes.h"
#include "core/UiCore/Widgets/push_button.h"
#include "core/UiCore/Widgets/widget_geometry.h"
#include "datacenter/account_data.h"
#include "datacenter/i_data_center.h"
#include "datacenter/user_data/user_data.h"
#include "quote_msg_def.pb.h"
#include "trade_msg_def.pb.h"
#include "ui/common/gear_selector_widget.h"
#include "ui/uiComponent/quoteTable/buy_sell_widget.h"
#include "ui/uiPannel/report/broker_widget.h"
#include "ui/uiPannel/report/quote_reference.h"
#include "ui/uiPannel/report/report_services.h"

namespace norva::pylon::ui {

namespace {

namespace pbq = norva::quote;

// A page of the book's stack. The stack is a plain Qt widget, which would end the message chain:
// the levels' hover messages go on to the book itself.
class CBookPage : public uicore::CBaseWidget
{
public:
    CBookPage(QWidget* stack, uicore::CMsgDeliver* book) : CBaseWidget(stack) { fixNextDeliver(book); }
};

constexpr int kBrokerPopupWidth = 208;
constexpr int kBrokerPopupHeight = 250;
// Same value as the constant CBrokerPopupDlg sends with; handleMsg recognises the popup's messages
// by it.
constexpr std::uint32_t kBrokerPopupHover = 5000037;

// Gives 0 for a denominator smaller than 1e-6 in size, so a level without volume on either side
// does not divide by zero.
double safeRatio(double numerator, double denominator)
{
    return std::fabs(denominator) < 1e-6 ? 0.0 : numerator / denominator;
}

QString levelButtonImage(int count)
{
    return count == 1 ? QStringLiteral("norva_ico_number_one")
                      : count == 5 ? QStringLiteral("norva_ico_number_five") : QStringLiteral("norva_ico_number_ten");
}

std::shared_ptr<datacenter::CUserData> currentUser()
{
    const auto center = reportDataCenter();
    return center ? center->getUserData(std::string()) : nullptr;
}

}  // namespace

// ---------------------------------------------------------------------------------------------

CTradeRatioWidget::CTradeRatioWidget(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("trade_ratio"));
    updateSkin();
}

// The ratio is the buy side's share, with 0.5 meaning even; the sell share is derived as 1 minus
// it and not stored.
void CTradeRatioWidget::setRatio(double ratio)
{
    m_dRatio = ratio;
    update();
}

// A ratio of 0.75 reads "75.00%" here and "25.00%" in sellText.
QString CTradeRatioWidget::buyText() const
{
    return QStringLiteral("%1%").arg(m_dRatio * 100, 0, 'f', 2);
}

QString CTradeRatioWidget::sellText() const
{
    return QStringLiteral("%1%").arg((1 - m_dRatio) * 100, 0, 'f', 2);
}

// The bar colours are kept between paints, so a skin change has to call this; fonts and background
// tints are fetched again in paintEvent.
void CTradeRatioWidget::updateSkin()
{
    auto* res = uicore::CUIResMgr::getInstance();
    m_buyColor = res->color(QStringLiteral("clr_ratio_buy"));
    m_sellColor = res->color(QStringLiteral("clr_ratio_sell"));
    update();
}

void CTradeRatioWidget::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    update();
}

// Orientation 0 draws a horizontal bar under the badges and percentages, other values a vertical
// bar beside them. In both, the two bars overlap by 10 pixels around the split, and the one drawn
// later covers the rounded end of the other, so the colours meet without a gap.
void CTradeRatioWidget::paintEvent(QPaintEvent* event)
{
    Q_UNUSED(event);
    auto* res = uicore::CUIResMgr::getInstance();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(Qt::NoPen);
    const double r = m_dRatio;
    const double w = width();
    const double h = height();
    const QFont& badgeFont = res->font(QStringLiteral("fnt_12"));
    const auto rounded = [&painter](const QRectF& rect, double radius, const QColor& colour) {
        painter.setBrush(colour);
        painter.drawRoundedRect(rect, radius, radius);
    };
    // Puts the pen back to none afterwards, or the next rounded rectangle would get a white
    // outline.
    const auto text = [&painter](const QRectF& rect, const QString& value, const QFont& font) {
        painter.setFont(font);
        painter.setPen(Qt::white);
        painter.drawText(rect, Qt::AlignCenter, value);
        painter.setPen(Qt::NoPen);
    };
    if (m_nOrientation == 0) {
        const QRectF buyBadge(9, 0, 18, 18);
        const QRectF sellBadge(w - 27, 0, 18, 18);
        // With a width of 200 and a ratio of 0.75 the buy bar spans 0 to 155 and the sell bar 145
        // to 200. The buy bar is drawn second, so its rounded end shows at 155.
        const QRectF buyBar(0, 24, r * w + 5, m_nBarThickness);
        const QRectF sellBar(r * w - 5, 24, (1 - r) * w + 5, m_nBarThickness);
        rounded(sellBar, 5, m_sellColor);
        rounded(sellBadge, 2, m_sellColor);
        rounded(buyBar, 5, m_buyColor);
        rounded(buyBadge, 2, m_buyColor);
        text(buyBadge, tr("买"), badgeFont);
        text(sellBadge, tr("卖"), badgeFont);
        const QFontMetrics metrics(badgeFont);
        const int buyWidth = metrics.horizontalAdvance(buyText());
        const int sellWidth = metrics.horizontalAdvance(sellText());
        text(QRectF(buyBadge.right() + 6, 0, buyWidth, 18), buyText(), badgeFont);
        text(QRectF(sellBadge.left() - 6 - sellWidth, 0, sellWidth, 18), sellText(), badgeFont);
        return;
    }
    // Two badges of 18 with a gap of 6 make 42, so the pair is centred in the height whatever the
    // ratio is.
    const QRectF sellBadge(11, (h - 42) / 2, 18, 18);
    const QRectF buyBadge(11, sellBadge.top() + 24, 18, 18);
    painter.fillRect(QRectF(0, buyBadge.top(), w, h - buyBadge.top() - 3),
                     res->color(QStringLiteral("clr_item_bg_buy")));
    painter.fillRect(QRectF(0, 0, w, sellBadge.bottom() + 3), res->color(QStringLiteral("clr_item_bg_sell")));
    // Measured from the top, sell first: at height 200 and ratio 0.75 the sell bar runs from 0 to
    // 55 and the buy bar from 45 to 200. Here the sell bar is drawn later and covers the overlap.
    const QRectF buyBar(35, (1 - r) * h - 5, m_nBarThickness, r * h + 5);
    const QRectF sellBar(35, 0, m_nBarThickness, (1 - r) * h + 5);
    rounded(buyBar, 5, m_buyColor);
    rounded(buyBadge, 2, m_buyColor);
    rounded(sellBar, 5, m_sellColor);
    rounded(sellBadge, 2, m_sellColor);
    text(sellBadge, tr("卖"), badgeFont);
    text(buyBadge, tr("买"), badgeFont);
    const QFont& small = res->font(QStringLiteral("fnt_10"));
    const QFontMetrics metrics(small);
    const QSize sellSize = metrics.size(0, sellText());
    const QSize buySize = metrics.size(0, buyText());
    // Both percentage boxes end at x = 35, where the bar starts: the badge's right edge is 29,
    // plus 6.
    text(QRectF(sellBadge.right() - sellSize.width() + 6, 0, sellSize.width(), sellSize.height()), sellText(), small);
    text(QRectF(buyBadge.right() - buySize.width() + 6, h - buySize.height(), buySize.width(), buySize.height()),
         buyText(), small);
}

// ---------------------------------------------------------------------------------------------

CPositionWidget::CPositionWidget(int kind, QWidget* parent) : CBaseWidget(parent), m_nKind(kind)
{
    setObjectName(QStringLiteral("position_widget"));
    // Comes first because the slots connected below work on these widgets, and because it connects
    // the selectors' signals before their start items are set.
    initUi();
    if (const auto client = reportProxyClient()) {
        if (const auto middle = client->getZhongTaiHttpClient()) {
            connect(middle.get(), &zhongtai::IZhongTaiHttpClient::UpdateCountUI, this,
                    &CPositionWidget::slotUpdateCountUI);
        }
    }
    for (const auto& client : reportTradeClients()) {
        // Both trade clients report a reloaded account (21).
        oms::connectTradeLoginStatus(client.get(), this, &CPositionWidget::slotPendingOerderSub);
    }
    // Store callbacks emit this signal and do not touch the widget directly. With Qt's automatic
    // connection type, a record that arrives on another thread is then handled on the widget's own
    // thread.
    connect(this, &CPositionWidget::sigInfoData, this, &CPositionWidget::slotUpdateInfoData);
    m_pTimer = new QTimer(this);
    m_pTimer->setObjectName(QStringLiteral("CPositionWidget"));
    m_pTimer->setInterval(20000);
    connect(m_pTimer, &QTimer::timeout, this, &CPositionWidget::handleTimeout);
    m_pDirSelector->setCurrentItem(0, true);
    m_pLevelSelector->setCurrentItem(2, true);
    m_pTimer->start();
}

CPositionWidget::~CPositionWidget()
{
    // The store's callbacks end before the widget they emit on.
    m_vecSubs.clear();
}

void CPositionWidget::initUi()
{
    auto* titleBar = new uicore::CBaseBorderWidget(this);
    titleBar->setObjectName(QStringLiteral("position_title_bar"));
    titleBar->setBorderSides(8);
    titleBar->setFixedHeight(30);
    auto* titleLayout = new QHBoxLayout(titleBar);
    titleLayout->setContentsMargins(10, 2, 12, 3);
    titleLayout->setSpacing(0);
    m_pDirButton = new uicore::CPushButton(QStringLiteral("norva_set_dir"), 4, kDirectionButtonId, titleBar);
    m_pDirButton->setObjectName(QStringLiteral("position_direction_button"));
    m_pDirButton->setFixedSize(14, 12);
    m_pTitle = new uicore::CSimpleTextWidget(tr("买卖盘口"), titleBar);
    m_pTitle->setFontKey(QStringLiteral("fnt_14"));
    m_pTitle->setColorKey(QStringLiteral("clr_text"));
    m_pCountBadge = new QLabel(titleBar);
    m_pCountBadge->setObjectName(QStringLiteral("position_count_badge"));
    m_pCountBadge->setStyleSheet(QStringLiteral("background: #92929E; border-radius: 2px;color: #222A35;"));
    m_pCountBadge->setFixedSize(50, 14);
    m_pCountBadge->setAlignment(Qt::AlignCenter);
    m_pCountBadge->setFont(uicore::CUIResMgr::getInstance()->font(QStringLiteral("fnt_10")));
    m_pCountBadge->hide();
    m_pLevelButton = new uicore::CPushButton(QStringLiteral("norva_ico_number_one"), 3, kLevelButtonId, titleBar);
    m_pLevelButton->setObjectName(QStringLiteral("position_level_button"));
    m_pLevelButton->setFixedSize(14, 14);
    titleLayout->addWidget(m_pDirButton);
    titleLayout->addSpacing(10);
    titleLayout->addWidget(m_pTitle);
    titleLayout->addSpacing(5);
    titleLayout->addWidget(m_pCountBadge);
    titleLayout->addSpacing(5);
    titleLayout->addStretch(1);
    titleLayout->addWidget(m_pLevelButton);

    // Page 0 is horizontal and page 1 vertical, the same numbers as m_nDirection, so
    // slotSelecDirItemClicked can pass its index straight to the stack.
    m_pPages = new QStackedWidget(this);
    auto* horizontal = new CBookPage(m_pPages, this);
    auto* horLayout = new QVBoxLayout(horizontal);
    horLayout->setContentsMargins(0, 9, 6, 0);
    horLayout->setSpacing(0);
    m_pHorRatio = new CTradeRatioWidget(horizontal);
    m_pHorRatio->setFixedHeight(41);
    horLayout->addWidget(m_pHorRatio);
    auto* horColumns = new QHBoxLayout();
    horColumns->setContentsMargins(0, 0, 0, 0);
    horColumns->setSpacing(0);
    // The columns use 1 for bid and 2 for ask, while the broker popup uses 0 for bid and 1 for
    // ask; the two numberings must not be mixed.
    m_pHorBid = new CBuySellWidget(1, horizontal);
    m_pHorAsk = new CBuySellWidget(2, horizontal);
    m_pHorBid->setObjectName(QStringLiteral("position_hor_bid"));
    m_pHorAsk->setObjectName(QStringLiteral("position_hor_ask"));
    horColumns->addWidget(m_pHorBid, 1);
    horColumns->addWidget(m_pHorAsk, 1);
    horLayout->addLayout(horColumns);

    auto* vertical = new CBookPage(m_pPages, this);
    auto* verLayout = new QHBoxLayout(vertical);
    verLayout->setContentsMargins(0, 0, 0, 0);
    verLayout->setSpacing(0);
    m_pVerRatio = new CTradeRatioWidget(vertical);
    m_pVerRatio->setOrientation(1);
    m_pVerRatio->setFixedWidth(47);
    verLayout->addWidget(m_pVerRatio);
    auto* verColumns = new QVBoxLayout();
    verColumns->setContentsMargins(0, 0, 0, 0);
    verColumns->setSpacing(0);
    m_pVerAsk = new CBuySellWidget(2, vertical);
    m_pVerBid = new CBuySellWidget(1, vertical);
    m_pVerAsk->setObjectName(QStringLiteral("position_ver_ask"));
    m_pVerBid->setObjectName(QStringLiteral("position_ver_bid"));
    verColumns->addWidget(m_pVerAsk);
    verColumns->addWidget(m_pVerBid);
    verLayout->addLayout(verColumns);
    m_pPages->addWidget(horizontal);
    m_pPages->addWidget(vertical);

    auto* bottomLine = new uicore::CImageWidget(QStringLiteral("norva_line_hor"), this);
    bottomLine->setFixedHeight(1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(titleBar);
    layout->addWidget(m_pPages);
    layout->addWidget(bottomLine);

    m_pDirSelector = new CGearSelectorWidget(this);
    m_pDirSelector->setObjectName(QStringLiteral("position_direction_selector"));
    m_pDirSelector->resize(70, 74);
    m_pDirSelector->addItem(0, QStringLiteral("norva_ico_hor"), tr("横版"), 3);
    m_pDirSelector->addItem(1, QStringLiteral("norva_ico_ver"), tr("竖版"), 3);
    m_pDirSelector->hide();
    m_pLevelSelector = new CGearSelectorWidget(this);
    m_pLevelSelector->setObjectName(QStringLiteral("position_level_selector"));
    m_pLevelSelector->resize(70, 82);
    // setLevelCount selects by these ids, slotGearSelectorItemClicked turns them back into 1, 5
    // and 10 levels, and retranslateUi finds the items by them.
    m_pLevelSelector->addItem(0, QStringLiteral("norva_ico_number_one"), tr("一档"), 3);
    m_pLevelSelector->addItem(1, QStringLiteral("norva_ico_number_five"), tr("五档"), 3);
    m_pLevelSelector->addItem(2, QStringLiteral("norva_ico_number_ten"), tr("十档"), 3);
    m_pLevelSelector->hide();
    m_pBrokerPopup = new CBrokerPopupDlg(this);
    m_pBrokerPopup->setFixedSize(kBrokerPopupWidth, kBrokerPopupHeight);
    m_pBrokerPopup->hide();

    connect(m_pDirSelector, &CGearSelectorWidget::sigSelected, this, &CPositionWidget::slotSelecDirItemClicked);
    connect(m_pLevelSelector, &CGearSelectorWidget::sigSelected, this, &CPositionWidget::slotGearSelectorItemClicked);
    for (CBuySellWidget* column : {m_pHorBid, m_pHorAsk, m_pVerBid, m_pVerAsk}) {
        connect(column, &CBuySellWidget::sigItemClicked, this, &CPositionWidget::slotItemClicked);
    }
}

CBuySellWidget* CPositionWidget::column(int direction, int side) const
{
    if (direction == 0) {
        return side == 1 ? m_pHorBid : m_pHorAsk;
    }
    return side == 1 ? m_pVerBid : m_pVerAsk;
}

// Lists the shown levels as side, level number, price and volume, bids first and each side from
// its best level. Missing or hidden rows are left out. In the vertical layout with 5 levels, ask
// level 1 is read from row 4.
QVariantList CPositionWidget::visibleCellTexts() const
{
    QVariantList rows;
    const int shown = m_bUsStockMode ? 1 : m_nLevelCount;
    for (int side : {1, 2}) {
        CBuySellWidget* levels = column(m_nDirection, side);
        for (int level = 0; level < shown; ++level) {
            // The vertical ask column stands best last.
            const int row = m_nDirection == 1 && side == 2 ? shown - 1 - level : level;
            const CBuySellItem* item = levels->item(row);
            if (item == nullptr || !item->isVisible()) {
                continue;
            }
            rows.append(QStringList{side == 1 ? tr("买") : tr("卖"), QString::number(level + 1),
                                    item->priceText(), item->volumeText()});
        }
    }
    return rows;
}

// Fixed heights by level count and layout; counts other than 1 and 5 get the ten-level height.
// Nothing here is measured from the widgets, so a change to row heights or margins needs these
// numbers changed too.
int CPositionWidget::panelHeight(int levels, int direction)
{
    if (levels == 1) {
        return direction == 0 ? 115 : 122;
    }
    if (levels == 5) {
        return direction == 0 ? 176 : 251;
    }
    return direction == 0 ? 276 : 448;
}

bool CPositionWidget::isLevelOneStock() const
{
    return m_instrument && tradehelper::isHkStockLevelOneRight(m_instrument);
}

// Applies a level count to the columns, selectors, button image and height together. A level-one
// stock forces 1 whatever was asked for. In US stock mode m_nLevelCount is left alone, so the
// earlier choice is used again once the mode ends.
void CPositionWidget::setLevelCount(int count)
{
    int n = count;
    if (isLevelOneStock()) {
        n = 1;
        m_nLevelCount = 1;
    }
    if (!m_bUsStockMode) {
        m_nLevelCount = n;
        emit sigCountChanged(n);
    }
    for (CBuySellWidget* column : {m_pHorBid, m_pHorAsk, m_pVerBid, m_pVerAsk}) {
        column->setLevelCount(n);
    }
    // Without the blockers a sigSelected sent by setCurrentItem would lead back into this method
    // through the selector slots.
    const QSignalBlocker levelBlock(m_pLevelSelector);
    const QSignalBlocker dirBlock(m_pDirSelector);
    m_pLevelSelector->setCurrentItem(n == 1 ? 0 : n == 5 ? 1 : 2, false);
    m_pDirSelector->setCurrentItem(m_nDirection, false);
    m_pLevelButton->setImage(levelButtonImage(n), 3);
    setFixedHeight(panelHeight(n, m_nDirection));
    emit sigDirectionChanged(m_nDirection);
}

// Sets m_bUsStockMode, which makes updateOrderBook draw a single level, and hides the order counts
// for US stocks and US futures. Without an instrument nothing changes, which is why updateInstInfo
// resets the mode first.
void CPositionWidget::applyUsMode()
{
    if (!m_instrument) {
        return;
    }
    const int exchange = m_instrument->base().exchange();
    const int category = m_instrument->proc().category_type();
    m_bUsStockMode = tradehelper::isUsStock(exchange, category);
    const bool showCount = !m_bUsStockMode && !tradehelper::isUsFutures(exchange, category);
    for (CBuySellWidget* column : {m_pHorBid, m_pHorAsk, m_pVerBid, m_pVerAsk}) {
        column->setShowCount(showCount);
    }
}

// Returns true for a Hong Kong stock that the user has at right level 1; the badge then shows the
// remaining count and the book is cut to one level. On false the badge stays as it was, so callers
// that need it gone hide it themselves.
bool CPositionWidget::applyLevelOneRule()
{
    if (!m_instrument) {
        return false;
    }
    const int exchange = m_instrument->base().exchange();
    if (!tradehelper::isHkStock(exchange, m_instrument->proc().category_type(), true)) {
        return false;
    }
    const auto user = currentUser();
    if (!user || user->getMarketRightLevel(m_instrument, false) != 1) {
        return false;
    }
    m_pCountBadge->setText(tr("剩余") + QString::number(user->getHKLevel1Count()));
    m_pCountBadge->show();
    m_nLevelCount = 1;
    setLevelCount(1);
    return true;
}

// The order matters: applyUsMode decides the mode that picks the count for setLevelCount, and
// applyLevelOneRule comes last because it may show the badge hidden just before and cut the count
// to 1.
void CPositionWidget::updateInstInfo(const InstrumentPtr& instrument)
{
    qDebug() << "__________UpdateInstInfo_______CPositionWidget__________________________________";
    m_instrument = instrument;
    m_bUsStockMode = false;
    applyUsMode();
    // The brokers shown were the old instrument's.
    m_pBrokerPopup->hide();
    m_pBrokerPopup->setInstrument(instrument);
    setLevelCount(m_bUsStockMode ? 1 : m_nLevelCount);
    m_pCountBadge->hide();
    applyLevelOneRule();
}

// Stores the snapshot without redrawing. updateOrderBook needs one before it draws, and
// priceDirection takes the reference price from it.
void CPositionWidget::updateSnapShot(const std::shared_ptr<pbq::QuoteSnapshot>& snapshot)
{
    m_snapshot = snapshot;
}

void CPositionWidget::setOrderBookData(const std::shared_ptr<pbq::QuoteOrderBookData>& book)
{
    m_book = book;
}

void CPositionWidget::updateBrokerSnapShot(const std::shared_ptr<pbq::PushBrokerSnapshot>& snapshot)
{
    m_pBrokerPopup->updateBrokerSnapshot(snapshot);
}

void CPositionWidget::setRiseFallMode(int mode)
{
    if (mode == m_nRiseFallMode) {
        return;
    }
    m_nRiseFallMode = mode;
    for (CBuySellWidget* column : {m_pHorBid, m_pHorAsk, m_pVerBid, m_pVerAsk}) {
        column->setColorMode(mode);
    }
}

// A ratio of 0.5 puts the bars back to even. m_bFirstBook is reset so that the next book applies
// the level count again before its rows are written.
void CPositionWidget::clearValues()
{
    m_pHorRatio->setRatio(0.5);
    m_pVerRatio->setRatio(0.5);
    for (CBuySellWidget* column : {m_pHorBid, m_pHorAsk, m_pVerBid, m_pVerAsk}) {
        column->clear();
    }
    m_pBrokerPopup->clearData();
    m_bFirstBook = false;
}

// Without an instrument, a snapshot or a reference price the answer is 2; otherwise the level's
// unscaled integer price is compared with the reference.
int CPositionWidget::priceDirection(qint64 price) const
{
    std::int64_t reference = 0;
    if (!m_instrument || !m_snapshot || !referencePrice(*m_instrument, *m_snapshot, reference)) {
        return 2;
    }
    return trendAgainst(price, reference);
}

// Side is 1 for a bid level and 2 for an ask level, as updateOrderBook passes it, and is compared
// directly with the order's own direction value. Orders are not taken out of the maps when they
// finish, so the state test is what stops those from marking a level.
bool CPositionWidget::hasPendingOrder(const std::string& code, double price, int side) const
{
    for (const auto& entry : m_futureOrders) {
        const auto& order = *entry.second;
        // Prices scaled this way can be compared exactly: 18250 at precision 1 and 182500 at
        // precision 2 both give 1825.0, the same double the level's price gets.
        const double orderPrice = static_cast<double>(order.price()) / std::pow(10.0, order.precision());
        if (orderPrice == price && tradehelper::isFutureOrderPending(order.state()) &&
            static_cast<int>(order.direct()) == side && order.instr_code() == code) {
            return true;
        }
    }
    for (const auto& entry : m_stockOrders) {
        const auto& order = *entry.second;
        if (order.price() == price && tradehelper::isStockOrderPending(order.order_status()) &&
            static_cast<int>(order.bs_flag()) == side && order.product_code() == code) {
            return true;
        }
    }
    return false;
}

void CPositionWidget::updateOrderBook(const std::shared_ptr<pbq::QuoteOrderBookData>& book)
{
    // Kept even if the checks below stop the drawing, so a later redraw from a slot can use it.
    m_book = book;
    if (!book || book->common_info().exchange() == 0 || !m_snapshot || !m_instrument) {
        return;
    }
    const auto& bids = book->order_book().bids_data();
    const auto& asks = book->order_book().asks_data();
    // A one-sided book still shows its side; only a book with neither side is left out.
    if (bids.empty() && asks.empty()) {
        return;
    }
    const double bestBid = bids.empty() ? 0.0 : static_cast<double>(bids.Get(0).volume());
    const double bestAsk = asks.empty() ? 0.0 : static_cast<double>(asks.Get(0).volume());
    // The best bid's share of the two best volumes: 300 against 100 gives 0.75. A missing side
    // counts as 0, so a book with bids alone gives 1; two zero volumes give 0.5 instead of 0
    // divided by 0.
    const double ratio = bestBid == 0 && bestAsk == 0 ? 0.5 : bestBid / (bestBid + bestAsk);
    m_pHorRatio->setRatio(ratio);
    m_pVerRatio->setRatio(ratio);
    const int n = m_bUsStockMode ? 1 : m_nLevelCount;
    // The first book after clearValues sets the row count and height before anything is written
    // into the rows.
    if (!m_bFirstBook) {
        setLevelCount(n);
        m_bFirstBook = true;
    }
    const int precision = book->common_info().precision();
    const int category = m_instrument->proc().category_type();
    const int exchange = m_instrument->base().exchange();
    const double scale = std::pow(10.0, precision);
    const std::string& code = book->common_info().instr_code();
    const bool spread = m_instrument->has_future() && m_instrument->future().is_spread();
    const auto write = [&](CBuySellWidget* column, int row, const pbq::OrderBookEntry* entry, double levelRatio,
                           int side) {
        // A level at no price (0 or below) is no level: nothing of it is shown as a price. A
        // spread's prices may be 0 or below.
        if (entry != nullptr && !spread && !tradehelper::isValidPrice(static_cast<double>(entry->price()) / scale)) {
            // From here the level is treated like one the book does not hold and is cleared below.
            entry = nullptr;
        }
        if (entry == nullptr) {
            // Nothing of this book at the level: no earlier price stays as if live.
            if (CBuySellItem* item = column->item(row)) {
                item->clearLevel();
                item->setOwnOrderFlag(0);
            }
            return;
        }
        const double price = static_cast<double>(entry->price()) / scale;
        column->setItem(row, quotePriceText(entry->price(), precision, category, exchange), levelRatio,
                        static_cast<qint64>(entry->volume()), entry->order_count(), priceDirection(entry->price()),
                        hasPendingOrder(code, price, side) ? 1 : 0);
    };
    for (int i = 0; i < n && i < CBuySellWidget::kRowCount; ++i) {
        const pbq::OrderBookEntry* bid = i < bids.size() ? &bids.Get(i) : nullptr;
        const pbq::OrderBookEntry* ask = i < asks.size() ? &asks.Get(i) : nullptr;
        const double bidVolume = bid != nullptr ? static_cast<double>(bid->volume()) : 0.0;
        const double askVolume = ask != nullptr ? static_cast<double>(ask->volume()) : 0.0;
        // Compares the two volumes at the same depth: 300 bid and 100 ask give the bid 0.75 and
        // the ask 0.25. If one side has no entry, the other gets 1.
        const double r = safeRatio(bidVolume, bidVolume + askVolume);
        write(m_pHorBid, i, bid, r, 1);
        write(m_pVerBid, i, bid, r, 1);
        write(m_pHorAsk, i, ask, 1 - r, 2);
        // Mirrored so that the best ask stands at the bottom, next to the best bid: with 5 levels,
        // level 0 goes to row 4 and level 4 to row 0.
        write(m_pVerAsk, n - 1 - i, ask, 1 - r, 2);
    }
    for (CBuySellWidget* column : {m_pHorBid, m_pHorAsk, m_pVerBid, m_pVerAsk}) {
        column->update();
    }
}

// Statuses other than logged in change nothing, so the marks stay as they are until the next
// login. The redraw at the end runs even when no account is found, which takes the previous
// account's marks off the levels.
void CPositionWidget::slotPendingOerderSub(bussiness::EInitAccStatus status, QString description)
{
    Q_UNUSED(description);
    if (status != bussiness::IAS_LOGGED_IN) {
        return;
    }
    // A reload replaces the previous account's subscriptions and orders: none of them marks a
    // level of this account's book.
    m_vecSubs.clear();
    m_futureOrders.clear();
    m_stockOrders.clear();
    const auto center = reportDataCenter();
    const auto account = center ? center->getCurrentAccount() : nullptr;
    if (account) {
        const auto forward = [this](const datacenter::Record& record) {
            if (record) {
                emit sigInfoData(record);
            }
        };
        m_vecSubs.push_back(account->subscribe(datacenter::recordTypeId<norva::trade_gateway::FutureOrderInfo>(),
                                               std::string(), forward));
        m_vecSubs.push_back(account->subscribe(
            datacenter::recordTypeId<norva::ayers_gateway::QryClientOrderSubRsp>(), std::string(), forward));
    }
    if (m_book) {
        updateOrderBook(m_book);
    }
}

// Orders are stored by order number, so a newer record replaces the older one, and its state
// counts in the redraw that follows. Futures and stock orders have separate maps, as they are
// different message types; other messages are ignored.
void CPositionWidget::slotUpdateInfoData(std::shared_ptr<google::protobuf::Message> messagePtr)
{
    if (auto future = std::dynamic_pointer_cast<norva::trade_gateway::FutureOrderInfo>(messagePtr)) {
        m_futureOrders[future->order_no()] = future;
    } else if (auto stock = std::dynamic_pointer_cast<norva::ayers_gateway::QryClientOrderSubRsp>(messagePtr)) {
        m_stockOrders[stock->order_no()] = stock;
    } else {
        return;
    }
    if (m_book) {
        updateOrderBook(m_book);
    }
}

void CPositionWidget::slotItemClicked(QString price)
{
    deliverMsg(uicore::msg::MsgCommand, kPriceClicked, 0, price, nullptr);
}

// The redraw is needed because the vertical ask rows depend on the count: going from 10 to 5
// levels moves the best ask from row 9 to row 4.
void CPositionWidget::slotGearSelectorItemClicked(int index)
{
    m_pLevelSelector->hide();
    setLevelCount(index == 0 ? 1 : index == 1 ? 5 : 10);
    if (m_book) {
        updateOrderBook(m_book);
    }
}

void CPositionWidget::slotSelecDirItemClicked(int index)
{
    if (m_instrument) {
        applyUsMode();
    }
    m_pDirSelector->hide();
    if (index != 0 && index != 1) {
        return;
    }
    m_pPages->setCurrentIndex(index);
    m_nDirection = index;
    // Called again because the height differs by layout, for example 176 horizontal and 251
    // vertical at five levels.
    setLevelCount(m_bUsStockMode ? 1 : m_nLevelCount);
    if (m_book) {
        updateOrderBook(m_book);
    }
}

// Fires every 20 seconds and writes the stored book to the log; nothing on screen changes.
void CPositionWidget::handleTimeout()
{
    if (m_book) {
        NLOG_INFO << " UpdateOrderBook " << m_book->order_book().ShortDebugString();
    }
}

// Refreshes the badge when the client signals a count update. The badge is hidden for instruments
// other than Hong Kong stocks and whenever the level-one rule does not hold.
void CPositionWidget::slotUpdateCountUI()
{
    if (!m_instrument) {
        return;
    }
    if (!tradehelper::isHkStock(m_instrument->base().exchange(), m_instrument->proc().category_type(), true)) {
        m_pCountBadge->hide();
        return;
    }
    if (!applyLevelOneRule()) {
        m_pCountBadge->hide();
    }
}

// The ratio widgets need just a repaint, as they translate their badges while painting.
// applyLevelOneRule runs again because the count badge has a translated prefix.
void CPositionWidget::retranslateUi()
{
    m_pTitle->setText(tr("买卖盘口"));
    if (auto* item = m_pDirSelector->findItem(0)) {
        item->setText(tr("横版"));
    }
    if (auto* item = m_pDirSelector->findItem(1)) {
        item->setText(tr("竖版"));
    }
    const QStringList levels = {tr("一档"), tr("五档"), tr("十档")};
    for (int id = 0; id < levels.size(); ++id) {
        if (auto* item = m_pLevelSelector->findItem(id)) {
            item->setText(levels[id]);
        }
    }
    m_pBrokerPopup->retranslateUi();
    m_pHorRatio->update();
    m_pVerRatio->update();
    applyLevelOneRule();
}

// Side is 0 for bid, 1 for ask, and -1 to keep the side the popup already has, which handleMsg
// passes when the mouse moves into the popup itself. Nothing is shown for US stocks, level-one
// stocks or a side without data.
void CPositionWidget::showBrokerPopup(int side, int level)
{
    if (!m_instrument ||
        tradehelper::isUsStock(m_instrument->base().exchange(), m_instrument->proc().category_type()) ||
        isLevelOneStock()) {
        return;
    }
    const int effective = side == -1 ? m_pBrokerPopup->getSide() : side;
    Q_UNUSED(level);
    // Asking the horizontal columns is enough in either layout, since updateOrderBook writes both.
    if ((effective == 0 && !m_pHorBid->hasData()) || (effective == 1 && !m_pHorAsk->hasData())) {
        return;
    }
    const int y = QCursor::pos().y() - 10;
    int x = 0;
    if (m_nDirection == 1) {
        // The popup's right edge lines up with the right edge of the ratio bar: 47 - 208 puts its
        // left edge 161 pixels left of the book, before the fit to the screen.
        x = mapToGlobal(QPoint(m_pVerRatio->width() - m_pBrokerPopup->width(), 0)).x();
    } else if (effective == 1) {
        x = m_pHorAsk->mapToGlobal(QPoint(0, 0)).x() - m_pBrokerPopup->width();
    } else {
        x = mapToGlobal(QPoint(0, 0)).x() - m_pBrokerPopup->width();
    }
    const QPoint place = uicore::fitPopupToScreen(QPoint(x, y), this, m_pBrokerPopup);
    // setSide ignores -1, so the popup's page stays as it was.
    m_pBrokerPopup->setSide(side);
    m_pBrokerPopup->move(place);
    m_pBrokerPopup->show();
    m_pBrokerPopup->raise();
}

void CPositionWidget::hideEvent(QHideEvent* event)
{
    CBaseWidget::hideEvent(event);
    m_pBrokerPopup->hide();
}

// While the cursor is inside the popup, hiding it is left to the popup's own leave message, which
// arrives in handleMsg.
void CPositionWidget::leaveEvent(QEvent* event)
{
    CBaseWidget::leaveEvent(event);
    // Into the popup beside the book keeps it; anywhere else it goes.
    if (m_pBrokerPopup->isVisible() && !m_pBrokerPopup->geometry().contains(QCursor::pos())) {
        m_pBrokerPopup->hide();
    }
}

// Handles button commands, hovering over the levels and hovering over the popup. Commands other
// than the price click end here with true, while hover messages still go on to the base class.
// Hovering opens the popup for the stock page kind alone.
bool CPositionWidget::handleMsg(std::uint32_t code, std::uint32_t w, std::uint32_t l, QString text, void* data)
{
    if (code == uicore::msg::MsgCommand) {
        if (w == kPriceClicked) {
            return CBaseWidget::handleMsg(code, w, l, text, data);
        }
        if (w == static_cast<std::uint32_t>(kDirectionButtonId)) {
            const QPoint global = m_pDirButton->mapToGlobal(QPoint(0, 0));
            m_pDirSelector->move(global + QPoint(0, m_pDirButton->height() + 10));
            m_pDirSelector->show();
        } else if (w == static_cast<std::uint32_t>(kLevelButtonId)) {
            // These books are held to one level, so the selector is not offered for them.
            if (m_instrument &&
                !tradehelper::isUsStock(m_instrument->base().exchange(), m_instrument->proc().category_type()) &&
                !isLevelOneStock()) {
                const QPoint global = m_pLevelButton->mapToGlobal(QPoint(m_pLevelButton->width(), 0));
                m_pLevelSelector->move(global.x() - m_pLevelSelector->width(), global.y() + m_pLevelButton->height() + 10);
                m_pLevelSelector->show();
            }
        }
        return true;
    }
    if (m_nKind == kStockPage) {
        // The level travels in an unsigned field: 0xFFFFFFFD reads back as -3, which abs turns
        // into level 3.
        const int signedLevel = static_cast<int>(l);
        if (code == CBuySellItem::kBidHoverMsg || code == CBuySellItem::kAskHoverMsg) {
            const bool bid = code == CBuySellItem::kBidHoverMsg;
            m_nHoveredLevel = std::abs(signedLevel);
            // The columns decide whether the mouse is inside, not the sign of l, so a message from
            // one level does not hide the popup while its column still reports the mouse.
            const bool inside = bid ? (m_pHorBid->isHovered() || m_pVerBid->isHovered())
                                    : (m_pHorAsk->isHovered() || m_pVerAsk->isHovered());
            if (inside) {
                showBrokerPopup(bid ? 0 : 1, m_nHoveredLevel);
            } else {
                m_pBrokerPopup->hide();
            }
        } else if (code == kBrokerPopupHover) {
            // On 1 the mouse has come into the popup, so it is shown again although the column
            // beside it may have lost the mouse and hidden it.
            if (signedLevel == 1) {
                showBrokerPopup(-1, m_nHoveredLevel);
            } else {
                m_pBrokerPopup->hide();
            }
        }
    }
    return CBaseWidget::handleMsg(code, w, l, text, data);
}

}  // namespace norva::pylon::ui
