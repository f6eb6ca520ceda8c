#pragma once

#include <memory>

#include "common_msg_def.pb.h"
#include "core/UiCore/Widgets/base_widget.h"

namespace norva::pylon::ui {

class CForexQuotePageWidget;
class CFutureQuotePageWidget;
class CQuotePageBaseWidget;
class CStockQuotePageWidget;

// The body of the instrument page panel: one stock, futures and forex page each, the one that
// fits the instrument's category shown (the others hidden, keeping their instruments), the stock
// page's detail mode chosen by product type, and the order-book settings of the stock and futures
// pages kept in step. GUI thread.
class CQuotePageWidget : public uicore::CBaseWidget
{
    Q_OBJECT

public:
    explicit CQuotePageWidget(QWidget* parent = nullptr);
    ~CQuotePageWidget() override;

    bool SetCode(const std::shared_ptr<norva::common::InstrumentInfo>& instrument);
    void switchPage(const std::shared_ptr<norva::common::InstrumentInfo>& instrument);
    void subscribeQuote();
    void resubscribeQuote();
    void unsubscribeQuote();
    void restoreWebView();
    void startReleaseTimer();
    void setUsSessionType(int sessionType);
    void setRiseFallMode(const int& mode);
    void setLanguage(const int& language);

    // The detail mode for an instrument of category 1 STOCKS; -1 keeps the previous one.
    static int detailModeOf(const norva::common::InstrumentInfo& instrument);

    CQuotePageBaseWidget* currentPage() const { return m_pCurPage; }
    CStockQuotePageWidget* stockPage() const { return m_pStockPage; }
    CFutureQuotePageWidget* futurePage() const { return m_pFuturePage; }
    CForexQuotePageWidget* forexPage() const { return m_pForexPage; }
    const std::shared_ptr<norva::common::InstrumentInfo>& instrument() const { return m_pInstrument; }

protected slots:
    void slotDirectionChanged(int nDirection);
    void slotCountChanged(int nCount);

private slots:
    void slotNewDeviceLogin();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    CStockQuotePageWidget* m_pStockPage = nullptr;
    CFutureQuotePageWidget* m_pFuturePage = nullptr;
    CForexQuotePageWidget* m_pForexPage = nullptr;
    CQuotePageBaseWidget* m_pCurPage = nullptr;
    std::shared_ptr<norva::common::InstrumentInfo> m_pInstrument;
};

}  // namespace norva::pylon::ui
