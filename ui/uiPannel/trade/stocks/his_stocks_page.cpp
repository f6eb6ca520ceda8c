#include "ui/uiPannel/trade/stocks/his_stocks_page.h"

#include <QDateTime>
#include <QEvent>

#include <algorithm>

#include "ayers_data.pb.h"
#include "bussiness/calculator/tradehelper/market_predicates.h"
#include "bussiness/zhongtai/zhong_tai_trd_client.h"
#include "client_msg_def.pb.h"
#include "common/log/norva_log.h"
#include "core/UiCore/CustomerWidgets/soft_calendar.h"
#include "core/UiCore/Skin/ui_res_mgr.h"
#include "core/UiCore/Widgets/global_message_dialog.h"
#include "core/UiCore/Widgets/layout_widgets.h"
#include "core/UiCore/Widgets/message_box.h"
#include "core/UiCore/Widgets/msg_codes.h"
#include "core/UiCore/Widgets/push_button.h"
#include "datacenter/account_data.h"
#include "datacenter/data_center_helpers.h"
#include "datacenter/i_data_center.h"

namespace norva::pylon::ui {

namespace ag = norva::ayers_gateway;

namespace {

constexpr int kMaxDays = 90;

using Orders = std::vector<std::shared_ptr<ag::MultiOrderSubRsp>>;

template <class Reply>
bool ordersOf(const data::IMessagePtr& record, std::string& account, Orders& orders)
{
    const auto reply = std::dynamic_pointer_cast<Reply>(record);
    if (!reply) {
        return false;
    }
    account = reply->client_acc_code();
    for (const auto& entry : reply->orders()) {
        orders.push_back(std::make_shared<ag::MultiOrderSubRsp>(entry));
    }
    return true;
}

}  // namespace

CStockHisPage::CStockHisPage(QString slowLogName, Ids ids, bool trades, CTradeLoginServices services, QWidget* parent)
    : CStockListPage(std::move(slowLogName), std::move(services), parent), m_ids(ids), m_bTrades(trades)
{
}

CStockHisPage::~CStockHisPage() = default;

void CStockHisPage::setupUi()
{
    const auto* skin = uicore::CUIResMgr::getInstance();
    m_pBar = new uicore::CWidgetList(uicore::CWidgetList::Horizontal, "norva_panel_bg_white", 2, 5, 2, 5, this);
    m_pBar->setObjectName(QStringLiteral("stock_history_query_bar"));
    m_pBar->setSpacing(8);
    m_pBar->setMargins(10, 4, 0, 4);
    m_pBar->setFixedHeight(42);
    const auto label = [this](const QString& text) {
        auto* widget = new uicore::CSimpleTextWidget(text, m_pBar);
        widget->setFontKey(QStringLiteral("fnt_14"));
        widget->setColorKey(QStringLiteral("clr_default_gray"));
        return widget;
    };
    const auto dateEdit = [&](int id) {
        auto* edit = new uicore::CSoftCalendarLineEdit(id, m_pBar);
        edit->setFutureMode(false);
        edit->setFixedHeight(skin->size(QStringLiteral("siz_query_his_data_time_item_height")));
        fitDateWidth(edit);
        // The style sheet may give another font when the edit is polished.
        edit->installEventFilter(this);
        return edit;
    };
    const QDate today = datacenter::dataCenterToday();
    m_pStartLabel = label(tr("开始时间"));
    m_pStart = dateEdit(m_ids.start);
    m_pStart->setObjectName(QStringLiteral("stock_history_start"));
    m_pEndLabel = label(tr("结束时间"));
    m_pEnd = dateEdit(m_ids.end);
    m_pEnd->setObjectName(QStringLiteral("stock_history_end"));
    m_pStart->setMaximumDate(today);
    m_pEnd->setMaximumDate(today);
    m_pStart->setDate(today.addDays(-6));
    m_pEnd->setDate(today);
    if (typedDates()) {
        for (uicore::CSoftCalendarLineEdit* edit : {m_pStart, m_pEnd}) {
            edit->setReadOnly(false);
            edit->setInputMask(QStringLiteral("0000-00-00"));
        }
    }
    m_pQuery = new uicore::CPushButton(QStringLiteral("bg_button_blue"), 4, m_ids.query, 2, 4, 2, 4, m_pBar);
    m_pQuery->setObjectName(QStringLiteral("stock_history_query"));
    m_pQuery->setFixedSize(60, 30);
    m_pQuery->setText(tr("查询"));
    m_pQuery->setTextColorKey("clr_default_white");
    m_pQuery->setFontKey("fnt_12");
    m_pBar->addWidget(m_pStartLabel, 1, true);
    m_pBar->addWidget(m_pStart, 1, true);
    m_pBar->addSpacing(14);
    m_pBar->addWidget(m_pEndLabel, 1, true);
    m_pBar->addWidget(m_pEnd, 1, true);
    m_pBar->addSpacing(4);
    m_pBar->addWidget(m_pQuery, 1, true);
    m_pBar->relayout();
    // Its own height above the table: as a stretch item of no stretch the table was laid over it.
    contentList()->addWidget(m_pBar, 3, true);
    setupTable();
}

void CStockHisPage::fitDateWidth(QWidget* edit)
{
    const int skinWidth = uicore::CUIResMgr::getInstance()->size(QStringLiteral("siz_query_his_data_time_item_width"));
    const int text = edit->fontMetrics().horizontalAdvance(QStringLiteral("0000-00-00"));
    const int width = std::max(skinWidth, text + 40);
    if (edit->width() != width || edit->minimumWidth() != width) {
        edit->setFixedWidth(width);
        if (m_pBar != nullptr) {
            m_pBar->handleMsg(uicore::msg::MsgRemeasure, 0, 0, QString(), nullptr);
        }
    }
}

bool CStockHisPage::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if ((watched == m_pStart || watched == m_pEnd) &&
        (type == QEvent::Polish || type == QEvent::FontChange || type == QEvent::StyleChange)) {
        fitDateWidth(static_cast<QWidget*>(watched));
    }
    return CStockListPage::eventFilter(watched, event);
}

std::vector<data::IMessagePtr> CStockHisPage::storedRecords(datacenter::CAccountData& store)
{
    const auto info = store.getAccountInfo();
    if (!info) {
        return {};
    }
    data::IMessagePtr reply = store.getData(recordType(), info->tradeaccountnumber());
    if (!reply) {
        return {};
    }
    return {reply};
}

bool CStockHisPage::inRange(const std::string& time) const
{
    const QDate date = QDateTime::fromString(QString::fromStdString(time), QStringLiteral("yyyy-MM-dd hh:mm:ss")).date();
    if (!date.isValid() || m_pStart == nullptr || m_pEnd == nullptr) {
        return false;
    }
    return date != datacenter::dataCenterToday() && date >= m_pStart->date() && date <= m_pEnd->date();
}

bool CStockHisPage::promptsHere() const
{
    switch (m_nActiveMarketTab) {
    case 0:
        return true;
    case 1:
        return tradehelper::isSehk(market());
    case 2:
        return tradehelper::isUsExchange(market());
    default:
        return false;
    }
}

void CStockHisPage::UpdateData(const data::IMessagePtr& record, bool repaint)
{
    std::string account;
    Orders orders;
    if (!replyOrders(record, account, orders) || model() == nullptr || !isKindLoggedIn()) {
        return;
    }
    // The subscription takes every key of the type: only the current account's answer is ours.
    if (account != currentKindAccountNumber()) {
        NLOG_INFO << "stock history of " << account << " is not the current stock account's";
        return;
    }
    for (const auto& order : orders) {
        if (!inMarket(static_cast<int>(order->exchange_code()))) {
            continue;
        }
        const bool shown = model()->findRow(QString::fromStdString(order->order_no())) != nullptr;
        if (shown || admits(*order)) {
            upsertRow(makeRow(order), false);
        }
    }
    if (!repaint) {
        return;
    }
    repaintRows();
    if (isVisible() && model()->rowCount() == 0 && promptsHere()) {
        uicore::CGlobalMessageDialog::showMessage(tr("消息提示"), tr("该时间段内无数据"), QString(),
                                                  QStringLiteral("img_global_msg_dialog_warning"), 8, -1, false, this);
    }
}

void CStockHisPage::refuse(const QString& text)
{
    uicore::CMessageBox::question(this, QString(), tr("提示"), text, uicore::CMessageBox::Ok, uicore::CMessageBox::Ok);
}

void CStockHisPage::query()
{
    const auto& center = services().dataCenter;
    if (!center || !center->hasLoggedInStockAccount()) {
        refuse(tr("未解锁交易，无法进行查询"));
        return;
    }
    const QDate start = m_pStart->date();
    const QDate end = m_pEnd->date();
    // A typed date that is no date goes no further than the check: nothing could be sent for it.
    if (!start.isValid() || !end.isValid() || end < start) {
        refuse(tr("结束日期必须大于开始日期"));
        return;
    }
    if (start.daysTo(end) > kMaxDays) {
        refuse(tr("查询区间不得超过90天"));
        return;
    }
    clearRows();
    if (services().zhongTai) {
        services().zhongTai->DoStockHisDealOrderReq(start, end, m_bTrades);
    }
}

void CStockHisPage::keepOrder(int editId)
{
    if (m_pStart == nullptr || m_pEnd == nullptr) {
        return;
    }
    m_pEnd->setMaximumDate(datacenter::dataCenterToday());
    const QDate start = m_pStart->date();
    const QDate end = m_pEnd->date();
    if (!start.isValid() || !end.isValid() || end >= start) {
        return;
    }
    if (editId == m_ids.start) {
        m_pEnd->setDate(start);
    } else if (editId == m_ids.end) {
        m_pStart->setDate(end);
    }
}

bool CStockHisPage::handleMsg(std::uint32_t code, std::uint32_t w, std::uint32_t l, QString text, void* data)
{
    if (code == 5 && w == static_cast<std::uint32_t>(m_ids.query) && m_pStart != nullptr) {
        query();
        return true;
    }
    if ((code == 79 || code == 84) &&
        (w == static_cast<std::uint32_t>(m_ids.start) || w == static_cast<std::uint32_t>(m_ids.end))) {
        keepOrder(static_cast<int>(w));
        return true;
    }
    return CStockListPage::handleMsg(code, w, l, text, data);
}

void CStockHisPage::retranslateUi()
{
    if (m_pStartLabel != nullptr) {
        m_pStartLabel->setText(tr("开始时间"));
        m_pEndLabel->setText(tr("结束时间"));
        m_pQuery->setText(tr("查询"));
    }
    CStockListPage::retranslateUi();
}

// ---- history orders ----

QString CHisOrderStocksData::text(int column) const
{
    if (!m_pOrder) {
        return QStringLiteral("--");
    }
    const ag::MultiOrderSubRsp& order = *m_pOrder;
    switch (column) {
    case 0:
        return stock_rows::simpleName(m_pInstrument, std::string(), std::string());
    case 1:
        return code(true);
    case 2:
        return QString::fromStdString(order.create_time());
    case 12:
        return order.order_validity() == ag::GTD ? QString::fromStdString(order.order_expiry_date().substr(0, 10))
                                                 : QStringLiteral("--");
    default:
        return orderText(column);
    }
}

CHisOrderStocksModel::CHisOrderStocksModel()
    : CTradeColumnsModel("norva::pylon::ui::CHisOrderStocksModel",
                         {{QT_TRANSLATE_NOOP("norva::pylon::ui::CHisOrderStocksModel", "证券名称"), 10},
                          {QT_TRANSLATE_NOOP("norva::pylon::ui::CHisOrderStocksModel", "证券代码"), 10},
                          {QT_TRANSLATE_NOOP("norva::pylon::ui::CHisOrderStocksModel", "委托时间"), 10},
                          {QT_TRANSLATE_NOOP("norva::pylon::ui::CHisOrderStocksModel", "委托状态"), 10},
                          {QT_TRANSLATE_NOOP("norva::pylon::ui::CHisOrderStocksModel", "委托方向"), 10},
                          {QT_TRANSLATE_NOOP("norva::pylon::ui::CHisOrderStocksModel", "委托价格"), 6},
                          {QT_TRANSLATE_NOOP("norva::pylon::ui::CHisOrderStocksModel", "委托数量"), 2},
                          {QT_TRANSLATE_NOOP("norva::pylon::ui::CHisOrderStocksModel", "成交均价"), 6},
                          {QT_TRANSLATE_NOOP("norva::pylon::ui::CHisOrderStocksModel", "成交数量"), 2},
                          {QT_TRANSLATE_NOOP("norva::pylon::ui::CHisOrderStocksModel", "委托编号"), 10},
                          {QT_TRANSLATE_NOOP("norva::pylon::ui::CHisOrderStocksModel", "盘前交易"), 10},
                          {QT_TRANSLATE_NOOP("norva::pylon::ui::CHisOrderStocksModel", "有效期类型"), 10},
                          {QT_TRANSLATE_NOOP("norva::pylon::ui::CHisOrderStocksModel", "有效期"), 10},
                          {QT_TRANSLATE_NOOP("norva::pylon::ui::CHisOrderStocksModel", "订单类型"), 10},
                          {QT_TRANSLATE_NOOP("norva::pylon::ui::CHisOrderStocksModel", "更新时间"), 10}})
{
}

CHisOrderStocksPage::CHisOrderStocksPage(CTradeLoginServices services, QWidget* parent)
    : CStockHisPage(QStringLiteral("CHisOrderStocksPage::slotHisOrderSub"), {113, 114, 115}, false,
                    std::move(services), parent)
{
    setObjectName(QStringLiteral("CHisOrderStocksPage"));
}

int CHisOrderStocksPage::recordType() const
{
    return datacenter::recordTypeId<ag::MultiOrderRsp>();
}

void CHisOrderStocksPage::setupTable()
{
    CBaseTradeTable* grid = installTable(std::make_unique<CHisOrderStocksModel>());
    grid->setColumnLocked(0, true);
    grid->setColumnLocked(1, true);
    grid->setColumnWidth(2, 144);
    grid->setColumnWidth(14, 144);
}

bool CHisOrderStocksPage::replyOrders(const data::IMessagePtr& record, std::string& account, Orders& orders) const
{
    return ordersOf<ag::MultiOrderRsp>(record, account, orders);
}

bool CHisOrderStocksPage::admits(const ag::MultiOrderSubRsp& order) const
{
    return inRange(order.create_time());
}

uicore::HpfRowPtr CHisOrderStocksPage::makeRow(std::shared_ptr<ag::MultiOrderSubRsp> order) const
{
    auto instrument = stock_rows::findInstrument(services().dataCenter.get(), static_cast<int>(order->exchange_code()),
                                                 order->product_code());
    return std::make_shared<CHisOrderStocksData>(std::move(order), std::move(instrument));
}

// ---- history deals ----

QString CHisDealStocksData::text(int column) const
{
    if (m_pOrder && column == 0) {
        return stock_rows::simpleName(m_pInstrument, std::string(), std::string());
    }
    return dealText(column, true, QStringLiteral("-"));
}

CHisDealStocksModel::CHisDealStocksModel()
    : CTradeColumnsModel("norva::pylon::ui::CHisDealStocksModel",
                         {{QT_TRANSLATE_NOOP("norva::pylon::ui::CHisDealStocksModel", "证券名称"), 10},
                          {QT_TRANSLATE_NOOP("norva::pylon::ui::CHisDealStocksModel", "证券代码"), 10},
                          {QT_TRANSLATE_NOOP("norva::pylon::ui::CHisDealStocksModel", "委托方向"), 10},
                          {QT_TRANSLATE_NOOP("norva::pylon::ui::CHisDealStocksModel", "成交均价"), 6},
                          {QT_TRANSLATE_NOOP("norva::pylon::ui::CHisDealStocksModel", "成交数量"), 2},
                          {QT_TRANSLATE_NOOP("norva::pylon::ui::CHisDealStocksModel", "手续费"), 6},
                          {QT_TRANSLATE_NOOP("norva::pylon::ui::CHisDealStocksModel", "成交时间"), 10},
                          {QT_TRANSLATE_NOOP("norva::pylon::ui::CHisDealStocksModel", "订单类型"), 10}})
{
}

CHisDealStocksPage::CHisDealStocksPage(CTradeLoginServices services, QWidget* parent)
    : CStockHisPage(QStringLiteral("CHisDealStocksPage::slotHisDealSub"), {81, 82, 83}, true, std::move(services),
                    parent)
{
    setObjectName(QStringLiteral("CHisDealStocksPage"));
}

int CHisDealStocksPage::recordType() const
{
    return datacenter::recordTypeId<ag::MultiTradeRsp>();
}

void CHisDealStocksPage::setupTable()
{
    CBaseTradeTable* grid = installTable(std::make_unique<CHisDealStocksModel>());
    grid->setColumnLocked(0, true);
    grid->setColumnLocked(1, true);
    grid->setColumnWidth(6, 144);
    grid->setColumnWidth(7, 133);
}

bool CHisDealStocksPage::replyOrders(const data::IMessagePtr& record, std::string& account, Orders& orders) const
{
    return ordersOf<ag::MultiTradeRsp>(record, account, orders);
}

bool CHisDealStocksPage::admits(const ag::MultiOrderSubRsp& order) const
{
    return stock_rows::hasExecuted(order.order_status(), order.exec_qty()) && inRange(order.updated_time());
}

uicore::HpfRowPtr CHisDealStocksPage::makeRow(std::shared_ptr<ag::MultiOrderSubRsp> order) const
{
    auto instrument = stock_rows::findInstrument(services().dataCenter.get(), static_cast<int>(order->exchange_code()),
                                                 order->product_code());
    return std::make_shared<CHisDealStocksData>(std::move(order), std::move(instrument));
}

}  // namespace norva::pylon::ui
