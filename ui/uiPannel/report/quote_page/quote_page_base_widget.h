#pragma once

#include <QString>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "bussiness/services/login_status.h"
#include "client_msg_def.pb.h"
#include "common_msg_def.pb.h"
#include "core/UiCore/Widgets/labels.h"
#include "datacenter/data_sub.h"
#include "quote_msg_def.pb.h"

namespace norva::pylon::datacenter {
class CGuiRecordRelay;
}
namespace norva::pylon::uicore {
class CBaseTabPage;
class CStandardTabControl;
}  // namespace norva::pylon::uicore

namespace norva::pylon::ui {

class CQuoteDetailWidget;

using QuoteInstrumentPtr = std::shared_ptr<norva::common::InstrumentInfo>;

// The common base of the stock, futures and forex pages: the instrument, the last record of each
// kind for it from the user's data store, the trading-status query, the quote-server subscription
// flags and the renewal of the store entries after the quote link came back. Store records and
// query replies come to the GUI thread through a relay made per instrument, so that nothing of a
// previous instrument reaches the page after SetCode. Each page puts the instrument header over
// its tab "报价" (createHeaderAndTab); the header shows the trading status and the watch-list
// record. GUI thread.
class CQuotePageBaseWidget : public uicore::CImageWidget
{
    Q_OBJECT

public:
    explicit CQuotePageBaseWidget(QWidget* parent = nullptr);
    ~CQuotePageBaseWidget() override;

    // Sets the page's instrument (never null): the old one released, the page reset, the store
    // entries and the quote-server subscription of the new one made. The same instrument again
    // changes nothing.
    bool SetCode(const QuoteInstrumentPtr& instrument);
    // Replaces the page's store entries by those of the current instrument.
    void subscribeDataCenter();
    // The every-key entry of the watch-list records; each page calls it once while it builds.
    void subscribeCustomCode();
    // Adds again or drops the trade-tick entry of the current instrument (US session changes).
    void subscribeTradeData(bool subscribe, int sessionType);

    virtual void subscribeQuote() = 0;
    virtual void resubscribeQuote() = 0;
    virtual void unsubscribeQuote() = 0;
    virtual void setRiseFallMode(const int& mode) = 0;
    virtual void setLanguage(const int& language) = 0;
    virtual void setDetailMode(int mode) { Q_UNUSED(mode); }
    virtual int direction() { return -1; }
    virtual void setDirection(int direction) { Q_UNUSED(direction); }
    virtual int levelCount() { return -1; }
    virtual void setLevelCount(int count) { Q_UNUSED(count); }
    virtual void startReleaseTimer() = 0;
    virtual void restoreWebView() = 0;
    virtual void setUsSessionType(int sessionType) { Q_UNUSED(sessionType); }
    virtual void clearQuoteData() = 0;
    virtual void resetData() = 0;

    CQuoteDetailWidget* header() const { return m_pQuoteDetail; }
    const QuoteInstrumentPtr& instrument() const { return m_msgInstrumentInfo; }
    const std::shared_ptr<norva::quote::QuoteBasicInfo>& basicInfo() const { return m_msgQuoteBasicInfo; }
    const std::shared_ptr<norva::quote::QuoteSnapshot>& snapshot() const { return m_msgSnapShot; }
    const std::shared_ptr<norva::quote::QuoteSnapshot>& preSnapshot() const { return m_msgSnapShotPre; }
    const std::shared_ptr<norva::quote::QuoteSnapshot>& postSnapshot() const { return m_msgSnapShotPost; }
    const std::shared_ptr<norva::quote::QuoteOrderBookData>& orderBook() const { return m_msgOrderBook; }
    const std::shared_ptr<norva::quote::TradeTick>& tradeTick() const { return m_msgTradeTick; }
    const std::shared_ptr<norva::pylon::datacenter::CCustomCode>& customCode() const { return m_msgCustomCode; }
    const std::shared_ptr<norva::quote::KlineDataMin>& klineMin() const { return m_msgKLineMin; }
    const std::shared_ptr<norva::quote::PushBrokerSnapshot>& brokerSnapshot() const { return m_msgBrokerSnapshot; }
    // type id -> key -> handle.
    const std::map<int, std::map<std::string, datacenter::RecordHandle>>& dataSubscriptions() const
    {
        return m_mapDataSub;
    }
    const std::vector<int>& subChildTypes() const { return m_vecSubChildType; }
    int subscriberId() const { return m_nSubscriberId; }
    bool subDone() const { return m_bSubDone; }
    bool subscribeFlag() const { return m_bSubscribe; }

    // The reply handler of the pages' subscribe requests: replies are discarded, failures logged.
    static void onSubscribeListReply(std::shared_ptr<google::protobuf::Message> error,
                                     const std::map<norva::quote::SubChildMsgType, std::vector<QuoteInstrumentPtr>>& instruments,
                                     const bool& first);
    static void onSubscribeReply(std::shared_ptr<google::protobuf::Message> reply,
                                 std::shared_ptr<google::protobuf::Message> error, const bool& first);

signals:
    void sigUpdateInstInfo();
    void sigUpdateQuoteBs();
    void sigUpdateSnapShot();
    void sigUpdateSnapShotPre();
    void sigUpdateSnapShotPost();
    void sigUpdateOrderBook();
    void sigUpdateTradeData();
    void sigUpdateUSTradeData();
    // Emitted on the GUI thread.
    void sigUpdateTradeStatus(norva::quote::TradeStatusData data);
    void sigUpdateCustomCode();
    void sigUpdateKLineMinData();
    void sigUpdateBrokerSnapshot();
    void sigDirectionChanged(int nDirection);
    void sigCountChanged(int nCount);

protected slots:
    virtual void slotUpdateInstInfo() {}
    virtual void slotUpdateQuoteBs() {}
    virtual void slotUpdateSnapShot() {}
    virtual void slotUpdateSnapShotPre() {}
    virtual void slotUpdateSnapShotPost() {}
    virtual void slotUpdateOrderBook() {}
    virtual void slotUpdateTradeData() {}
    virtual void slotUpdateUSTradeData() {}
    // To the header: the trading status, the watch-list mark.
    virtual void slotUpdateTradeStatus(norva::quote::TradeStatusData data);
    virtual void slotUpdateCustomCode();
    virtual void slotUpdateKLineMinData() {}
    virtual void slotUpdateBrokerSnapShot() {}
    void slotResubscribeQuote(norva::pylon::proxy::EProxyConnectionStatus eStatus, QString sDescription);

protected:
    // A quote or query link failed (up false) or was made again after an earlier one (up true).
    virtual void quoteLinkChanged(bool up) { Q_UNUSED(up); }
    // GUI thread: a record of the page's instrument, by its class.
    void dispatchQuoteData(const std::shared_ptr<google::protobuf::Message>& record);
    // The instrument list of every request: one copy of the instrument.
    std::vector<QuoteInstrumentPtr> requestInstruments() const;
    // The page's column: the header, a gap, a line and the tab control with the tab "报价"
    // (quoteTitle, in the page's own words) holding m_pQuoteTab.
    void createHeaderAndTab(const QString& quoteTitle, int gap);
    // Basic, snapshot and book of the instruments in a session, at the quote server.
    void subscribeChildren(const std::vector<QuoteInstrumentPtr>& instruments, bool subscribe, int session);
    // The pages' 1 px horizontal line.
    static uicore::CImageWidget* createLine(QWidget* parent);
    // A tab of the pages' trade-tab look holding content.
    static uicore::CBaseTabPage* addQuoteTab(uicore::CStandardTabControl* control, const QString& title,
                                             QWidget* content, bool withIcons = true);
    // 1 real time when the user's right level for the instrument is 1 or 2, else 0 delayed.
    int quoteLevelFlag() const;

    CQuoteDetailWidget* m_pQuoteDetail = nullptr;
    uicore::CImageWidget* m_pTopLine = nullptr;
    uicore::CStandardTabControl* m_pTabControl = nullptr;
    uicore::CBaseTabPage* m_pQuoteTabPage = nullptr;
    uicore::CBaseWidget* m_pQuoteTab = nullptr;
    QuoteInstrumentPtr m_msgInstrumentInfo;
    std::shared_ptr<norva::quote::QuoteBasicInfo> m_msgQuoteBasicInfo;
    std::shared_ptr<norva::quote::QuoteSnapshot> m_msgSnapShot;
    std::shared_ptr<norva::quote::QuoteSnapshot> m_msgSnapShotPre;
    std::shared_ptr<norva::quote::QuoteSnapshot> m_msgSnapShotPost;
    std::shared_ptr<norva::quote::QuoteOrderBookData> m_msgOrderBook;
    std::shared_ptr<norva::quote::TradeTick> m_msgTradeTick;
    std::shared_ptr<norva::pylon::datacenter::CCustomCode> m_msgCustomCode;
    std::shared_ptr<norva::quote::KlineDataMin> m_msgKLineMin;
    std::shared_ptr<norva::quote::PushBrokerSnapshot> m_msgBrokerSnapshot;
    std::map<int, std::map<std::string, datacenter::RecordHandle>> m_mapDataSub;
    std::vector<datacenter::RecordHandle> m_vecCustomCodeSub;
    std::vector<int> m_vecSubChildType;
    bool m_bSubDone = true;
    bool m_bSubscribe = true;
    int m_nSubscriberId = -1;
    int m_nTickSessionType = 0;
    norva::pylon::proxy::EProxyConnectionStatus m_eConnStatus = norva::pylon::proxy::EProxyConnectionStatus(0);
    norva::pylon::proxy::EProxyConnectionStatus m_ePrevConnStatus = norva::pylon::proxy::EProxyConnectionStatus(0);

private:
    void queryTradeStatus();
    // The relay's records: only those of the current instrument pass.
    void onRelayed(const std::shared_ptr<google::protobuf::Message>& record);
    void onCustomCode(const std::shared_ptr<google::protobuf::Message>& record);
    bool isCurrent(int exchange, const std::string& code) const;

    // Made anew with every store renewal; dropped, it takes the previous entries' queued records.
    std::shared_ptr<datacenter::CGuiRecordRelay> m_pRelay;
    std::shared_ptr<datacenter::CGuiRecordRelay> m_pCustomRelay;
};

}  // namespace norva::pylon::ui
