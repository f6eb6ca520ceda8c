#pragma once

// What the two compact lists of the outline (the mini watch-list and the recently viewed list)
// share: the data-store keys of a row's quotes, the services they reach, the name and value cells
// of their two-line delegates and the position marks of the user's holdings.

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
#include "datacenter/data_sub.h"

class QObject;

namespace google::protobuf {
class Message;
}  // namespace google::protobuf
namespace norva::common {
class InstrumentInfo;
}  // namespace norva::common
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
void requestDelCustomCode(const norva::common::InstrumentInfo& instrument);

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

}  // namespace norva::pylon::ui::watchlist
