/*
 * Keeps a table of the user's watched instruments in step with the stored custom-code records,
 * filtered by the category of the chosen tab. Stored and newly arriving records reach
 * slotPushUserPickData through the same signal, where they add, refresh or remove rows; any other
 * message goes on as a quote. A new row brings its quote subscription with it, and taking the row
 * out gives the subscription up. A tab change sets the filter first, then empties the table and
 * replays the records, because each record is tested against the filter as it is applied.
 */
#include "ui/uiComponent/quoteTable/mini_userpick.h"

#include <climits>

#include <QAction>
#include <QCoreApplication>

#include "bussiness/calculator/tradehelper/watch_list_keys.h"
#include "bussiness/proxy/proxy_quote_client.h"
#include "client_msg_def.pb.h"
#include "common/log/norva_log.h"
#include "common/log/slow_log.h"
#include "core/UiCore/Widgets/message_box.h"
#include "datacenter/contract_data.h"
#include "datacenter/gui_relay.h"
#include "datacenter/i_data_center.h"
#include "datacenter/user_data/user_data.h"
#include "ui/common/hpf_data_table.h"
#include "ui/uiPannel/quote/hpf_custom_code_model.h"
#include "ui/uiPannel/quote/quote_panel_services.h"
#include "ui/uiPannel/quote/select_widget.h"

namespace {

namespace pbc = norva::common;
namespace dc = norva::pylon::datacenter;
namespace ui = norva::pylon::ui;
namespace tradehelper = norva::pylon::tradehelper;
using IMessagePtr = std::shared_ptr<google::protobuf::Message>;
using RowPtr = std::shared_ptr<ui::CHpfCustomCodeData>;
namespace wl = norva::pylon::ui::watchlist;

constexpr std::uint32_t kShowTradingPage = 5000002;
// acceptsInstrument compares these with the result of wl::categoryOf, so the two sets of values
// must agree.
constexpr int kCategoryFuture = 2;
constexpr int kCategoryForex = 3;
constexpr int kCategoryOpt = 4;
constexpr int kSehk = 15;
const char* const kContext = "CMiniUserPick";

// setCategory marks its tab titles under this same context; looking them up under another would
// return the untranslated text and the titles would stop matching.
QString translated(const char* text)
{
    return QCoreApplication::translate(kContext, text);
}

std::shared_ptr<dc::IDataCenter> dataCenter()
{
    return ui::quotePanelDataCenter();
}

wl::ListShape listShape(int kind)
{
    wl::ListShape shape;
    shape.clearedOptions = 0x01 | 0x04 | 0x08 | 0x20 | 0x40;
    shape.addedOptions = 0x40000u | 0x800000u;
    shape.delegateColumns = ui::CHpfCustomCodeData::kColumnCount;
    shape.lastValueColumn = 3;
    shape.chooserMessage = 5000038;
    shape.valueExtra = 8;
    shape.nameExtra = -28;
    // Kind 0 follows all three markets, 3 and 5 futures alone, 1 and 2 stock alone, 6 forex alone;
    // any other kind follows none.
    shape.followsFutures = kind == 0 || kind == 3 || kind == 5;
    shape.followsStock = kind == 0 || kind == 1 || kind == 2;
    shape.followsForex = kind == 0 || kind == 6;
    shape.sessionMovesAllRows = true;
    return shape;
}

}  // namespace

CMiniUserPick::CMiniUserPick(int kind, QWidget* parent) : CWatchListBase(kind, listShape(kind), parent)
{
    setObjectName(QStringLiteral("CMiniUserPick"));
    connect(this, &CMiniUserPick::sigUserPickData, this, &CMiniUserPick::slotPushUserPickData);
    connect(this, &CMiniUserPick::sigUserPosData, this, &CMiniUserPick::slotPushUserPosData);

    m_pTable->setColumnArrow(2, true, true);
    m_pTable->setColumnArrow(3, true, true);
    m_pTable->setColumnVisible(3, false);
    m_pTable->setColumnVisible(4, false);
    m_pTable->setColumnVisible(5, false);
    m_pTable->setColumnVisible(1, true);
    // Direct, so the columns are already switched when setCategory returns and slotTabbarChanged
    // reloads the rows into the final layout.
    connect(this, &CMiniUserPick::sigCategoryChange, this, &CMiniUserPick::switchColumns, Qt::DirectConnection);
    applyChangeColumn(2);

    m_pDelAction = m_pTable->addMenuAction(translated("删除自选"));
    if (m_pDelAction != nullptr) {
        connect(m_pDelAction, &QAction::triggered, this, &CMiniUserPick::slotDelCustomCode);
    }
    m_pQuickTradeAction = m_pTable->addMenuAction(translated("快捷交易"));
    if (m_pQuickTradeAction != nullptr) {
        connect(m_pQuickTradeAction, &QAction::triggered, this, &CMiniUserPick::slotQuickTradeAct);
    }

    const auto center = dataCenter();
    m_userData = center ? center->getUserData(std::string()) : nullptr;
    // With the default connection type, a record emitted on another thread is queued to this
    // widget's thread, and the model is touched only there.
    connect(m_pRelay.get(), &dc::CGuiRecordRelay::sigRecord, this, &CMiniUserPick::sigUserPickData);
    if (const auto proxy = ui::quotePanelQuoteProxy()) {
        // The object's address keeps the names of two lists alive at the same time apart; the
        // suffix does the same for the two registrations of one list.
        const std::string name = "CMiniUserPick" + std::to_string(reinterpret_cast<std::uintptr_t>(this));
        m_nSubscriberId = proxy->RegisterSubscriber(name, false);
        m_nUsSubscriberId = proxy->RegisterSubscriber(name + "Us", false);
    }
    startServices();
}

CMiniUserPick::~CMiniUserPick()
{
    // Runs here while virtual calls still reach this class's overrides; from the base destructor
    // they no longer would.
    releaseRows();
}

QString CMiniUserPick::rowKey(std::int64_t exchange, const std::string& code)
{
    return wl::rowKey(exchange, code);
}

QString CMiniUserPick::rowKey(const pbc::InstrumentInfo& instrument)
{
    return wl::rowKey(instrument);
}

// An unknown title leaves the previous filter in place, yet the signal is still sent. As an
// example, "港股" gives category 0 with exchange 15, while "期货" gives category 2 with no exchange
// list.
void CMiniUserPick::setCategory(const QString& title)
{
    struct Entry
    {
        const char* text;
        int category;
        // Empty means no limit by exchange.
        std::vector<int> exchanges;
    };
    // Built once, so it holds the source texts; they are translated at each call and therefore
    // follow a language change.
    static const std::vector<Entry> entries{
        {QT_TRANSLATE_NOOP("CMiniUserPick", "全部"), 0, {}},
        {QT_TRANSLATE_NOOP("CMiniUserPick", "港股"), 0, {kSehk}},
        {QT_TRANSLATE_NOOP("CMiniUserPick", "美股"), 0, {17, 35, 36, 37, 38}},
        {QT_TRANSLATE_NOOP("CMiniUserPick", "期货"), kCategoryFuture, {}},
        {QT_TRANSLATE_NOOP("CMiniUserPick", "期权"), kCategoryOpt, {}},
        {QT_TRANSLATE_NOOP("CMiniUserPick", "外汇"), kCategoryForex, {}},
    };
    for (const Entry& entry : entries) {
        if (title == translated(entry.text)) {
            m_nCategory = entry.category;
            m_vecExchanges = entry.exchanges;
            break;
        }
    }
    emit sigCategoryChange();
}

// Category 0 stands for everything but forex, narrowed by the exchange list if there is one. With
// the list {15}, an instrument on exchange 15 passes whatever its category, unless that is forex,
// and one on 36 fails. The other categories ignore the exchange.
bool CMiniUserPick::acceptsInstrument(const InstrumentPtr& instrument) const
{
    if (!instrument) {
        return false;
    }
    const int category = wl::categoryOf(*instrument);
    if (m_nCategory == 0) {
        if (category == kCategoryForex) {
            return false;
        }
        if (m_vecExchanges.empty()) {
            return true;
        }
        const int exchange = static_cast<int>(instrument->base().exchange());
        return std::find(m_vecExchanges.begin(), m_vecExchanges.end(), exchange) != m_vecExchanges.end();
    }
    return category == m_nCategory;
}

void CMiniUserPick::switchColumns()
{
    if (m_pTable == nullptr) {
        return;
    }
    if (m_nCategory == kCategoryForex) {
        m_pTable->setColumnVisible(4, true);
        m_pTable->setColumnVisible(5, true);
        m_pTable->setColumnVisible(1, false);
        m_pTable->setColumnVisible(2, false);
        m_pTable->setColumnVisible(3, false);
        return;
    }
    m_pTable->setColumnVisible(4, false);
    m_pTable->setColumnVisible(5, false);
    // The change column checked in the chooser, also after a language change re-set the category.
    applyChangeColumn(m_pSelectWidget != nullptr ? m_pSelectWidget->currentId() : 2);
}

void CMiniUserPick::InitNameData()
{
    NLOG_DEBUG << " DIA--m_sessType= " << m_sessType;
    const auto center = dataCenter();
    m_userData = center ? center->getUserData(std::string()) : nullptr;
    if (!m_userData) {
        return;
    }
    const int type = dc::recordTypeId<dc::CCustomCode>();
    // Every record counts (a deletion follows its addition), so each one is relayed.
    std::weak_ptr<dc::CGuiRecordRelay> relay = m_pRelay;
    // Subscribed before the stored list is read, so a record arriving in between is not lost. It
    // may then come twice, which is harmless: applyCustomCode finds the row by its key and updates
    // it. The callback holds only a weak pointer to the relay and never the widget, so a late
    // record is dropped once the relay is gone.
    m_subHandles[type]["CMiniUserPick"] = m_userData->subscribe(type, std::string(), [relay](IMessagePtr record) {
        if (!record) {
            return;
        }
        const norva::pylon::net::CSlowLog slow(300, -50, QStringLiteral("CMiniUserPick::CCustomCode"));
        if (const auto target = relay.lock()) {
            emit target->sigRecord(std::move(record));
        }
    });
    const auto list = tradehelper::GetCustomCodeList(m_userData, type);
    // Replayed from the back: a list A, B, C is applied as C, B, A, which sets the order in which
    // rows are added.
    for (auto it = list.rbegin(); it != list.rend(); ++it) {
        if (*it) {
            emit sigUserPickData(*it);
        }
    }
}

void CMiniUserPick::slotTabbarChanged(QString title)
{
    setCategory(title);
    // Rows go one by one through removeCodeRow, since that is what ends their quote subscriptions.
    for (const auto& row : m_pModel->allRows()) {
        if (auto code = std::dynamic_pointer_cast<ui::CHpfCustomCodeData>(row)) {
            removeCodeRow(code);
        }
    }
    InitNameData();
}

void CMiniUserPick::slotPushUserPickData(IMessagePtr priceData)
{
    if (!priceData) {
        return;
    }
    if (auto record = std::dynamic_pointer_cast<dc::CCustomCode>(priceData)) {
        applyCustomCode(record);
        return;
    }
    pushQuote(priceData);
}

void CMiniUserPick::applyCustomCode(const std::shared_ptr<dc::CCustomCode>& record)
{
    const auto store = wl::contracts();
    const InstrumentPtr instrument =
        store ? store->findInstrument(static_cast<int>(record->exchange()), record->instr_code()) : nullptr;
    // Deletions are tested too: one for an instrument outside the current tab has no row here to
    // remove.
    if (!instrument || !acceptsInstrument(instrument)) {
        return;
    }
    const QString key = rowKey(*instrument);
    const auto found = std::dynamic_pointer_cast<ui::CHpfCustomCodeData>(m_pModel->findRow(key));
    if (found) {
        if (record->deleted()) {
            removeCodeRow(found);
            return;
        }
        // The changes go into a copy, so the row held by the model stays as it was until
        // updateRow.
        auto row = found->cloneRow();
        row->m_pInstrument = instrument;
        row->setName(instrument);
        m_pModel->updateRow(row);
        wl::writeNameCell(columnDelegate(0), row, false, true, m_userData);
    } else {
        // Deleting what is not listed, or deleting it twice, does nothing.
        if (record->deleted()) {
            return;
        }
        auto row = std::make_shared<ui::CHpfCustomCodeData>();
        row->m_pInstrument = instrument;
        row->setName(instrument);
        wl::writeNameCell(columnDelegate(0), row, true, true, m_userData);
        m_pModel->addRow(row);
        pushCachedQuotes(instrument);
        subscribeInstruments({instrument}, true);
        // The row counts as seen now: the visible-row pass releases it when it is not painted
        // within the second, so a row that never comes on screen does not stay subscribed.
        const QString instrumentKey = ui::CPanelQuoterBase::instrumentKey(instrument);
        if (!m_visibleRows.contains(instrumentKey)) {
            m_visibleRows.insert(instrumentKey, {instrument, currentTime()});
        }
    }
    m_pTable->refreshTable();
    repaintRows();
}

// A US instrument can hold a second subscription for the current session, so both are given up:
// with m_sessType 1 first session 1, then 0. Other instruments, or a session of 0, need only the
// one call. The visible-row entry goes as well, or that pass would keep handling a row that no
// longer exists.
void CMiniUserPick::removeCodeRow(const RowPtr& row)
{
    if (row->m_pInstrument) {
        if (wl::isUs(*row->m_pInstrument) && m_sessType != 0) {
            unsubscribeCode(row->m_pInstrument, m_sessType);
        }
        unsubscribeCode(row->m_pInstrument, 0);
        m_visibleRows.remove(ui::CPanelQuoterBase::instrumentKey(row->m_pInstrument));
    }
    m_pModel->removeRow(row);
    m_pTable->refreshTable();
    repaintRows();
}

void CMiniUserPick::unsubscribeCode(const InstrumentPtr& instrument, int session)
{
    subscribeQuotes({instrument}, false, session);
}

void CMiniUserPick::pushQuote(const IMessagePtr& record)
{
    wl::applyQuoteRecord(
        m_pModel, record, [this](int column) { return columnDelegate(column); }, INT_MAX, m_sessType);
}

void CMiniUserPick::updateVisibleRows()
{
    updateVisibleSubscription(currentTime());
    // Cleared after the pass, which still sees the flag as it was.
    m_bInactive = false;
}

// Null when no row is selected or the index lies past the end; both menu actions then do nothing.
CMiniUserPick::InstrumentPtr CMiniUserPick::currentInstrument() const
{
    const int row = m_pTable->currentRow();
    return row >= 0 && row < m_pTable->rowCount() ? rowInstrument(row) : nullptr;
}

// The row is not removed here. It goes when a record marked as deleted reaches applyCustomCode.
void CMiniUserPick::slotDelCustomCode()
{
    NLOG_DEBUG << "CMiniUserPick::slotDelCustomCode----------" << m_pTable->currentRow();
    if (const InstrumentPtr instrument = currentInstrument()) {
        // A failure leaves the row and is told with its reason.
        wl::requestDelCustomCode(*instrument, this, [this](int nRet, QString text) {
            // A failure that comes without a text is not shown.
            if (nRet != 0 && !text.isEmpty()) {
                using norva::pylon::uicore::CMessageBox;
                CMessageBox::warning(this, QString(), translated("提示"), text, CMessageBox::Ok, 0, false);
            }
        });
    }
}

void CMiniUserPick::slotQuickTradeAct()
{
    if (const InstrumentPtr instrument = currentInstrument()) {
        // Sent before the page message, so directly connected receivers already have the
        // instrument when the page is asked for.
        emit sigDataChange(instrument);
        deliverMsg(kShowTradingPage, 0, 0, QString(), nullptr);
    }
}

void CMiniUserPick::retranslateUi()
{
    if (m_pDelAction != nullptr) {
        m_pDelAction->setText(translated("删除自选"));
    }
    if (m_pQuickTradeAction != nullptr) {
        m_pQuickTradeAction->setText(translated("快捷交易"));
    }
    CWatchListBase::retranslateUi();
}

// Position marks

void CMiniUserPick::slotPushUserPosData(IMessagePtr priceData)
{
    // Marks handed in from outside: set or cleared as they say; anything else just repaints.
    if (m_marks.applyHanded(columnDelegate(0), priceData) || !std::dynamic_pointer_cast<dc::CCustomCode>(priceData)) {
        // Skipped only for a custom-code record that the marks did not take; a null message
        // repaints too.
        repaintRows();
    }
}
