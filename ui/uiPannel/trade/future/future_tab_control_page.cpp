#include "ui/uiPannel/trade/future/future_tab_control_page.h"

#include <QCoreApplication>
#include <QVBoxLayout>

#include "common/msg/message_type_registry.h"
#include "core/UiCore/CustomerWidgets/standard_tab_control.h"
#include "core/UiCore/Skin/ui_res_mgr.h"
#include "core/UiCore/Widgets/labels.h"
#include "core/UiCore/Widgets/msg_codes.h"
#include "ui/uiPannel/trade/future/fund_inquiry_page.h"
#include "ui/uiPannel/trade/future/his_deal_page.h"
#include "ui/uiPannel/trade/future/his_order_page.h"
#include "ui/uiPannel/trade/future/open_position_page.h"
#include "ui/uiPannel/trade/future/pending_order_page.h"
#include "ui/uiPannel/trade/future/today_deal_page.h"
#include "ui/uiPannel/trade/future/today_order_page.h"

namespace norva::pylon::ui {

namespace {

const char* const kContext = "norva::pylon::ui::CFutureTabControlPage";

constexpr int kTextLeft = 384;  // vertically centred, left

uicore::CStandardTabControl* makeTabs(QWidget* parent)
{
    auto* tabs = new uicore::CStandardTabControl(parent);
    tabs->setTabSpacing(uicore::CUIResMgr::getInstance()->size(QStringLiteral("siz_trade_tab_header_space")));
    return tabs;
}

}  // namespace

void CFutureTabControlPage::setTabStyle(uicore::CBaseTabPage* tab, bool withIcon)
{
    const uicore::CUIResMgr* skin = uicore::CUIResMgr::getInstance();
    const auto size = [skin](const char* key) { return skin->size(QLatin1String(key)); };
    if (withIcon) {
        tab->setIconMargins(size("size_sub_trade_tab_icon_x_space"), size("size_sub_trade_tab_icon_y_space"),
                            size("size_sub_trade_tab_icon_t_space"), size("size_sub_trade_tab_icon_b_space"));
    }
    tab->setTextMargins(size("size_sub_trade_tab_header_x_space"), size("size_sub_trade_tab_header_y_space"),
                        size("size_sub_trade_tab_header_t_space"), size("size_sub_trade_tab_header_b_space"));
    tab->setSelectedBgImage(QString(), 2, 28, 8, 20);
    tab->setNormalBgImage(QString(), 2, 28, 8, 20);
    tab->setTextStyle(QStringLiteral("clr_table_header_active"), QStringLiteral("fnt_12"),
                      QStringLiteral("clr_table_header_inactive"), QStringLiteral("fnt_12"), kTextLeft);
    tab->setContentMargins(0, 1, 0, 0);
    tab->setSeparatorImage(QStringLiteral("norva_line_hor"), 2, 4, 0, 1);
}

CFutureTabControlPage::CFutureTabControlPage(QWidget* parent, CTradeLoginServices services)
    : CBaseWidget(parent), m_services(std::move(services))
{
    setObjectName(QStringLiteral("xub_Longined_panel"));
    if (!m_services.dataCenter) {
        m_services = CTradeLoginServices::fromCenter();
    }
    m_pMainTabs = makeTabs(this);
    m_pMainTabs->setObjectName(QStringLiteral("future_main_tabs"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_pMainTabs);
}

CFutureTabControlPage::~CFutureTabControlPage() = default;

QVector<CFutureTabControlPage::Entry> CFutureTabControlPage::tabTable()
{
    const auto t = [](const char* text) { return QCoreApplication::translate(kContext, text); };
    return {{kPositions, t(QT_TRANSLATE_NOOP("norva::pylon::ui::CFutureTabControlPage", "持仓"))},
            {kPendingOrders, t(QT_TRANSLATE_NOOP("norva::pylon::ui::CFutureTabControlPage", "当前挂单"))},
            {kTodayDeals, t(QT_TRANSLATE_NOOP("norva::pylon::ui::CFutureTabControlPage", "当日成交"))},
            {kTodayOrders, t(QT_TRANSLATE_NOOP("norva::pylon::ui::CFutureTabControlPage", "当日委托"))},
            {kFunds, t(QT_TRANSLATE_NOOP("norva::pylon::ui::CFutureTabControlPage", "资金查询"))},
            {kHisOrders, t(QT_TRANSLATE_NOOP("norva::pylon::ui::CFutureTabControlPage", "历史委托"))},
            {kHisDeals, t(QT_TRANSLATE_NOOP("norva::pylon::ui::CFutureTabControlPage", "历史成交"))},
            {0, t(QT_TRANSLATE_NOOP("norva::pylon::ui::CFutureTabControlPage", "订单"))},
            {0, t(QT_TRANSLATE_NOOP("norva::pylon::ui::CFutureTabControlPage", "交易历史"))}};
}

QWidget* CFutureTabControlPage::createPage(int id, QWidget* parent)
{
    switch (id) {
    case kTodayDeals:
        return m_pTodayDeals = new CTodayDealPage(m_services, parent);
    case kTodayOrders:
        return m_pTodayOrders = new CTodayOrderPage(m_services, parent);
    case kHisDeals:
        return m_pHisDeals = new CHisDealPage(m_services, parent);
    case kFunds:
        return m_pFunds = new CFundInquiryPage(m_services, parent);
    case kPositions:
        return m_pPositions = new CPostionPage(1, m_services, nullptr, parent);
    case kPendingOrders:
        m_pPending = new CPendingOrderPage(2, m_services, parent);
        m_pPending->setHostKind(m_nPanelMode);
        return m_pPending;
    case kHisOrders:
        return m_pHisOrders = new CHisOrderPage(m_services, parent);
    default:
        return nullptr;
    }
}

void CFutureTabControlPage::initTabs()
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
        setTabStyle(tab, first);
        m_tabs.insert(entry, tab);
    };

    addMain(0, createPage(table[0].id, m_pMainTabs), true);
    auto orders = makeGroup("future_orders_group");
    m_pOrderTabs = orders.second;
    m_pOrderTabs->setObjectName(QStringLiteral("future_order_tabs"));
    addMain(7, orders.first, false);
    for (int entry : {1, 2, 3}) {
        addSub(m_pOrderTabs, entry, entry == 1);
    }
    auto history = makeGroup("future_history_group");
    m_pHistoryTabs = history.second;
    m_pHistoryTabs->setObjectName(QStringLiteral("future_history_tabs"));
    addMain(8, history.first, false);
    for (int entry : {5, 6}) {
        addSub(m_pHistoryTabs, entry, entry == 5);
    }
    addMain(4, createPage(table[4].id, m_pMainTabs), false);
    m_pOrderTabs->setCurrentIndex(0);
    m_pHistoryTabs->setCurrentIndex(0);
    m_pMainTabs->setCurrentIndex(0);

    m_pPositions->reloadData();
    m_pFunds->loadCurrentData();
    m_pTodayDeals->loadCurrentData();
    m_pTodayOrders->loadCurrentData();
    m_pPending->reloadData();
}

void CFutureTabControlPage::setCurrentPage(int index)
{
    m_pMainTabs->setCurrentIndex(index == -1 ? m_pMainTabs->currentIndex() : index);
}

void CFutureTabControlPage::setOrderSubPage(int index)
{
    if (m_pOrderTabs != nullptr) {
        m_pOrderTabs->setCurrentIndex(index);
    }
}

void CFutureTabControlPage::showPendingPage()
{
    // Only a main tab whose content is the pending page; in the group it is the caller's to select.
    if (m_pPending == nullptr) {
        return;
    }
    const int index = m_pMainTabs->indexOfWidget(m_pPending);
    if (index >= 0) {
        m_pMainTabs->setCurrentIndex(index);
    }
}

void CFutureTabControlPage::selectPendingOrder(const QString& key)
{
    if (m_pPending != nullptr) {
        m_pPending->selectRowByData(key);
    }
}

uicore::IBaseHpfTableModel* CFutureTabControlPage::pendingOrderModel() const
{
    return m_pPending != nullptr ? m_pPending->model() : nullptr;
}

uicore::HpfRowPtr CFutureTabControlPage::currentPendingOrder() const
{
    return m_pPending != nullptr ? m_pPending->getCurrentData() : nullptr;
}

void CFutureTabControlPage::forEachPage(const std::function<void(QWidget*)>& visit) const
{
    for (QWidget* page : {static_cast<QWidget*>(m_pPositions), static_cast<QWidget*>(m_pPending),
                          static_cast<QWidget*>(m_pTodayDeals), static_cast<QWidget*>(m_pTodayOrders),
                          static_cast<QWidget*>(m_pFunds), static_cast<QWidget*>(m_pHisOrders),
                          static_cast<QWidget*>(m_pHisDeals)}) {
        if (page != nullptr) {
            visit(page);
        }
    }
}

void CFutureTabControlPage::settingDataChanged(int kind, int value)
{
    forEachPage([kind, value](QWidget* page) {
        if (auto* list = dynamic_cast<CTradeListPage*>(page)) {
            list->settingDataChanged(kind, value);
        }
    });
}

void CFutureTabControlPage::retranslateUi()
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

void CFutureTabControlPage::updateSkin(int a, int b)
{
    if (m_pPositions != nullptr) {
        m_pPositions->updateSkin(a, b);
    }
}

QWidget* CFutureTabControlPage::shownPage() const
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

void CFutureTabControlPage::setCountTitle(int entry, int count)
{
    uicore::CStandardTabControl* tabs = entry == 0 ? m_pMainTabs : m_pOrderTabs;
    if (tabs != nullptr && tabs->page(0) != nullptr) {
        const QString title = tabTable()[entry].title;
        (entry == 0 ? m_nPositionCount : m_nPendingCount) = count;
        tabs->page(0)->setText(count < 1 ? title : QStringLiteral("%1(%2)").arg(title).arg(count));
    }
    m_pMainTabs->update();
}

bool CFutureTabControlPage::handleMsg(std::uint32_t code, std::uint32_t w, std::uint32_t l, QString text, void* data)
{
    if (code == uicore::msg::MsgRowDoubleClicked) {
        QString exchange;
        QString instrument;
        QWidget* page = shownPage();
        if (page == nullptr) {
            return true;
        }
        if (auto* list = dynamic_cast<CTradeListPage*>(page)) {
            if (const data::IMessagePtr record = list->currentRecord()) {
                const auto* descriptor = record->GetDescriptor();
                const auto* reflection = record->GetReflection();
                const auto* exchangeField = descriptor->FindFieldByName("exchange");
                const auto* codeField = descriptor->FindFieldByName("instr_code");
                if (exchangeField != nullptr && codeField != nullptr &&
                    exchangeField->type() == google::protobuf::FieldDescriptor::TYPE_ENUM) {
                    exchange = QString::fromStdString(
                        utils::GetEnumValueName(*record, "exchange", reflection->GetEnumValue(*record, exchangeField)));
                    instrument = QString::fromStdString(reflection->GetString(*record, codeField));
                }
            }
        }
        if (m_nPanelMode == 292) {
            deliverMsg(5000011, 292, 2, exchange + QStringLiteral("_") + instrument, nullptr);
        } else {
            deliverMsg(uicore::msg::MsgRowDoubleClicked, 0, static_cast<std::uint32_t>(m_pMainTabs->currentIndex()),
                       exchange + instrument, nullptr);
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
