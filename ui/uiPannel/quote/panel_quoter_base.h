#pragma once

#include <QList>
#include <QMap>
#include <QSet>
#include <QString>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/UiCore/Table/hpf_table_data.h"
#include "core/UiCore/Widgets/labels.h"

namespace google::protobuf {
class Message;
}  // namespace google::protobuf
namespace norva::common {
class InstrumentInfo;
}  // namespace norva::common
namespace norva::pylon::uicore {
class CBaseHighPerformanceTable;
class IBaseHpfTableModel;
class IBaseTable;
}  // namespace norva::pylon::uicore

namespace norva::pylon::ui {

using QuoteInstrumentPtr = std::shared_ptr<norva::common::InstrumentInfo>;

// A subscribed row of a list: its instrument and when it was subscribed.
struct ST_SubscribedRow
{
    QuoteInstrumentPtr instrument;
    double time = 0;
};

// Subscribed rows by instrument key (exchange name + "_" + code): the key follows the instrument
// through reloads, inserts, removals and drags, where a view index would not.
using SubscribedRowMap = QMap<QString, ST_SubscribedRow>;

// The instrument standing at a view row of a model; null without one.
using RowInstrumentFn = std::function<QuoteInstrumentPtr(uicore::IBaseHpfTableModel*, int)>;

// The instruments a visible-row pass subscribes and releases.
struct ST_VisibleRowChange
{
    QList<QuoteInstrumentPtr> added;
    QList<QuoteInstrumentPtr> released;
};

// What a visible-row pass left: the table's state, the rows it painted and the rows standing
// there (held, so that no new row takes an address meanwhile), the map as the pass left it and
// whether a row off screen waits for its second to be released.
struct ST_VisibleRowsSeen
{
    bool valid = false;
    const uicore::IBaseHpfTableModel* model = nullptr;
    bool active = false;
    QSet<int> painted;
    std::vector<uicore::HpfRowPtr> rows;
    SubscribedRowMap subscribed;
    bool waiting = false;
};

// The visible-row pass of any list: the rows of the table's last paint join `subscribed` (by
// instrument key, so sorting and new rows do not move them), a row off screen for a second or more
// after it was first seen (every row, with releaseAll) leaves it. An inactive table counts no row
// as visible. With `seen`, a pass that finds the same rows painted at the same places as the pass
// before, the map untouched since and no row waiting to be released changes nothing and is
// skipped (a market at rest, a list nobody scrolls). GUI thread.
ST_VisibleRowChange diffVisibleRows(uicore::IBaseTable* table, uicore::IBaseHpfTableModel* model, double now,
                                    SubscribedRowMap& subscribed, bool releaseAll, const RowInstrumentFn& rowInstrument,
                                    ST_VisibleRowsSeen* seen = nullptr);

// The base of the quote lists: double-click and quick trade hand the instrument to the dock,
// "添加自选" asks the middle office, and the visible-row pass keeps exactly the rows on screen
// subscribed. The subclasses own the table, the model, the timers and the data subscriptions.
// GUI thread.
class CPanelQuoterBase : public uicore::CImageWidget
{
    Q_OBJECT

public:
    explicit CPanelQuoterBase(QWidget* parent = nullptr);
    ~CPanelQuoterBase() override;

    void onActivated() override { refresh(); }

    // Runs the visible-row pass of every table, then clears m_bUnsubscribeAll.
    virtual void refresh() = 0;
    virtual void reloadRows() = 0;
    // Subscribes (true) or releases the quotes of these instruments.
    virtual void subscribeRows(uicore::IBaseTable* table, const QList<QuoteInstrumentPtr>& instruments,
                               bool subscribe) = 0;

    // The instrument of a view row of the table's model, from the contract data; null without one.
    static QuoteInstrumentPtr rowInstrument(uicore::IBaseTable* table, int row);
    static QuoteInstrumentPtr modelRowInstrument(uicore::IBaseHpfTableModel* model, int row);
    // The five (type id, data key) pairs of an instrument's quotes: basic information, the
    // snapshots of the intraday, pre-market and post-market sessions, the order book.
    static std::vector<std::pair<int, std::string>> sessionQuoteKeys(const QuoteInstrumentPtr& instrument);
    // "SEHK_00700".
    static QString instrumentKey(const QuoteInstrumentPtr& instrument);

    // The visible-row pass: the rows of the table's last paint are subscribed, a row off screen for
    // a second or more (or every row, with m_bUnsubscribeAll) released; subscriptions before
    // releases. An inactive table counts no row as visible.
    void updateVisibleSubscription(uicore::IBaseTable* table, uicore::IBaseHpfTableModel* model, double now,
                                   SubscribedRowMap& subscribed);
    // Releases every row of the map (the destructor of a subclass, which still has its table).
    void releaseAllSubscriptions(uicore::IBaseTable* table, SubscribedRowMap& subscribed);

    // refreshTable, then a repaint of the rows: refreshTable alone repaints only when the row
    // count changed.
    static void repaintTable(uicore::IBaseTable* table);
    // The once-a-second flash check: the rows among the view's painted ones whose shown flash is
    // a second old are replaced by copies with those flashes retired and drawn anew, these rows
    // alone. A flash left shown after its paint would ask for the same paint every second.
    static void takeOffDueFlashes(uicore::IBaseTable* table, uicore::IBaseHpfTableModel* model);
    // The (type id, key) of an instrument's basic info, intraday snapshot and order book.
    static std::vector<std::pair<int, std::string>> quoteRecordKeys(const QuoteInstrumentPtr& instrument);
    // One proxy request for the three quote kinds of these instruments; none for an empty list.
    static void sendQuoteSubscribe(int subscriberId, const std::vector<QuoteInstrumentPtr>& instruments,
                                   bool subscribe);
    // The user's rise colour mode, 0 while the settings are not open.
    static int currentUpColorMode();

    const SubscribedRowMap& subscribedRows() const { return m_mapSubscribedRows; }

signals:
    void sigDataChange(std::shared_ptr<google::protobuf::Message> instrument);

public slots:
    void slotRefreshInfo() {}
    void OnItemDoubleClicked(uicore::IBaseHpfTableModel* model, int row, bool quick);
    void slotAddCustomCode();
    void slotQuickTrade();
    void slotAddCustomResult(int nRet = 0, QString errormsg = QString());

protected:
    // The table whose context action sent the current signal.
    uicore::CBaseHighPerformanceTable* senderTable() const;

    bool m_bUnsubscribeAll = false;
    SubscribedRowMap m_mapSubscribedRows;
    SubscribedRowMap m_mapSubscribedRows2;

private:
    // The last pass of each map of the subclasses'.
    QMap<const SubscribedRowMap*, ST_VisibleRowsSeen> m_visibleSeen;
};

}  // namespace norva::pylon::ui
