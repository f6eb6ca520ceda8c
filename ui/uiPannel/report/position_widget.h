#pragma once

#include <QColor>
#include <QString>
#include <QVariantList>
#include <QWidget>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "bussiness/services/login_status.h"
#include "core/UiCore/Widgets/base_widget.h"
#include "datacenter/data_sub.h"

class QLabel;
class QStackedWidget;
class QTimer;

namespace norva::common {
class InstrumentInfo;
}
namespace norva::quote {
class PushBrokerSnapshot;
class QuoteOrderBookData;
class QuoteSnapshot;
}  // namespace norva::quote
namespace norva::trade_gateway {
class FutureOrderInfo;
}
namespace norva::ayers_gateway {
class QryClientOrderSubRsp;
}
namespace norva::pylon::uicore {
class CPushButton;
class CSimpleTextWidget;
}  // namespace norva::pylon::uicore

namespace norva::pylon::ui {

class CBrokerPopupDlg;
class CBuySellWidget;
class CGearSelectorWidget;

// The bar of the best bid's share of the best bid and ask volumes: badges "买" and "卖", two bars
// that meet at the share and the two percentages. Horizontal (41 px high) or vertical (47 px
// wide). GUI thread.
class CTradeRatioWidget : public QWidget, public uicore::ISkin
{
    Q_OBJECT
    Q_INTERFACES(norva::pylon::uicore::ISkin)

public:
    explicit CTradeRatioWidget(QWidget* parent = nullptr);

    // Schedules a paint.
    void setRatio(double ratio);
    double ratio() const { return m_dRatio; }
    void setOrientation(int orientation) { m_nOrientation = orientation; }
    int orientation() const { return m_nOrientation; }
    // The two texts the bar writes: r × 100 and (1 − r) × 100 with two decimals and "%".
    QString buyText() const;
    QString sellText() const;

    void updateSkin() override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    double m_dRatio = 0.5;
    int m_nOrientation = 0;
    QColor m_buyColor;
    QColor m_sellColor;
    int m_nBarThickness = 12;
};

// The order book of the instrument pages: 1, 5 or 10 levels side by side (horizontal) or asks over
// bids (vertical), the ratio bars, the user's pending orders marked on their levels, the level-1
// badge, and on the stock page (kind 35) the broker popup beside a hovered level. A clicked price
// goes up the chain as 5 / 5000010. GUI thread; the order-store callbacks only emit sigInfoData.
class CPositionWidget : public uicore::CBaseWidget
{
    Q_OBJECT

public:
    using InstrumentPtr = std::shared_ptr<norva::common::InstrumentInfo>;
    using MessagePtr = std::shared_ptr<google::protobuf::Message>;

    static constexpr int kFuturesPage = 34;
    static constexpr int kStockPage = 35;
    static constexpr std::uint32_t kPriceClicked = 5000010;
    static constexpr int kDirectionButtonId = 500008;
    static constexpr int kLevelButtonId = 500009;

    CPositionWidget(int kind, QWidget* parent = nullptr);
    ~CPositionWidget() override;

    void updateInstInfo(const InstrumentPtr& instrument);
    void updateSnapShot(const std::shared_ptr<norva::quote::QuoteSnapshot>& snapshot);
    void updateOrderBook(const std::shared_ptr<norva::quote::QuoteOrderBookData>& book);
    void updateBrokerSnapShot(const std::shared_ptr<norva::quote::PushBrokerSnapshot>& snapshot);
    // Replaces the stored book without drawing (may be null).
    void setOrderBookData(const std::shared_ptr<norva::quote::QuoteOrderBookData>& book);
    void setRiseFallMode(int mode);
    void clearValues();
    int levelCount() const { return m_nLevelCount; }
    int direction() const { return m_nDirection; }
    bool isUsStockMode() const { return m_bUsStockMode; }
    void setLevelCount(int count);
    void setDirection(int direction) { slotSelecDirItemClicked(direction); }

    void retranslateUi() override;
    bool handleMsg(std::uint32_t code, std::uint32_t w, std::uint32_t l, QString text, void* data) override;

    // Read by the tests and the widget tree.
    CBuySellWidget* column(int direction, int side) const;
    CTradeRatioWidget* ratioBar(int direction) const { return direction == 0 ? m_pHorRatio : m_pVerRatio; }
    CBrokerPopupDlg* brokerPopup() const { return m_pBrokerPopup; }
    CGearSelectorWidget* levelSelector() const { return m_pLevelSelector; }
    CGearSelectorWidget* directionSelector() const { return m_pDirSelector; }
    QLabel* countBadge() const { return m_pCountBadge; }
    uicore::CPushButton* levelButton() const { return m_pLevelButton; }
    uicore::CPushButton* directionButton() const { return m_pDirButton; }
    int hoveredLevel() const { return m_nHoveredLevel; }
    std::size_t orderSubscriptionCount() const { return m_vecSubs.size(); }
    // The levels shown, best first, as ("买" or "卖", level, price, volume) rows: what the widget
    // tree reads.
    Q_INVOKABLE QVariantList visibleCellTexts() const;
    // Fixed height of the panel for a level count and a direction.
    static int panelHeight(int levels, int direction);

signals:
    void sigInfoData(std::shared_ptr<google::protobuf::Message> messagePtr);
    void sigDirectionChanged(int nDirection);
    void sigCountChanged(int nCount);

public slots:
    void slotItemClicked(QString price);
    void slotPendingOerderSub(norva::pylon::bussiness::EInitAccStatus status, QString description);
    void slotUpdateInfoData(std::shared_ptr<google::protobuf::Message> messagePtr);
    void slotGearSelectorItemClicked(int index);
    void slotSelecDirItemClicked(int index);
    void handleTimeout();
    void slotUpdateCountUI();

protected:
    // The broker popup is a window of its own: it goes with the book and with the pointer.
    void hideEvent(QHideEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    void initUi();
    void applyUsMode();
    // 0 rise, 1 fall, 2 equal or no reference.
    int priceDirection(qint64 price) const;
    bool hasPendingOrder(const std::string& code, double price, int side) const;
    void showBrokerPopup(int side, int level);
    bool isLevelOneStock() const;
    // Shows "剩余N" and keeps one level when the user holds the level-1 right for this HK stock.
    bool applyLevelOneRule();

    int m_nKind;
    InstrumentPtr m_instrument;
    std::shared_ptr<norva::quote::QuoteSnapshot> m_snapshot;
    std::shared_ptr<norva::quote::QuoteOrderBookData> m_book;
    int m_nLevelCount = 10;
    int m_nDirection = 0;
    bool m_bUsStockMode = false;
    bool m_bFirstBook = false;
    int m_nHoveredLevel = 0;
    int m_nRiseFallMode = 0;
    std::vector<datacenter::RecordHandle> m_vecSubs;
    std::map<std::string, std::shared_ptr<norva::trade_gateway::FutureOrderInfo>> m_futureOrders;
    std::map<std::string, std::shared_ptr<norva::ayers_gateway::QryClientOrderSubRsp>> m_stockOrders;

    uicore::CPushButton* m_pDirButton = nullptr;
    uicore::CSimpleTextWidget* m_pTitle = nullptr;
    QLabel* m_pCountBadge = nullptr;
    uicore::CPushButton* m_pLevelButton = nullptr;
    QStackedWidget* m_pPages = nullptr;
    CTradeRatioWidget* m_pHorRatio = nullptr;
    CTradeRatioWidget* m_pVerRatio = nullptr;
    CBuySellWidget* m_pHorBid = nullptr;
    CBuySellWidget* m_pHorAsk = nullptr;
    CBuySellWidget* m_pVerBid = nullptr;
    CBuySellWidget* m_pVerAsk = nullptr;
    CGearSelectorWidget* m_pDirSelector = nullptr;
    CGearSelectorWidget* m_pLevelSelector = nullptr;
    CBrokerPopupDlg* m_pBrokerPopup = nullptr;
    QTimer* m_pTimer = nullptr;
};

}  // namespace norva::pylon::ui
