#pragma once

#include <QList>
#include <QString>

#include <memory>
#include <tuple>
#include <vector>

#include "bussiness/services/login_status.h"
#include "ui/uiPannel/self/self_panel_base_widget.h"

namespace norva::pylon::datacenter {
class CAccountData;
}
namespace norva::pylon::uicore {
class CPushButton;
class CSimpleTextWidget;
}  // namespace norva::pylon::uicore

namespace norva::pylon::ui {

class CAcInfoItem;
class CChangeTradePwdDialog;
class CPanelSelf;
class CTextItem;
class CTradeAccountLoginWidget;
class CTradeVertificateWidget;

// The base of the overview's market summaries: the promotion page for users without an account
// of the market, the trade-login overlay (login form, second-verification form), account switching
// through the title combo box, the reaction to both trade clients' statuses and the trade-password
// checks after a login started here. Each summary follows the statuses of its own market only for
// its lock. Nothing is built before createLoggedInUI runs (buildIfReady, once). GUI thread; the
// clients' statuses arrive queued.
class CSelfAccountBase : public CSelfPanelBaseWidget
{
    Q_OBJECT

public:
    enum Market
    {
        HongKong = 0,
        Us = 1,
        Futures = 2,
        Forex = 3,
    };
    // The change dialog's kinds.
    enum
    {
        FuturesDialog = 1002,
        SecuritiesDialog = 1003,
        ForexDialog = 1006,
    };
    enum
    {
        OpenAccountId = 40001,
        VerificationId = 40008,
    };
    static constexpr int kSwitchPauseMs = 200;

    struct PromoItem
    {
        QString title;
        QString subtitle;
        QString imageKey;
    };

    // loginFormId: 2201 Hong Kong, 2202 US, 2203 futures and forex.
    CSelfAccountBase(int loginFormId, int market, QWidget* parent = nullptr, CTradeLoginServices services = {});
    ~CSelfAccountBase() override;

    // False hides the trade-login overlay; true shows the market's login form over the summary.
    virtual void showLoginForm(bool show) = 0;
    // 5000006: the rise/fall colour mode of the profit figures.
    virtual void onSettingChanged(int kind, int value) = 0;
    // 1 Hong Kong, 2 US: passed to the trade info section's stock page.
    virtual void setTradeInfoMarket(int market) = 0;
    // Builds the summary's content, connections and subscriptions; run once by the lazy build.
    virtual void createLoggedInUI() = 0;

    CTextItem* addTextItem(const QString& title);
    void createPromoPage();
    void fillPromoItems();
    void retranslatePromo();
    // formMarket: the login form's market, 0 futures, 1 securities, 2 forex.
    void createLoginOverlay(int formMarket);
    // Builds when active, not yet built and the main windows are up.
    void buildIfReady();
    // The owning panel shows this summary now.
    bool isCurrentSummary() const;
    void showTradeDlg(int kind, bool check);

    int market() const { return m_nMarket; }
    bool isBuilt() const { return m_bBuilt; }
    int loginFormId() const { return m_nLoginFormId; }
    bool loginOverlayShown() const;
    bool switchPending() const { return m_bSwitchPending; }
    CTradeAccountLoginWidget* loginForm() const { return m_pLoginForm; }
    CTradeVertificateWidget* verificationForm() const { return m_pVerification; }
    CChangeTradePwdDialog* changePasswordDialog() const { return m_pChangePwdDialog; }
    uicore::CImageWidget* promoPage() const { return m_pPromoPage; }
    uicore::CPushButton* openAccountButton() const { return m_pOpenAccount; }
    const std::vector<std::shared_ptr<datacenter::CAccountData>>& marketAccounts() const { return m_accounts; }
    const QList<CAcInfoItem*>& largeItems() const { return m_largeItems; }
    const QList<CTextItem*>& smallItems() const { return m_smallItems; }

    using CSelfPanelBaseWidget::updateSkin;
    void updateSkin(int a, int b) override;
    void retranslateUi() override;
    bool handleMsg(std::uint32_t code, std::uint32_t w, std::uint32_t l, QString text, void* data) override;

public slots:
    void slotLoginStatus(norva::pylon::bussiness::EInitAccStatus status, QString description);

protected:
    void setBuilt() { m_bBuilt = true; }
    // Whether this summary's lock follows that status: 2 and 14 futures, 3 and 15 stock, 4 and 16
    // forex; the market's own current account decides after a login (21).
    bool followsMarketOf(int status) const;
    // The market's current account is logged in.
    bool marketLoggedIn() const;
    void putAccountBoxBack();

    bool m_bBuilt = false;
    const int m_nMarket;
    QList<CTextItem*> m_smallItems;
    QList<CAcInfoItem*> m_largeItems;
    CTradeAccountLoginWidget* m_pLoginForm = nullptr;
    const int m_nLoginFormId;
    CTradeVertificateWidget* m_pVerification = nullptr;
    CChangeTradePwdDialog* m_pChangePwdDialog = nullptr;  // no parent; deleted with the summary
    CPanelSelf* m_pPanel = nullptr;
    std::vector<std::shared_ptr<datacenter::CAccountData>> m_accounts;
    uicore::CImageWidget* m_pPromoPage = nullptr;
    uicore::CPushButton* m_pOpenAccount = nullptr;
    std::vector<PromoItem> m_promoItems;
    std::vector<uicore::CSimpleTextWidget*> m_promoTitles;
    std::vector<uicore::CSimpleTextWidget*> m_promoSubtitles;

private:
    bool switchAccount(int index, std::uint32_t w, std::uint32_t l, const QString& text, void* data);
    void finishSwitch(int index);
    void logOut(const datacenter::CAccountData& store);
    void onLoggedIn();
    void checkExpiry(const std::shared_ptr<datacenter::CAccountData>& store);
    bool askForcedChange(QString description);
    void askPasswordReset(const QString& description);
    void hideChangeDialog();

    bool m_bSwitchPending = false;
};

}  // namespace norva::pylon::ui
