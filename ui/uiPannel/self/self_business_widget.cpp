/*
 * Builds the grid of service buttons from two static tables and turns a click into messages up the
 * chain or a page in the browser. The constructor fills the entry table, while the rows appear
 * only when createGrid runs and calls the derived class's fillEntries. That override describes
 * each row through placeRow, which filters by login type and ends in addEntry, where the button is
 * made. A click comes back to handleMsg with the entry id, which finds its address in the same
 * table. A language change refills the table and rewrites the existing buttons and labels; the
 * rows themselves stay as built.
 */
#include "ui/uiPannel/self/self_business_widget.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QUrl>
#include <QVBoxLayout>

#include <algorithm>
#include <initializer_list>
#include <utility>

#include "common/log/norva_log.h"
#include "configure/configure_mgr.h"
#include "configure/system_configure_item.h"
#include "configure/user_configure_item.h"
#include "core/UiCore/Widgets/external_url.h"
#include "core/UiCore/Widgets/labels.h"
#include "core/UiCore/Widgets/push_button.h"
#include "datacenter/i_data_center.h"

namespace norva::pylon::ui {

namespace {

// Must equal the context in the QT_TRANSLATE_NOOP marks below. With another name the lookup finds
// nothing and the Chinese source text is shown in every language.
const char* const kContext = "CSelfBusinessBase";

// The fixed part of an entry. The caption is kept as source text, so each refill of the table can
// translate it into the language of that moment.
struct EntrySpec
{
    int id;
    const char* caption;
    const char* image;
    // Appended to the configured base. Trade, OrderHistory and IpoSubscription carry one too, but
    // handleMsg answers these ids before it looks up an address.
    const char* path;
};

// QT_TRANSLATE_NOOP only marks the text for extraction and leaves it untranslated. The order here
// has no effect on the screen; the fillEntries overrides decide which entries a row gets and in
// what order.
const EntrySpec kEntries[] = {
    {CSelfBusinessBase::Trade, QT_TRANSLATE_NOOP("CSelfBusinessBase", "交易"), "norva_mine_ico_jy", "home"},
    {CSelfBusinessBase::OrderHistory, QT_TRANSLATE_NOOP("CSelfBusinessBase", "订单历史"), "norva_mine_ico_ddls", "home"},
    {CSelfBusinessBase::Deposit, QT_TRANSLATE_NOOP("CSelfBusinessBase", "存入资金"), "norva_mine_ico_crzj", "deposit"},
    {CSelfBusinessBase::Withdraw, QT_TRANSLATE_NOOP("CSelfBusinessBase", "提取资金"), "norva_mine_ico_tqzj", "withdrawal"},
    {CSelfBusinessBase::Transfer, QT_TRANSLATE_NOOP("CSelfBusinessBase", "内部转账"), "norva_mine_ico_nbzz",
     "fund-transfer"},
    {CSelfBusinessBase::Exchange, QT_TRANSLATE_NOOP("CSelfBusinessBase", "货币兑换"), "norva_mine_ico_hbdh", "exchange"},
    {CSelfBusinessBase::FundRecords, QT_TRANSLATE_NOOP("CSelfBusinessBase", "资金记录"), "norva_mine_ico_zjjl", "records"},
    {CSelfBusinessBase::BankSubAccount, QT_TRANSLATE_NOOP("CSelfBusinessBase", "银行子账户"), "norva_mine_ico_zzh",
     "sub-account"},
    {CSelfBusinessBase::TradingAccounts, QT_TRANSLATE_NOOP("CSelfBusinessBase", "交易账户"), "norva_mine_ico_jyzh",
     "other-account"},
    {CSelfBusinessBase::StructuredProducts, QT_TRANSLATE_NOOP("CSelfBusinessBase", "结构性产品"),
     "norva_mine_ico_jgxcp", "trade-product"},
    {CSelfBusinessBase::BankCards, QT_TRANSLATE_NOOP("CSelfBusinessBase", "我的银行卡"), "norva_mine_ico_yhxx",
     "account-info"},
    {CSelfBusinessBase::IpoSubscription, QT_TRANSLATE_NOOP("CSelfBusinessBase", "新股认购"), "norva_mine_ico_xgrg",
     "home"},
    {CSelfBusinessBase::QuoteService, QT_TRANSLATE_NOOP("CSelfBusinessBase", "实时行情服务"), "norva_mine_ico_hqfw",
     "quotes"},
};

struct GroupSpec
{
    int id;
    const char* label;
};

// createGrid takes these by row number, so the order must match the Row enum. Services must stay
// last, since enterprise logins simply get one row fewer.
const GroupSpec kGroups[] = {
    {CSelfBusinessBase::TradeGroup, QT_TRANSLATE_NOOP("CSelfBusinessBase", "交易")},
    {CSelfBusinessBase::FundsGroup, QT_TRANSLATE_NOOP("CSelfBusinessBase", "资金")},
    {CSelfBusinessBase::AccountGroup, QT_TRANSLATE_NOOP("CSelfBusinessBase", "账户")},
    {CSelfBusinessBase::ServicesGroup, QT_TRANSLATE_NOOP("CSelfBusinessBase", "服务")},
};

// View types that switchView sends with its message.
constexpr int kTradeView = 2;
constexpr int kQuoteView = 1;

QString translated(const char* text)
{
    return QCoreApplication::translate(kContext, text);
}

// 交 over 易: the label reads downwards.
// Two Chinese characters stand one above the other in the narrow box; a word stays whole.
QString groupText(const char* label)
{
    // Only the first character is tested and only one break is inserted: "交易" becomes 交 over 易,
    // "Trade" stays on one line. The empty check must come before at(0).
    const QString text = translated(label);
    const bool chinese = !text.isEmpty() && text.at(0).script() == QChar::Script_Han;
    return chinese && text.size() > 1 ? text.left(1) + QLatin1Char('\n') + text.mid(1) : text;
}

// The box widens for a word that does not fit its 31 pixels.
void setGroupText(uicore::CLabel* label, const char* source)
{
    label->setText(groupText(source));
    if (QWidget* box = label->parentWidget()) {
        // Worked out afresh each time, so a box widened for one language narrows again for the
        // next: a hint of 40 gives 50 pixels, a hint of 15 gives 31.
        box->setFixedWidth(qMax(31, label->sizeHint().width() + 10));
    }
}

const cfg::CUserConfigureItem* userItem()
{
    return cfg::CConfigureMgr::getInstance()->getUserItem();
}

// Traditional Chinese (1) gets the traditional pages; simplified Chinese and English the others.
const char* webLanguage()
{
    // Without a user item the simplified pages are used.
    const auto* user = userItem();
    return user != nullptr && user->getLanguage() == 1 ? "zh-hant" : "zh-hans";
}

std::string businessBase()
{
    const auto* system = cfg::CConfigureMgr::getInstance()->getSystemItem();
    // Without a system item the base is empty, and an entry's address is then a bare path without
    // a scheme.
    return system != nullptr ? system->getSelfBussinessUrl() : std::string();
}


}  // namespace

// The rows cannot be built here: fillEntries is pure virtual, and the derived class does not exist
// yet while this constructor runs.
CSelfBusinessBase::CSelfBusinessBase(int market, QWidget* parent, CTradeLoginServices services)
    : CSelfPanelBaseWidget(QStringLiteral("norva_bg_mine"), 10, 30, 9, 10, parent, std::move(services)),
      m_nMarket(market)
{
    setObjectName(QStringLiteral("self_business_%1").arg(market));
    fillEntryTable();
}

CSelfBusinessBase::~CSelfBusinessBase() = default;

// Makes new entry objects on every call, so a pointer obtained earlier from entry() keeps the old
// caption and address. The page language is read here as well, so the addresses change language
// only when this runs again. The deposit entry, for example, ends in
// "deposit?source=pc&lang=zh-hans" for a simplified Chinese user.
void CSelfBusinessBase::fillEntryTable()
{
    m_entries.clear();
    const std::string base = businessBase();
    const std::string query = std::string("?source=pc&lang=") + webLanguage();
    for (const EntrySpec& spec : kEntries) {
        auto entry = std::make_shared<CBusinessEntry>();
        entry->caption = translated(spec.caption).toStdString();
        entry->imageKey = spec.image;
        // No separator: the configured base ends as the business centre wants it.
        entry->url = base + spec.path + query;
        m_entries.insert(spec.id, entry);
    }
}

void CSelfBusinessBase::createGrid()
{
    // A second call must do nothing: the widget can hold only one layout, and every button would
    // be added twice.
    if (m_rows[0] != nullptr) {
        return;
    }
    const auto* user = userItem();
    // Has to be settled before fillEntries, because placeRow filters by it. A missing user item
    // counts as a personal login.
    m_bPersonal = user == nullptr || user->getCompany() == 0;
    // Set before the minimum at the end, which is capped by this value.
    setMaximumHeight(340);
    setTitle(translated("常用"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(19, m_nTitleHeight + 20, 0, 37);
    column->setSpacing(15);
    // For enterprise logins m_rows[3] stays null, and addEntry uses that to drop the services
    // entries.
    const int rows = m_bPersonal ? 4 : 3;
    for (int row = 0; row < rows; ++row) {
        auto* line = new QHBoxLayout;
        line->setContentsMargins(0, 0, 0, 0);
        line->setSpacing(0);
        auto* background = new uicore::CImageWidget(QStringLiteral("norva_ywbl_bg"), this);
        background->setFixedSize(31, 50);
        auto* labelLayout = new QVBoxLayout(background);
        labelLayout->setContentsMargins(6, 0, 0, 0);
        auto* label = new uicore::CLabel(background);
        label->setObjectName(QStringLiteral("self_business_group"));
        label->setFontKey("fnt_14");
        label->setColorKey("clr_default_gray");
        labelLayout->addWidget(label);
        setGroupText(label, kGroups[row].label);
        m_groupLabels.insert(kGroups[row].id, label);
        line->addWidget(background);
        m_rows[row] = new QHBoxLayout;
        m_rows[row]->setContentsMargins(0, 0, 0, 0);
        m_rows[row]->setSpacing(0);
        // The stretch gives the buttons all the width the label box leaves.
        line->addLayout(m_rows[row], 1);
        column->addLayout(line);
    }
    // Takes up spare height, so the rows stay together under the title bar.
    column->addStretch(1);
    fillEntries();
    // The rows' buttons are of fixed height: a grid given less than its rows take would lay each
    // row over the next. What it keeps is its layout's need, within its maximum.
    setMinimumHeight(std::min(column->minimumSize().height(), maximumHeight()));
}

void CSelfBusinessBase::addTradeEntry(int id, bool stretch)
{
    addEntry(0, id, stretch);
}

void CSelfBusinessBase::addFundsEntry(int id, bool stretch)
{
    addEntry(1, id, stretch);
}

void CSelfBusinessBase::addAccountEntry(int id, bool stretch)
{
    addEntry(2, id, stretch);
}

void CSelfBusinessBase::addServiceEntry(int id, bool stretch)
{
    addEntry(3, id, stretch);
}

// The single place where a button enters a row. An unknown id is skipped, and so is a row that
// does not exist: any row before createGrid, or the services row of an enterprise login. A skipped
// entry leaves no trace in m_rowEntries, which therefore lists what was really placed.
void CSelfBusinessBase::addEntry(int row, int id, bool stretch)
{
    const auto found = m_entries.value(id);
    if (!found || m_rows[row] == nullptr) {
        return;
    }
    m_rows[row]->addWidget(createEntryButton(id, *found));
    m_rowEntries[row].append(id);
    if (stretch) {
        m_rows[row]->addStretch(1);
    }
}

QList<int> CSelfBusinessBase::rowEntries(int row) const
{
    return row >= 0 && row < 4 ? m_rowEntries[row] : QList<int>();
}

// The id becomes the button's own id, which is what handleMsg later receives in w. The button is
// also kept in m_buttons, through which its visibility and caption are changed afterwards.
uicore::CPushButton* CSelfBusinessBase::createEntryButton(int id, const CBusinessEntry& entry)
{
    auto* button = new uicore::CPushButton(QString::fromStdString(entry.imageKey), 3, id, this);
    button->setObjectName(QStringLiteral("self_business_entry_%1").arg(id));
    button->setFixedSize(130, 50);
    button->setTextMargins(0, 30, 0, 8);
    button->setTextColorKey("clr_default");
    button->setFontKey("fnt_12");
    button->setText(QString::fromStdString(entry.caption));
    m_buttons.insert(id, button);
    return button;
}

void CSelfBusinessBase::setEntryVisible(int id, bool visible)
{
    // An id without a button is ignored. A hidden entry keeps its place in rowEntries.
    if (auto* button = m_buttons.value(id)) {
        button->setVisible(visible);
    }
}

void CSelfBusinessBase::retranslateUi()
{
    // Comes first, because the captions set below are read from the refilled table.
    fillEntryTable();
    setTitle(translated("常用"));
    for (auto it = m_buttons.cbegin(); it != m_buttons.cend(); ++it) {
        if (const auto found = m_entries.value(it.key())) {
            it.value()->setText(QString::fromStdString(found->caption));
        }
    }
    for (const GroupSpec& group : kGroups) {
        // The services group has no label for an enterprise login.
        if (auto* label = m_groupLabels.value(group.id)) {
            setGroupText(label, group.label);
        }
    }
}

// Hong Kong and US stocks share one current stock account, so markets 0 and 1 get the same answer.
// Without a data center there is no account.
bool CSelfBusinessBase::hasMarketAccount() const
{
    datacenter::IDataCenter* center = m_services.dataCenter.get();
    if (center == nullptr) {
        return false;
    }
    switch (m_nMarket) {
    case 0:
    case 1:
        return center->getCurrentStockAccount() != nullptr;
    case 2:
        return center->getCurrentFutureAccount() != nullptr;
    case 3:
        return center->getCurrentFxAccount() != nullptr;
    default:
        return false;
    }
}

void CSelfBusinessBase::switchView(int type)
{
    deliverMsg(5000011, 0, static_cast<std::uint32_t>(type), QString(), nullptr);
}

bool CSelfBusinessBase::handleMsg(std::uint32_t code, std::uint32_t w, std::uint32_t l, QString text, void* data)
{
    // Code 5 is a button click with the button's id in w; other codes go to the base class.
    if (code != 5) {
        return CSelfPanelBaseWidget::handleMsg(code, w, l, std::move(text), data);
    }
    const int id = static_cast<int>(w);
    const auto market = static_cast<std::uint32_t>(m_nMarket);
    switch (id) {
    // The view is switched first, then the market's page is asked for. A click on the order
    // history in the US grid sends 5000011 with 2, then, if there is a stock account, 5000018 with
    // 1.
    case Trade:
    case OrderHistory:
        switchView(kTradeView);
        // Without an account of the market the switch is all there is.
        if (hasMarketAccount()) {
            deliverMsg(id == Trade ? 5000017 : 5000018, 0, market, QString(), nullptr);
        }
        return true;
    case IpoSubscription:
        switchView(kQuoteView);
        deliverMsg(5000019, 0, 0, QString(), nullptr);
        return true;
    default:
        break;
    }
    if (const auto found = m_entries.value(id)) {
        // Only http and https addresses reach the browser; a misconfigured base is refused there.
        uicore::openExternalUrl(QUrl(QString::fromStdString(found->url)));
    }
    return true;
}

void CSelfBusinessBase::placeRow(int row, std::initializer_list<std::pair<int, bool>> entries)
{
    // Indexed by Row, so the order must follow that enum.
    const RowAdder adders[] = {&CSelfBusinessBase::addTradeEntry, &CSelfBusinessBase::addFundsEntry,
                               &CSelfBusinessBase::addAccountEntry, &CSelfBusinessBase::addServiceEntry};
    const RowAdder add = adders[row];
    // The stretch belongs after the last entry shown, which need not be the last one listed, so a
    // first pass finds it. In the Hong Kong account row a personal login ends at BankCards
    // (40022), an enterprise login at TradingAccounts (40019). Ids within a row must differ, or
    // the stretch would follow the first match.
    int last = 0;
    for (const auto& [id, personalOnly] : entries) {
        if (!personalOnly || m_bPersonal) {
            last = id;
        }
    }
    for (const auto& [id, personalOnly] : entries) {
        if (!personalOnly || m_bPersonal) {
            (this->*add)(id, id == last);
        }
    }
}

namespace {

// Whether only personal logins get the entry.
constexpr bool P = true;
// Passes the filter for both login types.
constexpr bool All = false;

}  // namespace

// A personal login gets all 13 entries. An enterprise login gets five: two for trading, Deposit,
// FundRecords and TradingAccounts. The services row is still requested for it, and addEntry drops
// it.
void CSelfHKStockBusinessWidget::fillEntries()
{
    placeRow(TradeRow, {{Trade, All}, {OrderHistory, All}});
    placeRow(FundsRow, {{Deposit, All}, {Withdraw, P}, {Transfer, P}, {Exchange, P}, {FundRecords, All}});
    placeRow(AccountRow, {{BankSubAccount, P}, {TradingAccounts, All}, {StructuredProducts, P}, {BankCards, P}});
    placeRow(ServicesRow, {{IpoSubscription, All}, {QuoteService, All}});
}

// Like the Hong Kong grid without BankCards and IpoSubscription: 11 entries for a personal login.
void CSelfUSStockBusinessWidget::fillEntries()
{
    placeRow(TradeRow, {{Trade, All}, {OrderHistory, All}});
    placeRow(FundsRow, {{Deposit, All}, {Withdraw, P}, {Transfer, P}, {Exchange, P}, {FundRecords, All}});
    placeRow(AccountRow, {{BankSubAccount, P}, {TradingAccounts, All}, {StructuredProducts, P}});
    placeRow(ServicesRow, {{QuoteService, All}});
}

// The shortest grid, with 10 entries for a personal login: the account row has neither structured
// products nor bank cards.
void CSelfFutureBusinessWidget::fillEntries()
{
    placeRow(TradeRow, {{Trade, All}, {OrderHistory, All}});
    placeRow(FundsRow, {{Deposit, All}, {Withdraw, P}, {Transfer, P}, {Exchange, P}, {FundRecords, All}});
    placeRow(AccountRow, {{BankSubAccount, P}, {TradingAccounts, All}});
    placeRow(ServicesRow, {{QuoteService, All}});
}

// The Hong Kong grid without IpoSubscription: 12 entries for a personal login.
void CSelfFxBusinessWidget::fillEntries()
{
    placeRow(TradeRow, {{Trade, All}, {OrderHistory, All}});
    placeRow(FundsRow, {{Deposit, All}, {Withdraw, P}, {Transfer, P}, {Exchange, P}, {FundRecords, All}});
    placeRow(AccountRow, {{BankSubAccount, P}, {TradingAccounts, All}, {StructuredProducts, P}, {BankCards, P}});
    placeRow(ServicesRow, {{QuoteService, All}});
}

}  // namespace norva::pylon::ui
