#pragma once

#include <memory>
#include <vector>

#include "ui/uiPannel/report/quote_page/quote_page_base_widget.h"

namespace norva::pylon::trade {
class CTradeStatusClient;
}
namespace norva::pylon::uicore {
class CBaseTabPage;
class CPushButton;
class CStandardTabControl;
}  // namespace norva::pylon::uicore

namespace norva::pylon::ui {

class CQuoteDetailInfoBase;
class CQuoteDetailWidget;

// The page of Hong Kong and US stocks, funds, warrants and indexes: the instrument header over
// the tabs "报价" and "资讯"; basic, snapshot and order-book, trade-tick and broker subscriptions
// (the US extended session's too), and the US session followed through its own trade-status
// client ("DIA" on NYSE). GUI thread.
class CStockQuotePageWidget : public CQuotePageBaseWidget
{
    Q_OBJECT

public:
    explicit CStockQuotePageWidget(QWidget* parent = nullptr);
    ~CStockQuotePageWidget() override;

    void subscribeQuote() override;
    void resubscribeQuote() override;
    void unsubscribeQuote() override;
    void setRiseFallMode(const int& mode) override;
    void setLanguage(const int& language) override;
    void setDetailMode(int mode) override;
    void startReleaseTimer() override {}
    void restoreWebView() override {}
    void setUsSessionType(int sessionType) override;
    void clearQuoteData() override;
    void resetData() override;

    CQuoteDetailWidget* header() const { return m_pQuoteDetail; }
    int detailMode() const { return m_nDetailMode; }
    int usSessionType() const { return m_nUsSessionType; }
    CQuoteDetailInfoBase* currentDetailInfo() const { return m_pCurDetailInfo; }
    const std::vector<CQuoteDetailInfoBase*>& detailInfos() const { return m_vecDetailInfos; }
    uicore::CPushButton* foldButton() const { return m_pFoldButton; }
    bool detailFolded() const { return m_bDetailFold; }

    bool handleMsg(std::uint32_t code, std::uint32_t w, std::uint32_t l, QString text, void* data) override;

public slots:
    void slotUsStockSessionType(norva::quote::SessionType sessType);

protected slots:
    void slotUpdateInstInfo() override;
    void slotUpdateQuoteBs() override;
    void slotUpdateSnapShot() override;
    void slotUpdateSnapShotPre() override;
    void slotUpdateSnapShotPost() override;
    void slotUpdateOrderBook() override;
    void slotUpdateTradeStatus(norva::quote::TradeStatusData data) override;
    void slotUpdateCustomCode() override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void initUi();
    void adjustLayout();

    CQuoteDetailWidget* m_pQuoteDetail = nullptr;
    uicore::CImageWidget* m_pTopLine = nullptr;
    uicore::CStandardTabControl* m_pTabControl = nullptr;
    uicore::CBaseTabPage* m_pQuoteTabPage = nullptr;
    uicore::CBaseTabPage* m_pNewsTabPage = nullptr;
    uicore::CBaseWidget* m_pQuoteTab = nullptr;
    uicore::CBaseWidget* m_pNewsPage = nullptr;
    // One grid per detail mode 0 to 7, Qt children of the page.
    std::vector<CQuoteDetailInfoBase*> m_vecDetailInfos;
    CQuoteDetailInfoBase* m_pCurDetailInfo = nullptr;
    uicore::CPushButton* m_pFoldButton = nullptr;
    bool m_bDetailFold = true;
    int m_nDetailMode = 0;
    int m_nUsSessionType = 0;
    std::shared_ptr<trade::CTradeStatusClient> m_pTradeStatusClient;
};

}  // namespace norva::pylon::ui
