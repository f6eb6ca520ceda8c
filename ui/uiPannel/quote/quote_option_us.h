#pragma once

#include "ui/uiPannel/quote/quote_option.h"

namespace norva::pylon::ui {

// The watch-list tab of US stocks: the twin of the other tabs, always with the US list's table
// and rows, taking only stocks of its exchanges, every snapshot routed by its session. GUI thread.
class CQuoteOptionUs : public CQuoteOption
{
    Q_OBJECT

public:
    CQuoteOptionUs(int panelId, int kind, int third, QWidget* parent = nullptr);
    ~CQuoteOptionUs() override;

protected:
    uicore::IBaseHpfTableModel* createModel() override;
    QuoterRowPtr createRow() const override;
    bool acceptsCategory(int category) const override;
    bool routesBySession() const override { return true; }
};

}  // namespace norva::pylon::ui
