#pragma once

#include "ui/uiPannel/report/quote_page/book_quote_page_widget.h"

namespace norva::pylon::uicore {
class CLabel;
}

namespace norva::pylon::ui {

class CContractAttributeWidget;
class CQuoteDetailInfoFutureWidget;
class CRelatedQuoteWidget;

// The page of futures and futures options: the instrument header over the tab "报价" with the
// futures grid and its fold button, the title "   关联行情" that opens the related-contracts popup,
// and in a scroll area the order book, the ticks (under or beside it) and the contract
// attributes; basic, snapshot, order-book and trade-tick subscriptions. GUI thread.
class CFutureQuotePageWidget : public CBookQuotePageWidget
{
    Q_OBJECT

public:
    static constexpr int kRelatedTitleId = 39;

    explicit CFutureQuotePageWidget(QWidget* parent = nullptr);
    ~CFutureQuotePageWidget() override;

    void subscribeQuote() override;
    void resubscribeQuote() override;
    void unsubscribeQuote() override;
    void setRiseFallMode(const int& mode) override;
    void setLanguage(const int& language) override;
    void setDirection(int direction) override;
    void setLevelCount(int count) override;
    void startReleaseTimer() override {}
    void restoreWebView() override {}
    void clearQuoteData() override;
    void resetData() override;
    bool handleMsg(std::uint32_t code, std::uint32_t w, std::uint32_t l, QString text, void* data) override;

    CQuoteDetailInfoFutureWidget* detailInfo() const { return m_pQuoteDetailInfo; }
    CContractAttributeWidget* contractAttributes() const { return m_pContractDetail; }
    CRelatedQuoteWidget* relatedPopup() const { return m_pRelatedQuote; }
    uicore::CLabel* relatedTitle() const { return m_pRelatedTitle; }

protected slots:
    void slotUpdateInstInfo() override;
    void slotUpdateQuoteBs() override;
    void slotUpdateSnapShot() override;
    void slotUpdateOrderBook() override;
    void slotUpdateTradeData() override;
    void slotUpdateKLineMinData() override;
    void slotDirectionChanged(int nDir) override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void initUi();
    void adjustLayout(int direction);
    void openRelatedPopup();

    CQuoteDetailInfoFutureWidget* m_pQuoteDetailInfo = nullptr;
    uicore::CLabel* m_pRelatedTitle = nullptr;
    CRelatedQuoteWidget* m_pRelatedQuote = nullptr;
    CContractAttributeWidget* m_pContractDetail = nullptr;
};

}  // namespace norva::pylon::ui
