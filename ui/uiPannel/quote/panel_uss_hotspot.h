#pragma once

#include "ui/uiPannel/quote/hotspot_board_base.h"

namespace norva::pylon::ui {

// The US market overview of the quote dock's page "美股热点": the rise/fall distribution, the
// minute chart of one of two index ETFs (shown) and six top-five rankings: gainers, pre-market or
// post-market gainers, turnover rate, P/E, volume ratio, and amplitude / order imbalance. GUI thread.
class CPanelUSSHotSpot : public CHotSpotBoardBase
{
    Q_OBJECT

public:
    explicit CPanelUSSHotSpot(QWidget* parent = nullptr);
    ~CPanelUSSHotSpot() override;

    void retranslateUi() override;

    uicore::CTabBar* sessionTabBar() const;
    uicore::CTabBar* rangeTabBar() const;

signals:
    void sigUsRfCountRsp(data::IMessagePtr carrier);

private slots:
    void slotUsRfCountRsp(data::IMessagePtr dataPtr);

private:
    void buildCards(QVBoxLayout* lower) override;
    void subscribeSortData() override;
    void sendQueries() override;
    uicore::IBaseHpfTableModel* makeModel() override;
    uicore::HpfRowPtr makeRow(const norva::common::InstrBaseInfo& base,
                              const std::shared_ptr<norva::quote::QuoteSnapshot>& snap, int productType,
                              int session) override;
    bool acceptsReply(int target, int session) const override;
    void emitRfCount(const data::IMessagePtr& carrier) override;
    void sessionChanged(int index);
    void rangeChanged(int index);
};

}  // namespace norva::pylon::ui
