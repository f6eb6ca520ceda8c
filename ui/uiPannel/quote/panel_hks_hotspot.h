#pragma once

#include "ui/uiPannel/quote/hotspot_board_base.h"

namespace norva::pylon::ui {

// The Hong Kong market overview of the quote dock's page "港股热点": the rise/fall distribution of
// the whole market, the index minute chart (built, fed and kept hidden) and six top-five rankings:
// gainers, dividend yield, ETF gainers, warrant turnover, turnover rate / P/E / volume ratio, and
// amplitude / order imbalance. GUI thread.
class CPanelHKSHotSpot : public CHotSpotBoardBase
{
    Q_OBJECT

public:
    explicit CPanelHKSHotSpot(QWidget* parent = nullptr);
    ~CPanelHKSHotSpot() override;

    void retranslateUi() override;

    uicore::CTabBar* activityTabBar() const;
    uicore::CTabBar* rangeTabBar() const;

signals:
    void sigRfCountRsp(data::IMessagePtr carrier);

private slots:
    void slotRfCountRsp(data::IMessagePtr dataPtr);

private:
    void buildCards(QVBoxLayout* lower) override;
    void subscribeSortData() override;
    void sendQueries() override;
    uicore::IBaseHpfTableModel* makeModel() override;
    uicore::HpfRowPtr makeRow(const norva::common::InstrBaseInfo& base,
                              const std::shared_ptr<norva::quote::QuoteSnapshot>& snap, int productType,
                              int session) override;
    void emitRfCount(const data::IMessagePtr& carrier) override;
    void activityChanged(int index);
    void rangeChanged(int index);
};

}  // namespace norva::pylon::ui
