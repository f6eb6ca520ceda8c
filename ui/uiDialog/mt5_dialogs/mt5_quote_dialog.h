#pragma once

#include <QString>

#include <cstddef>
#include <map>
#include <memory>
#include <string>

#include "common/msg/message_ptr.h"
#include "core/UiCore/Widgets/common_dialog.h"
#include "datacenter/data_sub.h"

namespace norva::common {
class InstrumentInfo;
}
namespace norva::pylon::datacenter {
class CGuiRecordRelay;
}
namespace norva::pylon::uicore {
class CLabel;
}

namespace norva::pylon::ui {

// A price text with its last character drawn smaller (the fractional pip); "" stays "".
QString smallLastDigit(const QString& text);

// What the MT5 position and order dialogs share: the live Bid and Ask of their symbol, from what
// the data center publishes under "FX_" + symbol + "_0" (snapshots), until then the price the
// position or order came with; the trade page's rows keep those subscribed at the quote proxy.
// Store callbacks only hand records to a relay; prices and labels change in the slot. Each dialog
// owns its feed, which ends before the dialog releases its records. GUI thread.
class CMt5QuoteDialog : public uicore::CCommonDialog
{
    Q_OBJECT

public:
    using InstrumentPtr = std::shared_ptr<norva::common::InstrumentInfo>;

    explicit CMt5QuoteDialog(QWidget* parent);
    ~CMt5QuoteDialog() override;

    const InstrumentPtr& instrument() const { return m_pInstrument; }
    double ask() const { return m_dAsk; }
    double previousAsk() const { return m_dPreAsk; }
    double bid() const { return m_dBid; }
    double previousBid() const { return m_dPreBid; }
    int riseFallMode() const { return m_nRiseFallMode; }
    std::size_t subscriptionCount() const;
    uicore::CLabel* bidLabel() const { return m_pBidLabel; }
    uicore::CLabel* askLabel() const { return m_pAskLabel; }

signals:
    void sigUpdateData(norva::pylon::data::IMessagePtr message);

public slots:
    void slotSubScribeData(norva::pylon::data::IMessagePtr message);

protected:
    // Starts the feed again for the symbol: without user data nothing is looked up or subscribed,
    // without the instrument nothing is subscribed. True when both subscriptions stand.
    bool subscribeQuote(const std::string& symbol);
    void setAllPrices(double price);
    static InstrumentPtr findForexInstrument(const std::string& symbol);

    // Decimals of the snapshot texts: the record's digits.
    virtual int snapshotDigits() const = 0;
    // Run once the instrument is known, before subscribing.
    virtual void onInstrumentFound() {}
    // Run after the prices of each delivery are stored and shown.
    virtual void afterQuote() {}

    InstrumentPtr m_pInstrument;
    std::map<int, std::map<std::string, datacenter::RecordHandle>> m_subscriptions;
    double m_dAsk = 0;
    double m_dPreAsk = 0;
    double m_dBid = 0;
    double m_dPreBid = 0;
    int m_nRiseFallMode = 0;
    uicore::CLabel* m_pBidLabel;
    uicore::CLabel* m_pAskLabel;

private:
    void showPrices(int digits);

    std::shared_ptr<datacenter::CGuiRecordRelay> m_pRelay;
};

}  // namespace norva::pylon::ui
