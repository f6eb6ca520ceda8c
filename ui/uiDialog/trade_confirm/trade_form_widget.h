#pragma once

#include <QMap>
#include <QString>
#include <QVector>

#include <limits>
#include <map>
#include <memory>
#include <string>

#include "bussiness/services/login_status.h"
#include "common/msg/message_ptr.h"
#include "core/UiCore/Widgets/labels.h"
#include "datacenter/data_sub.h"

namespace norva::common {
class InstrumentInfo;
}
namespace norva::trade_gateway {
class InsertOrderReq;
}
namespace norva::mt5 {
class OrderAddReq;
class QueryOrderRsp;
}
namespace norva::pylon::datacenter {
class IDataCenter;
class CGuiRecordRelay;
}
namespace norva::pylon::proxy {
class CProxyQuoteClient;
}
namespace norva::pylon::zhongtai {
class CZhongTaiClient;
}
namespace norva::pylon::uicore {
class CPushButton;
class CSimpleTextWidget;
class CWidgetList;
}
class QVBoxLayout;

namespace norva::pylon::ui {

class CAttributeItem;

// What the confirmation form works with; the business center's unless given others (tests,
// the gallery).
struct CTradeFormServices
{
    std::shared_ptr<datacenter::IDataCenter> dataCenter;
    std::shared_ptr<proxy::CProxyQuoteClient> quoteProxy;
    std::shared_ptr<zhongtai::CZhongTaiClient> zhongTai;

    // GUI thread.
    static CTradeFormServices fromCenter();
};

// The confirmation a trade panel lays over its page before an order, a change or a cancellation
// goes out: the request row by row, the stock fee estimate, one warning when the order looks
// risky. It sends nothing: "确定" hands 5000001 with the action up to the panel, which sends the
// request the form showed (confirmedOrderReq, confirmedMt5Req); "取消" and the close button hand
// 5000001 with 0. GUI thread, except where a slot says otherwise.
class CTradeFormWidget : public uicore::CImageWidget
{
    Q_OBJECT

public:
    enum EMarket
    {
        MarketStock = 0,
        MarketFutures = 1,
        MarketMt5 = 2,
    };
    enum ERow
    {
        RowOrderNo = 1,
        RowSide = 2,
        RowType = 3,
        RowTrigger = 4,
        RowPrice = 5,
        RowStopLoss = 6,
        RowTakeProfit = 7,
        RowQuantity = 8,
        RowValidity = 9,
        RowFee = 10,
        RowAmount = 11,
        RowChase = 12,
        RowGradient = 13,
        RowPreMarket = 14,
    };
    static constexpr std::uint32_t kFormMsg = 5000001;
    static constexpr int kCloseId = 101;
    static constexpr int kOkId = 102;
    static constexpr int kCancelId = 103;
    static constexpr double kNoPrice = -100000000.0;

    CTradeFormWidget(int market, QWidget* parent = nullptr, CTradeFormServices services = CTradeFormServices::fromCenter());
    ~CTradeFormWidget() override;

    // Stock and futures forms; the request is copied, and that copy is what "确定" confirms.
    void setOrderInfo(const std::shared_ptr<trade_gateway::InsertOrderReq>& request, bool preMarket, int action);
    // MT5 form: a new order, its price decimals.
    void setMt5OrderInfo(const std::shared_ptr<mt5::OrderAddReq>& request, int digits, int action);
    // MT5 form: the working order to change (17) or delete (18).
    void setMt5OrderChangeInfo(const std::shared_ptr<mt5::QueryOrderRsp>& order, int digits, int action);
    void setMarketIcon(int exchange, int category);
    // As a click on the close button.
    void closeForm();

    // The request shown, the one the panel sends on "确定".
    std::shared_ptr<trade_gateway::InsertOrderReq> confirmedOrderReq() const { return m_pOrderReq; }
    std::shared_ptr<mt5::OrderAddReq> confirmedMt5Req() const { return m_pMt5Req; }
    // The MT5 working order shown for a change or a deletion, as shown.
    std::shared_ptr<mt5::QueryOrderRsp> confirmedMt5Order() const { return m_pMt5Order; }

    QString rowTitle(int id) const;
    static QString titleForAction(int action);
    // The warning for the request shown, empty when none.
    QString checkWarnings() const;

    bool handleMsg(std::uint32_t msg, std::uint32_t w, std::uint32_t l, QString text, void* result) override;
    void retranslateUi() override;

    int market() const { return m_nMarket; }
    int action() const { return m_nAction; }
    int baseHeight() const { return m_nBaseHeight; }
    double referencePrice() const { return m_dReferencePrice; }
    CAttributeItem* row(int id) const;
    uicore::CSimpleTextWidget* titleText() const { return m_pTitle; }
    uicore::CSimpleTextWidget* instrumentText() const { return m_pInstrumentText; }
    uicore::CSimpleTextWidget* tPlusOneText() const { return m_pTPlusOne; }
    uicore::CLabel* marketIcon() const { return m_pMarketIcon; }
    uicore::CLabel* warningLabel() const { return m_pWarningLabel; }
    uicore::CWidgetList* warningPanel() const { return m_pWarningPanel; }
    uicore::CLabel* noteLabel() const { return m_pNoteLabel; }
    uicore::CPushButton* okButton() const { return m_pOk; }
    uicore::CPushButton* cancelButton() const { return m_pCancel; }
    uicore::CPushButton* closeButton() const { return m_pClose; }
    // The quote feed's instrument at the proxy, null when none is held.
    std::shared_ptr<common::InstrumentInfo> feedInstrument() const { return m_pFeedInstrument; }

signals:
    void sigPredictData(norva::pylon::data::IMessagePtr messagePtr);
    void sigLastSubData(norva::pylon::data::IMessagePtr priceData);

public slots:
    void slotPredictData(norva::pylon::data::IMessagePtr messagePtr);
    void slotLastSubData(norva::pylon::data::IMessagePtr priceData);
    // Queued from the trade client's thread: at a stock login, the fee replies of the account.
    void slotLoginStatus(norva::pylon::bussiness::EInitAccStatus status, QString description);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    using InstrumentPtr = std::shared_ptr<common::InstrumentInfo>;

    void buildUi();
    void resetForm();
    void retranslateTexts();
    void setRowValue(int id, const QString& text);
    void setRowVisible(int id, bool visible);
    void grow(int amount);
    void growForWrappedInstrument();
    void fillFutures(const trade_gateway::InsertOrderReq& req);
    void fillStock(const trade_gateway::InsertOrderReq& req);
    void showInstrumentMissing(const std::string& code);
    QString sideColor(const QString& text) const;

    // The quote feed and the warnings.
    void subscribeQuote(const InstrumentPtr& instrument);
    void unsubscribeQuote();
    void loadStoredQuote(const InstrumentPtr& instrument);
    void askProxy(const InstrumentPtr& instrument, bool subscribe);
    int quoteLevel(const InstrumentPtr& instrument) const;
    void showWarning();
    // 预估总金额 from the fee reply and, for a market order, the market's price now.
    void showAmount();
    // "确定" of an MT5 change or order whose expiry is gone: told, and true.
    bool refuseGoneMt5Expiry();

    int m_nMarket;
    CTradeFormServices m_services;
    uicore::CSimpleTextWidget* m_pTitle = nullptr;
    uicore::CPushButton* m_pClose = nullptr;
    uicore::CLabel* m_pMarketIcon = nullptr;
    uicore::CSimpleTextWidget* m_pInstrumentText = nullptr;
    QVector<CAttributeItem*> m_rows;
    QMap<int, int> m_rowIndex;
    uicore::CSimpleTextWidget* m_pTPlusOne = nullptr;
    uicore::CLabel* m_pWarningLabel = nullptr;
    uicore::CWidgetList* m_pWarningPanel = nullptr;
    uicore::CLabel* m_pNoteLabel = nullptr;
    uicore::CPushButton* m_pOk = nullptr;
    uicore::CPushButton* m_pCancel = nullptr;
    int m_nSubscriberId = 0;
    int m_nBaseHeight = 0;
    int m_nAction = 0;
    double m_dReferencePrice = kNoPrice;
    // The fee reply's charge for the request shown; NaN before it.
    double m_dCharge = std::numeric_limits<double>::quiet_NaN();
    std::shared_ptr<trade_gateway::InsertOrderReq> m_pOrderReq;
    std::shared_ptr<mt5::OrderAddReq> m_pMt5Req;
    std::shared_ptr<mt5::QueryOrderRsp> m_pMt5Order;
    InstrumentPtr m_pInstrument;
    // What the proxy holds for this form: released once, by a button, the next fill or the end.
    InstrumentPtr m_pFeedInstrument;
    std::map<int, std::map<std::string, datacenter::RecordHandle>> m_subscriptions;
    std::shared_ptr<datacenter::CGuiRecordRelay> m_pQuoteRelay;
    std::shared_ptr<datacenter::CGuiRecordRelay> m_pFeeRelay;
    int m_nMt5Digits = 5;
    bool m_bPreMarket = true;
};

}  // namespace norva::pylon::ui
