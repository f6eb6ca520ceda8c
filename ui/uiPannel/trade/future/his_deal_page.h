#pragma once

#include <memory>

#include "ui/uiPannel/trade/base_trade_table.h"
#include "ui/uiPannel/trade/common/his_query_bar.h"
#include "ui/uiPannel/trade/future/future_row_support.h"
#include "ui/uiPannel/trade/trade_list_page.h"

namespace norva::trade_gateway {
class HisMatchInfo;
}

namespace norva::pylon::ui {

// One history deal: 9 columns, keyed by its match number.
class CHisDealData : public CFutureDealRow<norva::trade_gateway::HisMatchInfo>
{
public:
    using CFutureDealRow::CFutureDealRow;

    QString text(int column) const override;
    QString dataText(int column) const override;
    int intValue(int column) const override;
    double doubleValue(int column) const override;
    const QColor& textColor(int column) const override;
};

class CHisDealModel : public CTradeColumnsModel
{
public:
    CHisDealModel();
};

// 历史成交: the current futures account's deals of a period of at most 90 days (today − 6 to
// today at first), asked for with 查询 through the account's trade client; the reply replaces
// the rows. GUI thread.
class CHisDealPage : public CTradeListPage, public CHisQueryHost
{
    Q_OBJECT

public:
    enum
    {
        kQueryButton = 81,
        kStartDate = 82,
        kEndDate = 83,
    };

    explicit CHisDealPage(CTradeLoginServices services, QWidget* parent = nullptr);

    bool handleMsg(std::uint32_t code, std::uint32_t w, std::uint32_t l, QString text, void* data) override;
    void retranslateUi() override;

    uicore::CSoftCalendarLineEdit* startDate() const { return startEdit(); }
    uicore::CSoftCalendarLineEdit* endDate() const { return endEdit(); }

protected:
    void setupUi() override;
    int recordType() const override;
    void UpdateData(const data::IMessagePtr& record, bool repaint) override;
    std::vector<data::IMessagePtr> storedRecords(datacenter::CAccountData& store) override;
    int sortColumn() const override { return 8; }

private:
    void query(const QDate& start, const QDate& end);
};

}  // namespace norva::pylon::ui
