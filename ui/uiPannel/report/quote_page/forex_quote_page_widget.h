#pragma once

#include "ui/uiPannel/report/quote_page/quote_page_base_widget.h"

namespace norva::pylon::ui {

class CQuoteDetailInfoForexWidget;

// The page of forex instruments: the instrument header (bid and ask) over the tab "报价"; basic,
// snapshot and order-book subscriptions. GUI thread.
class CForexQuotePageWidget : public CQuotePageBaseWidget
{
    Q_OBJECT

public:
    explicit CForexQuotePageWidget(QWidget* parent = nullptr);
    ~CForexQuotePageWidget() override;

    void subscribeQuote() override;
    void resubscribeQuote() override;
    void unsubscribeQuote() override;
    void setRiseFallMode(const int& mode) override;
    void setLanguage(const int& language) override;
    void startReleaseTimer() override {}
    void restoreWebView() override {}
    void clearQuoteData() override;
    void resetData() override;

    CQuoteDetailInfoForexWidget* detailInfo() const { return m_pQuoteDetailInfo; }

protected slots:
    void slotUpdateInstInfo() override;
    void slotUpdateQuoteBs() override;
    void slotUpdateSnapShot() override;
    void slotUpdateOrderBook() override;

private:
    CQuoteDetailInfoForexWidget* m_pQuoteDetailInfo = nullptr;
};

}  // namespace norva::pylon::ui
