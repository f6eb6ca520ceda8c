#pragma once

#include <memory>

#include "ui/uiPannel/trade/base_trade_table.h"
#include "ui/uiPannel/trade/trade_list_page.h"

namespace norva::trade_gateway {
class FutureBalance;
}
namespace norva::pylon::datacenter {
class CAccountInfo;
}

namespace norva::pylon::ui {

// One currency of the fund page (or the base-currency summary): nine figures scaled by the
// balance's precision; a figure too large for 64 bits shows "--" and has no value.
class CFundInquiryData : public CBaseTradeData
{
public:
    // Columns 1 to 8; a set bit marks a figure that did not fit.
    CFundInquiryData(std::shared_ptr<norva::trade_gateway::FutureBalance> balance, QString marker,
                     unsigned overflow = 0);
    ~CFundInquiryData() override;

    QString text(int column) const override;
    QString dataText(int column) const override;
    int intValue(int column) const override;
    double doubleValue(int column) const override;
    const QColor& textColor(int column) const override;
    QString key() const override;
    data::IMessagePtr record() const override;

    // The figure of a column (1 to 8) as a display value; DBL_MAX without one.
    double figure(int column) const;

private:
    bool hasFigure(int column) const;

    std::shared_ptr<norva::trade_gateway::FutureBalance> m_pBalance;
    QString m_strMarker;
    unsigned m_nOverflow;
};

class CFundInquiryModel : public CTradeColumnsModel
{
public:
    CFundInquiryModel();
};

// 资金查询: the current futures account's funds, the summary row first (基币-), then a row per
// currency, from the account record's futures entries. Rows are added or replaced in place.
// GUI thread.
class CFundInquiryPage : public CTradeListPage
{
    Q_OBJECT

public:
    explicit CFundInquiryPage(CTradeLoginServices services, QWidget* parent = nullptr);

    void loadCurrentData() { reloadData(); }
    void UpdateInfoData(const std::shared_ptr<datacenter::CAccountInfo>& record);

protected:
    void setupUi() override;
    int recordType() const override;
    std::string subscriptionKey(const std::string& account) const override { return account; }
    void UpdateData(const data::IMessagePtr& record, bool repaint) override;
    std::vector<data::IMessagePtr> storedRecords(datacenter::CAccountData& store) override;
};

}  // namespace norva::pylon::ui
