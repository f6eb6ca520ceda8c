/*
 * Shows the Hong Kong futures option board: the underlying future in a table on top, and calls,
 * strikes and puts below it in three tables that must agree row by row. Choosing an underlying
 * fills the expiry months, choosing a month loads the option chain and subscribes the future, and
 * the future's pushed price then selects the window of strikes to fill and subscribe. Records come
 * through three relays, are emitted as signals and end in the push slots, which drop them while
 * the board is unbuilt or inactive. No widget exists before setUp, so the entry points test
 * m_bInited first. The window, the underlying and the visible rows share the handles in
 * m_mapDataSub.
 */
#include "ui/uiPannel/quote/panel_quoter_options.h"

#include <QAction>
#include <QCursor>
#include <QDateTime>
#include <QDebug>
#include <QHBoxLayout>
#include <QLabel>
#include <QTextDocument>
#include <QToolTip>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

#include "bussiness/calculator/tradehelper/market_rights.h"
#include "bussiness/proxy/proxy_quote_client.h"
#include "common/log/norva_log.h"
#include "common/msg/message_type_registry.h"
#include "common/utils/time_utils.h"
#include "common_msg_def.pb.h"
#include "core/UiCore/Table/table_header.h"
#include "core/UiCore/Table/table_header_cells.h"
#include "core/UiCore/Widgets/combo_box.h"
#include "core/UiCore/Widgets/layout_widgets.h"
#include "core/UiCore/Widgets/msg_codes.h"
#include "core/UiCore/Widgets/scroll_bar.h"
#include "core/UiCore/utils/text_convert.h"
#include "datacenter/contract_data.h"
#include "datacenter/gui_relay.h"
#include "datacenter/i_data_center.h"
#include "datacenter/user_data/user_data.h"
#include "quote_msg_def.pb.h"
#include "ui/common/hpf_data_table.h"
#include "ui/uiPannel/quote/hpf_quoter_future_right_option_chain_model.h"
#include "ui/uiPannel/quote/hpf_quoter_option_chain_model.h"
#include "ui/uiPannel/quote/quote_panel_services.h"

namespace norva::pylon::ui {

namespace {

namespace pbc = norva::common;
namespace pbq = norva::quote;
namespace msg = uicore::msg;
using Message = data::IMessagePtr;

constexpr int kRiseColourSetting = 5000006;
// Prices this close count as equal when bracketHolds tests a bound.
constexpr double kPriceEpsilon = 1e-10;
// Only a placeholder for the window size: with "全部" chosen windowOf takes the number of strikes
// instead, so a chain is not cut at 1000.
constexpr int kAllStrikes = 1000;
const char* const kComboStyle =
    "background-color:rgba(45,54,69,1);border-style: solid; border-color:rgba(67,83,101,1);border-width: "
    "1px;QComboBox QAbstractItemView::item { min-height: 26px;}";
const char* const kCaptionStyle = "background-color:rgba(45,54,69,1);color:rgb(255, 255, 255);";

// The board's tables report their scroll bars' moves to the panel (w table id, l the bar, text
// the value), so that the three tables scroll together.
class COptionBoardTable : public CPriceDataTable
{
public:
    COptionBoardTable(int id, QWidget* parent) : CPriceDataTable(id, parent, 16) {}

    bool handleMsg(std::uint32_t code, std::uint32_t w, std::uint32_t l, QString text, void* data) override
    {
        const bool handled = CPriceDataTable::handleMsg(code, w, l, text, data);
        // In the incoming message w is the bar, 0 horizontal or 1 vertical, and l its value. The
        // outgoing one needs w for the table id, so the bar moves to l and the value to the text.
        if (code == msg::MsgScroll && (w == 0 || w == 1)) {
            deliverMsg(msg::MsgScroll, static_cast<std::uint32_t>(tableId()), w, QString::number(l), nullptr);
        }
        return handled;
    }
};

// Null while there is no data center, so callers test the result each time.
std::shared_ptr<datacenter::CContractData> contractData()
{
    const auto center = quotePanelDataCenter();
    return center ? center->getContractData() : nullptr;
}

// Null while there is no data center. subscribeSet, subscribeRows and UnSubQuoteData do nothing as
// long as m_pUserData is null.
std::shared_ptr<datacenter::CUserData> currentUserData()
{
    const auto center = quotePanelDataCenter();
    return center ? center->getUserData(std::string()) : nullptr;
}

// Overwrites just the identifying fields. upsertRow depends on that: an instrument record landing
// on a standing row leaves the rest of its common info as the last quote set it.
void setContractCommon(pbq::QuoteCommonInfo& common, const pbc::InstrumentInfo& instrument)
{
    common.set_exchange(instrument.base().exchange());
    common.set_instr_code(instrument.base().instr_code());
    common.set_product_code(instrument.proc().code());
}

// Starts from the options the table already has, so those named in neither list stay as they are.
// Clearing comes first, which means an option named in both lists ends up set.
void setOptionBits(CPriceDataTable* table, std::initializer_list<uicore::TableOption> cleared,
                   std::initializer_list<uicore::TableOption> set)
{
    uicore::TableOptions options = table->tableOptions();
    for (uicore::TableOption option : cleared) {
        options = options.without(option);
    }
    for (uicore::TableOption option : set) {
        options = options.with(option);
    }
    table->setTableOptions(options);
}

void setHeaderFlags(CPriceDataTable* table, int column, int flags)
{
    if (table->header() == nullptr) {
        return;
    }
    if (uicore::CBaseTableHeaderCell* cell = table->header()->cellOf(column)) {
        cell->setTextFlags(flags);
    }
}

// Tells subscribeSet where records go. The window set is split into calls and puts by the option
// code, the underlying set goes to the top table whatever its code says.
enum Set
{
    kWindowSet,
    kUnderlyingSet,
};

}  // namespace

// Makes no widget, only the connections, the relays and the registration at the proxy. The widgets
// wait for setUp, which handleMsg runs.
CPanelQuoterOptions::CPanelQuoterOptions(QWidget* parent) : CPanelQuoterBase(parent)
{
    setObjectName(QStringLiteral("CPanelQuoterOptions"));
    connect(this, &CPanelQuoterOptions::sigQuoterData, this, &CPanelQuoterOptions::slotPushQuoteData);
    connect(this, &CPanelQuoterOptions::sigQuoterOptionData, this, &CPanelQuoterOptions::slotPushQuoteOptionData);
    m_pCallsRelay = datacenter::CGuiRecordRelay::create();
    // The side is fixed by the relay a record comes through: this one emits true for calls, the
    // next one false for puts. A quote subscribed through the wrong relay would therefore be
    // looked up in the wrong table.
    connect(m_pCallsRelay.get(), &datacenter::CGuiRecordRelay::sigRecord, this,
            [this](Message record) { emit sigQuoterData(std::move(record), true); });
    m_pPutsRelay = datacenter::CGuiRecordRelay::create();
    connect(m_pPutsRelay.get(), &datacenter::CGuiRecordRelay::sigRecord, this,
            [this](Message record) { emit sigQuoterData(std::move(record), false); });
    m_pUnderlyingRelay = datacenter::CGuiRecordRelay::create();
    connect(m_pUnderlyingRelay.get(), &datacenter::CGuiRecordRelay::sigRecord, this,
            [this](Message record) { emit sigQuoterOptionData(std::move(record)); });
    m_pUserData = currentUserData();
    if (const auto proxy = quotePanelQuoteProxy()) {
        m_nSubscriberId = proxy->RegisterSubscriber("CPanelQuoterOptions", false);
    }
}

CPanelQuoterOptions::~CPanelQuoterOptions()
{
    // A closed board leaves the proxy counting no gone subscriber.
    std::vector<QuoteInstrumentPtr> held = m_vecWindowInstruments;
    if (m_ptrUnderlying) {
        held.push_back(m_ptrUnderlying);
    }
    // The visible rows are kept apart from the window's contracts, one map for each table with
    // quotes, so all three are added to the list to release.
    for (const SubscribedRowMap* rows : {&m_mapSubscribedUnderlying, &m_mapSubscribedRows, &m_mapSubscribedRows2}) {
        for (const ST_SubscribedRow& row : *rows) {
            held.push_back(row.instrument);
        }
    }
    sendQuoteSubscribe(m_nSubscriberId, held, false);
    // The handles were taken with the relays, so they are dropped before the relays are.
    m_mapDataSub.clear();
    m_pCallsRelay.reset();
    m_pPutsRelay.reset();
    m_pUnderlyingRelay.reset();
    // Tables and models are both made with this panel as parent and are deleted later with its
    // other children. Detaching the models first means no table is left pointing at a deleted one.
    // The pointers are null if the board was never activated.
    for (CPriceDataTable* table : {m_pUnderlyingTable, m_pCallsTable, m_pPutsTable, m_pStrikeTable}) {
        if (table != nullptr) {
            table->setModel(nullptr);
        }
    }
}

// Called once, by setUp. The models are set on the tables before header flags, widths and
// alignment, which address the columns of those models.
void CPanelQuoterOptions::buildLayout()
{
    m_pMainLayout = new QVBoxLayout(this);
    m_pMainLayout->setContentsMargins(15, 0, 15, 0);
    m_pMainLayout->setSpacing(15);

    auto* selectors = new QHBoxLayout();
    selectors->setContentsMargins(0, 30, 30, 30);
    selectors->setSpacing(20);
    const auto caption = [this](const QString& text) {
        auto* widget = new uicore::CSimpleTextWidget(text, this);
        widget->setFontKey(QStringLiteral("fnt_14"));
        return widget;
    };
    const auto combo = [this](int id, int width) {
        auto* box = new uicore::CComboBox(id, this);
        box->setFixedHeight(26);
        box->setFixedWidth(width);
        box->setStyleSheet(QString::fromLatin1(kComboStyle));
        return box;
    };
    m_pUnderlyingCaption = caption(tr("标的"));
    m_pUnderlyingCombo = combo(kUnderlyingComboId, 80);
    m_pUnderlyingCombo->setObjectName(QStringLiteral("option_underlying_combo"));
    m_pExpiryCaption = caption(tr("到期月份"));
    m_pExpiryCombo = combo(kExpiryComboId, 100);
    m_pExpiryCombo->setObjectName(QStringLiteral("option_expiry_combo"));
    m_pCountCaption = caption(tr("显示期权数"));
    m_pCountCombo = combo(kCountComboId, 80);
    m_pCountCombo->setObjectName(QStringLiteral("option_count_combo"));
    for (QWidget* widget : std::initializer_list<QWidget*>{m_pUnderlyingCaption, m_pUnderlyingCombo, m_pExpiryCaption,
                                                           m_pExpiryCombo, m_pCountCaption, m_pCountCombo}) {
        selectors->addWidget(widget, 0, Qt::AlignVCenter);
    }
    selectors->addStretch(1);
    connect(m_pUnderlyingCombo, &QComboBox::currentTextChanged, this, &CPanelQuoterOptions::slotSymbolTarget);
    connect(m_pExpiryCombo, &QComboBox::currentTextChanged, this, &CPanelQuoterOptions::slotDateTimeChange);
    connect(m_pCountCombo, &QComboBox::currentTextChanged, this, &CPanelQuoterOptions::slotShowOptionRowCbx);
    {
        // The slot is already connected, and adding the first item to an empty combo selects it.
        // The blocker keeps that from asking for a strike window before the tables and models
        // below exist. The order of the items is fixed: optionCountForIndex and boardRowsForIndex
        // go by index, and retranslateUi rewrites item 3.
        const QSignalBlocker blocker(m_pCountCombo);
        m_pCountCombo->addItems({QStringLiteral("6"), QStringLiteral("10"), QStringLiteral("20"), tr("全部")});
    }

    m_pUnderlyingTable = new COptionBoardTable(kUnderlyingTableId, this);
    m_pUnderlyingTable->setObjectName(QStringLiteral("option_underlying_table"));
    m_pUnderlyingTable->setFixedHeight(63);
    m_pUnderlyingModel = new CHpfOptionChainQuoterTableModel(true, this);
    m_pUnderlyingTable->setModel(m_pUnderlyingModel);
    for (int column = 0; column < m_pUnderlyingModel->columnCount(); ++column) {
        setHeaderFlags(m_pUnderlyingTable, column, 0x101);
        m_pUnderlyingTable->setColumnAlignment(column, 1, true);
    }

    auto* captions = new QHBoxLayout();
    captions->setContentsMargins(0, 5, 5, 10);
    captions->setSpacing(10);
    const auto sideCaption = [this](const QString& text, const char* name) {
        auto* label = new QLabel(text, this);
        label->setObjectName(QString::fromLatin1(name));
        label->setFixedHeight(30);
        label->setStyleSheet(QString::fromLatin1(kCaptionStyle));
        label->setAlignment(Qt::Alignment(0x84));
        return label;
    };
    m_pCallCaption = sideCaption(tr("认购"), "option_call_caption");
    m_pPutCaption = sideCaption(tr("认沽"), "option_put_caption");
    captions->addWidget(m_pCallCaption);
    captions->addWidget(m_pPutCaption);

    auto* board = new QHBoxLayout();
    board->setSpacing(0);
    m_pCallsTable = new COptionBoardTable(kCallsTableId, this);
    m_pCallsTable->setObjectName(QStringLiteral("option_calls_table"));
    m_pStrikeTable = new COptionBoardTable(kStrikeTableId, this);
    m_pStrikeTable->setObjectName(QStringLiteral("option_strike_table"));
    m_pPutsTable = new COptionBoardTable(kPutsTableId, this);
    m_pPutsTable->setObjectName(QStringLiteral("option_puts_table"));
    // Calls and puts use the same model class and so the same columns, which is what lets
    // handleMsg copy a layout or a column move from one table to the other by index.
    m_pCallsModel = new CHpfQuoterFutureRightOptionChainTableModel(true, this);
    m_pPutsModel = new CHpfQuoterFutureRightOptionChainTableModel(true, this);
    m_pStrikeModel = new CHpfQuoterFutureStrikeTableModel(true, this);
    m_pCallsTable->setModel(m_pCallsModel);
    m_pPutsTable->setModel(m_pPutsModel);
    m_pStrikeTable->setModel(m_pStrikeModel);
    for (int column = 0; column < m_pCallsModel->columnCount(); ++column) {
        setHeaderFlags(m_pCallsTable, column, 0x101);
    }
    // Calls and strikes go without a vertical bar. The puts table at the right edge keeps its own,
    // and mirrorScroll carries the moves over to the other two.
    m_pCallsTable->setVerticalScrollBarEnabled(false);
    m_pStrikeTable->setFixedWidth(90);
    m_pStrikeTable->setColumnWidth(0, 88);
    setHeaderFlags(m_pStrikeTable, 0, 0x180);
    m_pStrikeTable->setColumnAlignment(0, 0x84, true);
    m_pStrikeTable->setVerticalScrollBarEnabled(false);
    board->addWidget(m_pCallsTable, 1);
    board->addWidget(m_pStrikeTable, 0);
    board->addWidget(m_pPutsTable, 1);

    using uicore::TableOption;
    // The underlying and strike tables lose their context menu. Calls and puts keep it, since
    // setUp adds the two menu actions there.
    setOptionBits(m_pUnderlyingTable,
                  {TableOption::RowNumbers, TableOption::ContextMenu, TableOption::StatisticsRow, TableOption::ColumnResize,
                   TableOption::Sorting},
                  {TableOption::ModelRowBackground, TableOption::CellBorder});
    // Sorting has to stay off in all three board tables. A call, its strike and its put belong
    // together only by their row position, so sorting one table would set options beside the wrong
    // strike.
    setOptionBits(m_pCallsTable,
                  {TableOption::RowNumbers, TableOption::StatisticsRow, TableOption::ColumnResize, TableOption::Sorting},
                  {TableOption::ModelRowBackground, TableOption::CellBorder, TableOption::RightToLeft});
    setOptionBits(m_pPutsTable,
                  {TableOption::RowNumbers, TableOption::StatisticsRow, TableOption::ColumnResize, TableOption::Sorting},
                  {TableOption::ModelRowBackground});
    setOptionBits(m_pStrikeTable,
                  {TableOption::RowNumbers, TableOption::ContextMenu, TableOption::StatisticsRow, TableOption::ColumnResize,
                   TableOption::Sorting},
                  {TableOption::ModelRowBackground});

    m_pMainLayout->addLayout(selectors);
    m_pMainLayout->addWidget(m_pUnderlyingTable);
    m_pMainLayout->addLayout(captions);
    m_pMainLayout->addLayout(board);
    m_pMainLayout->addStretch(1);
    fillUnderlyingList();
}

// Offers one entry for each HKFE futures master contract. Without contract data the combo stays
// empty.
void CPanelQuoterOptions::fillUnderlyingList()
{
    const auto contracts = contractData();
    if (!contracts) {
        return;
    }
    std::vector<QuoteInstrumentPtr> masters;
    contracts->getMasterInstruments(pbc::HKFE, pbc::FUTURE, masters);
    // Filling the empty combo selects its first item. Unblocked, slotSymbolTarget would run here
    // in the middle of the set-up and once more at its end, where setUp calls it on purpose.
    const QSignalBlocker blocker(m_pUnderlyingCombo);
    for (const auto& master : masters) {
        if (master) {
            // The first three characters are the series, so a code such as HSImain is listed as
            // HSI. slotSymbolTarget appends main again to get back to the master's code.
            m_pUnderlyingCombo->addItem(uicore::toQString(master->base().instr_code().substr(0, 3)));
        }
    }
}

// Builds the board and loads the first underlying. The order matters: widgets first, then the
// heights and menu actions that need them, then the data.
void CPanelQuoterOptions::setUp()
{
    // Set before anything is built. A focus message sent by a child widget during the build would
    // otherwise find the flag still false in handleMsg and start a second set-up.
    m_bInited = true;
    // Asked for again, because the user's data may not have been there when the panel was
    // constructed.
    m_pUserData = currentUserData();
    // Built at the first activation, as the other lists: the dock stacks its pages, and a board
    // built up front would stand, and paint, under every other market's page.
    buildLayout();
    {
        const QSignalBlocker blocker(m_pCountCombo);
        m_pCountCombo->setCurrentIndex(0);
    }
    m_pPutsTable->horizontalScrollBar()->setValue(0);
    // Index 0 stands for 6 strikes and gives the three tables a height of 7 row pitches.
    setBoardRowCount(boardRowsForIndex(0));
    m_pPutsAddCustom = m_pPutsTable->addMenuAction(tr("添加自选"));
    m_pPutsQuickTrade = m_pPutsTable->addMenuAction(tr("快捷交易"));
    m_pCallsAddCustom = m_pCallsTable->addMenuAction(tr("添加自选"));
    m_pCallsQuickTrade = m_pCallsTable->addMenuAction(tr("快捷交易"));
    for (QAction* action : {m_pPutsAddCustom, m_pCallsAddCustom}) {
        if (action != nullptr) {
            connect(action, &QAction::triggered, this, &CPanelQuoterBase::slotAddCustomCode);
        }
    }
    for (QAction* action : {m_pPutsQuickTrade, m_pCallsQuickTrade}) {
        if (action != nullptr) {
            connect(action, &QAction::triggered, this, &CPanelQuoterBase::slotQuickTrade);
        }
    }
    onSettingChanged(kRiseColourSetting, currentUpColorMode());
    // Comes last because it clears and repaints the tables and fills the expiry combo, whose
    // change signal goes on to load the chain and subscribe the future. The combos were filled
    // with signals blocked, so nothing else starts this.
    slotSymbolTarget(m_pUnderlyingCombo->currentText());
}

// The tables do not exist before the set-up, so an earlier skin change has nothing to act on.
void CPanelQuoterOptions::updateSkin(int a, int b)
{
    if (!m_bInited) {
        return;
    }
    for (CPriceDataTable* table : {m_pUnderlyingTable, m_pCallsTable, m_pStrikeTable, m_pPutsTable}) {
        table->updateSkin(a, b);
    }
}

void CPanelQuoterOptions::retranslateUi()
{
    if (!m_bInited) {
        return;
    }
    m_pUnderlyingCaption->setText(tr("标的"), 100000);
    m_pExpiryCaption->setText(tr("到期月份"), 100000);
    m_pCountCaption->setText(tr("显示期权数"), 100000);
    m_pCallCaption->setText(tr("认购"));
    m_pPutCaption->setText(tr("认沽"));
    for (QAction* action : {m_pPutsAddCustom, m_pCallsAddCustom}) {
        if (action != nullptr) {
            action->setText(tr("添加自选"));
        }
    }
    for (QAction* action : {m_pPutsQuickTrade, m_pCallsQuickTrade}) {
        if (action != nullptr) {
            action->setText(tr("快捷交易"));
        }
    }
    {
        // rebuildStrikeWindow recognises the choice of all strikes by comparing the combo's text
        // with this same translation, so the item must follow the language. Blocked, since
        // changing the text of the selected item would signal a new choice and force a rebuild.
        const QSignalBlocker blocker(m_pCountCombo);
        m_pCountCombo->setItemText(3, tr("全部"));
    }
    m_pUnderlyingTable->retranslateUi();
    m_pStrikeTable->retranslateUi();
    m_pPutsTable->retranslateUi();
    m_pCallsTable->retranslateUi();
}

// Both flags are set before the base class switches the state, so that messages arriving during
// the switch already see the new values.
bool CPanelQuoterOptions::setActive(bool on, bool force)
{
    // Arms a single update of the visible-row subscriptions, done at the next
    // MsgActiveColumnPainted.
    m_bNeedSubDataAfterMainPaint = true;
    m_bUnsubscribeAll = !on;
    const bool changed = CPanelQuoterBase::setActive(on, force);
    // The activation notice reaches the board from its children, and it has none before its
    // set-up.
    if (on && !m_bInited) {
        // This builds the board only if the UI is ready. If it is not, the panel stays unbuilt and
        // the next activation or focus message tries again.
        handleMsg(msg::MsgFocusIn, 0, 0, QString(), nullptr);
    }
    return changed;
}

// Brings the subscriptions of the visible rows up to date, with one time value for all three
// tables. The strike table is left out because its rows carry no contract.
void CPanelQuoterOptions::refresh()
{
    if (!m_bInited) {
        return;
    }
    const double now = utils::GetTickCountMs();
    updateVisibleSubscription(m_pUnderlyingTable, m_pUnderlyingModel, now, m_mapSubscribedUnderlying);
    updateVisibleSubscription(m_pCallsTable, m_pCallsModel, now, m_mapSubscribedRows);
    updateVisibleSubscription(m_pPutsTable, m_pPutsModel, now, m_mapSubscribedRows2);
    // Cleared after the three updates, so the value setActive gave it is the same for each of
    // them.
    m_bUnsubscribeAll = false;
}

// Follows the order in which buildLayout adds the items. Any other index, such as -1 for no
// selection, gives 0, and windowOf then returns an empty window.
int CPanelQuoterOptions::optionCountForIndex(int index)
{
    switch (index) {
    case 0:
        return 6;
    case 1:
        return 10;
    case 2:
        return 20;
    case 3:
        return kAllStrikes;
    default:
        return 0;
    }
}

// Heights in row pitches: 6 strikes get 7 and 10 get 11, one more than the strikes shown. 20 and
// all strikes share a limit of 18, beyond which the tables scroll.
int CPanelQuoterOptions::boardRowsForIndex(int index)
{
    switch (index) {
    case 0:
        return 7;
    case 1:
        return 11;
    case 2:
    case 3:
        return 18;
    default:
        return 0;
    }
}

// Tells whether the price is still where locateStrike last found it. Two strikes form a range open
// below and closed above: with 20000 and 20200, a price of 20200 holds and 20000 does not. The
// upper end belongs to it because locateStrike gives the index of 20200 for both 20100 and 20200.
// An empty bracket never holds.
bool CPanelQuoterOptions::bracketHolds(const std::vector<double>& bracket, double price)
{
    if (bracket.size() == 1) {
        return std::fabs(bracket[0] - price) <= kPriceEpsilon;
    }
    if (bracket.size() == 2) {
        const double low = bracket[0];
        const double high = bracket[1];
        return price - low > kPriceEpsilon && (price - high < -kPriceEpsilon || std::fabs(price - high) <= kPriceEpsilon);
    }
    return false;
}

// Finds the strike the window is centred on, the upper one when the price lies between two. Needs
// the strikes in ascending order. With 100, 105 and 110, a price of 103 gives index 1 and the
// bracket 100 to 105, while 105 gives index 1 and the single bracket 105. A price below the first
// or above the last strike gives -1 and an empty bracket.
int CPanelQuoterOptions::locateStrike(const std::vector<int>& strikes, double price, std::vector<double>& bracket)
{
    bracket.clear();
    const int count = static_cast<int>(strikes.size());
    for (int i = 0; i < count; ++i) {
        if (price == strikes[i]) {
            bracket = {price};
            return i;
        }
        // A price on the next strike is found there, with that strike as its bracket.
        if (i + 1 < count && strikes[i] < price && price < strikes[i + 1]) {
            bracket = {static_cast<double>(strikes[i]), static_cast<double>(strikes[i + 1])};
            return i + 1;
        }
    }
    return -1;
}

// The range of strikes to show, end excluded, around the given index. With 40 strikes and n of 6,
// index 10 gives 7 to 13. Near the ends the window slides instead of shrinking: index 38 gives 34
// to 40 and index 1 gives 0 to 6. Index -1 starts at the lowest strike. Halving n loses no row,
// since the sizes offered are even.
CPanelQuoterOptions::StrikeWindow CPanelQuoterOptions::windowOf(int index, int count, int n, bool all)
{
    StrikeWindow window;
    if (count >= n && index != -1 && !all) {
        const int half = n / 2;
        if (index + half > count) {
            window = {count - n, count};
        } else {
            window = {index - half, index + half};
            if (window.start < 0) {
                window = {0, n};
            }
        }
    } else {
        window = {0, all ? count : n};
    }
    window.end = std::min(window.end, count);
    window.start = std::max(0, std::min(window.start, window.end));
    return window;
}

// The three tables get the same height, so that they show the same rows at the same scroll value.
void CPanelQuoterOptions::setBoardRowCount(int rows)
{
    for (CPriceDataTable* table : {m_pCallsTable, m_pStrikeTable, m_pPutsTable}) {
        table->setFixedHeight(rows * kRowPitch);
    }
}

// Empties calls, strikes and puts, model and table together, and leaves the underlying table
// alone. It releases no subscription: callers unsubscribe the window's contracts first.
void CPanelQuoterOptions::clearBoard()
{
    for (auto [table, model] : {std::pair<CPriceDataTable*, uicore::IBaseHpfTableModel*>{m_pStrikeTable, m_pStrikeModel},
                                {m_pCallsTable, m_pCallsModel},
                                {m_pPutsTable, m_pPutsModel}}) {
        model->clear();
        table->clearTable();
        repaintTable(table);
    }
}

// Resets the board for a new series and lists its expiry months. Everything of the old series is
// released and cleared before the expiry combo is touched, because changing that combo runs
// slotDateTimeChange at once.
void CPanelQuoterOptions::slotSymbolTarget(QString strSymbol)
{
    const std::string master = strSymbol.toStdString() + "main";
    // Serves only to form the group key the contract data is searched by. Without contract data
    // the list stays empty, and so do the month combo and the board.
    pbc::InstrumentInfo probe;
    probe.mutable_base()->set_exchange(pbc::HKFE);
    probe.mutable_base()->set_instr_code(master);
    std::vector<QuoteInstrumentPtr> contracts;
    if (const auto data = contractData()) {
        data->getMainContractGroup(datacenter::CContractData::groupKeyOf(probe), contracts, master, false);
    }
    // Released once: the month chosen next does not release it again.
    if (m_ptrUnderlying) {
        UnSubQuoteData({m_ptrUnderlying});
        m_ptrUnderlying.reset();
    }
    m_vecCallCodes.clear();
    m_vecPutCodes.clear();
    m_vecStrikes.clear();
    // m_vecPriceBracket still describes the former chain. Without the forced flag, a first price
    // that happens to fall inside it would be taken for no change and the new window would not be
    // built.
    m_bRebuildForced = true;
    UnSubQuoteData(m_vecWindowInstruments);
    m_vecWindowInstruments.clear();
    m_bWindowShown = false;
    clearBoard();
    m_pUnderlyingModel->clear();
    repaintTable(m_pUnderlyingTable);
    // Clearing a filled combo changes its text, so slotDateTimeChange runs here with an empty
    // month, which finds no contract and loads no chain.
    m_pExpiryCombo->clear();
    m_vecMonthContracts.clear();
    QStringList months;
    for (const auto& contract : contracts) {
        if (!contract) {
            continue;
        }
        // Kept ahead of the date test, because slotDateTimeChange looks a contract up by its code
        // and not by its date.
        m_vecMonthContracts.push_back(contract);
        const QDateTime expiry =
            QDateTime::fromString(uicore::toQString(contract->future().expire_date()), QStringLiteral("yyyyMMdd"));
        if (!expiry.isValid()) {
            continue;
        }
        // An expiry date of 20250630 is listed as 2025/06. Several contracts of one month give one
        // entry, in the order the contracts come.
        const QString month = QString::asprintf("%04d/%02d", expiry.date().year(), expiry.date().month());
        if (!months.contains(month)) {
            months.append(month);
        }
    }
    // Must stay last. Inserting into the empty combo selects the first month and runs
    // slotDateTimeChange, which searches the m_vecMonthContracts filled above.
    m_pExpiryCombo->insertItems(0, months);
}

// Finds the future of the chosen month, swaps the subscription over to it and loads its chain. The
// month is read from the combo, and the argument is only logged.
void CPanelQuoterOptions::slotDateTimeChange(QString DateTime)
{
    m_pUnderlyingModel->clear();
    repaintTable(m_pUnderlyingTable);
    m_bRebuildForced = true;
    const QString month = m_pExpiryCombo->currentText().remove(QLatin1Char('/'));
    const std::string series = m_pUnderlyingCombo->currentText().toStdString();
    std::vector<QuoteInstrumentPtr> list;
    if (!month.isEmpty()) {
        // The contract code takes the year in two digits: HSI with 202506 gives HSI2506. The chain
        // is looked up under the full month, HSI202506.
        const std::string code = series + month.right(4).toStdString();
        QuoteInstrumentPtr found;
        for (const auto& contract : m_vecMonthContracts) {
            if (contract && contract->base().instr_code() == code) {
                found = contract;
                break;
            }
        }
        // The previous month's contract would go on pushing into the emptied table and steer
        // the window by the wrong month's price.
        if (m_ptrUnderlying && m_ptrUnderlying != found) {
            UnSubQuoteData({m_ptrUnderlying});
        }
        m_ptrUnderlying = found;
        if (found) {
            list.push_back(found);
        }
    }
    NLOG_DEBUG << " month " << DateTime << " underlying " << (m_ptrUnderlying ? m_ptrUnderlying->base().instr_code() : "");
    // The chain comes before the subscription. subscribeUnderlying sends the contract through
    // slotPushQuoteOptionData straight away, and that ends in rebuildStrikeWindow, which does
    // nothing while the chain lists are empty.
    loadOptionChain(m_pUnderlyingCombo->currentText(), month);
    subscribeUnderlying(list);
}

void CPanelQuoterOptions::slotShowOptionRowCbx(QString qsText)
{
    Q_UNUSED(qsText);
    // The upper end of the last bracket stands in for the price, as locateStrike gives the same
    // index for it: with 20000 and 20200 the window stays centred on 20200. Without a bracket 0 is
    // used, which normally matches no strike and shows the window from the lowest one.
    const double price = m_vecPriceBracket.empty() ? 0 : m_vecPriceBracket.back();
    m_bRebuildForced = true;
    rebuildStrikeWindow(price);
}

void CPanelQuoterOptions::loadOptionChain(const QString& series, const QString& month)
{
    if (series.isEmpty() || month.isEmpty()) {
        return;
    }
    const std::string key = series.toStdString() + month.toStdString();
    const auto chain =
        getOptionsChainRsp(m_pUserData, datacenter::recordTypeId<pbq::QueryOptionsChainRsp>(), key);
    if (!chain) {
        NLOG_DEBUG << " no option chain " << key;
        return;
    }
    m_bRebuildForced = true;
    // rebuildStrikeWindow reads calls and strikes with one common index, so these two lists must
    // come from the same split and stay in step. Puts are matched to the strikes separately and
    // may have gaps.
    OptionChainLists lists = splitOptionChain({chain->options_chain().begin(), chain->options_chain().end()});
    m_vecCallCodes = std::move(lists.calls);
    m_vecPutCodes = std::move(lists.puts);
    m_vecStrikes = std::move(lists.strikes);
}

// Never null. An option the contract data does not know gets a minimal record with exchange, code
// and category, so that it can still have a row and be subscribed.
QuoteInstrumentPtr CPanelQuoterOptions::windowOption(const std::string& code) const
{
    const auto data = contractData();
    if (QuoteInstrumentPtr known = data ? data->findInstrument(pbc::HKFE, code) : nullptr) {
        return known;
    }
    auto made = std::make_shared<pbc::InstrumentInfo>();
    made->mutable_base()->set_exchange(pbc::HKFE);
    made->mutable_base()->set_instr_code(code);
    made->mutable_proc()->set_category_type(pbc::OPT);
    return made;
}

// Appends one row to the calls or the puts. It is called once for each side and strike, also for a
// missing put, so that both models grow together. A blank row's key is a space and the current row
// count, so two blank rows do not share one.
void CPanelQuoterOptions::addSideRow(const QuoteInstrumentPtr& instrument, bool isCall)
{
    CHpfQuoterFutureRightOptionChainTableModel* model = isCall ? m_pCallsModel : m_pPutsModel;
    auto row = std::make_shared<CHpfQuoterFutureRightOptionChainData>();
    auto common = std::make_shared<pbq::QuoteCommonInfo>();
    if (instrument) {
        setContractCommon(*common, *instrument);
        row->commonInfo = std::move(common);
        row->setInstrumentInfo(instrument);
    } else {
        // A strike the chain lists no put for: an empty line keeps the three tables aligned. Its
        // key is no code, so nothing subscribes or updates it.
        common->set_instr_code(" " + std::to_string(model->rowCount()));
        row->commonInfo = std::move(common);
    }
    // onSettingChanged reaches only rows that already stand, so a new row takes the current colour
    // mode here.
    row->setUpColorMode(currentUpColorMode());
    model->addRow(row);
}

// Moves the board to the strikes around the price. It runs at every push that changes the
// underlying's row, so the tests before the unsubscribing matter: a price still in its bracket, or
// one leading to the same window, must not tear down and subscribe everything again.
void CPanelQuoterOptions::rebuildStrikeWindow(double price)
{
    if (m_vecCallCodes.empty() || m_vecPutCodes.empty() || m_vecStrikes.empty()) {
        return;
    }
    if (!m_bRebuildForced && bracketHolds(m_vecPriceBracket, price)) {
        return;
    }
    // Remembered before it is reset, for the window test below. The reset comes after the test for
    // empty lists, so a rebuild requested before the chain was there is still due when it arrives.
    const bool forced = m_bRebuildForced;
    m_bRebuildForced = false;
    m_nStrikeIndex = locateStrike(m_vecStrikes, price, m_vecPriceBracket);
    const int n = optionCountForIndex(m_pCountCombo->currentIndex());
    const bool all = m_pCountCombo->currentText() == tr("全部");
    const int count = static_cast<int>(m_vecStrikes.size());
    const StrikeWindow window = windowOf(m_nStrikeIndex, count, n, all);
    // A price outside every bracket comes back at each push: the same window is not rebuilt.
    if (!forced && m_bWindowShown && window == m_window) {
        return;
    }
    // The old window goes before the new one is subscribed. subscribeSet skips keys that are
    // already held, so in the other order an option present in both windows would keep its old
    // handle and then lose it here.
    UnSubQuoteData(m_vecWindowInstruments);
    m_vecWindowInstruments.clear();
    clearBoard();
    qDebug() << "index sort" << m_nStrikeIndex << "nStart" << window.start << "nEnd" << window.end
             << "nPrice=" << price << m_vecStrikes.size();
    // Has one entry for each strike, empty where the chain lists no put for it.
    const std::vector<std::string> puts = pairPutsWithStrikes(m_vecStrikes, m_vecPutCodes);
    for (int i = window.start; i < window.end; ++i) {
        const auto index = static_cast<size_t>(i);
        const QuoteInstrumentPtr call = windowOption(m_vecCallCodes[index]);
        m_vecWindowInstruments.push_back(call);
        addSideRow(call, true);
        const QuoteInstrumentPtr put = puts[index].empty() ? nullptr : windowOption(puts[index]);
        if (put) {
            m_vecWindowInstruments.push_back(put);
        }
        addSideRow(put, false);
        auto strike = std::make_shared<CHpfQuoterFutureStrikeData>();
        strike->nStrike = m_vecStrikes[index];
        if (!m_pStrikeModel->findRow(strike->key())) {
            m_pStrikeModel->addRow(strike);
        }
    }
    // Noted before subscribing, so that the next price can be compared with the window on screen.
    m_window = window;
    m_bWindowShown = true;
    repaintTable(m_pStrikeTable);
    // The rows must stand by now, because subscribing passes each contract record to
    // slotPushQuoteData at once. upsertRow then finds the row and updates it; for a missing one it
    // would append a line, and the blank put rows would no longer keep the sides aligned.
    subQuoteData(m_vecWindowInstruments);
    repaintTable(m_pCallsTable);
    repaintTable(m_pPutsTable);
}

// Passes each contract on as a first record, takes the data-store handles of its quote records and
// then tells the proxy. Null entries are skipped, and without a user's data nothing happens.
void CPanelQuoterOptions::subscribeSet(const std::vector<QuoteInstrumentPtr>& instruments, int set)
{
    if (!m_pUserData) {
        return;
    }
    std::vector<QuoteInstrumentPtr> list;
    for (const auto& instrument : instruments) {
        if (!instrument) {
            continue;
        }
        list.push_back(instrument);
        const bool isCall = isCallOptionCode(instrument->base().instr_code());
        // The row stands before its first quote.
        if (set == kUnderlyingSet) {
            emit sigQuoterOptionData(instrument);
        } else {
            emit sigQuoterData(instrument, isCall);
            NLOG_FUNC(::norva::logutils::LEVEL_DEBUG, "subQuoteData") << " code= " << instrument->base().instr_code();
        }
        // The relay decides which signal later quotes raise, and so which table they reach.
        const auto& relay = set == kUnderlyingSet ? m_pUnderlyingRelay : (isCall ? m_pCallsRelay : m_pPutsRelay);
        for (const auto& [type, key] : quoteRecordKeys(instrument)) {
            auto& handles = m_mapDataSub[type];
            // A key may already be held through subscribeRows, as all subscriptions share this
            // map. It keeps the handle it has.
            if (handles.count(key) == 0) {
                handles[key] = datacenter::CGuiRecordRelay::subscribeLatest(relay, m_pUserData, type, key);
            }
        }
    }
    sendQuoteSubscribe(m_nSubscriberId, list, true);
}

void CPanelQuoterOptions::subQuoteData(const std::vector<QuoteInstrumentPtr>& instruments)
{
    subscribeSet(instruments, kWindowSet);
}

void CPanelQuoterOptions::subscribeUnderlying(const std::vector<QuoteInstrumentPtr>& instruments)
{
    subscribeSet(instruments, kUnderlyingSet);
}

// Drops the handles and then tells the proxy. Null entries are skipped and a key not held is no
// error. As the map is shared, this also drops a handle that subscribeRows took for the same
// contract.
void CPanelQuoterOptions::UnSubQuoteData(const std::vector<QuoteInstrumentPtr>& instruments)
{
    if (!m_pUserData) {
        return;
    }
    std::vector<QuoteInstrumentPtr> list;
    for (size_t i = 0; i < instruments.size(); ++i) {
        const auto& instrument = instruments[i];
        if (!instrument) {
            continue;
        }
        NLOG_DEBUG << " i= " << i << " code= " << instrument->base().instr_code();
        list.push_back(instrument);
        for (const auto& [type, key] : quoteRecordKeys(instrument)) {
            m_mapDataSub[type].erase(key);
        }
    }
    sendQuoteSubscribe(m_nSubscriberId, list, false);
}

// The subscription of rows that already stand in a table, so unlike subscribeSet it emits no
// contract record. The table serves only to tell the underlying from the options; calls and puts
// are told apart by their code.
void CPanelQuoterOptions::subscribeRows(uicore::IBaseTable* table, const QList<QuoteInstrumentPtr>& instruments,
                                        bool subscribe)
{
    if (!m_pUserData) {
        return;
    }
    const bool underlying = table == static_cast<uicore::IBaseTable*>(m_pUnderlyingTable);
    std::vector<QuoteInstrumentPtr> list;
    for (const auto& instrument : instruments) {
        if (!instrument) {
            continue;
        }
        list.push_back(instrument);
        const bool isCall = isCallOptionCode(instrument->base().instr_code());
        const auto& relay = underlying ? m_pUnderlyingRelay : (isCall ? m_pCallsRelay : m_pPutsRelay);
        for (const auto& [type, key] : quoteRecordKeys(instrument)) {
            auto& handles = m_mapDataSub[type];
            if (subscribe) {
                if (handles.count(key) == 0) {
                    handles[key] = datacenter::CGuiRecordRelay::subscribeLatest(relay, m_pUserData, type, key);
                }
            } else {
                handles.erase(key);
            }
        }
    }
    sendQuoteSubscribe(m_nSubscriberId, list, subscribe);
}

namespace {

// The common info a quote message carries; null for another message or a quote level the user's
// rights do not give.
const pbq::QuoteCommonInfo* quoteCommon(const Message& message)
{
    // The pointer returned looks into the message and is valid only while the caller holds it.
    // Basic info passes without a test, while snapshots and order books must match the user's
    // quote rights.
    if (const auto basic = std::dynamic_pointer_cast<pbq::QuoteBasicInfo>(message)) {
        return &basic->common_info();
    }
    if (const auto snapshot = std::dynamic_pointer_cast<pbq::QuoteSnapshot>(message)) {
        return tradehelper::isSubQuoteTypeMatched(snapshot, false) ? &snapshot->common_info() : nullptr;
    }
    if (const auto book = std::dynamic_pointer_cast<pbq::QuoteOrderBookData>(message)) {
        return tradehelper::isSubQuoteTypeMatched(book, false) ? &book->common_info() : nullptr;
    }
    return nullptr;
}

// Hands the message to the overload for its concrete type and ignores any other. It does not test
// the quote rights itself, so quoteCommon has to accept the message first.
void recalcWith(CHpfQuoterBaseData& row, const Message& message)
{
    if (auto basic = std::dynamic_pointer_cast<pbq::QuoteBasicInfo>(message)) {
        row.recalcData(std::move(basic));
    } else if (auto snapshot = std::dynamic_pointer_cast<pbq::QuoteSnapshot>(message)) {
        row.recalcData(std::move(snapshot));
    } else if (auto book = std::dynamic_pointer_cast<pbq::QuoteOrderBookData>(message)) {
        row.recalcData(std::move(book));
    }
}

// The model's row of an instrument record or a quote, as a new row to hand over in its place;
// false when the message changes nothing. An instrument record makes the row the first time;
// quotes only update a row that stands, so that a late quote of an option the window no longer
// holds never adds a line out of step with the other tables.
template <class Row>
bool upsertRow(uicore::IBaseHpfTableModel* model, const Message& message)
{
    if (const auto instrument = std::dynamic_pointer_cast<pbc::InstrumentInfo>(message)) {
        const auto found = std::dynamic_pointer_cast<Row>(model->findRow(uicore::toQString(instrument->base().instr_code())));
        // The change is made on a clone which then replaces the row, so whoever still holds the
        // old row does not see it half updated.
        auto row = found ? std::static_pointer_cast<Row>(found->cloneRow()) : std::make_shared<Row>();
        // The common info is held by pointer and the clone may share it with the old row, so it is
        // copied before being written. The dereference requires that a newly made Row comes with a
        // common info of its own.
        auto common = std::make_shared<pbq::QuoteCommonInfo>(*row->commonInfo);
        setContractCommon(*common, *instrument);
        row->commonInfo = std::move(common);
        row->setInstrumentInfo(instrument);
        if (found) {
            model->updateRow(row);
        } else {
            row->setUpColorMode(CPanelQuoterBase::currentUpColorMode());
            model->addRow(row);
        }
        return true;
    }
    const pbq::QuoteCommonInfo* common = quoteCommon(message);
    if (common == nullptr) {
        return false;
    }
    const auto found = std::dynamic_pointer_cast<Row>(model->findRow(uicore::toQString(common->instr_code())));
    if (!found) {
        return false;
    }
    auto row = std::static_pointer_cast<Row>(found->cloneRow());
    // A quote replaces the common info as a whole, whereas an instrument record above overwrites
    // just its identifying fields.
    row->commonInfo = std::make_shared<pbq::QuoteCommonInfo>(*common);
    recalcWith(*row, message);
    model->updateRow(row);
    return true;
}

}  // namespace

// Updates one option row, in the calls when the flag is true and otherwise in the puts. Records
// arriving while the panel is inactive are dropped, not kept for later, and only a changed row
// causes a repaint.
void CPanelQuoterOptions::slotPushQuoteData(Message priceData, bool bC)
{
    if (!m_bInited) {
        return;
    }
    CPriceDataTable* table = bC ? m_pCallsTable : m_pPutsTable;
    CHpfQuoterFutureRightOptionChainTableModel* model = bC ? m_pCallsModel : m_pPutsModel;
    if (!isActive() || !priceData) {
        return;
    }
    if (upsertRow<CHpfQuoterFutureRightOptionChainData>(model, priceData)) {
        repaintTable(table);
    }
}

void CPanelQuoterOptions::slotPushQuoteOptionData(Message priceData)
{
    if (!m_bInited || !isActive() || !priceData) {
        return;
    }
    if (!upsertRow<CHpfOptionChainQuoterData>(m_pUnderlyingModel, priceData)) {
        return;
    }
    repaintTable(m_pUnderlyingTable);
    // The table holds one underlying at a time, since slotSymbolTarget and slotDateTimeChange
    // clear the model before the next, so row 0 is the current future. Its value in column 1
    // steers the strike window, with 0 standing in if there is no such row.
    const auto row = std::dynamic_pointer_cast<CHpfOptionChainQuoterData>(m_pUnderlyingModel->rowAt(0));
    rebuildStrikeWindow(row ? row->doubleValue(1) : 0);
}

void CPanelQuoterOptions::mirrorScroll(std::uint32_t table, std::uint32_t bar, int value)
{
    const auto move = [value](CPriceDataTable* other, bool vertical) {
        uicore::CScrollBar* scroll = vertical ? other->verticalScrollBar() : other->horizontalScrollBar();
        // This test ends the echo. Setting the other table's bar makes that table report a move of
        // its own, which comes back here, finds the value already equal and stops.
        if (scroll != nullptr && scroll->value() != value) {
            scroll->setValue(value);
        }
    };
    const bool vertical = bar == 1;
    switch (table) {
    // Calls and puts follow each other in both directions. The strike table joins only vertically,
    // as its single column is set to fit its fixed width.
    case kCallsTableId:
        move(m_pPutsTable, vertical);
        if (vertical) {
            move(m_pStrikeTable, true);
        }
        break;
    case kPutsTableId:
        move(m_pCallsTable, vertical);
        if (vertical) {
            move(m_pStrikeTable, true);
        }
        break;
    case kStrikeTableId:
        if (vertical) {
            move(m_pCallsTable, true);
            move(m_pPutsTable, true);
        }
        break;
    default:
        break;
    }
}

// Takes the messages of the child widgets and returns true for all of them. Until the board is
// built only a focus message counts, and only once the UI is ready; anything else is swallowed,
// because the cases below use the tables without testing them.
bool CPanelQuoterOptions::handleMsg(std::uint32_t code, std::uint32_t w, std::uint32_t l, QString text, void* data)
{
    Q_UNUSED(data);
    if (!m_bInited) {
        if (code == msg::MsgFocusIn && quotePanelUiReady()) {
            setUp();
        }
        return true;
    }
    switch (code) {
    case msg::MsgScroll:
        mirrorScroll(w, l, text.toInt());
        break;
    // Both sides have the same columns, so the layout of one can be applied to the other as it is.
    case msg::MsgTableLayout:
        if (w == kCallsTableId) {
            m_pPutsTable->applyLayoutText(text);
        } else if (w == kPutsTableId) {
            m_pCallsTable->applyLayoutText(text);
        }
        break;
    // Here w is the table and l the row. A double click on the strike table does nothing, as a
    // strike is no contract.
    case msg::MsgRowDoubleClicked:
        if (w == kCallsTableId) {
            OnItemDoubleClicked(m_pCallsModel, static_cast<int>(l), false);
        } else if (w == kPutsTableId) {
            OnItemDoubleClicked(m_pPutsModel, static_cast<int>(l), false);
        } else if (w == kUnderlyingTableId) {
            OnItemDoubleClicked(m_pUnderlyingModel, static_cast<int>(l), false);
        }
        break;
    case msg::MsgActiveColumnPainted:
        // Done once after each setActive. Later paints skip it, and refresh keeps the
        // subscriptions up to date from then on.
        if (m_bNeedSubDataAfterMainPaint) {
            const double now = utils::GetTickCountMs();
            updateVisibleSubscription(m_pUnderlyingTable, m_pUnderlyingModel, now, m_mapSubscribedUnderlying);
            updateVisibleSubscription(m_pCallsTable, m_pCallsModel, now, m_mapSubscribedRows);
            updateVisibleSubscription(m_pPutsTable, m_pPutsModel, now, m_mapSubscribedRows2);
            m_bNeedSubDataAfterMainPaint = false;
        }
        break;
    case msg::MsgComboIndexChanged:
        // Only the height changes here. Which strikes are shown is settled by
        // slotShowOptionRowCbx, connected to the same combo.
        if (w == kCountComboId && m_bInited) {
            setBoardRowCount(boardRowsForIndex(static_cast<int>(l)));
        }
        break;
    case msg::MsgTableAfterResize:
        // A step one way and back makes the bar report its position again, and mirrorScroll passes
        // that on to the calls table after the resize.
        if (uicore::CScrollBar* bar = m_pPutsTable->horizontalScrollBar()) {
            bar->stepBy(true);
            bar->stepBy(false);
        }
        break;
    case msg::MsgTableColumnMoved:
        // A column dragged on one side moves on the other.
        if (w == kCallsTableId) {
            m_pPutsTable->moveColumn(static_cast<int>(l), text.toInt());
        } else if (w == kPutsTableId) {
            m_pCallsTable->moveColumn(static_cast<int>(l), text.toInt());
        }
        break;
    case msg::MsgColumnRowHover: {
        // Hovering over the underlying or strike table leaves the model null and shows no tip. The
        // same goes for a row without a display code.
        CHpfQuoterFutureRightOptionChainTableModel* model =
            w == kCallsTableId ? m_pCallsModel : (w == kPutsTableId ? m_pPutsModel : nullptr);
        const auto row = model ? std::dynamic_pointer_cast<CHpfQuoterFutureRightOptionChainData>(
                                     model->rowAt(static_cast<int>(l)))
                               : nullptr;
        if (row && !row->displayCode.empty()) {
            // The tip shows the code as it stands, never as markup.
            const QString code = uicore::toQString(row->displayCode);
            // The code is escaped only when Qt would take it for markup. In a plain text tip the
            // escapes themselves would be visible.
            QToolTip::showText(QCursor::pos(),
                               Qt::mightBeRichText(code) ? QStringLiteral("<p>%1</p>").arg(code.toHtmlEscaped()) : code,
                               this);
        }
        break;
    }
    default:
        break;
    }
    return true;
}

// Recolours the rows already standing, in all four tables, with one repaint for each table. Rows
// made later read the current mode in addSideRow or upsertRow. Before the set-up there is nothing
// to recolour, and setUp makes this call itself.
void CPanelQuoterOptions::onSettingChanged(int kind, int value)
{
    if (kind != kRiseColourSetting || !m_bInited) {
        return;
    }
    for (auto [table, model] : {std::pair<CPriceDataTable*, uicore::IBaseHpfTableModel*>{m_pUnderlyingTable, m_pUnderlyingModel},
                                {m_pStrikeTable, m_pStrikeModel},
                                {m_pPutsTable, m_pPutsModel},
                                {m_pCallsTable, m_pCallsModel}}) {
        for (const auto& row : model->allRows()) {
            row->setUpColorMode(value);
        }
        repaintTable(table);
    }
}

}  // namespace norva::pylon::ui
