#pragma once

#include <map>
#include <memory>
#include <string>

#include "ui/uiPannel/quote/panel_quoter_list_base.h"

namespace norva::common {
class InstrumentInfo;
}  // namespace norva::common
namespace norva::quote {
class QuoteSnapshot;
}  // namespace norva::quote

namespace norva::pylon::ui {

class CHpfQuoterForexTableModel;

// The live quote list of the forex symbols of one product group (or all of them), in symbol order:
// the symbols on screen are subscribed for their snapshots and order books, a snapshot updates
// (or, for a symbol of the list without a row, adds) its row. Its pushes are logged at INFO.
// GUI thread.
class CPanelQuoterForex : public CPanelQuoterListBase
{
    Q_OBJECT

public:
    CPanelQuoterForex(int panelId, int exchangeType, int categoryType, int productType, QWidget* parent = nullptr);
    ~CPanelQuoterForex() override;

    void reloadRows() override;
    void subscribeRows(uicore::IBaseTable* table, const QList<QuoteInstrumentPtr>& instruments,
                       bool subscribe) override;

    CHpfQuoterForexTableModel* model() const { return m_pModel; }

public slots:
    void slotPushQuoteData(std::shared_ptr<google::protobuf::Message> priceData) override;

protected:
    uicore::IBaseHpfTableModel* createModel() override;
    std::vector<int> wideColumns() const override { return {1, 6}; }

private:
    void applyInstrument(const std::shared_ptr<norva::common::InstrumentInfo>& instrument);
    // The snapshot applied to a copy of its row, which then replaces the row; false when dropped.
    bool applySnapshot(const std::shared_ptr<norva::quote::QuoteSnapshot>& snapshot);
    // The instrument is one of this list's symbols.
    bool listsInstrument(const norva::common::InstrumentInfo& instrument) const;

    CHpfQuoterForexTableModel* m_pModel = nullptr;
    int m_nExchangeType = 0;
    int m_nCategoryType = 0;
    int m_nProductType = 0;
};

}  // namespace norva::pylon::ui
