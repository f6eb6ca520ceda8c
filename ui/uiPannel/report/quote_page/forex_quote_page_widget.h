#pragma once

#include "ui/uiPannel/report/quote_page/quote_page_base_widget.h"

namespace norva::pylon::uicore {
class CBaseTabPage;
class CStandardTabControl;
}  // namespace norva::pylon::uicore

namespace norva::pylon::ui {

class CQuoteDetailInfoForexWidget;
class CQuoteDetailWidget;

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

    CQuoteDetailWidget* header() const { return m_pQuoteDetail; }
    CQuoteDetailInfoForexWidget* detailInfo() const { return m_pQuoteDetailInfo; }

protected slots:
    void slotUpdateInstInfo() override;
    void slotUpdateQuoteBs() override;
    void slotUpdateSnapShot() override;
    void slotUpdateOrderBook() override;
    void slotUpdateTradeStatus(norva::quote::TradeStatusData data) override;
    void slotUpdateCustomCode() override;

private:
    CQuoteDetailWidget* m_pQuoteDetail = nullptr;
    CQuoteDetailInfoForexWidget* m_pQuoteDetailInfo = nullptr;
    uicore::CImageWidget* m_pTopLine = nullptr;
    uicore::CStandardTabControl* m_pTabControl = nullptr;
    uicore::CBaseTabPage* m_pQuoteTabPage = nullptr;
    uicore::CBaseWidget* m_pQuoteTab = nullptr;
};

}  // namespace norva::pylon::ui
