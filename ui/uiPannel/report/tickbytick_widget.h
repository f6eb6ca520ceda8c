#pragma once

#include <QList>
#include <QString>
#include <QVariantList>

#include <cstdint>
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
// in its selector. GUI thread; history replies come back through a relay.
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

private:
    void createUI();
    void reqHisTradeData(int session);
    void recolourAll();
    void addColumnView(const TickDataPtr& tick);
    void fillStrip();
    // The list row, the tick list entry and a new strip column when one is due; no strip fill.
    void addTradeTick(const std::shared_ptr<norva::quote::TradeTick>& tick, bool history);
    void onHistoryRecord(const std::shared_ptr<google::protobuf::Message>& record);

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
    std::shared_ptr<datacenter::CGuiRecordRelay> m_pHistoryRelay;
};

}  // namespace norva::pylon::ui
