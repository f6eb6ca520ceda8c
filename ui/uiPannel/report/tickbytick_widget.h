#pragma once

#include <QList>
#include <QString>
#include <QVariantList>

#include <QElapsedTimer>

#include <cstdint>
#include <deque>
#include <memory>
#include <google/protobuf/message.h>
#include <string>
#include <vector>

#include "core/UiCore/Widgets/base_widget.h"
#include "ui/uiComponent/tickbytick_view/tickbytick_view.h"

class QScrollArea;

namespace norva::common {
class InstrumentInfo;
}
namespace norva::quote {
class QueryTradeTickMsgRsp;
class QuoteSnapshot;
class TradeTick;
}  // namespace norva::quote
namespace norva::pylon::datacenter {
class CGuiRecordRelay;
}
namespace norva::pylon::uicore {
class CLabel;
class CPushButton;
class CWidgetList;
}  // namespace norva::pylon::uicore

namespace norva::pylon::ui {

class CGearSelectorWidget;

// The trades of one instrument, newest last: the live ticks the page passes on and, as the user
// scrolls to the oldest end, earlier ones in pages of 40 from the quote server; one list (beside
// the book) or a strip of up to six columns of six (under it); for US stocks the session chosen
// in its selector. The newest page is asked at once and again from the first live trade that
// follows, which it then ends with: the trades between the first page's start and the live ones
// are neither lost nor shown twice. A tape whose live ticks stopped for a while (interruptTape)
// is loaded anew when it is shown again. GUI thread; history replies come back through a relay
// of their request's own.
class CTickByTickWidget : public uicore::CBaseWidget
{
    Q_OBJECT

public:
    static constexpr int kHistoryPage = 40;
    static constexpr int kStripColumns = 6;
    static constexpr int kStripRows = 6;
    static constexpr int kColumnWidth = 188;
    // The list keeps the newest ticks of a busy day and no more; no history is asked while full.
    static constexpr int kMaxListTicks = 20000;
    // A page asked before the oldest held that has not come by then is asked again.
    static constexpr int kPageWaitMs = 10000;
    static constexpr int kSessionButtonId = 8889;
    static constexpr std::uint32_t kPriceClicked = 5000010;
    static constexpr std::uint32_t kSessionChosen = 5000043;

    explicit CTickByTickWidget(QWidget* parent = nullptr);
    ~CTickByTickWidget() override;

    void setDirection(int nDirection);
    int direction() const { return m_nDirection; }
    void updateInstInfo(const std::shared_ptr<norva::common::InstrumentInfo>& instrument);
    void setUsSessionType(int sessionType);
    void updateSnapShot(const std::shared_ptr<norva::quote::QuoteSnapshot>& snapshot);
    void UpdateTradeData(const std::shared_ptr<norva::quote::TradeTick>& tick, bool history);
    // A burst in the order of as many UpdateTradeData calls, shown the same, with the list
    // scrolled and the strip refilled once for all of them.
    void UpdateTradeTicks(const std::vector<std::shared_ptr<norva::quote::TradeTick>>& ticks, bool history);
    void UpdateUSTradeData(const std::shared_ptr<google::protobuf::Message>& message, bool history);
    void clearValues();
    // Live ticks stopped reaching the tape (the view hidden, its subscription or the quote link
    // down): the tape is loaded anew at the next resumeTape or show.
    void interruptTape();
    // An interrupted tape loaded anew while the view is shown: the newest page again.
    void resumeTape();
    bool tapeInterrupted() const { return m_bTapeInterrupted; }
    void setRiseFallMode(int mode);
    void retranslateUi() override;
    bool handleMsg(std::uint32_t code, std::uint32_t w, std::uint32_t l, QString text, void* data) override;

    int sessionType() const { return m_nSessionType; }
    std::int64_t historyStartTime() const { return m_nHisStartTime; }
    CTickByTickView* listView() const { return m_pListView; }
    const QList<CTickByTickView*>& columnViews() const { return m_columnViews; }
    const QList<TickDataPtr>& tickList() const { return m_tickList; }
    uicore::CLabel* titleLabel() const { return m_pTitle; }
    uicore::CPushButton* sessionButton() const { return m_pSessionButton; }
    CGearSelectorWidget* sessionSelector() const { return m_pSelector; }
    QScrollArea* columnArea() const { return m_pColumnArea; }
    // Asks the next page of history (the scroll triggers' request).
    void requestHistory() { reqHisTradeData(m_nSessionType); }
    // Every tick of the list, oldest first, as (time, price, volume) rows: what the widget tree
    // reads (the list is fed whichever presentation shows).
    Q_INVOKABLE QVariantList visibleCellTexts() const;
    // 0 rise, 1 fall, 2 flat against the reference of the stored snapshot.
    int priceTrend(std::int64_t price) const;

signals:
    void sigUpdateDataToUserCenter(std::string data);

public slots:
    void slotUpdateDataToUserCenter(std::string data);
    void slotItemClicked(QString price);
    void slotSessionTypeItemClicked(int index);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void enterEvent(QEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    using TickPtr = std::shared_ptr<norva::quote::TradeTick>;
    // What a request asks: the newest page (first from now, then again from the first live
    // trade) or a page before the oldest held.
    enum class PageKind { Newest, Earlier };
    // Where the newest page stands: asked or held from now, asked from the first live trade,
    // merged with the live ones.
    enum class NewestPage { FromNow, FromLive, Merged };

    void createUI();
    // The tape emptied and its newest page asked from now.
    void loadTape();
    void reqHisTradeData(int session);
    void askPage(PageKind kind, std::int64_t start);
    void onPageRecord(PageKind kind, const std::shared_ptr<google::protobuf::Message>& record);
    // The reply is of the shown instrument and session.
    bool isOwnPage(const norva::quote::QueryTradeTickMsgRsp& reply) const;
    // A page of the shown instrument and session: its trades older than the oldest held, before it.
    void prependPage(const norva::quote::QueryTradeTickMsgRsp& reply);
    // The page asked from the first live trade: the held ones before it, then it and the live
    // ones merged by time, each trade once.
    void mergeAnchoredPage(const norva::quote::QueryTradeTickMsgRsp& reply);
    // A live tick the anchored page already brought.
    bool takenByPage(const norva::quote::TradeTick& tick);
    // The ticks into the list and the strip, the strip filled once; the first one taken.
    TickPtr showTicks(const std::vector<TickPtr>& ticks, bool history);
    void recolourAll();
    void addColumnView(const TickDataPtr& tick);
    void fillStrip();
    // The list row, the tick list entry and a new strip column when one is due; no strip fill.
    // False for a tick at no price, which is left out.
    bool addTradeTick(const std::shared_ptr<norva::quote::TradeTick>& tick, bool history);
    // The first live tick of a loaded tape: the newest page is asked again from it.
    void anchorOn(const TickPtr& tick);

    uicore::CWidgetList* m_pTitleRow = nullptr;
    uicore::CLabel* m_pTitle = nullptr;
    uicore::CPushButton* m_pSessionButton = nullptr;
    CTickByTickView* m_pListView = nullptr;
    QScrollArea* m_pColumnArea = nullptr;
    uicore::CBaseWidget* m_pColumnContent = nullptr;
    QList<CTickByTickView*> m_columnViews;
    CGearSelectorWidget* m_pSelector = nullptr;
    std::shared_ptr<norva::common::InstrumentInfo> m_instrument;
    std::shared_ptr<norva::quote::QuoteSnapshot> m_snapshot;
    int m_nSessionType = 0;
    std::int64_t m_nHisStartTime = 0;
    int m_nDirection = 0;
    int m_nColumnCounter = 0;
    int m_nRiseFallMode = 0;
    bool m_bRefColored = false;
    bool m_bMouseIn = false;
    QList<TickDataPtr> m_tickList;
    // The list's ticks as they came, oldest first, for merging a page into them.
    std::deque<TickPtr> m_tape;
    // The first live tick since the tape was loaded, once the newest page is asked from it.
    TickPtr m_anchor;
    NewestPage m_eNewest = NewestPage::FromNow;
    bool m_bNewestPending = false;
    // Ticks of the anchored page newer than every live one held then: they come live too.
    std::deque<TickPtr> m_pageTail;
    bool m_bTapeInterrupted = false;
    // One relay per request kind: a new request drops the reply of the one it replaces.
    std::shared_ptr<datacenter::CGuiRecordRelay> m_pNewestRelay;
    std::shared_ptr<datacenter::CGuiRecordRelay> m_pEarlierRelay;
    QElapsedTimer m_earlierAsked;
};

}  // namespace norva::pylon::ui
