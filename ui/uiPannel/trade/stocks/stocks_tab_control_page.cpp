#include "ui/uiPannel/trade/stocks/stocks_tab_control_page.h"

#include <QCoreApplication>
#include <QVBoxLayout>

#include "common/msg/message_type_registry.h"
#include "common_msg_def.pb.h"
#include "core/UiCore/CustomerWidgets/standard_tab_control.h"
#include "core/UiCore/Skin/ui_res_mgr.h"
#include "core/UiCore/Widgets/labels.h"
#include "core/UiCore/Widgets/msg_codes.h"
#include "ui/uiPannel/trade/future/future_tab_control_page.h"
#include "ui/uiPannel/trade/stocks/day_deal_stocks_page.h"
#include "ui/uiPannel/trade/stocks/his_stocks_page.h"
#include "ui/uiPannel/trade/stocks/open_position_stocks_page.h"
#include "ui/uiPannel/trade/stocks/pending_order_stocks_page.h"
#include "ui/uiPannel/trade/stocks/stock_row_support.h"
#include "ui/uiPannel/trade/stocks/today_order_stocks_page.h"

namespace norva::pylon::ui {

namespace {

const char* const kContext = "norva::pylon::ui::CStocksTabControlPage";

uicore::CStandardTabControl* makeTabs(QWidget* parent)
{
    auto* tabs = new uicore::CStandardTabControl(parent);
    tabs->setTabSpacing(uicore::CUIResMgr::getInstance()->size(QStringLiteral("siz_trade_tab_header_space")));
    return tabs;
}

}  // namespace

CStocksTabControlPage::CStocksTabControlPage(QWidget* parent, CTradeLoginServices services)
    : CBaseWidget(parent), m_services(std::move(services))
{
    setObjectName(QStringLiteral("xub_Longined_panel"));
    if (!m_services.dataCenter) {
        m_services = CTradeLoginServices::fromCenter();
    }
    m_pMainTabs = makeTabs(this);
    m_pMainTabs->setObjectName(QStringLiteral("stock_main_tabs"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_pMainTabs);
}

CStocksTabControlPage::~CStocksTabControlPage() = default;

QVector<CStocksTabControlPage::Entry> CStocksTabControlPage::tabTable()
{
    const auto t = [](const char* text) { return QCoreApplication::translate(kContext, text); };
    return {{kPositions, t(QT_TRANSLATE_NOOP("norva::pylon::ui::CStocksTabControlPage", "持仓"))},
            {kPendingOrders, t(QT_TRANSLATE_NOOP("norva::pylon::ui::CStocksTabControlPage", "当前挂单"))},
            {kTodayDeals, t(QT_TRANSLATE_NOOP("norva::pylon::ui::CStocksTabControlPage", "当日成交"))},
            {kTodayOrders, t(QT_TRANSLATE_NOOP("norva::pylon::ui::CStocksTabControlPage", "当日委托"))},
            {kHisOrders, t(QT_TRANSLATE_NOOP("norva::pylon::ui::CStocksTabControlPage", "历史委托"))},
            {kHisDeals, t(QT_TRANSLATE_NOOP("norva::pylon::ui::CStocksTabControlPage", "历史成交"))},
            {0, t(QT_TRANSLATE_NOOP("norva::pylon::ui::CStocksTabControlPage", "订单"))},
            {0, t(QT_TRANSLATE_NOOP("norva::pylon::ui::CStocksTabControlPage", "交易历史"))}};
}

QWidget* CStocksTabControlPage::createPage(int id, QWidget* parent)
{
    switch (id) {
    case kTodayDeals:
        return m_pTodayDeals = new CTodayDealStocksPage(m_services, parent);
    case kTodayOrders:
        return m_pTodayOrders = new CTodayOrderStocksPage(m_services, parent);
    case kHisDeals:
        return m_pHisDeals = new CHisDealStocksPage(m_services, parent);
    case kHisOrders:
        return m_pHisOrders = new CHisOrderStocksPage(m_services, parent);
    case kPositions:
        m_pPositions = new CPostionStocksPage(m_services, nullptr, nullptr, parent);
        return m_pPositions;
    case kPendingOrders:
        m_pPending = new CPendingOrderStocksPage(m_services, parent);
        m_pPending->setHostKind(m_nPanelMode);
        return m_pPending;
    default:
        return nullptr;
    }
}

void CStocksTabControlPage::initTabs()
{
    if (!m_tabs.isEmpty()) {
        return;
    }
    const QVector<Entry> table = tabTable();
    const auto addMain = [this, &table](int entry, QWidget* content, bool withIcons) {
        uicore::CBaseTabPage* tab = m_pMainTabs->addTabPage(table[entry].title, -1, content);
        initTabControlSkin(tab, withIcons);
        m_tabs.insert(entry, tab);
    };
    const auto makeGroup = [this](const char* name) {
        auto* panel = new uicore::CImageWidget(QStringLiteral("panel_raduis_bg"), 18, 20, 18, 20, m_pMainTabs);
        panel->setObjectName(QLatin1String(name));
        uicore::CStandardTabControl* tabs = makeTabs(panel);
        panel->setContentWidget(tabs, true, 0, 0, 0, 0);
        return std::make_pair(panel, tabs);
    };
    const auto addSub = [this, &table](uicore::CStandardTabControl* tabs, int entry, bool first) {
        QWidget* page = createPage(table[entry].id, m_pMainTabs);
        uicore::CBaseTabPage* tab = tabs->addTabPage(table[entry].title, -1, page);
        CFutureTabControlPage::setTabStyle(tab, first);
        m_tabs.insert(entry, tab);
    };

    addMain(0, createPage(table[0].id, m_pMainTabs), true);
    auto orders = makeGroup("stock_orders_group");
    m_pOrderTabs = orders.second;
    m_pOrderTabs->setObjectName(QStringLiteral("stock_order_tabs"));
    addMain(6, orders.first, false);
    for (int entry : {1, 2, 3}) {
        addSub(m_pOrderTabs, entry, entry == 1);
    }
    auto history = makeGroup("stock_history_group");
    m_pHistoryTabs = history.second;
    m_pHistoryTabs->setObjectName(QStringLiteral("stock_history_tabs"));
    addMain(7, history.first, false);
    for (int entry : {4, 5}) {
        addSub(m_pHistoryTabs, entry, entry == 4);
    }
    m_pOrderTabs->setCurrentIndex(0);
    m_pHistoryTabs->setCurrentIndex(0);
    m_pMainTabs->setCurrentIndex(0);

    // The history pages fill with their queries' answers, or with the stored one on a market change.
    static_cast<CPostionStocksPage*>(m_pPositions)->reloadData();
    m_pTodayDeals->reloadData();
    m_pTodayOrders->reloadData();
    m_pPending->reloadData();
}

void CStocksTabControlPage::setExchange(int exchange)
{
    forEachPage([exchange](QWidget* page) {
        if (auto* list = dynamic_cast<CStockListPage*>(page)) {
            list->SetExType(exchange);
        }
    });
}

void CStocksTabControlPage::setMarket(int tab)
{
    for (CStockHisPage* page : {static_cast<CStockHisPage*>(m_pHisOrders), static_cast<CStockHisPage*>(m_pHisDeals)}) {
        if (page != nullptr) {
            page->setActiveMarketTab(tab);
        }
    }
}

void CStocksTabControlPage::setCurrentPage(int index)
{
    m_pMainTabs->setCurrentIndex(index == -1 ? m_pMainTabs->currentIndex() : index);
}

void CStocksTabControlPage::setOrderSubPage(int index)
{
    if (m_pOrderTabs != nullptr) {
        m_pOrderTabs->setCurrentIndex(index);
    }
}

void CStocksTabControlPage::showPendingPage()
{
    // Only a main tab whose content is the pending page; in its group it is the caller's to select.
    if (m_pPending == nullptr) {
        return;
    }
    const int index = m_pMainTabs->indexOfWidget(m_pPending);
    if (index >= 0) {
        m_pMainTabs->setCurrentIndex(index);
    }
}

void CStocksTabControlPage::selectPendingOrder(const QString& key)
{
    if (m_pPending != nullptr) {
        m_pPending->selectRowByData(key);
    }
}

uicore::IBaseHpfTableModel* CStocksTabControlPage::pendingOrderModel() const
{
    return m_pPending != nullptr ? m_pPending->model() : nullptr;
}

uicore::HpfRowPtr CStocksTabControlPage::currentPendingOrder() const
{
    return m_pPending != nullptr ? m_pPending->getCurrentData() : nullptr;
}

void CStocksTabControlPage::forEachPage(const std::function<void(QWidget*)>& visit) const
{
    for (QWidget* page : {m_pPositions, static_cast<QWidget*>(m_pPending), static_cast<QWidget*>(m_pTodayDeals),
                          static_cast<QWidget*>(m_pTodayOrders), static_cast<QWidget*>(m_pHisOrders),
                          static_cast<QWidget*>(m_pHisDeals)}) {
        if (page != nullptr) {
            visit(page);
        }
    }
}

void CStocksTabControlPage::settingDataChanged(int kind, int value)
{
    forEachPage([kind, value](QWidget* page) {
        if (auto* list = dynamic_cast<CTradeListPage*>(page)) {
            list->settingDataChanged(kind, value);
        }
    });
}

void CStocksTabControlPage::retranslateUi()
{
    const QVector<Entry> table = tabTable();
    for (auto it = m_tabs.cbegin(); it != m_tabs.cend(); ++it) {
        const int entry = it.key();
        const int count = entry == 0 ? m_nPositionCount : entry == 1 ? m_nPendingCount : 0;
        it.value()->setText(count > 0 ? QStringLiteral("%1(%2)").arg(table[entry].title).arg(count)
                                      : table[entry].title);
    }
    forEachPage([](QWidget* page) {
        if (auto* base = dynamic_cast<uicore::CBaseWidget*>(page)) {
            base->retranslateUi();
        }
    });
}

void CStocksTabControlPage::updateSkin(int a, int b)
{
    if (auto* positions = dynamic_cast<uicore::CBaseWidget*>(m_pPositions)) {
        positions->updateSkin(a, b);
    }
}

QWidget* CStocksTabControlPage::shownPage() const
{
    QWidget* page = m_pMainTabs->pageWidget(m_pMainTabs->currentIndex());
    if (page != nullptr && m_pOrderTabs != nullptr && page == m_pOrderTabs->parentWidget()) {
        return m_pOrderTabs->pageWidget(m_pOrderTabs->currentIndex());
    }
    if (page != nullptr && m_pHistoryTabs != nullptr && page == m_pHistoryTabs->parentWidget()) {
        return m_pHistoryTabs->pageWidget(m_pHistoryTabs->currentIndex());
    }
    return page;
}

void CStocksTabControlPage::setCountTitle(int entry, int count)
{
    uicore::CStandardTabControl* tabs = entry == 0 ? m_pMainTabs : m_pOrderTabs;
    if (tabs != nullptr && tabs->page(0) != nullptr) {
        const QString title = tabTable()[entry].title;
        (entry == 0 ? m_nPositionCount : m_nPendingCount) = count;
        tabs->page(0)->setText(count < 1 ? title : QStringLiteral("%1(%2)").arg(title).arg(count));
    }
    m_pMainTabs->update();
}

QString CStocksTabControlPage::instrumentKey(int exchange, const std::string& code) const
{
    const auto instrument = stock_rows::findInstrument(m_services.dataCenter.get(), exchange, code);
    if (!instrument) {
        return QString();
    }
    const std::string name =
        utils::GetEnumValueName(instrument->base(), "exchange", static_cast<int>(instrument->base().exchange()));
    return QString::fromStdString(name + "_" + instrument->base().instr_code());
}

bool CStocksTabControlPage::handleMsg(std::uint32_t code, std::uint32_t w, std::uint32_t l, QString text, void* data)
{
    if (code == uicore::msg::MsgRowDoubleClicked) {
        QString key;
        auto* list = dynamic_cast<CTradeListPage*>(shownPage());
        if (const data::IMessagePtr record = list != nullptr ? list->currentRecord() : nullptr) {
            // Every stock record names its instrument by these two fields.
            const auto* descriptor = record->GetDescriptor();
            const auto* reflection = record->GetReflection();
            const auto* exchangeField = descriptor->FindFieldByName("exchange_code");
            const auto* codeField = descriptor->FindFieldByName("product_code");
            if (exchangeField != nullptr && codeField != nullptr &&
                exchangeField->type() == google::protobuf::FieldDescriptor::TYPE_ENUM &&
                codeField->type() == google::protobuf::FieldDescriptor::TYPE_STRING) {
                key = instrumentKey(reflection->GetEnumValue(*record, exchangeField),
                                    reflection->GetString(*record, codeField));
            }
        }
        if (m_nPanelMode == 292) {
            deliverMsg(5000011, 292, 2, key, nullptr);
        } else {
            const QStringList parts = key.split(QLatin1Char('_'));
            const QString searchKey = parts.size() >= 2 ? parts[0] + parts[1] : key;
            deliverMsg(uicore::msg::MsgRowDoubleClicked, 0, static_cast<std::uint32_t>(m_pMainTabs->currentIndex()),
                       searchKey, nullptr);
        }
        return true;
    }
    if (code == 5000028 || code == 5000029) {
        setCountTitle(code == 5000028 ? 0 : 1, static_cast<int>(l));
        return true;
    }
    return CBaseWidget::handleMsg(code, w, l, text, data);
}

}  // namespace norva::pylon::ui
