#pragma once

#include <QDate>
#include <QMap>
#include <QString>
#include <QTimer>
#include <QVariant>

#include <cstdint>
#include <limits>
#include <memory>

#include "core/UiCore/Widgets/labels.h"

class QGraphicsOpacityEffect;
class QScrollArea;

namespace norva::common {
class InstrumentInfo;
}
namespace norva::trade_gateway {
class FutureOrderInfo;
class InsertOrderReq;
}  // namespace norva::trade_gateway
namespace norva::ayers_gateway {
class QryClientOrderSubRsp;
}
namespace norva::mt5 {
class OrderAddReq;
}
namespace norva::pylon::uicore {
class CPushButton;
class CSimpleTextWidget;
class CStandardTabControl;
class CWidgetList;
}  // namespace norva::pylon::uicore

namespace norva::pylon::ui {

class COrderParamPage;

// The frame of every order ticket: the title row ("交易" and the hide button 301), a tab control of
// parameter pages and the hidden "改单中" banner, which takes the caption's place while it shows.
// It keeps the side pressed last (272, 273, 361; -1 before any), follows the current tab, copies
// an existing order into the page and turns the page's fields into gateway requests. GUI thread.
class COrderParamPanel : public uicore::CBaseBorderWidget
{
    Q_OBJECT

public:
    using InstrumentPtr = std::shared_ptr<norva::common::InstrumentInfo>;

    static constexpr int kHideButtonId = 301;
    static constexpr int kTabControlId = 300;

    COrderParamPanel(QWidget* parent, bool scrollable);
    ~COrderParamPanel() override;

    COrderParamPage* addTabPage(const QString& title, int id, const QString&, const QString&);
    COrderParamPage* currentPage() const { return m_pCurrentPage; }
    COrderParamPage* page(int id) const { return m_pages.value(id); }
    int side() const { return m_nSide; }
    int tabControlId() const { return m_nTabControlId; }
    uicore::CStandardTabControl* tabControl() const { return m_pTabControl; }
    uicore::CWidgetList* modifyingBanner() const { return m_pBanner; }
    QScrollArea* scrollArea() const { return m_pScrollArea; }
    double scrollBarOpacity() const { return m_dOpacity; }

    InstrumentPtr getCurrentInstrument() const;
    void setInstrumentCode(const QString& code, bool notify);
    QWidget* setParamEnabled(int id, bool on);
    void setPrice(const QString& text);
    int getPriceDigits() const;
    void setCodeSearchFilter(int kind);
    void loadFutureOrder(const std::shared_ptr<norva::trade_gateway::FutureOrderInfo>& order);
    void loadStockOrder(const std::shared_ptr<norva::ayers_gateway::QryClientOrderSubRsp>& order, bool forModify);
    // The ticket is for a new order again: the choices a load replaced (order type, validity and
    // date, T+1, the US pre-market choice) are the trader's once more; the loaded order's terms, its side with its price and
    // quantity, stay. Nothing without a load.
    void restoreTraderChoices();
    bool holdsLoadedOrder() const { return m_choices.held; }
    void applyRiseFallColor(int kind, int value);

    // Request builders and the ticket check (order_request_builders.cpp).
    std::shared_ptr<norva::trade_gateway::InsertOrderReq> GetOrderReqByParam(bool futures);
    std::shared_ptr<norva::mt5::OrderAddReq> GetMT5OrderReqByParam();
    // True when the ticket is not fit for an order; the user was told why.
    bool checkOrderParam();
    // The same for a one-click MT5 order of that many lots instead of the ticket's volume.
    bool checkMt5FastOrder(double lots);
    bool isModifying() const;
    std::int64_t checkStockLotSize();

    bool handleMsg(std::uint32_t msg, std::uint32_t w, std::uint32_t l, QString text, void* result) override;
    void retranslateUi() override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // What the trader chose before an order was loaded over it.
    struct TraderChoices
    {
        bool held = false;
        QVariant orderType;
        QVariant validity;
        QDate date;
        int tPlusOne = -1;  // -1 no box, else checked
        int preMarket = -1;  // -1 no choice, else the radio checked
    };

    // Once per load: a second load before the return keeps the trader's first choices.
    void keepTraderChoices();
    bool checkTicket(bool withMt5Volume);
    // True when lots is no volume or below the instrument's minimum; the user was told why.
    bool checkMt5Volume(double lots);
    void onScrolled();
    void onFadeTick();
    // What the vertical bar fades to.
    double restingOpacity() const;
    void placeBanner();

    COrderParamPage* m_pCurrentPage = nullptr;
    QMap<int, COrderParamPage*> m_pages;
    uicore::CStandardTabControl* m_pTabControl = nullptr;
    uicore::CSimpleTextWidget* m_pCaption = nullptr;
    uicore::CWidgetList* m_pBanner = nullptr;
    uicore::CSimpleTextWidget* m_pBannerText = nullptr;
    uicore::CPushButton* m_pHideButton = nullptr;
    int m_nTabControlId = kTabControlId;
    int m_nSide = -1;
    bool m_bScrollable;
    QTimer m_holdTimer;
    QTimer m_fadeTimer;
    QScrollArea* m_pScrollArea = nullptr;
    QGraphicsOpacityEffect* m_pOpacity = nullptr;
    double m_dOpacity = 0;
    TraderChoices m_choices;
};

// One-click orders built from the ticket with the caller's quantity and side; empty without a
// page or an instrument. shownPrice is the price the quick box's half showed at the press: it is
// the order's price, on the instrument's grid (a buy rounded down, a sell up: never worse than the
// press), where the ticket's order type carries one; NaN leaves the ticket's price (a market order
// keeps its own either way). GUI thread.
std::shared_ptr<norva::trade_gateway::InsertOrderReq> GetFutureReqByFast(
    COrderParamPanel* ticket, double quantity, bool sell, double shownPrice = std::numeric_limits<double>::quiet_NaN());
std::shared_ptr<norva::trade_gateway::InsertOrderReq> GetStockReqByFast(
    COrderParamPanel* ticket, double quantity, bool sell, double shownPrice = std::numeric_limits<double>::quiet_NaN());
// lots in lots; the request carries ten-thousandths. A shown price, at the instrument's digits,
// stands for the page's ask (buy) or bid (sell); empty with neither.
std::shared_ptr<norva::mt5::OrderAddReq> GetMT5ReqByFast(COrderParamPanel* ticket, double lots, bool sell,
                                                         double shownPrice = std::numeric_limits<double>::quiet_NaN());

}  // namespace norva::pylon::ui
