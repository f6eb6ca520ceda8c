#pragma once

// What the two compact lists of the outline (the mini watch-list and the recently viewed list)
// share: the data-store keys of a row's quotes, the services they reach, the name and value cells
// of their two-line delegates, the position marks of the user's holdings and the list widget both
// are (CWatchListBase).

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "bussiness/services/login_status.h"
#include "core/UiCore/Widgets/base_widget.h"
#include "datacenter/data_sub.h"
#include "quote_type_def.pb.h"
#include "ui/uiPannel/quote/panel_quoter_base.h"

class QObject;

namespace norva::mt5 {
class PositionRsp;
}  // namespace norva::mt5
namespace norva::pylon::datacenter {
class CContractData;
class CGuiRecordRelay;
class CUserData;
}  // namespace norva::pylon::datacenter
namespace norva::pylon::oms {
class ITradeStatusClient;
}  // namespace norva::pylon::oms

namespace norva::pylon::ui {
class CBaseTableColumnMultiRowDelegate;
class CHpfCustomCodeData;
class CHpfCustomCodeModel;
class CMiniPriceDataTable;
class CSelectWidget;
}  // namespace norva::pylon::ui

namespace norva::pylon::ui::watchlist {

using InstrumentPtr = std::shared_ptr<norva::common::InstrumentInfo>;
using RowPtr = std::shared_ptr<CHpfCustomCodeData>;
// The data-store subscriptions a list holds: type id -> key -> handle.
using SubscriptionMap = std::map<int, std::map<std::string, datacenter::RecordHandle>>;
// The list's delegate of a column (null for none).
using DelegateAt = std::function<CBaseTableColumnMultiRowDelegate*(int column)>;

// Market badge images by index: 0 futures, 1 Hong Kong, 2 US, 3 forex, 4 options.
const QStringList& marketImages();
void setBadgeImages(CBaseTableColumnMultiRowDelegate* delegate);
// Row key: exchange number followed by the code ("1500700").
QString rowKey(const norva::common::InstrumentInfo& instrument);
QString rowKey(std::int64_t exchange, const std::string& code);
bool isUs(const norva::common::InstrumentInfo& instrument);
int categoryOf(const norva::common::InstrumentInfo& instrument);
// Data-store keys of the instrument's basic information and of its snapshot of a session.
std::string basicKey(const norva::common::InstrumentInfo& instrument);
std::string snapshotKey(const norva::common::InstrumentInfo& instrument, int session);
std::shared_ptr<datacenter::CContractData> contracts();

// The services (setMiniUserPickServices, else the business center's).
std::shared_ptr<oms::ITradeStatusClient> newTradeStatusClient();
std::shared_ptr<QObject> zhongTaiClient();
std::shared_ptr<QObject> omsClient();
std::shared_ptr<QObject> middleOfficeClient();
// The removal on the facade's worker; done(nRet, text) on the GUI thread while receiver lives.
void requestDelCustomCode(const norva::common::InstrumentInfo& instrument, QObject* receiver,
                          std::function<void(int, QString)> done);

// 0 (delayed badge) for a Hong Kong level-one quote or an index the user sees delayed, else -1.
int delayIndexFor(const InstrumentPtr& instrument, const std::shared_ptr<datacenter::CUserData>& user);
// Fills the name cell of the row (name, code, market and delay badges). created: the row is new
// and takes the market kind. optionBadge: options carry their own market badge (4), else the
// futures badge.
void writeNameCell(CBaseTableColumnMultiRowDelegate* delegate, const RowPtr& row, bool created, bool optionBadge,
                   const std::shared_ptr<datacenter::CUserData>& user);
// Rewrites one value cell: the intraday value on the first line in the row's colour, or a
// session's value on the second line, prefixed in the change columns with the list's session.
void writeQuoteCell(CBaseTableColumnMultiRowDelegate* delegate, const RowPtr& row, const QString& key, int column,
                    int session, int listSession);

QList<InstrumentPtr> usInstruments(const QList<InstrumentPtr>& instruments);
// Holds or releases the data-store handles of the instruments' basic information and snapshot of a
// session, and subscribes them at the quote proxy under the subscriber id (caller names the list in
// the log).
void subscribeRowQuotes(SubscriptionMap& handles, const std::shared_ptr<datacenter::CGuiRecordRelay>& relay,
                        const std::shared_ptr<datacenter::CUserData>& user, const QList<InstrumentPtr>& instruments,
                        bool subscribe, int session, int subscriberId, const char* caller);
// A basic information or a snapshot of the user's right onto its row and its value cells
// 1..lastColumn; false when no row takes it.
bool applyQuoteRecord(CHpfCustomCodeModel* model, const std::shared_ptr<google::protobuf::Message>& record,
                      const DelegateAt& delegateAt, int lastColumn, int listSession);
// Empties the session lines of the two change columns.
void clearSessionLines(const DelegateAt& delegateAt, const std::vector<InstrumentPtr>& rows);

// One position mark: the instrument and whether the user holds it.
struct PositionMark
{
    InstrumentPtr instrument;
    bool held = false;
};

// The holdings behind the position badges of one list: the MT5 positions it has seen and the row
// keys it marked per market (0 futures, 1 stock, 2 forex), so a logout or another current account
// takes exactly its marks off. Runs where the list applies the records (GUI thread).
class CPositionMarks
{
public:
    static constexpr int kFutures = 0;
    static constexpr int kStock = 1;
    static constexpr int kForex = 2;

    // A stock portfolio: every listed row not among its products (and neither a future nor forex)
    // loses its mark; each product the contract data knows is marked by its quantity.
    std::vector<PositionMark> stockMarks(const std::shared_ptr<google::protobuf::Message>& record,
                                         const std::vector<InstrumentPtr>& rows) const;
    std::vector<PositionMark> futuresMarks(const std::shared_ptr<google::protobuf::Message>& record) const;
    // Updates the MT5 positions: a known position with the other action is closed.
    std::vector<PositionMark> mt5Marks(const std::shared_ptr<google::protobuf::Message>& record);
    // The market of a record's marks; -1 for none of the three.
    static int marketOf(const std::shared_ptr<google::protobuf::Message>& record);

    // Sets or clears the badge and remembers it under the market.
    void apply(CBaseTableColumnMultiRowDelegate* delegate, const PositionMark& mark, int market);
    // Takes the market's marks off (and, for forex, its positions).
    void clear(CBaseTableColumnMultiRowDelegate* delegate, int market);
    // True when the market's marks followed another account, which are then cleared.
    bool follow(CBaseTableColumnMultiRowDelegate* delegate, int market, const std::string& account);
    bool holdsMt5(const std::string& symbol) const { return m_mt5Positions.count(symbol) != 0; }

    // A followed account's logout takes its market's marks.
    void reset(CBaseTableColumnMultiRowDelegate* delegate, bussiness::EInitAccStatus status);
    // Follows the current account's positions when the list shows its market (futures, stock, forex);
    // the handle goes into handles, the records through the relay.
    void followCurrentAccount(CBaseTableColumnMultiRowDelegate* delegate, SubscriptionMap& handles,
                              const std::shared_ptr<datacenter::CGuiRecordRelay>& relay, bool futures, bool stock,
                              bool forex);
    // One position record of any market against the listed rows; true when a mark was set or cleared.
    bool applyRecord(CBaseTableColumnMultiRowDelegate* delegate, const std::shared_ptr<google::protobuf::Message>& record,
                     const std::vector<InstrumentPtr>& rows);
    // A mark handed in from outside (a watch-list entry, market unknown); true when applied.
    bool applyHanded(CBaseTableColumnMultiRowDelegate* delegate, const std::shared_ptr<google::protobuf::Message>& record);

private:
    std::map<std::string, std::map<std::uint64_t, std::shared_ptr<norva::mt5::PositionRsp>>> m_mt5Positions;
    std::string m_followedAccount[3];
    QSet<QString> m_markedKeys[3];
};

// What makes one list differ from the other in the parts they share.
struct ListShape
{
    // The table: its options argument, the option bits taken off and put on.
    int tableOptions = 0;
    std::uint32_t clearedOptions = 0;
    std::uint32_t addedOptions = 0;
    // Columns 0 to delegateColumns - 1 get a two-line delegate; 0 to lastValueColumn the badge
    // images, 1 to lastValueColumn the value fonts without badges.
    int delegateColumns = 0;
    int lastValueColumn = 0;
    // Pixels; 0: the skin's "siz_option_table_item_height".
    int rowHeight = 0;
    // The change-column chooser: its message, and whether a header click shows it at all.
    std::uint32_t chooserMessage = 0;
    bool chooser = true;
    // Widths at a resize, q = width / 4: columns 1 on q + valueExtra, column 0 2q + nameExtra.
    int valueExtra = 0;
    int nameExtra = 0;
    // The position records the list follows.
    bool followsFutures = false;
    bool followsStock = false;
    bool followsForex = false;
    // A session change moves every US row and subscribes the intraday session too; otherwise only
    // the rows on screen, and none to the intraday session, which they hold already.
    bool sessionMovesAllRows = false;
};

// One list of the outline: a table of two-line instrument rows over a CHpfCustomCodeModel, the
// change-column chooser, live quotes for the rows on screen with the US session's second lines,
// the position and delay badges, and the reactions to language, skin and colour. A subclass fills
// the rows and says which user and subscriber ids the quotes go through. GUI thread.
class CWatchListBase : public norva::pylon::uicore::CBaseWidget
{
    Q_OBJECT

public:
    using IMessagePtr = std::shared_ptr<google::protobuf::Message>;
    using InstrumentPtr = std::shared_ptr<norva::common::InstrumentInfo>;

    ~CWatchListBase() override;

    // The visible-row pass at the time now (ms).
    void updateVisibleSubscription(double now);
    // 5000006 colour mode, 5000005 language; other kinds are ignored.
    void settingDataChanged(int kind, int value);

    using norva::pylon::uicore::CBaseWidget::updateSkin;
    void updateSkin(int a, int b) override;
    void updateSkin() override;
    void retranslateUi() override;
    bool setActive(bool on, bool force = false) override;
    bool handleMsg(std::uint32_t code, std::uint32_t w, std::uint32_t l, QString text, void* data) override;

    // Parts the owner and tests look at.
    int kind() const { return m_nKind; }
    CMiniPriceDataTable* table() const { return m_pTable; }
    CHpfCustomCodeModel* model() const { return m_pModel; }
    CSelectWidget* selectWidget() const { return m_pSelectWidget; }
    CBaseTableColumnMultiRowDelegate* columnDelegate(int column) const;
    int subscriberId() const { return m_nSubscriberId; }
    int sessionType() const { return m_sessType; }
    // The label an extended session's price lines carry ("盘前", "盘后"); none in the regular one.
    QString sessionLabel() const;
    const SubscribedRowMap& visibleRows() const { return m_visibleRows; }
    const SubscriptionMap& dataSubscriptions() const { return m_subHandles; }
    // The clock of the visible-row pass; the program's millisecond clock unless set.
    void setClock(std::function<double()> clock) { m_clock = std::move(clock); }

signals:
    void sigDataChange(IMessagePtr instrument);
    void sigUserPosData(IMessagePtr priceData);

public slots:
    void slotPostionSub(norva::pylon::bussiness::EInitAccStatus status, QString description);
    void slotUsStockSessionType(norva::quote::SessionType sessType);
    void slotUpdateCountUI();

protected:
    // Builds the table, its model, delegates and chooser, the layout and the two relays.
    CWatchListBase(int kind, const ListShape& shape, QWidget* parent);

    // The user whose data store holds the quotes; null without a logged-in user.
    virtual std::shared_ptr<datacenter::CUserData> quoteUser() const = 0;
    // The quote proxy's id of a session's subscriptions.
    virtual int subscriberFor(int session) const;
    // A stored quote record for the list's quote signal.
    virtual void deliverQuote(const IMessagePtr& record) = 0;

    // Last in a subclass's constructor: the trade clients' login status, the middle office's
    // rights and the trade-status client, which may report the session at once.
    void startServices();
    // First in a subclass's destructor: the rows on screen are released while its ids still answer.
    void releaseRows();
    void resizeEvent(QResizeEvent* event) override;
    // Tells a double-click's second press on the rows from a first press.
    bool eventFilter(QObject* watched, QEvent* event) override;

    // US rows also for the current extended session, then every row for the intraday one.
    void subscribeInstruments(const QList<InstrumentPtr>& instruments, bool subscribe);
    void subscribeQuotes(const QList<InstrumentPtr>& instruments, bool subscribe, int session);
    // Emits the quotes the data store holds for a new row.
    void pushCachedQuotes(const InstrumentPtr& instrument);
    // Item 3 shows the change amount in third place, any other the change ratio.
    void applyChangeColumn(int item);
    void repaintRows();
    InstrumentPtr rowInstrument(int viewIndex) const;
    std::vector<InstrumentPtr> rowInstruments() const;
    double currentTime() const;

    int m_nKind = 0;
    ListShape m_shape;
    CMiniPriceDataTable* m_pTable = nullptr;
    CHpfCustomCodeModel* m_pModel = nullptr;
    CSelectWidget* m_pSelectWidget = nullptr;
    SubscriptionMap m_subHandles;
    SubscribedRowMap m_visibleRows;
    ST_VisibleRowsSeen m_visibleSeen;  // what the last visible-row pass left
    // Quote records and position records reach the GUI thread through these.
    std::shared_ptr<datacenter::CGuiRecordRelay> m_pRelay;
    std::shared_ptr<datacenter::CGuiRecordRelay> m_pPositionRelay;
    int m_nSubscriberId = -1;
    int m_sessType = 0;
    // The label the extended session's second lines begin with, as they were written.
    QString m_shownSessionLabel;
    // Set by a deactivation until the next visible-row pass, which then releases every row.
    bool m_bInactive = false;
    // From a double-click on the rows until its message: its press chooses nothing again.
    bool m_bSecondPress = false;
    CPositionMarks m_marks;

private:
    void applyRowHeight();
    void clearSessionLines();
    void applyPositionRecord(const IMessagePtr& record);

    std::shared_ptr<QObject> m_zhongTaiClient;
    std::shared_ptr<QObject> m_omsTrdClient;
    std::shared_ptr<QObject> m_middleOffice;
    std::shared_ptr<oms::ITradeStatusClient> m_tradeStatusClient;
    std::function<double()> m_clock;
};

}  // namespace norva::pylon::ui::watchlist
