#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <QPoint>
#include <QString>

#include "common/msg/message_ptr.h"
#include "core/UiCore/Widgets/base_widget.h"
#include "datacenter/data_sub.h"
#include "quote_msg_def.pb.h"

class QMouseEvent;

namespace norva::common {
class InstrumentInfo;
}
namespace norva::pylon::datacenter {
class CGuiRecordRelay;
class CUserData;
class IDataCenter;
}  // namespace norva::pylon::datacenter
namespace norva::pylon::proxy {
class CProxyQuoteClient;
}
namespace norva::pylon::oms {
class ITradeStatusClient;
}

namespace norva::pylon::uicore {

class CLabel;
class CParameterCell;
class CPushButton;

// Where the order side pads find the services of the login. An empty member means the business
// center's: its data center, its quote subscription proxy, a tracker from its service factory.
struct SellOrBuyServices
{
    std::function<std::shared_ptr<datacenter::IDataCenter>()> dataCenter;
    std::function<std::shared_ptr<proxy::CProxyQuoteClient>()> quoteProxy;
    std::function<std::shared_ptr<oms::ITradeStatusClient>()> newTradeStatusClient;
};
// GUI thread; read by every pad built afterwards.
void setSellOrBuyServices(SellOrBuyServices services);
// The services as configured, the business center's where none is set; the tickets use them too.
// GUI thread.
std::shared_ptr<datacenter::IDataCenter> sellOrBuyDataCenter();
std::shared_ptr<proxy::CProxyQuoteClient> sellOrBuyQuoteProxy();
std::shared_ptr<oms::ITradeStatusClient> newSellOrBuyTradeStatusClient();

// The colour key of a value against its reference: "clr_rise" above, "clr_fall" below (swapped
// for a non-zero mode), "clr_noChange" when equal or either is not a number. Any thread.
const char* riseFallColorKey(int mode, double value, double reference);
// The price text with its last three characters enlarged, as rich text; "" stays "".
QString styledPriceText(const QString& text);

// The one-click order pad a trading panel lays over its chart: a sell half (10111) and a buy half
// (10112) showing the price each side would trade at, the quantity cell 99665 across their seam,
// dragged with the mouse inside its parent. A click on a half climbs the message chain as code 5
// with the half's id; the owner sends the order. Its instrument's basic information, snapshots
// and order book reach it from the logged-in user's store through a relay to the GUI thread; the
// US session comes from the trading status of "DIA". Built after login. GUI thread.
class CCustomSellOrBuyWidget : public CBaseWidget
{
    Q_OBJECT

public:
    using InstrumentPtr = std::shared_ptr<norva::common::InstrumentInfo>;

    static constexpr int kSellId = 10111;
    static constexpr int kBuyId = 10112;
    static constexpr int kQuantityId = 99665;

    explicit CCustomSellOrBuyWidget(QWidget* parent);
    ~CCustomSellOrBuyWidget() override;

    void setInstrument(const InstrumentPtr& instrument);
    InstrumentPtr instrument() const { return m_pInstrument; }
    void setRiseFallMode(int mode);
    int riseFallMode() const { return m_nColorMode; }
    double quantity() const;
    // The price the sell or the buy half shows now; NaN while it shows no price of the instrument.
    double shownPrice(bool sell) const;
    bool isMovedByUser() const { return m_bMovedByUser; }
    int usSession() const { return m_nUsSession; }

    CPushButton* sellButton() const { return m_pSellBtn; }
    CPushButton* buyButton() const { return m_pBuyBtn; }
    CParameterCell* quantityCell() const { return m_pQuantity; }
    CLabel* sellPriceLabel() const { return m_pSellPrice; }
    CLabel* buyPriceLabel() const { return m_pBuyPrice; }

    bool handleMsg(std::uint32_t code, std::uint32_t w, std::uint32_t l, QString text, void* data) override;

signals:
    void sigUpdateData(norva::pylon::data::IMessagePtr message);

public slots:
    void slotSubScribeData(norva::pylon::data::IMessagePtr message);
    void slotUsStockSessionType(norva::quote::SessionType sessType);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void initUi();
    void subscribeQuote(const std::vector<InstrumentPtr>& instruments, bool subscribe, int session);
    // The proxy's part of subscribeQuote: basic information and snapshots only.
    void askProxy(const std::vector<InstrumentPtr>& instruments, bool subscribe, int session);
    void subscribeStore(int type, const std::string& key, bool replace);
    bool isCurrentInstrument(const norva::quote::QuoteCommonInfo& info) const;
    void showBasicInfo(const std::shared_ptr<norva::quote::QuoteBasicInfo>& basic);
    void showSnapshot(const std::shared_ptr<norva::quote::QuoteSnapshot>& snapshot);
    void showOrderBook(const std::shared_ptr<norva::quote::QuoteOrderBookData>& book);
    void showPrices(const QString& sell, const QString& buy, bool styled);
    void placePriceLabels();
    void fitQuantityCell();
    void dragTo(std::uint32_t x, const QString& y);
    void stepByLots(std::uint32_t direction);

    CPushButton* m_pSellBtn = nullptr;
    CPushButton* m_pBuyBtn = nullptr;
    CParameterCell* m_pQuantity = nullptr;
    QWidget* m_pOwner = nullptr;
    bool m_bDragged = false;
    bool m_bMovedByUser = false;
    QPoint m_pressPoint;
    CLabel* m_pSellPrice = nullptr;
    CLabel* m_pBuyPrice = nullptr;
    InstrumentPtr m_pInstrument;
    double m_dSellPrice = 0;
    double m_dPreSellPrice = 0;
    double m_dBuyPrice = 0;
    double m_dPreBuyPrice = 0;
    // The halves show the two prices above, not the placeholder.
    bool m_bPricesShown = false;
    int m_nColorMode = 0;
    int m_nDragCount = 0;
    double m_dLastPrice = 0;
    // The intraday last shown while a US pad follows another session without a price of it.
    double m_dIntradayPrice = 0;
    double m_dReferencePrice = 0;
    int m_nSubscriberId = 0;
    std::shared_ptr<datacenter::CUserData> m_pUserData;
    std::map<int, std::map<std::string, datacenter::RecordHandle>> m_mapDataSub;
    std::shared_ptr<oms::ITradeStatusClient> m_pTradeStatusClient;
    int m_nUsSession = 0;
    // Carries the store's records to the GUI thread; the store holds it weakly.
    std::shared_ptr<datacenter::CGuiRecordRelay> m_pRelay;
};

}  // namespace norva::pylon::uicore
