/*
 * Fills a small quote table with the instruments related to an index and keeps the visible rows
 * live. setInstrument stores the index, slotUpdateInfo picks the list and sends each entry through
 * sigQuoterData, so list entries and live records reach the model by the same slot,
 * slotPushQuoteData. Subscriptions come later: refreshSubscription compares the rows on screen
 * with m_mapSubRows and hands the difference to subscribeInstruments, which deals with both the
 * data store and the quote proxy. m_mapSubRows is therefore the record of what must be released
 * when the list changes or the widget goes.
 */
#include "ui/uiPannel/report/related_stock_widget.h"

#include <QHBoxLayout>
#include <QResizeEvent>
#include <QVBoxLayout>

#include "bussiness/calculator/tradehelper/market_rights.h"
#include "bussiness/proxy/proxy_quote_client.h"
#include "common/log/norva_log.h"
#include "common/log/slow_log.h"
#include "common/utils/time_utils.h"
#include "common_msg_def.pb.h"
#include "core/UiCore/Table/table_options.h"
#include "core/UiCore/Widgets/labels.h"
#include "core/UiCore/Widgets/layout_widgets.h"
#include "core/UiCore/Widgets/msg_codes.h"
#include "datacenter/contract_data.h"
#include "datacenter/i_data_center.h"
#include "datacenter/user_data/user_data.h"
#include "quote_msg_def.pb.h"
#include "ui/common/hpf_data_table.h"
#include "ui/common/hpf_relate_model.h"
#include "ui/uiPannel/report/report_services.h"

namespace norva::pylon::ui {

namespace {

namespace pbq = norva::quote;
namespace pbc = norva::common;

// Compared with category_type() in setInstrument; instruments of another category are ignored
// there.
constexpr int kIndex = 8;
constexpr std::uint32_t kOpenInstrument = 5000009;

std::shared_ptr<datacenter::CContractData> contractData()
{
    const auto center = reportDataCenter();
    return center ? center->getContractData() : nullptr;
}

uicore::CImageWidget* makeLine(QWidget* parent)
{
    auto* line = new uicore::CImageWidget(QStringLiteral("norva_line_hor"), 2, 4, 0, 1, parent);
    line->setFixedHeight(1);
    return line;
}

// Maps an exchange to the group number the marketIndexes source takes: SEHK gives 1, NASDAQ gives
// 2. Other exchanges give 0, which slotUpdateInfo still passes on, leaving the answer to the
// source.
int marketGroup(int exchange)
{
    switch (exchange) {
    case pbc::SEHK:
        return 1;
    case pbc::ASE:
    case pbc::NYSE:
    case pbc::NASDAQ:
    case pbc::BATS:
    case pbc::IEX:
        return 2;
    default:
        return 0;
    }
}

}  // namespace

CRelatedStockWidget::CRelatedStockWidget(QWidget* parent) : CBaseWidget(QStringLiteral("relate_stock"), false, parent)
{
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 5, 0);
    outer->setSpacing(2);
    auto* titleRow = new QHBoxLayout();
    titleRow->setContentsMargins(10, 10, 0, 10);
    titleRow->setSpacing(0);
    m_pTitle = new uicore::CSimpleTextWidget(tr("相关成分股"), this);
    m_pTitle->setObjectName(QStringLiteral("relate_stock_title"));
    m_pTitle->setFixedHeight(38);
    m_pTitle->setColorKey(QStringLiteral("clr_text"));
    m_pTitle->setFontKey(QStringLiteral("fnt_14"));
    titleRow->addWidget(m_pTitle);
    titleRow->addStretch(1);
    outer->addLayout(titleRow);
    outer->addWidget(makeLine(this));
    m_pTable = new CMiniPriceDataTable(kTableId, this, 16);
    m_pTable->setObjectName(QStringLiteral("relate_stock_table"));
    // The mask removes 0x40007B in total and leaves the table's other bits as they were (0x4, for
    // example), then 0x800000 is added.
    const std::uint32_t cleared = 0x1u | 0x2u | 0x8u | 0x10u | 0x20u | 0x40u | 0x400000u;
    m_pTable->setTableOptions(uicore::TableOptions((m_pTable->tableOptions().value() & ~cleared) | 0x800000u));
    // Owned by this widget, not by the table: the destructor detaches and deletes it.
    m_pModel = new CHpfRelateStockModel(true);
    m_pTable->setModel(m_pModel);
    outer->addWidget(m_pTable, 1);
    outer->addWidget(makeLine(this));
    // With Qt's default connection type an emit on the widget's own thread runs the slot before
    // emit returns, so slotUpdateInfo has its rows in the model when it ends; an emit from another
    // thread is queued to this one.
    connect(this, &CRelatedStockWidget::sigUpdateInfo, this, &CRelatedStockWidget::slotUpdateInfo);
    connect(this, &CRelatedStockWidget::sigQuoterData, this, &CRelatedStockWidget::slotPushQuoteData);
    if (const auto center = reportDataCenter()) {
        m_pUserData = center->getUserData(std::string());
    }
    // Without a proxy the id stays -1.
    if (const auto proxy = reportQuoteProxy()) {
        m_nSubscriberId = proxy->RegisterSubscriber("CRelatedStockWidget", true);
    }
    // Both default sources fetch the contract data at call time, so they start to answer once it
    // exists, even if the widget was built earlier; until then they return -1.
    m_sources.constituents = [](const std::string& code, std::vector<InstrBasePtr>& out) {
        const auto contracts = contractData();
        return contracts ? contracts->getRelatedList(code, out) : -1;
    };
    m_sources.marketIndexes = [](int group, std::vector<InstrBasePtr>& out) {
        const auto contracts = contractData();
        return contracts ? contracts->getIndexList(group, out) : -1;
    };
}

// Teardown runs from the outside in: release at the store and proxy while the members are intact,
// then the leftover handles, then the model.
CRelatedStockWidget::~CRelatedStockWidget()
{
    // The rows still held are released at the server: a closed page leaves no count.
    QList<QuoteInstrumentPtr> held;
    for (const ST_SubscribedRow& row : m_mapSubRows) {
        held.append(row.instrument);
    }
    if (!held.isEmpty()) {
        subscribeInstruments(held, false);
    }
    // The store callbacks capture this, so no handle may stay in the map beyond this point.
    m_mapSubHandles.clear();
    // The table is a child widget and is destroyed after this body, so it must let go of the model
    // before the model is deleted.
    m_pTable->setModel(nullptr);
    delete m_pModel;
}

// A null or non-index instrument changes nothing: the previous index and its list stay.
void CRelatedStockWidget::setInstrument(const std::shared_ptr<pbc::InstrumentInfo>& instrument)
{
    if (!instrument || instrument->proc().category_type() != kIndex) {
        return;
    }
    m_pInstrument = instrument;
    emit sigUpdateInfo();
}

// Dereferences m_pInstrument, so callers check it first. Returns -1 when no source is set, the
// same answer as a source that has no list.
int CRelatedStockWidget::lookupConstituents(std::vector<InstrBasePtr>& out) const
{
    return m_sources.constituents ? m_sources.constituents(m_pInstrument->base().instr_code(), out) : -1;
}

// Chooses between constituents and the market's other indexes, then rebuilds the rows. Subscribing
// is left to the next refreshSubscription, which knows what is on screen.
void CRelatedStockWidget::slotUpdateInfo()
{
    if (!m_pInstrument) {
        return;
    }
    std::vector<InstrBasePtr> related;
    bool others = false;
    // A lookup that succeeds with an empty list counts as no constituents and falls through to the
    // other indexes.
    if (lookupConstituents(related) >= 0 && !related.empty()) {
        for (const auto& base : related) {
            NLOG_DEBUG << " constituent " << (base ? base->instr_code() : std::string());
        }
    } else {
        // A failed lookup may have left entries in the vector, so it is emptied before the second
        // source fills it.
        related.clear();
        others = true;
        const int group = marketGroup(m_pInstrument->base().exchange());
        if (m_sources.marketIndexes && m_sources.marketIndexes(group, related) >= 0) {
            // The market list can contain the index being shown, which should not appear as
            // related to itself. Null entries are skipped in the search.
            const auto own = std::find_if(related.begin(), related.end(), [this](const InstrBasePtr& base) {
                return base && base->instr_code() == m_pInstrument->base().instr_code();
            });
            if (own != related.end()) {
                related.erase(own);
            }
        } else {
            related.clear();
        }
    }
    // Checked before anything is released, so an empty result leaves the title, rows and
    // subscriptions untouched.
    if (related.empty()) {
        return;
    }
    m_pTitle->setText(others ? tr("其它指数") : tr("相关成分股"));
    // Empties m_mapSubRows as well, so the next visible-row pass starts from nothing and compares
    // the new rows with no leftovers of the old list.
    unsubscribeAll();
    m_vecRelated = std::move(related);
    m_pModel->clear();
    for (const auto& base : m_vecRelated) {
        if (base) {
            // Sends a copy, so the row does not share its message object with the list in
            // m_vecRelated.
            emit sigQuoterData(std::make_shared<pbc::InstrBaseInfo>(*base));
        }
    }
}

// Dispatches on the message type. Base information may add a row; basic quotes and snapshots just
// update a row already there, so a record arriving after its row was removed is dropped. Rows are
// looked up by instrument code, without the exchange.
void CRelatedStockWidget::slotPushQuoteData(std::shared_ptr<google::protobuf::Message> message)
{
    if (m_pModel == nullptr || !message) {
        return;
    }
    if (auto base = std::dynamic_pointer_cast<pbc::InstrBaseInfo>(message)) {
        // Common information is built from the base entry so that refreshSubscription and a
        // double-click can identify the row before its first quote arrives.
        auto common = std::make_shared<pbq::QuoteCommonInfo>();
        common->set_exchange(base->exchange());
        common->set_instr_code(base->instr_code());
        if (auto found = std::dynamic_pointer_cast<CHpfRelateStockData>(m_pModel->findRow(QString::fromStdString(base->instr_code())))) {
            found->setBaseInfo(base);
            found->setCommonInfo(common);
        } else {
            auto row = std::make_shared<CHpfRelateStockData>();
            row->setBaseInfo(base);
            row->setCommonInfo(common);
            row->setColorMode(m_nRiseFallMode);
            m_pModel->addRow(row);
        }
    } else if (auto basic = std::dynamic_pointer_cast<pbq::QuoteBasicInfo>(message)) {
        NLOG_DEBUG << "QuoteBasicInfo->" << basic->ShortDebugString();
        if (auto found = std::dynamic_pointer_cast<CHpfRelateStockData>(
                m_pModel->findRow(QString::fromStdString(basic->common_info().instr_code())))) {
            found->setCommonInfo(std::make_shared<pbq::QuoteCommonInfo>(basic->common_info()));
            found->setBasicInfo(basic);
            found->setColorMode(m_nRiseFallMode);
        }
    } else if (auto snapshot = std::dynamic_pointer_cast<pbq::QuoteSnapshot>(message)) {
        // Matched by level: the list asks as a real-time subscriber, so a level-1 user's
        // real-time snapshots are this user's own.
        if (tradehelper::isSubQuoteTypeMatched(snapshot, true)) {
            NLOG_DEBUG << "QuoteSnapshot->" << snapshot->ShortDebugString();
            if (auto found = std::dynamic_pointer_cast<CHpfRelateStockData>(
                    m_pModel->findRow(QString::fromStdString(snapshot->common_info().instr_code())))) {
                found->setCommonInfo(std::make_shared<pbq::QuoteCommonInfo>(snapshot->common_info()));
                found->setSnapshot(snapshot);
                found->setColorMode(m_nRiseFallMode);
            }
        }
    }
    CPanelQuoterBase::repaintTable(m_pTable);
}

// Adds or releases instruments in two places: the local store, which delivers records to the
// callback, and the proxy, which is asked for the data. Without user data neither happens. Null
// instruments are skipped, and an empty list sends no request.
void CRelatedStockWidget::subscribeInstruments(const QList<QuoteInstrumentPtr>& instruments, bool subscribe)
{
    if (!m_pUserData) {
        return;
    }
    std::vector<QuoteInstrumentPtr> list;
    for (const auto& instrument : instruments) {
        if (!instrument) {
            continue;
        }
        const auto keys = CPanelQuoterBase::quoteRecordKeys(instrument);
        // Basic information and the intraday snapshot; the book is not shown here.
        for (std::size_t i = 0; i < 2 && i < keys.size(); ++i) {
            const auto& [type, key] = keys[i];
            // Dropping the handle is the release in the store; erasing a key that is not held does
            // nothing.
            if (!subscribe) {
                m_mapSubHandles[type].erase(key);
                continue;
            }
            // A second subscribe keeps the existing handle instead of replacing it. The instrument
            // still joins the proxy request below.
            if (m_mapSubHandles[type].count(key) != 0) {
                continue;
            }
            const bool snapshot = i == 1;
            m_mapSubHandles[type][key] = m_pUserData->subscribe(type, key, [this, snapshot](const datacenter::Record& record) {
                if (!record) {
                    return;
                }
                // Both branches emit the same signal; the snapshot branch adds a slow-log object
                // that lives until the emit has returned.
                if (snapshot) {
                    net::CSlowLog slow(300, -50, QStringLiteral("CRelatedStockWidget::handleDataByRow"));
                    emit sigQuoterData(record);
                } else {
                    emit sigQuoterData(record);
                }
            });
        }
        list.push_back(instrument);
    }
    const auto proxy = reportQuoteProxy();
    if (!proxy || list.empty()) {
        return;
    }
    // One request carries both quote types for the whole batch, and the subscribe flag decides
    // whether it adds or releases.
    proxy::CProxyQuoteClient::InstrumentList request;
    request[pbq::SUB_BASIC] = list;
    request[pbq::SUB_SNAPSHOT] = list;
    // The reply callback captures nothing, so it can run after the widget is gone.
    proxy->Subscribe(m_nSubscriberId, request, pbq::SUB_WITH_MSG_DATA,
                     [](std::shared_ptr<google::protobuf::Message> error, proxy::CProxyQuoteClient::InstrumentList,
                        const bool&) {
                         if (error) {
                             NLOG_DEBUG << " related stocks subscribe failed: " << error->ShortDebugString();
                         }
                     },
                     subscribe, pbq::INTRADAY);
}

// Works from m_mapSubRows, not from the model, so it can run before or after the rows are cleared.
void CRelatedStockWidget::unsubscribeAll()
{
    QList<QuoteInstrumentPtr> held;
    for (const ST_SubscribedRow& row : m_mapSubRows) {
        held.append(row.instrument);
    }
    if (!held.isEmpty()) {
        subscribeInstruments(held, false);
    }
    m_mapSubRows.clear();
}

void CRelatedStockWidget::refreshSubscription()
{
    refreshSubscription(utils::GetTickCountMs());
}

// The visible-row pass: rows newly on screen are subscribed, rows that left are released. It must
// run repeatedly, since scrolling and list changes subscribe nothing by themselves.
void CRelatedStockWidget::refreshSubscription(double now)
{
    // Turns a view row into the full instrument that subscribing needs. The row holds just
    // exchange and code, so the contract data resolves them; an out-of-range row or missing data
    // gives null.
    const RowInstrumentFn rowInstrument = [](uicore::IBaseHpfTableModel* model, int row) -> QuoteInstrumentPtr {
        const QList<uicore::HpfRowPtr> rows = model->viewRows();
        const auto contracts = contractData();
        if (!contracts || row < 0 || row >= rows.size()) {
            return nullptr;
        }
        const auto* data = dynamic_cast<const CHpfRelateStockData*>(rows.at(row).get());
        if (data == nullptr) {
            return nullptr;
        }
        const auto& common = data->commonInfo();
        return common ? contracts->findInstrument(common->exchange(), common->instr_code()) : nullptr;
    };
    // m_mapSubRows is filled nowhere else in this class, so unsubscribeAll and the destructor
    // depend on this call keeping it current.
    const ST_VisibleRowChange change = diffVisibleRows(m_pTable, m_pModel, now, m_mapSubRows, m_bReleaseAll, rowInstrument);
    if (!change.added.isEmpty()) {
        subscribeInstruments(change.added, true);
    }
    if (!change.released.isEmpty()) {
        subscribeInstruments(change.released, false);
    }
    // The release request from setActive(false) holds for one pass.
    m_bReleaseAll = false;
}

// The index and m_vecRelated are kept, so retranslateUi can still choose the matching title.
void CRelatedStockWidget::clearData()
{
    unsubscribeAll();
    m_pModel->clear();
    CPanelQuoterBase::repaintTable(m_pTable);
}

// The mode is stored for rows added later and applied at once to those in the view.
void CRelatedStockWidget::setRiseFallMode(int mode)
{
    m_nRiseFallMode = mode;
    for (const auto& entry : m_pModel->viewRows()) {
        if (auto* row = dynamic_cast<CHpfRelateStockData*>(entry.get())) {
            row->setColorMode(mode);
        }
    }
    CPanelQuoterBase::repaintTable(m_pTable);
}

void CRelatedStockWidget::retranslateUi()
{
    bool constituents = true;
    if (m_pInstrument) {
        std::vector<InstrBasePtr> found;
        // The kind of list is not stored, so the lookup is repeated to choose the title. Before a
        // list has been shown the constituents title is used.
        constituents = m_vecRelated.empty() || (lookupConstituents(found) >= 0 && !found.empty());
    }
    m_pTitle->setText(constituents ? tr("相关成分股") : tr("其它指数"));
    m_pTable->retranslateUi();
}

// Deactivating releases nothing here; it sets a flag that the next refreshSubscription passes on.
// Activating again before that pass withdraws it.
bool CRelatedStockWidget::setActive(bool active, bool force)
{
    m_bReleaseAll = !active;
    return CBaseWidget::setActive(active, force);
}

void CRelatedStockWidget::OnItemDoubleClicked(int row)
{
    const QList<uicore::HpfRowPtr> rows = m_pModel->viewRows();
    if (row < 0 || row >= rows.size()) {
        return;
    }
    const auto* data = dynamic_cast<const CHpfRelateStockData*>(rows.at(row).get());
    if (data == nullptr || !data->commonInfo()) {
        return;
    }
    // The key is the exchange name, an underscore and the code: exchange SEHK with code 00700
    // gives "SEHK_00700". CReportPageObj looks instruments up by keys of this form.
    const QString key = QString::fromStdString(
        pbc::ExchangeType_Name(static_cast<pbc::ExchangeType>(data->commonInfo()->exchange())) + "_" +
        data->commonInfo()->instr_code());
    deliverMsg(kOpenInstrument, static_cast<std::uint32_t>(-1), 0, key, nullptr);
}

bool CRelatedStockWidget::handleMsg(std::uint32_t code, std::uint32_t w, std::uint32_t l, QString text, void* data)
{
    // The row number arrives in l. The message is consumed here even if the row turns out to be
    // invalid.
    if (code == uicore::msg::MsgRowDoubleClicked) {
        OnItemDoubleClicked(static_cast<int>(l));
        return true;
    }
    return CBaseWidget::handleMsg(code, w, l, text, data);
}

void CRelatedStockWidget::resizeEvent(QResizeEvent* event)
{
    Q_UNUSED(event);
    // Five columns share six parts because column 1 takes two. At width 320, w is 50 and the
    // columns are 50, 100, 50, 50 and 50, which leaves 20 pixels free; integer division can leave
    // up to 5 more.
    const int w = (width() - 20) / 6;
    for (int column = 0; column < 5; ++column) {
        m_pTable->setColumnWidth(column, column == 1 ? 2 * w : w);
    }
}

}  // namespace norva::pylon::ui
