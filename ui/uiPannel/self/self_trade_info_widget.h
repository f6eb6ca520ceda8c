#pragma once

#include <QString>

#include "bussiness/services/login_status.h"
#include "core/UiCore/Widgets/base_widget.h"
#include "ui/uiDialog/account_login/trade_login_services.h"

namespace norva::pylon::ui {

class CFutureTabControlPage;
class CMt5TabControlPage;
class CStocksTabControlPage;

// The market's trade pages under an overview summary: the futures, stock and MT5 tab pages in
// the overview's mode (292), only the market's own shown. Its first activation once the main
// windows are up builds that page's tabs and reloads the logged-in account of the market with
// announcement, on the client that serves it, so the pages fill. Nothing else is built before.
// market: 0 Hong Kong, 1 US, 2 futures, 3 forex. GUI thread.
class CSelfTradeInfoWidget : public uicore::CBaseWidget
{
    Q_OBJECT

public:
    static constexpr int kOverviewMode = 292;

    explicit CSelfTradeInfoWidget(int market, QWidget* parent = nullptr, CTradeLoginServices services = {});
    ~CSelfTradeInfoWidget() override;

    int market() const { return m_nMarket; }
    bool isActivated() const { return m_bActivated; }
    CFutureTabControlPage* futurePage() const { return m_pFuture; }
    CStocksTabControlPage* stockPage() const { return m_pStock; }
    CMt5TabControlPage* mt5Page() const { return m_pMt5; }
    // 1 Hong Kong, 2 US: the market the stock history pages show.
    void setStockMarket(int market);

    using uicore::CBaseWidget::updateSkin;
    void updateSkin(int a, int b) override;
    void retranslateUi() override;
    bool handleMsg(std::uint32_t code, std::uint32_t w, std::uint32_t l, QString text, void* data) override;

public slots:
    void slotLoginStatus(norva::pylon::bussiness::EInitAccStatus status, QString description);

private:
    void createUI();
    void activateFirst();

    bool m_bActivated = false;
    CFutureTabControlPage* m_pFuture = nullptr;
    CStocksTabControlPage* m_pStock = nullptr;
    CMt5TabControlPage* m_pMt5 = nullptr;
    CTradeLoginServices m_services;
    const int m_nMarket;
};

}  // namespace norva::pylon::ui
