#pragma once

#include <QString>

#include <cstdint>
#include <memory>
#include <string>

#include "ui/uiPannel/trade/base_trade_table.h"

namespace google::protobuf {
class Message;
}
namespace norva::common {
class InstrumentInfo;
}
namespace norva::pylon::datacenter {
class IDataCenter;
}

// What the futures rows share: the instrument of a gateway record, the display decimals and
// the scaled figures. Rows resolve their instrument once, when they are built. Any thread.
namespace norva::pylon::ui::future_rows {

using InstrumentPtr = std::shared_ptr<norva::common::InstrumentInfo>;

// The contract "EXCHANGE_CODE" of the record's `exchange` enum name and its code; null when the
// contract data does not know it.
InstrumentPtr findInstrument(datacenter::IDataCenter* center, const google::protobuf::Message& record,
                             int exchange, const std::string& code);
// The instrument's precision; 2 without instrument.
int displayDecimals(const InstrumentPtr& instrument);
// A wire integer over ten to the power of the record's precision.
double scaled(double raw, std::uint32_t precision);
// Plain fixed-point text.
QString plain(double value, int decimals);
// A wire price as plain text; blank when the record carries none (0), never a price of 0.
QString priceText(std::int64_t raw, std::uint32_t precision, int decimals);
// The simple name in the interface language (0 simplified, 1 traditional, 2 English); "--"
// without instrument or for another language.
QString simpleName(const InstrumentPtr& instrument);
// The internal code where the system shows it, else the instrument's code; the record's own code
// without instrument.
QString contractCode(const InstrumentPtr& instrument, const std::string& recordCode);
// 1 "买入", 2 "卖出", else "--".
QString sideText(int direct);
// The record's currency name unless it is 0 (or nameless); else the instrument's trade currency,
// "--" without instrument.
QString currencyText(const google::protobuf::Message& record, int currency, const InstrumentPtr& instrument);
// The enum value name of the record's `field`.
QString enumName(const google::protobuf::Message& record, const char* field, int number);

}  // namespace norva::pylon::ui::future_rows

namespace norva::pylon::ui {

// A row over one futures deal record (of the day or of a history reply), keyed by its match
// number, with the instrument it names found once. Built where the record's type is complete.
template <class Deal>
class CFutureDealRow : public CBaseTradeData
{
public:
    CFutureDealRow(std::shared_ptr<Deal> deal, datacenter::IDataCenter* center) : m_pDeal(std::move(deal))
    {
        if (m_pDeal) {
            m_pInstrument = future_rows::findInstrument(center, *m_pDeal, m_pDeal->exchange(), m_pDeal->instr_code());
        }
    }

    QString key() const override { return m_pDeal ? QString::fromStdString(m_pDeal->match_no()) : QString(); }
    data::IMessagePtr record() const override { return m_pDeal; }

protected:
    // A fill's price (a wire integer of the deal's precision) at the contract's decimals, as its
    // orders and positions show it: one fill is one price of the contract, never an average.
    // Blank when the record carries none.
    QString fillPriceText(std::int64_t raw) const
    {
        return future_rows::priceText(raw, m_pDeal->precision(), future_rows::displayDecimals(m_pInstrument));
    }

    std::shared_ptr<Deal> m_pDeal;
    future_rows::InstrumentPtr m_pInstrument;
};

}  // namespace norva::pylon::ui
