#pragma once

#include <map>
#include <memory>
#include <string>

#include "ui/uiPannel/quote/panel_quoter_list_base.h"

namespace norva::common {
class InstrBaseInfo;
}  // namespace norva::common

namespace norva::pylon::ui {

class CHpfQuoterStocksUSTableModel;

// The live quote list of US stocks (the zone's, one plate's or one exchange's), the twin of the Hong
// Kong board list: each stock on screen is subscribed for its intraday quotes and for its
// pre-market and post-market snapshots, and a pushed snapshot goes to the figures of its session.
// The exchange and plate lists stand in code order. GUI thread.
class CPanelQuoterUsStocks : public CPanelQuoterListBase
{
    Q_OBJECT

public:
    CPanelQuoterUsStocks(int panelId, int zone, int plate, int exchange, QWidget* parent = nullptr);
    ~CPanelQuoterUsStocks() override;

    void reloadRows() override;
    void subscribeRows(uicore::IBaseTable* table, const QList<QuoteInstrumentPtr>& instruments,
                       bool subscribe) override;

    CHpfQuoterStocksUSTableModel* model() const { return m_pModel; }

public slots:
    void slotPushQuoteData(std::shared_ptr<google::protobuf::Message> priceData) override;

protected:
    uicore::IBaseHpfTableModel* createModel() override;

private:
    void applyInstrument(const std::shared_ptr<google::protobuf::Message>& record);
    void addInstrumentRow(const norva::common::InstrBaseInfo& base, const QuoteInstrumentPtr& instrument);
    // The push applied to a copy of its row, which then replaces the row; false when nothing changed.
    bool applyQuote(const std::shared_ptr<google::protobuf::Message>& priceData);

    CHpfQuoterStocksUSTableModel* m_pModel = nullptr;
    int m_nZone = 0;
    int m_nPlate = 0;
    int m_nExchange = 0;
};

}  // namespace norva::pylon::ui
