#pragma once

#include <QMap>
#include <QPair>
#include <QString>
#include <QVector>

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <utility>

#include "common/msg/message_ptr.h"
#include "core/UiCore/Table/hpf_table_data.h"
#include "core/UiCore/Widgets/labels.h"
#include "datacenter/data_sub.h"

class QHBoxLayout;
class QTimer;
class QVBoxLayout;

namespace norva::common {
class InstrBaseInfo;
}  // namespace norva::common
namespace norva::quote {
class QuoteSnapshot;
}  // namespace norva::quote
namespace norva::pylon::datacenter {
class CGuiRecordRelay;
}  // namespace norva::pylon::datacenter
namespace norva::pylon::proxy {
class CProxyQuoteClient;
}  // namespace norva::pylon::proxy
namespace norva::pylon::uicore {
class CSimpleTextWidget;
class CTabBar;
class IBaseHpfTableModel;
}  // namespace norva::pylon::uicore

namespace norva::pylon::ui {

class CHistogramWidget;
class CHpfQuoterBaseData;
class CMinChartWidget;
class CPriceDataTable;

// What the two hot-spot boards share: the upper area (index tab bar and minute chart, the rise/fall
// distribution with its refresh time), the frame of the six ranking cards, the one-second refresh
// while the board is the active page, the sort lists taken from the user's data store and the row
// double-click. Each board says which cards, lists and queries it has. GUI thread; the store's and
// the rise/fall query's callbacks reach the board through relays, queued, and only while it lives.
class CHotSpotBoardBase : public uicore::CImageWidget
{
    Q_OBJECT

public:
    // (text source, tab data) of a tab bar.
    using TabList = QVector<QPair<QString, QVariant>>;
    // Rows a ranking asks for.
    static constexpr int kRankCount = 5;
    // How many pixels below the skin's text size a narrow board's cards may go.
    static constexpr int kSmallerSteps = 3;
    // Below this width the lower area's margins and the gaps between its cards narrow.
    static constexpr int kCompactBelow = 900;
    // The room the rise/fall chart keeps on a board tall enough for its full margins and titles.
    static constexpr int kTallHistogramHeight = 250;

    struct Card
    {
        uicore::CTabBar* tabBar = nullptr;  // null for a titled card
        uicore::CSimpleTextWidget* title = nullptr;
        CPriceDataTable* table = nullptr;
        uicore::IBaseHpfTableModel* model = nullptr;
        int tableId = 0;
        int nameWidth = 0;     // the name column's width when the card has room for it
        QVector<int> shown;    // the columns shown, in model order
        int row = 0;           // the row of cards it stands in, 0 the upper
        QHBoxLayout* header = nullptr;
        int tabWidth = 0;   // a tabbed card's bar width when the card has room for it
        int tabHeight = 0;  // its height on a tall board, 0 free
    };

    ~CHotSpotBoardBase() override;

    bool setActive(bool on, bool force = false) override;
    bool handleMsg(std::uint32_t code, std::uint32_t w, std::uint32_t l, QString text, void* data) override;
    void updateSkin() override;
    void onSettingChanged(int kind, int value);

    // "yyyy-MM-dd hh:mm" of the time at UTC+8, whatever the machine's zone.
    static QString chinaMinuteText(std::int64_t utcSeconds);
    // The clock of the time label (seconds since 1970 UTC); unset: the system clock. Tests pin it.
    static void setClock(std::function<std::int64_t()> clock);

    bool isInit() const { return m_bInit; }
    QTimer* timer() const { return m_pTimer; }
    uicore::CTabBar* tradeViewTabBar() const { return m_pTradeViewTabBar; }
    CMinChartWidget* minChart() const { return m_pMinChart; }
    CHistogramWidget* histogram() const { return m_pHistogram; }
    uicore::CSimpleTextWidget* updateTimeLabel() const { return m_pUpdateTimeLabel; }
    // The card of a target number, null before the lower area is built.
    const Card* card(int target) const;
    const QMap<int, Card>& cards() const { return m_cards; }
    const std::map<int, std::map<std::string, datacenter::RecordHandle>>& sortSubscriptions() const
    {
        return m_mapSortSubs;
    }
    int riseFallMode() const { return m_nRiseFallMode; }

signals:
    void sigSortData(data::IMessagePtr dataPtr, int type);
    void sigDataChange(data::IMessagePtr instrument);

protected slots:
    // The one-second refresh: the time label, then the board's queries.
    void slotTimeOut();
    // The minute chart takes the instrument of the index tab.
    void slotTradeViewChanged(int index);
    // A stored ranking for the card of target number type.
    void slotAddSortData(data::IMessagePtr dataPtr, int type);

protected:
    CHotSpotBoardBase(const QString& timerName, QWidget* parent);

    // Built by the constructor of the board (its own virtual calls are not yet the board's).
    void initTopArea(const TabList& indexTabs, const char* chartSubscriber, bool chartVisible, int indexBarWidth,
                     bool columnsStretch);
    // A card in a row of the lower area: a title, or a tab bar of width x height (height 0: free).
    Card& addTitledCard(QHBoxLayout* row, int target, int tableId, int nameWidth, int headerStretch);
    Card& addTabbedCard(QHBoxLayout* row, int target, int tableId, int nameWidth, const TabList& tabs, int width,
                        int height, int headerStretch);
    // The lower area's two rows of cards.
    std::pair<QHBoxLayout*, QHBoxLayout*> addCardRows(QVBoxLayout* lower);
    // The tab bar of a card, null before the lower area is built or for a titled card.
    uicore::CTabBar* cardTabBar(int target) const;
    // Shows the given columns of a card's table and hides the rest.
    void showColumns(int target, const QVector<int>& shown);
    // Columns 0 to last, then extra.
    static QVector<int> leadingColumns(int last, const QVector<int>& extra = {});
    // Shown columns by a tab bar's tab data.
    using TabColumns = QMap<int, QVector<int>>;
    // A tab of a card was chosen: the refresh runs at once, then the card shows the columns of the
    // tab's data. clearRows empties the table until the new list arrives.
    void tabChanged(int target, int index, const TabColumns& columns, bool clearRows = false);
    // The range card's columns: the first four and the amplitude column, or the next one (order
    // imbalance).
    static TabColumns rangeColumns(int amplitudeColumn);
    // The range card's tabs, the same on both boards.
    static const TabList& rangeTabs();
    // Fits the shown columns into the table's width at its font size: each figure column as wide
    // as its texts and its title, the name taking what is left (down to its first character, up to
    // its own width), then every column in proportion when even that is too wide; room over
    // goes to the figures.
    static void fitColumns(const Card& card);
    // Whether a card's figures and titles read whole at that size beside a name's first
    // character, or with fairName beside four characters of it.
    static bool fitsAt(const Card& card, int pixels, bool fairName = false);
    // Every card at the largest text size at which all of them fit (a narrow board takes smaller
    // text before it cuts a figure), then each card's columns.
    void fitCards();
    // One data-store subscription of a sort list, by its reply template.
    void subscribeSort(const std::shared_ptr<google::protobuf::Message>& templ, int target);
    // The same for a descending stock ranking of a zone by a sort field in a session.
    void subscribeStockSort(int zone, int field, int session, int target);
    // One descending stock ranking of kRankCount rows.
    static void queryStockSort(proxy::CProxyQuoteClient& proxy, int zone, int field, int quoteType, int session);
    // The intraday ranking by the current tab's field of a bar, when that is one of fields.
    static void queryTabSort(proxy::CProxyQuoteClient& proxy, uicore::CTabBar* bar, std::initializer_list<int> fields,
                             int zone, int quoteType);
    // The base part of a ranking row: the snapshot's common info (the instrument's exchange and
    // code without a snapshot), a stock of the product type. Returns the snapshot for the row to
    // take: a copy, or an empty one.
    static std::shared_ptr<norva::quote::QuoteSnapshot> startRankRow(
        CHpfQuoterBaseData& row, const norva::common::InstrBaseInfo& base,
        const std::shared_ptr<norva::quote::QuoteSnapshot>& snap, int productType);
    // The texts (and tips) of a bar's tabs; a bar of a width widens to its tabs when they need more.
    void setTabTexts(uicore::CTabBar* bar, const TabList& tabs, int width = 0);
    void setCardTabTexts(int target, const TabList& tabs);
    void retranslateCommon(const QStringList& titles);
    // The current tab's data of a tab bar, an invalid value without one.
    static QVariant currentTabData(uicore::CTabBar* bar);
    // 1 with a real-time right of the market type, else 0.
    int subQuoteType(const char* marketType) const;
    void sendRfCountQuery(int queryType);
    void refreshTimeLabel();

    // The board's own: the six cards and their subscriptions, the seven queries of a pass, a table's
    // model, a table's row from entry i of a reply (snapshot null when the reply has none there).
    virtual void buildCards(QVBoxLayout* lower) = 0;
    virtual void subscribeSortData() = 0;
    virtual void sendQueries() = 0;
    virtual uicore::IBaseHpfTableModel* makeModel() = 0;
    virtual uicore::HpfRowPtr makeRow(const norva::common::InstrBaseInfo& base,
                                      const std::shared_ptr<norva::quote::QuoteSnapshot>& snap, int productType,
                                      int session) = 0;
    // A reply the card's table should take (the US session table checks the session).
    virtual bool acceptsReply(int target, int session) const;
    virtual void emitRfCount(const data::IMessagePtr& carrier) = 0;

    void rfCountRsp(const data::IMessagePtr& dataPtr);

    bool m_bInit = false;
    // A language changed while the board was hidden: its upper columns are fitted at its showing.
    bool m_bFitWhenShown = false;
    QVBoxLayout* m_pMainLayout = nullptr;
    uicore::CTabBar* m_pTradeViewTabBar = nullptr;
    CMinChartWidget* m_pMinChart = nullptr;
    uicore::CSimpleTextWidget* m_pHistogramTitle = nullptr;
    uicore::CSimpleTextWidget* m_pUpdateTimeLabel = nullptr;
    CHistogramWidget* m_pHistogram = nullptr;
    QTimer* m_pTimer = nullptr;
    QString m_strTimerName;
    QMap<int, Card> m_cards;
    std::map<int, std::map<std::string, datacenter::RecordHandle>> m_mapSortSubs;
    // (type id, key) of each subscribed list -> target number.
    std::map<std::pair<int, std::string>, int> m_keyTargets;
    int m_nRiseFallMode = 0;
    bool m_bFitting = false;
    QVBoxLayout* m_pLowerLayout = nullptr;
    class CCardArea;
    CCardArea* m_pLower = nullptr;
    QHBoxLayout* m_pUpperLayout = nullptr;
    QVBoxLayout* m_pLeftColumn = nullptr;
    QVBoxLayout* m_pRightColumn = nullptr;
    // The board has a minute chart beside its histogram (at any width both fit in).
    bool m_bChartBeside = false;
    int m_nIndexBarWidth = 0;  // the index tab bar's width where the board has room
    QHBoxLayout* m_pTitleRow = nullptr;
    QVector<QHBoxLayout*> m_cardRows;
    std::shared_ptr<datacenter::CGuiRecordRelay> m_pSortRelay;
    std::shared_ptr<datacenter::CGuiRecordRelay> m_pRfRelay;

    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    struct Chrome;
    // The lower area's margins and card gaps for the board's width; for its height, the margins,
    // gaps and card titles a tall board has, or on a short one narrower ones, the cards their
    // rows whole and the rise/fall chart what they leave.
    void fitChrome();
    // The histogram beside the chart takes what its captions and totals need; a board too narrow
    // for both shows the histogram alone across the upper area, as the Hong Kong board does.
    void fitUpperColumns();
    void applyChrome(const Chrome& chrome, int histogramHeight, bool capLower);
    // What the lower area takes to show every card's rows whole, and the whole board with the
    // chart at that height.
    int lowerHeight(const Chrome& chrome) const;
    int boardHeight(const Chrome& chrome, int histogramHeight) const;
    int cardHeight(const Card& card, const Chrome& chrome) const;
    // A tabbed card's bar: its own height (its tabs' for a bar of none) up to the chrome's titles.
    static int tabBarHeight(const Card& card, const Chrome& chrome);
    void buildLowerArea();
    // A card's framed column in a row; a tab bar sits on the frame's top (margin 0).
    QVBoxLayout* addCardFrame(QHBoxLayout* row, int topMargin);
    // The header over the card's new table in its column; the card kept under target.
    Card& storeCard(QVBoxLayout* layout, QHBoxLayout* header, int headerStretch, int target, Card card, int nameWidth);
    void makeTable(Card& card, int nameWidth);
    void onStoredSort(const data::IMessagePtr& reply);
};

}  // namespace norva::pylon::ui
