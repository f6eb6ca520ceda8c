#pragma once

#include <QMap>
#include <QPointer>
#include <QString>

#include <functional>

#include "common/msg/message_ptr.h"
#include "core/UiCore/DockSystem/dockable_widget.h"
#include "ui/uiPannel/quote/quote_page_table.h"

class QNetworkAccessManager;
class QNetworkReply;
class CQuoteDisclaimerWidget;

namespace norva::pylon::uicore {
class CBaseTabPage;
class CImageWidget;
class CStandardTabControl;
}  // namespace norva::pylon::uicore

// The dialogs the quote dock runs. Each runs modally and returns when it is closed; an empty one
// is not available in this program and is skipped with a log line.
struct QuoteDockDialogs
{
    std::function<void()> disclaimer;
    std::function<void()> usQuestionnaire;
    // The futures data-subscription agreement in signing mode, showing the page.
    std::function<void(const QString& html)> futuresAgreement;
    // A warning box titled "提示" with a plain text.
    std::function<void(QWidget* parent, const QString& text)> warning;
};

// The "quoterList" panel: the market row, one category row per market and one quote page per
// category, the disclaimer strip and the agreement gate of the US and global futures markets.
// It passes the instrument chosen in any page to its panel group and fans the group's setting
// changes, ticks, refreshes and skin changes out to every page. GUI thread.
class CQuoteWidget : public norva::pylon::ui::ITradeDockableWidget
{
    Q_OBJECT

public:
    static constexpr int kMarketRowId = 10008;
    static constexpr int kHkRowId = 10009;
    static constexpr int kDisclaimerId = 3000001;
    // The futures agreement page's whole fetch, 30 s unless a test shortens it.
    static int& agreementTimeoutMs();

    explicit CQuoteWidget(int constructionNumber, QWidget* parent = nullptr);
    // Pages from the given maker instead of the page table.
    CQuoteWidget(int constructionNumber, norva::pylon::ui::QuotePageMaker maker, QWidget* parent = nullptr);
    ~CQuoteWidget() override;

    static QuoteDockDialogs& dialogs();

    void setParam(const QString& param) override { m_strParam = param; }
    QString getParam() override { return m_strParam; }

    void updateSkin(int a, int b) override;
    void retranslateUi() override;
    void refresh() override;
    void onTimerTick(int timerId) override;
    void timerTick(int timerId) { onTimerTick(timerId); }

    bool handleMsg(std::uint32_t code, std::uint32_t w, std::uint32_t l, QString text, void* data) override;

    norva::pylon::uicore::CStandardTabControl* marketRow() const { return m_pMarketTabCtrl; }
    // The category row of a market tab id (1000 .. 6000); null for the options market.
    norva::pylon::uicore::CStandardTabControl* categoryRow(int marketTabId) const;
    norva::pylon::uicore::CBaseTabPage* tabPage(int tabId) const { return m_mapTabPages.value(tabId); }
    QWidget* pageWidget(int tabId) const;
    CQuoteDisclaimerWidget* disclaimer() const { return m_pDisclaimer; }
    QWidget* panelFrame() const;
    // A futures agreement fetch or a gate dialog is under way.
    bool gatePending() const { return m_bGatePending; }
    bool ipoFirstLoad() const { return m_bIpoFirstLoad; }
    bool ipoTabCurrent() const { return m_bIpoTabCurrent; }

    // The IPO page's address: the first time the configured one with "port" and "lang" in its
    // query, later the remembered one with "lang" replaced.
    static QString ipoPageUrl(bool firstLoad, const QString& configured, int port, const QString& remembered,
                              const QString& language);
    // "zh-hant" for the configured language 1, "zh-hans" otherwise.
    static QString ipoLanguageText();

signals:
    void sigDataChange(norva::pylon::data::IMessagePtr dataPtr);
    void sigTypeChange(int type);
    void sigShowTradingPage(int type);

public slots:
    void slotSettingDataChanged(int type, int value);
    void slotDataChange(norva::pylon::data::IMessagePtr dataPtr);
    void slotIPOSubcription();
    void slotIPOReleaseWeb();
    void slotIPOCreateWeb();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void initUi();
    void addMarketTab(int tabId, norva::pylon::uicore::CStandardTabControl* row);
    void addCategoryPanel(int tabId, norva::pylon::uicore::CStandardTabControl* row);
    norva::pylon::uicore::CStandardTabControl* addMarket(int tabId, const char* iconKey);
    void applyTextStyle(norva::pylon::uicore::CBaseTabPage* page);
    void placeDisclaimer();
    // Where the row's last shown tab ends, in the panel frame.
    int tabsEnd(const norva::pylon::uicore::CStandardTabControl* row) const;
    // The market tabs' spacing narrowed, as far as it goes, for them to end by the x.
    void fitMarketTabs(int right);
    void onMarketChanged(int index);
    void onHkCategoryChanged(int index);
    norva::pylon::ui::IIpoWebPage* ipoPage() const;
    void loadIpoPage(bool firstLoad);
    void runAgreementGate(int index);
    void fetchFuturesAgreement();
    void finishFuturesAgreement(QNetworkReply* reply);
    // Every page whose kind is in the list gets the call.
    void forEachPage(std::function<bool(norva::pylon::ui::QuotePageKind)> wanted,
                     const std::function<void(norva::pylon::ui::QuotePage&)>& call);

    norva::pylon::ui::QuotePageMaker m_maker;
    norva::pylon::uicore::CImageWidget* m_pBackground = nullptr;
    norva::pylon::uicore::CImageWidget* m_pPanelFrame = nullptr;
    norva::pylon::uicore::CStandardTabControl* m_pMarketTabCtrl = nullptr;
    norva::pylon::uicore::CStandardTabControl* m_pHKTabCtrl = nullptr;
    QMap<int, norva::pylon::uicore::CStandardTabControl*> m_categoryRows;  // by market tab id
    QMap<int, norva::pylon::ui::QuotePage> m_pages;                         // by tab id
    QVector<int> m_pageOrder;
    CQuoteDisclaimerWidget* m_pDisclaimer = nullptr;
    QMap<int, norva::pylon::uicore::CBaseTabPage*> m_mapTabPages;
    bool m_bIpoFirstLoad = true;
    bool m_bIpoTabCurrent = false;
    bool m_bIpoWaitsForChannel = false;  // a load asked for before the page channel listened
    bool m_bFirstShow = true;
    bool m_bGatePending = false;
    QNetworkAccessManager* m_pNetwork = nullptr;
    QPointer<QNetworkReply> m_pAgreementReply;
    QString m_strParam;
};
