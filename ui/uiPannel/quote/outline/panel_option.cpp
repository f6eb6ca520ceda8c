/*
 * Shows one mini watch-list at a time, chosen by title, and removes stale entries on request. Tab,
 * button and popup actions reach handleMsg as message codes; a market choice becomes the first
 * tab's text, and showListTitled then looks for the list whose translated title equals it. initUi
 * fills m_lists in the order of kMarkets, and other methods rely on that shared index, so it has
 * to run before the tabs and popups can answer. Clean-up goes from the load test through
 * invalidCodes and the question to one removal request per record.
 */
#include "ui/uiPannel/quote/outline/panel_option.h"

#include <QCoreApplication>
#include <QCursor>
#include <QHBoxLayout>
#include <QStackedLayout>
#include <QVBoxLayout>

#include "bussiness/calculator/tradehelper/market_predicates.h"
#include "bussiness/calculator/tradehelper/watch_list_keys.h"
#include "bussiness/proxy/proxy_client.h"
#include "client_msg_def.pb.h"
#include "common/log/norva_log.h"
#include "common_msg_def.pb.h"
#include "configure/configure_mgr.h"
#include "configure/system_configure_item.h"
#include "core/UiCore/Skin/ui_res_mgr.h"
#include "core/UiCore/Widgets/message_box.h"
#include "core/UiCore/Widgets/push_button.h"
#include "core/UiCore/Widgets/tab_bar.h"
#include "core/UiCore/Widgets/widget_geometry.h"
#include "datacenter/contract_data.h"
#include "datacenter/i_data_center.h"
#include "datacenter/user_data/user_data.h"
#include "ui/uiComponent/quoteTable/mini_userpick.h"
#include "ui/uiPannel/quote/outline/outline_texts.h"
#include "ui/uiPannel/quote/quote_panel_services.h"
#include "ui/uiPannel/quote/select_widget.h"

namespace {

namespace pbc = norva::common;
namespace dc = norva::pylon::datacenter;
namespace ui = norva::pylon::ui;
namespace uicore = norva::pylon::uicore;

constexpr std::uint32_t kCommand = 5;
constexpr std::uint32_t kTabChanged = 206;
constexpr std::uint32_t kTabIconClicked = 207;
constexpr std::uint32_t kMarketChosen = 5000039;
constexpr std::uint32_t kCleanChosen = 5000042;
constexpr int kCleanButtonId = 2049;
// The order counts: m_lists and the stack hold their lists at the same index. Forex comes last, so
// leaving it out of the stack shifts no other index.
constexpr int kMarkets[] = {0, 1, 2, 3, 5, 6};
constexpr int kForexMarket = 6;

// One question for the whole process, shared by every panel. While it is empty askClean uses the
// message box, so setting an empty function brings that back.
CPanelOption::CleanQuestion& cleanQuestion()
{
    static CPanelOption::CleanQuestion s_question;
    return s_question;
}

bool askClean(QWidget* parent, const QStringList& entries)
{
    if (cleanQuestion()) {
        return cleanQuestion()(parent, entries);
    }
    const QString text = QCoreApplication::translate("CPanelOption", "以下自选已失效，是否删除？") + QLatin1Char('\n') +
                         entries.join(QLatin1Char('\n'));
    const int answer = uicore::CMessageBox::question(parent, QString(), QCoreApplication::translate("CPanelOption", "提示"),
                                                     text, uicore::CMessageBox::Ok | uicore::CMessageBox::Cancel,
                                                     uicore::CMessageBox::Ok);
    // Every answer but Ok keeps the entries.
    return answer == uicore::CMessageBox::Ok;
}

bool showsForex()
{
    const auto* system = norva::pylon::cfg::CConfigureMgr::getInstance()->getSystemItem();
    return system != nullptr && system->getIsShowMt5();
}

std::shared_ptr<dc::CContractData> contracts()
{
    const auto center = ui::quotePanelDataCenter();
    return center ? center->getContractData() : nullptr;
}

}  // namespace

namespace norva::pylon::ui::outline {

QString marketTitle(int market)
{
    // The literals are only marked for translation here; translate runs at each call, so a title
    // follows the language in use at that moment.
    static const char* const titles[] = {QT_TRANSLATE_NOOP("CMiniUserPick", "全部"),
                                         QT_TRANSLATE_NOOP("CMiniUserPick", "港股"),
                                         QT_TRANSLATE_NOOP("CMiniUserPick", "美股"),
                                         QT_TRANSLATE_NOOP("CMiniUserPick", "期货"),
                                         QT_TRANSLATE_NOOP("CMiniUserPick", "期权"),
                                         QT_TRANSLATE_NOOP("CMiniUserPick", "外汇")};
    if (market < 0 || market > 5) {
        return QString();
    }
    return QCoreApplication::translate("CMiniUserPick", titles[market]);
}

QPoint popupPosition(const QPoint& cursor, int width)
{
    // A cursor at (400, 300) with width 50 gives (375, 310); an odd width such as 13 is halved to
    // 6.
    return QPoint(cursor.x() - width / 2, cursor.y() + 10);
}

}  // namespace norva::pylon::ui::outline

namespace {

// The watch-list's markets 5 and 6 are options and forex; the titles count 0 to 5.
QString optionTitle(int market)
{
    // 5 becomes 4 and 6 becomes 5, while 0 to 3 stay as they are.
    return ui::outline::marketTitle(market >= 5 ? market - 1 : market);
}

}  // namespace

void CPanelOption::setCleanQuestion(CleanQuestion question)
{
    cleanQuestion() = std::move(question);
}

CPanelOption::CPanelOption(QWidget* parent) : CBaseWidget(parent)
{
    setObjectName(QStringLiteral("xub_option_panel"));
}

CPanelOption::~CPanelOption() = default;

void CPanelOption::initUi()
{
    // Read once: the stack, the second tab and retranslateUi all go by this value, so a later
    // change of the setting does not reach a panel already built.
    m_bForex = showsForex();
    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* top = new QHBoxLayout();
    top->setSpacing(0);
    top->setContentsMargins(0, 0, 0, 0);
    m_pTabBar = new uicore::CTabBar(-1, this);
    m_pTabBar->setObjectName(QStringLiteral("option_market_tabs"));
    m_pTabBar->setFixedWidth(120);
    m_pTabBar->setFontKey(QStringLiteral("fnt_14"));
    m_pTabBar->setTextColorKeys(QStringLiteral("clr_default"), QStringLiteral("clr_tabbar_press"), QString());
    m_pTabBar->setContentAlignment(Qt::AlignLeft);
    // The first tab is the market picker: its text opens the popup as well as its arrow.
    m_pTabBar->setIconClickWholeArea(true);
    top->addWidget(m_pTabBar);
    top->addSpacing(73);
    m_pCleanButton = new uicore::CPushButton(QStringLiteral("self_del_btn"), 4, kCleanButtonId, this);
    m_pCleanButton->setObjectName(QStringLiteral("option_clean_button"));
    m_pCleanButton->setFixedSize(13, 13);
    top->addWidget(m_pCleanButton, 0, Qt::AlignVCenter);
    top->addStretch(1);
    layout->addLayout(top);
    m_pStack = new QStackedLayout();
    m_pStack->setSpacing(0);
    layout->addLayout(m_pStack, 1);

    for (const int market : kMarkets) {
        auto* list = new CMiniUserPick(market, this);
        list->setObjectName(QStringLiteral("option_list_%1").arg(market));
        list->setCategory(optionTitle(market));
        connect(list, &CMiniUserPick::sigDataChange, this, &CPanelOption::sigDataChange);
        m_lists.push_back(list);
        // The forex list is made even with forex off, so that m_lists keeps step with kMarkets. No
        // layout holds it then, and as a child widget it would appear together with the panel
        // unless hidden.
        if (market != kForexMarket || m_bForex) {
            m_pStack->addWidget(list);
        } else {
            list->hide();
        }
    }

    m_pTabBar->addTab(optionTitle(0));
    m_pTabBar->setTabPixmap(0, uicore::CUIResMgr::getInstance()->pixmap(QStringLiteral("icon_arrow")));
    if (m_bForex) {
        m_pTabBar->addTab(optionTitle(kForexMarket));
    } else {
        // The second tab exists without forex too. Its two blanks match no market title, so
        // choosing it leaves the shown list in place.
        m_pTabBar->addTab(QStringLiteral("  "));
        m_pTabBar->setTextColorKeys(QStringLiteral("clr_tabbar_press"), QStringLiteral("clr_tabbar_press"), QString());
    }

    m_pMarketPopup = new ui::CSelectWidget("img_global_msg_dialog_bgV6", this);
    m_pMarketPopup->setObjectName(QStringLiteral("option_market_popup"));
    m_pMarketPopup->setFontKey(m_pTabBar->fontKey());
    m_pMarketPopup->setColorKeys(QStringLiteral("clr_default"), QStringLiteral("clr_tabbar_press"));
    m_pMarketPopup->setMessageId(static_cast<int>(kMarketChosen));
    // The item ids are market numbers, gap at 4 included, and retranslateUi addresses the items by
    // the same ids.
    for (const int market : {0, 1, 2, 3, 5}) {
        m_pMarketPopup->addItem(market, optionTitle(market));
    }
    m_pMarketPopup->setItemChecked(0, true);
    m_pMarketPopup->setFixedSize(50, 130);
    m_pMarketPopup->hide();

    m_pCleanPopup = new ui::CSelectWidget("img_global_msg_dialog_bgV6", this);
    m_pCleanPopup->setObjectName(QStringLiteral("option_clean_popup"));
    m_pCleanPopup->setFontKey(m_pTabBar->fontKey());
    m_pCleanPopup->setColorKeys(QStringLiteral("clr_default"), QStringLiteral("clr_tabbar_press"));
    m_pCleanPopup->setMessageId(static_cast<int>(kCleanChosen));
    m_pCleanPopup->addItem(0, tr("一键清理失效自选"));
    m_pCleanPopup->setItemChecked(0, true);
    m_pCleanPopup->setFixedSize(125, 38);
    m_pCleanPopup->hide();
}

void CPanelOption::reloadNames()
{
    for (CMiniUserPick* list : m_lists) {
        list->InitNameData();
    }
}

CMiniUserPick* CPanelOption::currentList() const
{
    // Null before initUi and while the stack is empty.
    return m_pStack != nullptr ? dynamic_cast<CMiniUserPick*>(m_pStack->currentWidget()) : nullptr;
}

void CPanelOption::showListTitled(const QString& title)
{
    for (std::size_t i = 0; i < m_lists.size(); ++i) {
        // Titles are compared as translated text, so a tab's text must be in the current language
        // to find its list; retranslateUi renews the tabs for that reason.
        if (optionTitle(kMarkets[i]) != title) {
            continue;
        }
        // With forex off its list is not in the stack, and a match on it changes nothing.
        if (m_pStack->indexOf(m_lists[i]) >= 0) {
            // The outgoing list is fetched before the switch, since currentList follows the stack.
            // Choosing the list already shown turns it off and on again, so it still ends active.
            if (CMiniUserPick* previous = currentList()) {
                previous->setActive(false);
            }
            m_pStack->setCurrentWidget(m_lists[i]);
            m_lists[i]->setActive(true);
        }
        return;
    }
}

void CPanelOption::placePopup(QWidget* popup, int anchorWidth, int popupWidth)
{
    Q_UNUSED(popupWidth);
    // The market popup passes its own width, 50, and is centred on the cursor; the clean popup
    // passes the button's 13, so its left edge starts 6 px left of the cursor before the screen
    // fit.
    const QPoint at = ui::outline::popupPosition(QCursor::pos(), anchorWidth);
    popup->move(uicore::fitPopupToScreen(at, this, popup));
    popup->show();
    popup->raise();
}

// An entry is stale when it is not marked deleted and its exchange and code find no instrument.
// Missing user or contract data gives an empty list, not every entry. Whether the tables are
// loaded is not tested here; cleanInvalidCodes does that first.
std::vector<std::shared_ptr<dc::CCustomCode>> CPanelOption::invalidCodes() const
{
    std::vector<std::shared_ptr<dc::CCustomCode>> stale;
    const auto center = ui::quotePanelDataCenter();
    const auto user = center ? center->getUserData(std::string()) : nullptr;
    const auto store = contracts();
    if (!user || !store) {
        return stale;
    }
    for (const auto& code : norva::pylon::tradehelper::GetCustomCodeList(user, dc::recordTypeId<dc::CCustomCode>())) {
        if (code && !code->deleted() && !store->findInstrument(static_cast<int>(code->exchange()), code->instr_code())) {
            stale.push_back(code);
        }
    }
    return stale;
}

pbc::InstrumentInfo CPanelOption::removalInstrument(const dc::CCustomCode& record)
{
    pbc::InstrumentInfo instrument;
    instrument.mutable_base()->set_exchange(static_cast<pbc::ExchangeType>(record.exchange()));
    instrument.mutable_base()->set_instr_code(record.instr_code());
    const std::string& tab = record.markettab();
    pbc::CategoryType category = pbc::CategoryType(0);
    // The match is exact. Both stock tabs give STOCKS, and a text not listed here keeps category
    // 0.
    if (tab == "HK_STOCK" || tab == "US_STOCK") {
        category = pbc::STOCKS;
    } else if (tab == "FUTURE") {
        category = pbc::FUTURE;
    } else if (tab == "FOREX") {
        category = pbc::FOREX;
    }
    instrument.mutable_proc()->set_category_type(category);
    return instrument;
}

void CPanelOption::cleanInvalidCodes()
{
    const auto store = contracts();
    // Before the instrument tables are loaded every entry would look stale.
    if (!store || !store->getData(dc::recordTypeId<dc::QuoterUpdate>(), "QUpdate")) {
        NLOG_WARN << " clean-up refused: the instrument tables are not loaded yet";
        return;
    }
    // Collected once, so the entries the user confirms are the very records removed below.
    const auto stale = invalidCodes();
    if (stale.empty()) {
        NLOG_INFO << " clean-up: no stale watch-list entry";
        return;
    }
    QStringList entries;
    for (const auto& code : stale) {
        // An exchange number the enum does not know has an empty name, so its entry starts with
        // the underscore.
        entries << QString::fromStdString(pbc::ExchangeType_Name(static_cast<pbc::ExchangeType>(code->exchange())) +
                                          "_" + code->instr_code());
    }
    if (!askClean(this, entries)) {
        return;
    }
    const auto client = ui::quotePanelProxyClient();
    if (!client) {
        return;
    }
    for (const auto& code : stale) {
        NLOG_INFO << " clean-up removes " << code->instr_code() << " " << code->exchange();
        // Called on the GUI thread the facade runs the request on its worker.
        client->DelCustomCode(removalInstrument(*code));
    }
}

void CPanelOption::settingDataChanged(int type, int value)
{
    // Reaches the lists not on show as well, including a forex list left out of the stack.
    for (CMiniUserPick* list : m_lists) {
        list->settingDataChanged(type, value);
    }
}

void CPanelOption::timerTick()
{
    for (CMiniUserPick* list : m_lists) {
        list->updateVisibleRows();
    }
}

void CPanelOption::updateSkin()
{
    CBaseWidget::updateSkin();
    if (m_pTabBar != nullptr) {
        m_pTabBar->setTextColorKeys(QStringLiteral("clr_default"), QStringLiteral("clr_tabbar_press"), QString());
    }
}

void CPanelOption::updateSkin(int a, int b)
{
    for (CMiniUserPick* list : m_lists) {
        list->updateSkin(a, b);
    }
}

void CPanelOption::retranslateUi()
{
    if (m_pTabBar == nullptr) {
        return;
    }
    // The stack index doubles as the kMarkets index: 4 gives market 5, whose title is number 4. An
    // empty stack gives -1 and counts as market 0.
    const int current = m_pStack->currentIndex();
    const int market = current >= 0 && current < static_cast<int>(m_lists.size()) ? kMarkets[current] : 0;
    // Forex belongs to the second tab, so while it is shown the first tab takes the title of
    // market 0.
    m_pTabBar->setTabText(0, optionTitle(market == kForexMarket ? 0 : market));
    if (m_bForex) {
        m_pTabBar->setTabText(1, optionTitle(kForexMarket));
    }
    for (std::size_t i = 0; i < m_lists.size(); ++i) {
        m_lists[i]->setCategory(optionTitle(kMarkets[i]));
    }
    for (const int item : {0, 1, 2, 3, 5}) {
        m_pMarketPopup->setItemText(item, optionTitle(item));
    }
    m_pCleanPopup->setItemText(0, tr("一键清理失效自选"));
}

bool CPanelOption::handleMsg(std::uint32_t code, std::uint32_t w, std::uint32_t l, QString text, void* data)
{
    // A tab change ends here with true. The other codes go on to the base class after their
    // action, which is why text is moved from only in the last line.
    switch (code) {
    case kTabChanged:
        if (m_pTabBar != nullptr && static_cast<int>(l) < m_pTabBar->count()) {
            showListTitled(m_pTabBar->tabText(static_cast<int>(l)));
        }
        return true;
    case kTabIconClicked:
        if (l == 0 && m_pMarketPopup != nullptr) {
            placePopup(m_pMarketPopup, m_pMarketPopup->width(), m_pMarketPopup->width());
        }
        break;
    case kCommand:
        if (w == kCleanButtonId && m_pCleanPopup != nullptr) {
            placePopup(m_pCleanPopup, m_pCleanButton->width(), m_pCleanPopup->width());
        }
        break;
    case kMarketChosen:
        if (m_pTabBar != nullptr) {
            // The text must be in place before the tab change is announced, because the
            // kTabChanged case picks the list by the text it finds on the tab.
            m_pTabBar->setTabText(0, text);
            // The first tab becomes current, or, when it is, shows the chosen market's list.
            if (m_pTabBar->currentIndex() != 0) {
                m_pTabBar->setCurrentIndex(0);
            } else {
                emit m_pTabBar->currentChanged(0);
            }
        }
        break;
    case kCleanChosen:
        cleanInvalidCodes();
        break;
    default:
        break;
    }
    return CBaseWidget::handleMsg(code, w, l, std::move(text), data);
}
