#include "ui/uiPannel/trade/mt5/open_position_mt5_page.h"

#include <QCoreApplication>
#include <QDebug>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <vector>

#include "bussiness/bussiness_center.h"
#include "bussiness/calculator/tradehelper/fx_figures.h"
#include "bussiness/calculator/tradehelper/market_predicates.h"
#include "bussiness/calculator/tradehelper/market_rights.h"
#include "bussiness/calculator/tradehelper/quote_converters.h"
#include "calc_msg_def.pb.h"
#include "client_msg_def.pb.h"
#include "common/log/norva_log.h"
#include "common/msg/message_text.h"
#include "common_msg_def.pb.h"
#include "core/UiCore/Skin/ui_res_mgr.h"
#include "core/UiCore/Table/column_delegates.h"
#include "core/UiCore/Widgets/layout_widgets.h"
#include "core/UiCore/Widgets/push_button.h"
#include "core/UiCore/utils/format_utils.h"
#include "datacenter/account_data.h"
#include "datacenter/i_data_center.h"
#include "mt5_msg.pb.h"
#include "quote_msg_def.pb.h"
#include "ui/uiPannel/trade/mt5/mt5_quote_feed.h"
#include "ui/uiPannel/trade/mt5/mt5_row_support.h"

namespace norva::pylon::ui {

namespace {

namespace pbq = norva::quote;

constexpr int kButtonColumn = 1;
constexpr int kModify = 17;
constexpr int kClose = 18;
constexpr int kCloseAllId = 1000001;
constexpr int kHostOverview = 292;
constexpr int kCountMsg = 5000028;

const CTradeColumnsModel::Column kColumns[] = {
    {QT_TRANSLATE_NOOP("norva::pylon::ui::COpenPositionMt5Model", "交易品种"), QMetaType::QString},
    {QT_TRANSLATE_NOOP("norva::pylon::ui::COpenPositionMt5Model", "操作"), QMetaType::QString},
    {QT_TRANSLATE_NOOP("norva::pylon::ui::COpenPositionMt5Model", "现价"), QMetaType::Double},
    {QT_TRANSLATE_NOOP("norva::pylon::ui::COpenPositionMt5Model", "开仓价"), QMetaType::Double},
    {QT_TRANSLATE_NOOP("norva::pylon::ui::COpenPositionMt5Model", "方向"), QMetaType::QString},
    {QT_TRANSLATE_NOOP("norva::pylon::ui::COpenPositionMt5Model", "交易量"), QMetaType::Double},
    {QT_TRANSLATE_NOOP("norva::pylon::ui::COpenPositionMt5Model", "盈亏"), QMetaType::Double},
    {QT_TRANSLATE_NOOP("norva::pylon::ui::COpenPositionMt5Model", "止损"), QMetaType::Double},
    {QT_TRANSLATE_NOOP("norva::pylon::ui::COpenPositionMt5Model", "止盈"), QMetaType::Double},
    {QT_TRANSLATE_NOOP("norva::pylon::ui::COpenPositionMt5Model", "库存费"), QMetaType::Double},
    {QT_TRANSLATE_NOOP("norva::pylon::ui::COpenPositionMt5Model", "开仓单号"), QMetaType::QString},
    {QT_TRANSLATE_NOOP("norva::pylon::ui::COpenPositionMt5Model", "时间"), QMetaType::QString},
};

const QColor& skinColor(const char* key)
{
    return uicore::CUIResMgr::getInstance()->color(QLatin1String(key));
}

// The live position models, oldest first: the first one publishes the account figures.
std::vector<const COpenPositionMt5Model*>& liveModels()
{
    static std::vector<const COpenPositionMt5Model*> models;
    return models;
}

}  // namespace

COpenPositionMt5Data::COpenPositionMt5Data(std::shared_ptr<norva::mt5::PositionRsp> record)
    : m_pRecord(std::move(record))
{
    if (m_pRecord) {
        m_price.reset(m_pRecord->price_current());
        m_dProfit = m_pRecord->profit();
    }
}

std::shared_ptr<COpenPositionMt5Data> COpenPositionMt5Data::clone() const
{
    auto copy = std::make_shared<COpenPositionMt5Data>(m_pRecord);
    copy->m_dProfit = m_dProfit;
    copy->m_price = m_price;
    copy->setUpColorMode(upColorMode());
    return copy;
}

bool COpenPositionMt5Data::isSell() const
{
    return m_pRecord && m_pRecord->action() != norva::mt5::POSITION_BUY;
}

double COpenPositionMt5Data::currentPrice() const
{
    return m_pRecord ? tradehelper::mt5ClosingPrice(*m_pRecord, m_price.bid, m_price.ask) : m_price.bid;
}

void COpenPositionMt5Data::updateQuote(const std::shared_ptr<pbq::QuoteSnapshot>& snapshot)
{
    if (!snapshot) {
        return;
    }
    m_price.take(snapshot);
    m_dProfit = mt5_rows::roundedToCents(tradehelper::calForexPositionProfitLoss(m_pRecord, m_price.bid, m_price.ask));
}

QString COpenPositionMt5Data::key() const
{
    return m_pRecord ? QString::number(m_pRecord->position()) : QString();
}

data::IMessagePtr COpenPositionMt5Data::record() const
{
    return m_pRecord;
}

QString COpenPositionMt5Data::text(int column) const
{
    const QString none = QStringLiteral("--");
    if (!m_pRecord) {
        return none;
    }
    const norva::mt5::PositionRsp& p = *m_pRecord;
    switch (column) {
    case 0:
        return QString::fromStdString(p.symbol());
    case 1:
        return QString();
    case 2:
        return mt5_rows::price(currentPrice(), p.digits());
    case 3:
        return mt5_rows::pricedOrBlank(p.price_open(), p.digits());
    case 4:
        return p.action() == 0   ? QObject::tr("买入")
               : p.action() == 1 ? QObject::tr("卖出")
                                 : none;
    case 5:
        return mt5_rows::lotsText(p.volume());
    case 6:
        // A profit that cannot be made (no contract size or profit rate) is blank, not 0.00.
        return std::isnan(m_dProfit) ? QString() : uicore::formatNumber(m_dProfit, 2);
    case 7:
        return mt5_rows::price(p.price_sl(), p.digits());
    case 8:
        return mt5_rows::price(p.price_tp(), p.digits());
    case 9:
        return mt5_rows::price(p.storage(), p.digits_currency());
    case 10:
        return QString::number(p.position());
    case 11:
        return mt5_rows::localDateTime(p.time_create());
    default:
        return none;
    }
}

QString COpenPositionMt5Data::dataText(int column) const
{
    return text(column);
}

double COpenPositionMt5Data::doubleValue(int column) const
{
    if (!m_pRecord) {
        return DBL_MAX;
    }
    const norva::mt5::PositionRsp& p = *m_pRecord;
    switch (column) {
    case 2:
        return currentPrice();
    case 3:
        return p.price_open();
    case 5:
        return mt5_rows::lots(p.volume());
    case 6:
        return std::isnan(m_dProfit) ? DBL_MAX : m_dProfit;
    case 7:
        return p.price_sl();
    case 8:
        return p.price_tp();
    case 9:
        return p.storage();
    default:
        return DBL_MAX;
    }
}

const QColor& COpenPositionMt5Data::textColor(int column) const
{
    if (!m_pRecord) {
        return noChangeColor();
    }
    switch (column) {
    case 2:
        return isSell() ? getRiseFallColor(m_price.ask, m_price.prevAsk) : getRiseFallColor(m_price.bid, m_price.prevBid);
    case 4:
        // The side's own colour, whatever the rise-colour setting.
        return skinColor(m_pRecord->action() != 0 ? "clr_fall" : "clr_rise");
    case 6:
        return std::isnan(m_dProfit) ? noChangeColor() : getRiseFallColor(m_dProfit, 0.0);
    default:
        return noChangeColor();
    }
}

COpenPositionMt5Model::COpenPositionMt5Model()
    : CTradeColumnsModel("norva::pylon::ui::COpenPositionMt5Model",
                         std::vector<Column>(std::begin(kColumns), std::end(kColumns)))
{
    m_nModelIndex = static_cast<int>(liveModels().size());
    liveModels().push_back(this);
}

COpenPositionMt5Model::~COpenPositionMt5Model()
{
    auto& models = liveModels();
    models.erase(std::remove(models.begin(), models.end(), this), models.end());
    // Another page's rows, the same positions, publish from their next change on.
    if (models.empty()) {
        forgetRowsProfit();
    }
}

void COpenPositionMt5Model::forgetRowsProfit()
{
    if (const auto store = m_pProfitStore.lock()) {
        tradehelper::forgetFxRowsProfit(*store, m_strProfitAccount);
    }
    m_pProfitStore.reset();
    m_strProfitAccount.clear();
}

bool COpenPositionMt5Model::isPublisher() const
{
    return !liveModels().empty() && liveModels().front() == this;
}

void COpenPositionMt5Model::calculateAccInfo(datacenter::IDataCenter* center)
{
    if (!isPublisher() || center == nullptr || !center->isCurrentFxAccountLoggedIn()) {
        return;
    }
    double total = 0.0;
    for (const uicore::HpfRowPtr& row : allRows()) {
        if (const auto* position = dynamic_cast<const COpenPositionMt5Data*>(row.get())) {
            total += position->profit();
        }
    }
    const auto store = center->getCurrentFxAccount();
    const auto held = store ? store->getAccountInfo() : nullptr;
    if (m_pProfitStore.lock() != store || (held && held->tradeaccountnumber() != m_strProfitAccount)) {
        forgetRowsProfit();
    }
    // A position whose profit cannot be made leaves the server's own account figures standing.
    if (std::isnan(total)) {
        forgetRowsProfit();
        return;
    }
    m_dTotalProfit = total;
    if (!held) {
        return;
    }
    // Kept before the figures are written: a reply filed between the two reads it.
    m_pProfitStore = store;
    m_strProfitAccount = held->tradeaccountnumber();
    tradehelper::keepFxRowsProfit(*store, m_strProfitAccount, total);
    if (!held->has_fx()) {
        return;
    }
    NLOG_DEBUG << "calculateAccInfo " << held->fx().total_info_size() << ", this=" << reinterpret_cast<std::uintptr_t>(this);
    // A copy: readers on other threads keep the record they hold.
    const auto info = store->updateAccountInfo([total](datacenter::CAccountInfo& record) {
        if (!record.has_fx()) {
            return;
        }
        for (auto& entry : *record.mutable_fx()->mutable_total_info()) {
            tradehelper::applyFxRowsProfit(entry, total);
        }
    });
    if (info) {
        store->setData(datacenter::recordTypeId<datacenter::CAccountInfo>(), info->tradeaccountnumber(), info);
    }
}

CPostionMt5Page::CPostionMt5Page(CTradeLoginServices services, std::shared_ptr<proxy::CProxyQuoteClient> proxy,
                                 QWidget* parent)
    : CTradeListPage(ETradePageKind::Forex, QStringLiteral("CPostionMt5Page::slotPostionSub"), std::move(services),
                     parent)
{
    setObjectName(QStringLiteral("CPostionMt5Page"));
    if (!proxy) {
        proxy = bussiness::CBussinessCenter::getInstance()->getProxyQuoteClient();
    }
    connect(this, &CPostionMt5Page::sigSubScribeData, this, &CPostionMt5Page::slotSubScribeData);
    m_pFeed = std::make_unique<CMt5QuoteFeed>("CPostionMt5Page", this->services().dataCenter, std::move(proxy), this,
                                              [this](data::IMessagePtr record) { emit sigSubScribeData(record); });
}

CPostionMt5Page::~CPostionMt5Page()
{
    // A closed page leaves the proxy counting none of its symbols.
    m_pFeed.reset();
}

void CPostionMt5Page::setupUi()
{
    auto* bar = new uicore::CWidgetList(uicore::CWidgetList::Horizontal, "norva_panel_bg_white", 5, 7, 5, 7,
                                        contentList());
    bar->setObjectName(QStringLiteral("mt5_close_all_bar"));
    bar->setMargins(0, 0, 13, 0);
    bar->setFixedHeight(36);
    m_pCloseAll = new uicore::CPushButton(QString(), kCloseAllId, bar);
    m_pCloseAll->setObjectName(QStringLiteral("mt5_close_all"));
    m_pCloseAll->setFixedSize(48, 20);
    m_pCloseAll->setText(tr("全部平仓"));
    m_pCloseAll->setFontKey("fnt_12");
    m_pCloseAll->setTextColorKeys("clr_text_press_color", "clr_text_hover_color", "clr_text_press_color",
                                  "clr_text_disable_color");
    m_pCloseAll->setEnabled(false);
    bar->addStretch(1);
    bar->addWidget(m_pCloseAll, 1, true);
    contentList()->addWidget(bar, 3, true);

    CBaseTradeTable* table = installTable(std::make_unique<COpenPositionMt5Model>(), 0x8);
    // The close and modify buttons stay in view left of the symbol and side: a row scrolled
    // sideways hides them before it, so a close button is never seen without its symbol.
    table->keepInView({kButtonColumn});
    mt5_rows::styleTable(table, {4}, {{11, mt5_rows::kTimeColumnWidth}});
    m_pButtons = new uicore::CBaseTableColumnMultiButtonsDelegate(kButtonColumn, table);
    m_pButtons->setShowTips(true);
    m_pButtons->setButtonImage(0, QStringLiteral("norva_mod_order"), 4, 22, 15, 8, 15);
    m_pButtons->setButtonImage(1, QStringLiteral("norva_cancel_order"), 4, 22, 15, 8, 15);
    m_pButtons->setButtonSpacing(20);
    table->setColumnDelegate(kButtonColumn, m_pButtons);
}

int CPostionMt5Page::recordType() const
{
    return datacenter::recordTypeId<norva::mt5::PositionRsp>();
}

COpenPositionMt5Model* CPostionMt5Page::positionModel() const
{
    return dynamic_cast<COpenPositionMt5Model*>(model());
}

int CPostionMt5Page::rowCount() const
{
    return table() != nullptr && model() != nullptr ? model()->rowCount() : 0;
}

QList<uicore::HpfRowPtr> CPostionMt5Page::allRows() const
{
    return table() != nullptr && model() != nullptr ? model()->allRows() : QList<uicore::HpfRowPtr>();
}

void CPostionMt5Page::selectRowByData(const QString& key)
{
    if (model() == nullptr || table() == nullptr) {
        return;
    }
    table()->selectRow(model()->indexOfKey(key));
    table()->refreshTable();
}

void CPostionMt5Page::removeRow(const std::shared_ptr<COpenPositionMt5Data>& row)
{
    model()->removeRowByKey(row->key());
    if (row->position()) {
        m_pFeed->drop(row->position()->symbol());
    }
}

void CPostionMt5Page::UpdateData(const data::IMessagePtr& record, bool repaint)
{
    const auto position = std::dynamic_pointer_cast<norva::mt5::PositionRsp>(record);
    if (!position || model() == nullptr) {
        return;
    }
    NLOG_INFO << "slotUpdateInfoData " << utils::messageToSingleLine(*position);
    const QString key = QString::number(position->position());
    const auto existing = std::dynamic_pointer_cast<COpenPositionMt5Data>(model()->findRow(key));
    if (existing && existing->position() && existing->position()->action() != position->action()) {
        // A closed position comes back with its side reversed: its row goes and the figures follow.
        removeRow(existing);
        table()->refreshTable();
        table()->repaintRows();
        syncCloseAll();
        table()->selectRow(-1);
        sendCount();
        positionModel()->calculateAccInfo(services().dataCenter.get());
        return;
    }
    if (!isKindLoggedIn()) {
        return;
    }
    auto row = std::make_shared<COpenPositionMt5Data>(position);
    row->setUpColorMode(mt5_rows::upColorSetting());
    if (existing && position->volume() != 0) {
        model()->updateRow(row);
    } else if (existing) {
        removeRow(existing);
    } else if (position->volume() != 0) {
        model()->addRow(row);
        m_pButtons->setButtons(key, {{kModify, QStringLiteral("   "), 0}, {kClose, QStringLiteral("   "), 1}});
        m_pButtons->setRowButtonsVisible(key, true);
        m_pFeed->take(mt5_rows::findInstrument(services().dataCenter.get(), position->symbol()));
    }
    syncCloseAll();
    if (repaint) {
        repaintRows();
        positionModel()->calculateAccInfo(services().dataCenter.get());
    }
}

void CPostionMt5Page::repaintRows()
{
    if (table() == nullptr) {
        return;
    }
    table()->refreshTable();
    table()->repaintRows();
    syncCloseAll();
    sendCount();
}

void CPostionMt5Page::syncCloseAll()
{
    if (m_pCloseAll != nullptr) {
        m_pCloseAll->setEnabled(rowCount() > 0);
    }
}

void CPostionMt5Page::sendCount()
{
    deliverMsg(kCountMsg, 0, static_cast<std::uint32_t>(rowCount()), QString(), nullptr);
}

void CPostionMt5Page::clearRows()
{
    if (model() != nullptr) {
        deliverMsg(kCountMsg, 0, 0, QString(), nullptr);
    }
    // The rows go, and with them what they held at the proxy and in the store.
    m_pFeed->dropAll();
    if (positionModel() != nullptr) {
        positionModel()->forgetRowsProfit();
    }
    CTradeListPage::clearRows();
    syncCloseAll();
}

void CPostionMt5Page::slotSubScribeData(data::IMessagePtr priceData)
{
    if (model() == nullptr || table() == nullptr) {
        return;
    }
    if (const auto snapshot = std::dynamic_pointer_cast<pbq::QuoteSnapshot>(priceData)) {
        // Another grade than the user's right gives (delayed against real time) is not this page's.
        if (!mt5_rows::pricesRows(services().dataCenter.get(), snapshot)) {
            return;
        }
        mt5_rows::repriceRows<COpenPositionMt5Data>(*model(), snapshot, [](const COpenPositionMt5Data& row) {
            return row.position() ? &row.position()->symbol() : nullptr;
        });
    }
    table()->refreshTable();
    table()->repaintRows();
    positionModel()->calculateAccInfo(services().dataCenter.get());
}

void CPostionMt5Page::sendAction(int code, int w, const uicore::IBaseHpfTableData* row)
{
    if (hostKind() == kHostOverview) {
        deliverMsg(5000011, 0, 2, QString(), nullptr);
    }
    deliverMsg(static_cast<std::uint32_t>(code), static_cast<std::uint32_t>(w), 0, QStringLiteral("FOREX"),
               const_cast<uicore::IBaseHpfTableData*>(row));
}

bool CPostionMt5Page::handleMsg(std::uint32_t code, std::uint32_t w, std::uint32_t l, QString text, void* data)
{
    const bool overview = hostKind() == kHostOverview;
    if (code == 5 && w == static_cast<std::uint32_t>(kCloseAllId)) {
        qDebug() << "ID_HIS_POS_ALL_CLOSE_BTN";
        sendAction(overview ? 5000024 : 5000027, kModify, nullptr);
        return true;
    }
    if (code == 193 && (l == static_cast<std::uint32_t>(kModify) || l == static_cast<std::uint32_t>(kClose))) {
        // The row is the one whose button was pressed, whatever row is current by now.
        const auto row = model() != nullptr ? std::dynamic_pointer_cast<COpenPositionMt5Data>(model()->findRow(text))
                                            : nullptr;
        if (row) {
            selectRowByData(text);
            const bool modify = l == static_cast<std::uint32_t>(kModify);
            qDebug() << (modify ? "ID_MOD_POSITION_BTN" : "ID_CANCEL_POSITION_BTN");
            sendAction(modify ? (overview ? 5000022 : 5000025) : (overview ? 5000023 : 5000026), static_cast<int>(l),
                       row.get());
        }
        return true;
    }
    return CTradeListPage::handleMsg(code, w, l, text, data);
}

void CPostionMt5Page::retranslateUi()
{
    if (m_pCloseAll != nullptr) {
        m_pCloseAll->setText(tr("全部平仓"));
    }
    CTradeListPage::retranslateUi();
}

void CPostionMt5Page::updateSkin(int a, int b)
{
    CTradeListPage::updateSkin(a, b);
    if (table() != nullptr) {
        table()->updateSkin(a, b);
    }
}

}  // namespace norva::pylon::ui
