#pragma once

#include <functional>
#include <memory>
#include <string>

#include <QDateTime>
#include <QString>

#include "bussiness/proxy/proxy_quote_client.h"
#include "common/msg/message_ptr.h"
#include "core/UiCore/Widgets/layout_widgets.h"
#include "datacenter/gui_relay.h"

class QTimer;

namespace norva::pylon::datacenter {
class IDataCenter;
}
namespace norva::pylon::zhongtai {
class IZhongTaiHttpClient;
}
namespace norva::pylon::uicore {
class CImageWidget;
class CLabel;
class CPushButton;
class CScrollLabel;
}  // namespace norva::pylon::uicore

namespace norva::pylon::ui {

// Where the status bars find the services of the login. An empty member means the business
// center's: its data center, its quote proxy's one-shot query, its middle-office client (whose
// UpdateNoticeUI rebuilds the ticker) and its StopNoticeTimer.
struct StatusBarServices
{
    std::function<std::shared_ptr<datacenter::IDataCenter>()> dataCenter;
    std::function<void(data::IMessagePtr request, int type, proxy::CProxyQuoteClient::ReplyCallback callback)> queryQuote;
    std::function<std::shared_ptr<zhongtai::IZhongTaiHttpClient>()> middleOffice;
    std::function<void()> stopNoticePolling;
};
// GUI thread; read by every status bar built afterwards.
void setStatusBarServices(StatusBarServices services);

// The strip along the bottom of a main window: the trading state of Hong Kong ("0000100" on
// SEHK) and the US ("DIA" on NYSE), a ticker of the broker's notices with its dismiss button
// (876), the clock in Beijing time, and the connection state. Records reach it from the data
// center through relays to the GUI thread; query replies reach it only while it exists. A click
// on the ticker climbs on as message 209 with w 5121 and the notice's title. GUI thread.
class CStatusBar : public uicore::CWidgetList
{
    Q_OBJECT

public:
    static constexpr int kTickerId = 5121;
    static constexpr int kDismissId = 876;
    static constexpr int kSettingLanguage = 5000005;
    static const char* const kHkProduct;  // "0000100"
    static const char* const kUsProduct;  // "DIA"

    explicit CStatusBar(QWidget* parent = nullptr);
    ~CStatusBar() override;

    // 0 connected, 1 connecting (text only), 2 not connected; other values are only stored. The
    // reason of a lost link is the state's tool tip.
    void setConnectState(int state, const QString& reason = QString());
    QString connectReason() const { return m_strConnectReason; }
    int connectState() const { return m_nConnectState; }

    void retranslateUi() override;
    void updateSkin() override;
    bool handleMsg(std::uint32_t code, std::uint32_t w, std::uint32_t l, QString text, void* data) override;

    // A trading-state query reply (a QuoteMsgCarrier holding a QueryTradeStatusMsgRsp): the
    // first record's state is applied; anything else is dropped.
    void parseTradeStatus(const data::IMessagePtr& reply);

    // The clock's source of the current instant (tests); the default is the system clock.
    void setClock(std::function<QDateTime()> now);

    int language() const { return m_nLanguage; }
    int lastHkState() const { return m_nLastHk; }
    int lastUsState() const { return m_nLastUs; }
    bool noticesDismissed() const { return m_bDismissed; }
    const QString& tickerText() const { return m_strTicker; }
    uicore::CLabel* hkLabel() const { return m_pHkLabel; }
    uicore::CLabel* usLabel() const { return m_pUsLabel; }
    uicore::CImageWidget* noticeImage() const { return m_pNoticeImage; }
    uicore::CScrollLabel* ticker() const { return m_pTicker; }
    uicore::CPushButton* dismissButton() const { return m_pDismiss; }
    uicore::CPushButton* clockButton() const { return m_pClock; }
    uicore::CPushButton* connectButton() const { return m_pConnect; }
    QTimer* clockTimer() const { return m_pTimer; }

signals:
    void sigUpdateTradeStatus(std::string productCode, int status);
    void sigNoticeData(norva::pylon::data::IMessagePtr priceData);

public slots:
    void slotUpdateSettingsData(int type, int value);
    void UpdateNoticeUISlot();
    void slotTimerUpdate();
    void slotUpdateTradeStatus(std::string productCode, int status);
    void slotPushNoticeData(norva::pylon::data::IMessagePtr priceData);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    // Subscribes (again) to the states and notices, queries both markets, shows the last notice.
    void refreshMarketState();
    void queryMarket(int exchange, const char* product);
    void onQuoterUpdate(const data::IMessagePtr& record);
    void onTradeStatus(const data::IMessagePtr& record);
    void rebuildTicker();
    void showNoticeWidgets(bool on);
    void emitLastNotice();
    // "北京时间 " in the current language.
    static QString clockPrefix();
    // The clock's size for the widest text of its format, no taller than the bar, fixed, so that
    // its second does not lay the bar out again.
    void fitClock();

    QString m_strClockPrefix;
    QTimer* m_pTimer = nullptr;
    std::function<QDateTime()> m_now;
    uicore::CImageWidget* m_pHkImage = nullptr;
    uicore::CLabel* m_pHkLabel = nullptr;
    uicore::CImageWidget* m_pUsImage = nullptr;
    uicore::CLabel* m_pUsLabel = nullptr;
    uicore::CImageWidget* m_pNoticeImage = nullptr;
    uicore::CScrollLabel* m_pTicker = nullptr;
    uicore::CPushButton* m_pDismiss = nullptr;
    uicore::CImageWidget* m_pClockImage = nullptr;
    uicore::CPushButton* m_pClock = nullptr;
    uicore::CPushButton* m_pConnect = nullptr;

    // Each relay carries one kind of record to the GUI thread; a handle lasts while it is held.
    std::shared_ptr<datacenter::CGuiRecordRelay> m_pUpdateRelay;
    std::shared_ptr<datacenter::CGuiRecordRelay> m_pStatusRelay;
    std::shared_ptr<datacenter::CGuiRecordRelay> m_pNoticeRelay;
    datacenter::RecordHandle m_updateHandle;
    datacenter::RecordHandle m_statusHandle;
    datacenter::RecordHandle m_noticeHandle;

    int m_nLanguage = 0;
    int m_nConnectState = 0;
    QString m_strConnectReason;
    int m_nLastHk = -1;
    int m_nLastUs = -1;
    QString m_strTicker;
    bool m_bDismissed = false;
};

}  // namespace norva::pylon::ui
