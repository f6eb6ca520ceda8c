/*
 * Runs the shared life of a single-table quote list: late set-up, visible-row subscriptions,
 * record handles and throttled repaints. The constructor makes only the timers, the relay and the
 * proxy registration; the table and model are built by setUp, on the first message 0 that finds
 * the UI ready. Pushed records reach the subclass through slotPushQuoteData, which changes rows
 * and asks for a repaint. Requests are gathered in m_changedRows and m_bWholeRepaint and drawn
 * together, at most once per 16 ms slot. Until setUp has run, m_pTable and m_pListModel are null.
 */
#include "ui/uiPannel/quote/panel_quoter_list_base.h"

#include <QAction>
#include <QTimer>

#include "bussiness/proxy/proxy_quote_client.h"
#include "common/log/norva_log.h"
#include "common/utils/time_utils.h"
#include "core/UiCore/Table/hpf_table_model.h"
#include "core/UiCore/Table/table_panel.h"
#include "core/UiCore/Table/table_stat_row.h"
#include "core/UiCore/Widgets/layout_widgets.h"
#include "datacenter/gui_relay.h"
#include "datacenter/i_data_center.h"
#include "datacenter/user_data/user_data.h"
#include "ui/common/hpf_data_table.h"
#include "ui/uiPannel/quote/hpf_quoter_base_data.h"
#include "ui/uiPannel/quote/quote_panel_services.h"

namespace norva::pylon::ui {

namespace {

constexpr int kMainTable = 0;
constexpr int kRiseColourSetting = 5000006;
constexpr int kRepaintMs = 16;
// Beyond as many changed rows in one slot, the whole table is repainted.
constexpr std::size_t kMostChangedRows = 4096;

}  // namespace

CPanelQuoterListBase::CPanelQuoterListBase(int panelId, const char* subscriberName, QWidget* parent)
    : CPanelQuoterBase(parent), m_nPanelId(panelId)
{
    // slotPushQuoteData is virtual, so this connection and the relay's below both end in the
    // subclass's override.
    connect(this, &CPanelQuoterListBase::sigQuoterData, this, &CPanelQuoterListBase::slotPushQuoteData);
    m_pWidgetList = new uicore::CWidgetList(2, this);
    m_pWidgetList->setSpacing(0);
    m_pWidgetList->setMargins(0, 10, 0, 0);
    m_pTimer = new QTimer(this);
    m_pTimer->setObjectName(QString::fromLatin1(subscriberName));
    m_pTimer->setInterval(1000);
    connect(m_pTimer, &QTimer::timeout, this, &CPanelQuoterListBase::slotCheckBgStatus);
    m_pRepaintTimer = new QTimer(this);
    m_pRepaintTimer->setSingleShot(true);
    // The slots are only 16 ms long, so the timer must keep to the millisecond.
    m_pRepaintTimer->setTimerType(Qt::PreciseTimer);
    m_repaintClock.start();
    connect(m_pRepaintTimer, &QTimer::timeout, this, [this] {
        // The slot is noted before painting; startRepaintSlot compares with it to see whether this
        // slot has had its paint.
        m_nRepaintSlot = m_repaintClock.elapsed() / kRepaintMs;
        repaintSlot();
    });
    m_pRelay = datacenter::CGuiRecordRelay::create();
    connect(m_pRelay.get(), &datacenter::CGuiRecordRelay::sigRecord, this, &CPanelQuoterListBase::slotPushQuoteData);
    if (const auto proxy = quotePanelQuoteProxy()) {
        m_nSubscriberId = proxy->RegisterSubscriber(subscriberName, false);
    }
}

// The subclass has released its rows at the proxy: that needs its own subscribeRows.
CPanelQuoterListBase::~CPanelQuoterListBase()
{
    // The record handles were made with the relay, so they go before it does.
    m_mapDataSub.clear();
    m_pRelay.reset();
    if (m_pTable != nullptr) {
        // Takes the model from the table while both still exist, so the order in which they are
        // destroyed afterwards does not matter.
        m_pTable->setModel(nullptr);
    }
}

void CPanelQuoterListBase::resizeEvent(QResizeEvent* event)
{
    CPanelQuoterBase::resizeEvent(event);
    m_pWidgetList->setGeometry(rect());
}

// Cannot be part of the constructor: createModel, wideColumns and reloadRows are virtual and would
// not reach the subclass there. handleMsg calls it once, guarded by m_bInited.
void CPanelQuoterListBase::setUp()
{
    m_pTable = new CPriceDataTable(kMainTable, this, 16);
    m_pTable->setTableOptions(m_pTable->tableOptions().without(uicore::StatisticsRow).without(uicore::Sorting));
    m_pAddCustomAction = m_pTable->addMenuAction(tr("添加自选"));
    if (m_pAddCustomAction != nullptr) {
        connect(m_pAddCustomAction, &QAction::triggered, this, &CPanelQuoterBase::slotAddCustomCode);
    }
    m_pQuickTradeAction = m_pTable->addMenuAction(tr("快捷交易"));
    if (m_pQuickTradeAction != nullptr) {
        connect(m_pQuickTradeAction, &QAction::triggered, this, &CPanelQuoterBase::slotQuickTrade);
    }
    m_pWidgetList->addStretchWidget(m_pTable, 1, 3, true);
    m_pListModel = createModel();
    m_pTable->setModel(m_pListModel);
    for (int column : wideColumns()) {
        m_pTable->setColumnWidth(column, 150);
    }
    m_pTable->setColumnLocked(0, true);
    m_pTable->setColumnLocked(1, true);
    m_pTable->setVisible(true);
    m_pTable->updateSkin(0, 0);
    const auto center = quotePanelDataCenter();
    // Must come before reloadRows, as a subclass may add rows only when user data is there.
    m_pUserData = center ? center->getUserData(std::string()) : nullptr;
    reloadRows();
    m_pTimer->start();
    // Comes after reloadRows, because it sets the colour mode on the rows that are in the model.
    onSettingChanged(kRiseColourSetting, currentUpColorMode());
    m_bInited = true;
    m_pWidgetList->setActive(true, false);
    // A resize before this point placed the widget list without the table in it, so the geometry
    // is set again.
    m_pWidgetList->setGeometry(rect());
}

void CPanelQuoterListBase::updateSkin(int a, int b)
{
    if (m_pTable != nullptr) {
        m_pTable->updateSkin(a, b);
    }
}

void CPanelQuoterListBase::retranslateUi()
{
    if (m_pTable == nullptr) {
        return;
    }
    if (m_pAddCustomAction != nullptr) {
        m_pAddCustomAction->setText(tr("添加自选"));
    }
    if (m_pQuickTradeAction != nullptr) {
        m_pQuickTradeAction->setText(tr("快捷交易"));
    }
    m_pTable->retranslateUi();
}

bool CPanelQuoterListBase::setActive(bool on, bool force)
{
    if (!on) {
        // The visible-row pass works from painted rows, so after a pause the subscriptions wait
        // for the next paint, message 55 in handleMsg.
        m_bNeedSubDataAfterMainPaint = true;
    }
    // Set before the base call, so that a refresh started from within it already releases every
    // row.
    m_bUnsubscribeAll = !on;
    return CPanelQuoterBase::setActive(on, force);
}

void CPanelQuoterListBase::refresh()
{
    updateVisibleSubscription(m_pTable, m_pListModel, utils::GetTickCountMs(), m_mapSubscribedRows);
    // The release of all rows holds for one pass only; left set, it would empty the list's
    // subscriptions at each later pass.
    m_bUnsubscribeAll = false;
}

// Notes one changed row for the next slot. A row outside the view adds nothing to draw but still
// starts the slot, which also looks for flashes that are due. Any other negative index, or a row
// beyond the 4096 already noted, turns the slot into a whole repaint.
void CPanelQuoterListBase::scheduleRowRepaint(int viewIndex)
{
    if (viewIndex >= 0 && m_changedRows.size() < kMostChangedRows) {
        m_changedRows.push_back(viewIndex);
    } else if (viewIndex != uicore::IBaseHpfTableModel::kNotInView) {
        m_bWholeRepaint = true;
    }
    startRepaintSlot();
}

void CPanelQuoterListBase::scheduleRepaint()
{
    m_bWholeRepaint = true;
    startRepaintSlot();
}

// Draws what was gathered since the last slot. Single rows are drawn only while model and panel
// agree on the row count; otherwise the noted indexes could point at other rows.
void CPanelQuoterListBase::repaintSlot()
{
    uicore::CBaseHpfTablePanel* panel = m_pTable != nullptr ? m_pTable->hpfPanel() : nullptr;
    // The statistics row sums the pushed values: it goes with a whole repaint.
    const bool whole = m_bWholeRepaint || panel == nullptr || m_pListModel == nullptr ||
                       m_pListModel->rowCount() != panel->rowCount() ||
                       (m_pTable->statisticsRow() != nullptr && m_pTable->statisticsRow()->isVisible());
    // Reset before painting, so a whole repaint asked for meanwhile is kept for the next slot.
    m_bWholeRepaint = false;
    if (whole) {
        m_changedRows.clear();
        repaintTable(m_pTable);
        return;
    }
    // A flash is taken off by a paint at its age: the rows on screen whose time is up are drawn
    // with the changed ones.
    const auto [first, last] = panel->paintedRowRange();
    // An empty range, first above last, means no row is painted.
    if (first <= last) {
        m_pListModel->copyViewRows(first, last - first + 1, m_shownRows);
        for (std::size_t i = 0; i < m_shownRows.size(); ++i) {
            const auto* row = dynamic_cast<const CHpfQuoterBaseData*>(m_shownRows[i].get());
            if (row != nullptr && row->hasDueFlash()) {
                // The copied rows start at the first painted one: with first 10, entry 2 is view
                // row 12. A row that also changed is then listed twice.
                m_changedRows.push_back(first + static_cast<int>(i));
            }
        }
        // Drops the row pointers at once, so replaced rows are not kept alive until the next slot.
        m_shownRows.clear();
    }
    panel->updateRows(m_changedRows);
    m_changedRows.clear();
}

// Does nothing while the timer runs, so a burst of pushes shares one paint. If the last paint was
// in slot 3 and the clock shows 50 ms, that is slot 3 again and the timer waits 4 * 16 - 50 = 14
// ms; at 70 ms, slot 4, it fires at once.
void CPanelQuoterListBase::startRepaintSlot()
{
    if (!m_pRepaintTimer->isActive()) {
        const qint64 now = m_repaintClock.elapsed();
        const qint64 slot = now / kRepaintMs;
        m_pRepaintTimer->start(slot > m_nRepaintSlot ? 0 : static_cast<int>((slot + 1) * kRepaintMs - now));
    }
}

void CPanelQuoterListBase::slotCheckBgStatus()
{
    // Repaint slots run only when something changes; this timer retires flashes in a quiet market
    // too.
    takeOffDueFlashes(m_pTable, m_pListModel);
}

// Keeps at most one handle per type and key: a repeated subscribe leaves the first in place, and
// one release drops it however often it was asked for. Releasing an unknown key does nothing.
void CPanelQuoterListBase::holdQuoteRecords(const std::vector<std::pair<int, std::string>>& keys, bool subscribe)
{
    for (const auto& [type, key] : keys) {
        auto& handles = m_mapDataSub[type];
        if (subscribe) {
            if (m_pUserData && handles.count(key) == 0) {
                handles[key] = datacenter::CGuiRecordRelay::subscribeLatest(m_pRelay, m_pUserData, type, key);
            }
        } else {
            handles.erase(key);
        }
    }
}

bool CPanelQuoterListBase::handleMsg(std::uint32_t code, std::uint32_t w, std::uint32_t l, QString text, void* data)
{
    switch (code) {
    case 0:
        // If the UI is not ready, nothing is built and a later message 0 tries again; once set up,
        // further ones have no effect.
        if (!m_bInited && quotePanelUiReady()) {
            setUp();
        }
        return true;
    case 5:
    case 39:
        return true;
    case 41:
        // w is the table's number and l the view row; another table's number passes a null model.
        OnItemDoubleClicked(w == kMainTable ? m_pListModel : nullptr, static_cast<int>(l), false);
        return true;
    case 55:
        // The first paint after a pause: now the painted rows are known and can be subscribed.
        // Later paints skip this until the list is switched off again.
        if (m_bNeedSubDataAfterMainPaint) {
            NLOG_DEBUG << " m_bNeedSubDataAfterMainPaint:" << m_bNeedSubDataAfterMainPaint;
            if (w == kMainTable) {
                refresh();
            }
            m_bNeedSubDataAfterMainPaint = false;
        }
        return true;
    default:
        return CPanelQuoterBase::handleMsg(code, w, l, text, data);
    }
}

void CPanelQuoterListBase::onSettingChanged(int kind, int value)
{
    if (kind != kRiseColourSetting || m_pTable == nullptr || m_pListModel == nullptr) {
        return;
    }
    // All rows are changed, not just those on screen, so rows scrolled in later already have the
    // new colours.
    for (const auto& row : m_pListModel->allRows()) {
        row->setUpColorMode(value);
    }
    repaintTable(m_pTable);
}

}  // namespace norva::pylon::ui
