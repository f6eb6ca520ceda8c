#pragma once

#include "ui/uiPannel/report/quote_page/quote_page_base_widget.h"

namespace norva::pylon::uicore {
class CBaseTabPage;
class CStandardTabControl;
}  // namespace norva::pylon::uicore

namespace norva::pylon::ui {

class CQuoteDetailInfoFutureWidget;
class CQuoteDetailWidget;

// The page of futures and futures options: the instrument header over the tab "报价"; basic,
// snapshot and order-book and trade-tick subscriptions. GUI thread.
class CFutureQuotePageWidget : public CQuotePageBaseWidget
{
    Q_OBJECT

public:
    explicit CFutureQuotePageWidget(QWidget* parent = nullptr);
    ~CFutureQuotePageWidget() override;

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
    CQuoteDetailInfoFutureWidget* detailInfo() const { return m_pQuoteDetailInfo; }

protected slots:
    void slotUpdateInstInfo() override;
    void slotUpdateQuoteBs() override;
    void slotUpdateSnapShot() override;
    void slotUpdateOrderBook() override;
    void slotUpdateKLineMinData() override;
    void slotUpdateTradeStatus(norva::quote::TradeStatusData data) override;
    void slotUpdateCustomCode() override;

private:
    CQuoteDetailWidget* m_pQuoteDetail = nullptr;
    CQuoteDetailInfoFutureWidget* m_pQuoteDetailInfo = nullptr;
    uicore::CImageWidget* m_pTopLine = nullptr;
    uicore::CStandardTabControl* m_pTabControl = nullptr;
    uicore::CBaseTabPage* m_pQuoteTabPage = nullptr;
    uicore::CBaseWidget* m_pQuoteTab = nullptr;
};

}  // namespace norva::pylon::ui
