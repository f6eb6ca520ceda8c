#pragma once

#include <map>
#include <memory>
#include <string>

#include "ui/uiPannel/quote/panel_quoter_list_base.h"


namespace norva::pylon::ui {

class CHpfQuoterStocksTableModel;

// The live quote list of one Hong Kong board (or a whole zone, or one exchange's stocks): one row
// per stock, quotes subscribed only for the rows on screen, cells flashing on change, "添加自选" and
// "快捷交易" on the context menu. Does nothing until its first activation after the UI manager has
// started. GUI thread.
class CPanelQuoterStocks : public CPanelQuoterListBase
{
    Q_OBJECT

public:
    CPanelQuoterStocks(int panelId, int zone, int plate, int exchange, QWidget* parent = nullptr);
    ~CPanelQuoterStocks() override;

    void reloadRows() override;
    void subscribeRows(uicore::IBaseTable* table, const QList<QuoteInstrumentPtr>& instruments,
                       bool subscribe) override;

    CHpfQuoterStocksTableModel* model() const { return m_pModel; }

public slots:
    void slotPushQuoteData(std::shared_ptr<google::protobuf::Message> priceData) override;

protected:
    uicore::IBaseHpfTableModel* createModel() override;

private:
    void applyInstrument(const std::shared_ptr<google::protobuf::Message>& record);

    CHpfQuoterStocksTableModel* m_pModel = nullptr;
    int m_nZone = 0;
    int m_nPlate = 0;
    int m_nExchange = 0;
};

}  // namespace norva::pylon::ui
