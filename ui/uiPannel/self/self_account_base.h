#pragma once

#include <QDateTime>
#include <QList>
#include <QString>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "bussiness/services/login_status.h"
#include "common/msg/message_ptr.h"
#include "datacenter/data_sub.h"
#include "ui/uiPannel/self/self_panel_base_widget.h"

class QGridLayout;
class QStackedLayout;
class QVBoxLayout;

namespace norva::pylon::cfg {
class CSystemConfigureItem;
}
namespace norva::pylon::datacenter {
class CAccountData;
class CAccountInfo;
class CGuiRecordRelay;
}  // namespace norva::pylon::datacenter
namespace norva::pylon::uicore {
class CPushButton;
class CSimpleTextWidget;
}  // namespace norva::pylon::uicore

namespace norva::pylon::ui {

class CAcInfoItem;
class CChangeTradePwdDialog;
class CPanelSelf;
class CQRCodeDialog;
class CSelfTradeInfoWidget;
class CTextItem;
class CTradeAccountLoginWidget;
class CTradeVertificateWidget;

// The base of the overview's market summaries: the promotion page for users without an account
// of the market, the trade-login overlay (login form, second-verification form), account switching
// through the title combo box, the reaction to both trade clients' statuses and the trade-password
// checks after a login started here. Each summary follows the statuses of its own market only for
// its lock. Nothing is built before createLoggedInUI runs (buildIfReady, once). GUI thread; the
// clients' statuses arrive queued.
//
// The summaries' shared build lives here too: the content page (its row of large figures, the
// grid of small ones, the trade pages under a line), the page stack, the market's accounts in the
// title box, the account-record subscriptions through one relay, and the title-bar buttons (eye,
// open account, lock); a summary adds its figures and what its market does differently.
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
    using Clock = std::function<QDateTime()>;

    using HelpUrl = std::string (cfg::CSystemConfigureItem::*)() const;
    // One large figure tile; caption in the summary's own translation context, a null unit is the
    // summary's currency, a null help no link.
    struct LargeFigure
    {
        const char* name;
        const char* caption;
        const char* background;
        const char* icon;
        const char* first;
        const char* unit;
        HelpUrl help;
    };

    struct PromoItem
    {
        QString title;
        QString subtitle;
        QString imageKey;
    };

    // loginFormId: 2201 Hong Kong, 2202 US, 2203 futures and forex.
    CSelfAccountBase(int loginFormId, int market, QWidget* parent = nullptr, CTradeLoginServices services = {});
    ~CSelfAccountBase() override;

    // False hides the trade-login overlay; true shows the market's login form over the summary (a
    // futures account awaiting its second verification gets the verification form); nothing
    // without an account of the market.
    virtual void showLoginForm(bool show);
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

    void setClock(Clock clock) { m_clock = std::move(clock); }
    CSelfTradeInfoWidget* tradeInfo() const { return m_pTradeInfo; }
    QWidget* contentPage() const { return m_pContent; }
    QString updateTime() const { return updateTimeLine(); }
    bool hasAccounts() const { return m_bHasAccounts; }
    bool amountsHidden() const { return m_bHidden; }

    using CSelfPanelBaseWidget::updateSkin;
    void updateSkin(int a, int b) override;
    // Only once built: the title, the forms, the title bar, the promotion texts, every figure's
    // caption, the trade pages and the account-opening dialog.
    void retranslateUi() override;
    bool handleMsg(std::uint32_t code, std::uint32_t w, std::uint32_t l, QString text, void* data) override;

signals:
    // An account record from the relay.
    void sigUpdateAccountData(norva::pylon::data::IMessagePtr messagePtr);
    void sigHideMask();

public slots:
    void slotLoginStatus(norva::pylon::bussiness::EInitAccStatus status, QString description);
    // A record of the market's current account shows its figures (showFigures); any other record
    // changes none. The update time moves in every case but one: while the market's current
    // account's session has ended, every figure and the time read "--".
    void slotUpdateAccountData(norva::pylon::data::IMessagePtr messagePtr);

protected:
    // The summary's text of a caption of its figure tables, and its title.
    virtual QString translated(const char* caption) const = 0;
    virtual QString summaryTitle() const = 0;
    // Builds m_pContent (createContent, the small figures, finishContent); run by buildSummary.
    virtual void buildContent() = 0;
    // The figures of the market's current account's record.
    virtual void showFigures(const datacenter::CAccountInfo& record) = 0;
    // The refresh button.
    virtual void onRefresh() = 0;

    // The build's first part, in its order: promotion page, content page, page stack under the title
    // bar (the account-opening dialog beside it but for forex), colour modes, help link, the market's
    // accounts in the title box, the title or the promotion page, the login overlay of the market's
    // form, the account relay and its connections. False when built before. The summary then makes
    // its own connections and runs startSummary.
    bool buildSummary();
    // The texts, the trade pages live and every open account of the market's record subscribed.
    void startSummary();
    // A trade client's statuses to the summary's own slotLoginStatus, queued: the clients report on
    // their own threads, the subscription table is this thread's.
    template <class Summary, class Client>
    void followStatuses(Summary* summary, Client* client)
    {
        if (client != nullptr) {
            connect(client, &Client::sigLoginStatus, summary, &Summary::slotLoginStatus, Qt::QueuedConnection);
        }
    }
    // A column on m_pContent holding the row of the large figures; currency: the unit of figures
    // without their own.
    QVBoxLayout* createContent(const char* name, const LargeFigure* figures, std::size_t count, CAcInfoItem** items,
                               const QString& currency = QString());
    // The small figures' grid in a row of its own, grid margins 10, 0, rightMargin, 0: with half the
    // grid takes one half of the row; without it a right margin that narrows before the figures do
    // and a gap of 1 follow.
    QGridLayout* addSmallGrid(QVBoxLayout* column, int rightMargin, int spacing, bool half);
    CTextItem* addSmallFigure(QGridLayout* grid, const char* name, const char* caption, int row, int column,
                              Qt::Alignment alignment = Qt::Alignment());
    // The line and the market's trade pages under the figures.
    void finishContent(QVBoxLayout* column);
    // On status 21, once built: the content page shown and the current trade account's record
    // subscribed; that account's store, null otherwise.
    std::shared_ptr<datacenter::CAccountData> followLogin(bussiness::EInitAccStatus status);
    void subscribeAccount(const std::shared_ptr<datacenter::CDataSub>& store, const std::string& account);
    // The market's current account (futures, forex, else stock) and its record.
    std::shared_ptr<datacenter::CAccountData> currentMarketStore() const;
    std::shared_ptr<datacenter::CAccountInfo> currentMarketInfo() const;

    void setBuilt() { m_bBuilt = true; }
    // Whether this summary's lock follows that status: 2 and 14 futures, 3 and 15 stock, 4 and 16
    // forex; the market's own current account decides after a login (21).
    bool followsMarketOf(int status) const;
    // The market's current account is logged in.
    bool marketLoggedIn() const;
    void putAccountBoxBack();
    // The market's current account's session ended (CAccountData::sessionEnded): its figures and
    // update time emptied, true; false otherwise, nothing changed.
    bool clearEndedSession();
    void resizeEvent(QResizeEvent* event) override;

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

    Clock m_clock;
    CQRCodeDialog* m_pQrDialog = nullptr;
    uicore::CBaseWidget* m_pContent = nullptr;
    QStackedLayout* m_pStack = nullptr;
    CSelfTradeInfoWidget* m_pTradeInfo = nullptr;
    std::shared_ptr<datacenter::CGuiRecordRelay> m_pAccountRelay;
    // type id -> account number -> handle; a new handle of the same pair ends the older one.
    std::map<int, std::map<std::string, datacenter::RecordHandle>> m_subscriptions;
    bool m_bHasAccounts = false;
    bool m_bHidden = false;

private:
    bool switchAccount(int index, std::uint32_t w, std::uint32_t l, const QString& text, void* data);
    void finishSwitch(int index);
    void logOut(const datacenter::CAccountData& store);
    // The market's logout on the client that serves it; a futures account's record chooses it.
    void sendLogout(const std::string& type, const datacenter::CAccountInfo* info);
    void onLoggedIn();
    void checkExpiry(const std::shared_ptr<datacenter::CAccountData>& store);
    bool askForcedChange(QString description);
    void askPasswordReset(const QString& description);
    void hideChangeDialog();
    void onTitleButton(std::uint32_t id);
    void setFiguresMasked(bool hidden);
    void retranslateFigures();
    bool handleOwnMsg(std::uint32_t code, std::uint32_t w, std::uint32_t l, QString text, void* data);

    bool m_bSwitchPending = false;
    // Each figure with its caption, for a new language.
    std::vector<std::pair<CAcInfoItem*, const char*>> m_largeCaptions;
    std::vector<std::pair<CTextItem*, const char*>> m_smallCaptions;
};

}  // namespace norva::pylon::ui
