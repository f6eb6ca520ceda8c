/*
 * Supplies the US table model, row type and category rule that the shared watch-list tab asks for
 * through virtual hooks.
 */
#include "ui/uiPannel/quote/quote_option_us.h"

#include "ui/uiPannel/quote/hpf_quoter_stocks_us_model.h"

namespace norva::pylon::ui {

CQuoteOptionUs::CQuoteOptionUs(int panelId, int kind, int third, QWidget* parent)
    : CQuoteOption(panelId, kind, third, parent)
{
}

CQuoteOptionUs::~CQuoteOptionUs() = default;

uicore::IBaseHpfTableModel* CQuoteOptionUs::createModel()
{
    return new CHpfQuoterStocksUSTableModel(false, this);
}

QuoterRowPtr CQuoteOptionUs::createRow() const
{
    return std::make_shared<CHpfQuoterStocksUsData>();
}

bool CQuoteOptionUs::acceptsCategory(int category) const
{
    // Exact match, also for kind 0: a tab of kind 1 takes category 1 alone.
    return category == kind();
}

}  // namespace norva::pylon::ui
