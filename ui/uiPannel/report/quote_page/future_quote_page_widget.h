#pragma once

#include <QElapsedTimer>

#include <memory>
#include <vector>

#include "ui/uiPannel/report/quote_page/quote_page_base_widget.h"

class QScrollArea;
class QTimer;

namespace norva::pylon::uicore {
class CBaseTabPage;
class CLabel;
class CPushButton;
class CStandardTabControl;
}  // namespace norva::pylon::uicore

namespace norva::pylon::ui {

class CContractAttributeWidget;
class CPositionWidget;
class CQuoteDetailInfoFutureWidget;
class CQuoteDetailWidget;
class CRelatedQuoteWidget;
class CTickByTickWidget;

// The page of futures and futures options: the instrument header over the tab "报价" with the
// futures grid and its fold button, the title "   关联行情" that opens the related-contracts popup,
// and in a scroll area the order book, the ticks (under or beside it) and the contract
// attributes; basic, snapshot, order-book and trade-tick subscriptions. GUI thread.
class CFutureQuotePageWidget : public CQuotePageBaseWidget
{
    Q_OBJECT

public:
    static constexpr int kFoldButtonId = 111;
    static constexpr int kRelatedTitleId = 39;

    explicit CFutureQuotePageWidget(QWidget* parent = nullptr);
    ~CFutureQuotePageWidget() override;

    bool setActive(bool on, bool force = false) override;
    void subscribeQuote() override;
    void resubscribeQuote() override;
    void unsubscribeQuote() override;
    void setRiseFallMode(const int& mode) override;
    void setLanguage(const int& language) override;
    int direction() override;
    void setDirection(int direction) override;
    int levelCount() override;
    void setLevelCount(int count) override;
    void startReleaseTimer() override {}
    void restoreWebView() override {}
    void clearQuoteData() override;
    void resetData() override;
    bool handleMsg(std::uint32_t code, std::uint32_t w, std::uint32_t l, QString text, void* data) override;
    void updateSkin() override;

    CQuoteDetailWidget* header() const { return m_pQuoteDetail; }
    CQuoteDetailInfoFutureWidget* detailInfo() const { return m_pQuoteDetailInfo; }
    CPositionWidget* orderBook() const { return m_pPosition; }
    CTickByTickWidget* tickView() const { return m_pTickByTick; }
    CContractAttributeWidget* contractAttributes() const { return m_pContractDetail; }
    CRelatedQuoteWidget* relatedPopup() const { return m_pRelatedQuote; }
    uicore::CLabel* relatedTitle() const { return m_pRelatedTitle; }
    uicore::CPushButton* foldButton() const { return m_pFoldButton; }
    uicore::CBaseWidget* scrollContent() const { return m_pScrollContent; }

protected slots:
    void slotUpdateInstInfo() override;
    void slotUpdateQuoteBs() override;
    void slotUpdateSnapShot() override;
    void slotUpdateOrderBook() override;
    void slotUpdateTradeData() override;
    void slotUpdateKLineMinData() override;
    void slotUpdateTradeStatus(norva::quote::TradeStatusData data) override;
    void slotUpdateCustomCode() override;
    void slotDirectionChanged(int nDir);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void initUi();
    void adjustLayout(int direction);
    void openRelatedPopup();
    // Live ticks go to the tick view together, at most once per 16 ms: a busy contract's ticks
    // one by one would paint the view for each.
    void scheduleTickFlush();
    void flushTicks();

    CQuoteDetailWidget* m_pQuoteDetail = nullptr;
    CQuoteDetailInfoFutureWidget* m_pQuoteDetailInfo = nullptr;
    bool m_bDetailFold = true;
    uicore::CPushButton* m_pFoldButton = nullptr;
    uicore::CLabel* m_pRelatedTitle = nullptr;
    CRelatedQuoteWidget* m_pRelatedQuote = nullptr;
    CTickByTickWidget* m_pTickByTick = nullptr;
    CPositionWidget* m_pPosition = nullptr;
    CContractAttributeWidget* m_pContractDetail = nullptr;
    uicore::CBaseWidget* m_pQuoteTab = nullptr;
    uicore::CBaseWidget* m_pScrollContent = nullptr;
    uicore::CBaseWidget* m_pBookTicksBox = nullptr;
    QScrollArea* m_pScrollArea = nullptr;
    uicore::CStandardTabControl* m_pTabControl = nullptr;
    uicore::CBaseTabPage* m_pQuoteTabPage = nullptr;
    uicore::CImageWidget* m_pVerLine = nullptr;
    uicore::CImageWidget* m_pTopLine = nullptr;
    std::vector<std::shared_ptr<norva::quote::TradeTick>> m_pendingTicks;
    QTimer* m_pTickTimer = nullptr;
    QElapsedTimer m_tickClock;
    qint64 m_nTickSlot = -1;
};

}  // namespace norva::pylon::ui
