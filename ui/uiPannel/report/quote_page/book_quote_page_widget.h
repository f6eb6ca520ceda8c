#pragma once

#include <QElapsedTimer>
#include <QString>

#include <memory>
#include <vector>

#include "ui/uiPannel/report/quote_page/quote_page_base_widget.h"

class QScrollArea;
class QTimer;
class QVBoxLayout;

namespace norva::pylon::uicore {
class CPushButton;
}

namespace norva::pylon::ui {

class CPositionWidget;
class CTickByTickWidget;

// The base of the stock and futures pages, the two with an order book: under the tab "报价" the
// page's grid with its fold button, then a scroll area with the order book and the tick view,
// stacked or side by side with a line between. Live ticks reach the tick view together, at most
// once per 16 ms: a busy instrument's ticks one by one would paint the view for each; ticks still
// waiting when the page switches instrument are dropped. Ticks the tick view missed (dropped
// while it was hidden, or none pushed while released or off line) make it load its tape anew
// once it is shown and subscribed again. GUI thread.
class CBookQuotePageWidget : public CQuotePageBaseWidget
{
    Q_OBJECT

public:
    static constexpr int kFoldButtonId = 111;

    // The scroll content first: the forwarding does not get into the scroll area.
    bool setActive(bool on, bool force = false) override;
    int direction() override;
    int levelCount() override;
    void updateSkin() override;

    uicore::CPushButton* foldButton() const { return m_pFoldButton; }
    bool detailFolded() const { return m_bDetailFold; }
    CPositionWidget* orderBook() const { return m_pPosition; }
    CTickByTickWidget* tickView() const { return m_pTickByTick; }
    uicore::CBaseWidget* scrollContent() const { return m_pScrollContent; }

protected slots:
    // The order book's direction: 0 the tick view under the book, else beside it.
    virtual void slotDirectionChanged(int nDirection) = 0;

protected:
    // prefix: the start of the object names ("future", "stock"); visibleOnly: ticks are dropped,
    // not kept, while the tick view is hidden.
    CBookQuotePageWidget(const char* prefix, bool visibleOnly, QWidget* parent);

    // Into the quote tab's column under the grid: 3 px, the fold button (hidden, named name),
    // 9 px and a line.
    void addFoldButton(QVBoxLayout* tabLayout, const QString& name);
    // The fold flag flipped, the button's image with it; the new flag.
    bool toggleFold();
    // The scroll area on the quote tab, its content widget, and in it the box of the order book
    // (of that kind) over the tick view.
    void createScrollArea(Qt::ScrollBarPolicy vertical, const QString& styleSheet);
    void createBookTicks(int bookKind);
    // The book's direction and count signals, the watch-list records, the tick view's direction.
    void connectBook();
    // The book and the tick view stacked, or side by side with each stretch and the tick view
    // as high as the book.
    void layBookTicks(int direction, int stretch);
    // The trade ticks, the order book's levels and the page's stored messages dropped.
    void clearBookData();
    // The instruments' trade ticks at the quote server in a session.
    void subscribeTicks(const std::vector<QuoteInstrumentPtr>& instruments, bool subscribe, int session);
    // The stored trade tick for the tick view, with the others of its 16 ms.
    void queueTradeTick();
    // The tick view's tape lost its live ticks (released at the quote server, or a tick dropped
    // while the view was hidden) / may go on (subscribed again).
    void ticksMissed();
    void ticksResumed();
    void quoteLinkChanged(bool up) override;

    bool m_bDetailFold = true;
    uicore::CPushButton* m_pFoldButton = nullptr;
    QScrollArea* m_pScrollArea = nullptr;
    uicore::CBaseWidget* m_pScrollContent = nullptr;
    uicore::CBaseWidget* m_pBookTicksBox = nullptr;
    CPositionWidget* m_pPosition = nullptr;
    CTickByTickWidget* m_pTickByTick = nullptr;
    uicore::CImageWidget* m_pVerLine = nullptr;

private:
    void flushTicks();

    const QString m_strPrefix;
    const bool m_bVisibleOnly;
    std::vector<std::shared_ptr<norva::quote::TradeTick>> m_pendingTicks;
    QTimer* m_pTickTimer = nullptr;
    QElapsedTimer m_tickClock;
    qint64 m_nTickSlot = -1;
};

}  // namespace norva::pylon::ui
