#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <map>
#include <memory>
#include <string>

#include "common/msg/message_ptr.h"
#include "datacenter/data_sub.h"
#include "ui/uiComponent/order_param_table/order_param_page.h"
#include "ui/uiComponent/order_param_table/order_param_panel.h"

namespace norva::ayers_gateway {
class PortfolioRsp;
}
namespace norva::pylon::datacenter {
class CGuiRecordRelay;
}
namespace norva::pylon::uicore {
class CComboBox;
class CParameterCell;
class CPushButton;
class CRadioButton;
}  // namespace norva::pylon::uicore

namespace norva::pylon::ui {

// The Hong Kong and US stock order ticket: code, direction, order type, price with the spread
// switch, quantity in lots, the US pre-market choice, validity and date, the sellable and held
// quantities with the sell ratios, the amount, the buying power and the unlock, buy/sell and
// cancel/modify rows. The instrument decides the order types, validities and steps; the latest
// portfolio of the current stock account the position lines. It sends nothing: its buttons climb
// to the stock panel as command 5. GUI thread.
class COderParamPanelStocksLogined : public COrderParamPanel
{
    Q_OBJECT

public:
    static constexpr int kSpreadButton = 276;
    static constexpr int kSellable = 327;
    static constexpr int kHeld = 328;
    static constexpr int kRatioAll = 330;
    static constexpr int kRatioHalf = 331;
    static constexpr int kRatioThird = 332;
    static constexpr int kRatioQuarter = 333;
    static constexpr int kAmount = 336;
    static constexpr int kBuyingPower = 337;
    static constexpr int kPreMarketYes = order_param::kPreMarketYes;
    static constexpr int kPreMarketNo = order_param::kPreMarketNo;
    static constexpr int kMarketOrder = 2;
    static constexpr int kValidityDate = 4;

    explicit COderParamPanelStocksLogined(QWidget* parent = nullptr);
    ~COderParamPanelStocksLogined() override;

    COrderParamPage* ticketPage() const { return m_pPage; }
    bool isBuilt() const { return m_bBuilt; }
    bool isSpreadOn() const { return m_bSpreadOn; }
    // The rows, once; the panel's first activation, when the ticket is shown, so that the rows
    // hidden here give their room up.
    void buildPage();
    // The code row's instrument by key ("SEHK00700"); one given before the rows exist is kept
    // and taken when they are built, the last one given winning. Stands for the frame's own,
    // which needs the code row.
    void setInstrumentCode(const QString& code, bool notify);

    // True: buy/sell buttons, instrument and terms open; false: cancel/modify, terms locked.
    void setNewOrderMode(bool newOrder);
    void showRowsForOrderType(int id);
    bool isPreMarketAllowed() const;
    // The account bar's figure of its market; the ticket shows its instrument's market's.
    void setBuyingPowerText(const QString& text);
    const QString& buyingPowerText() const { return m_strBuyingPower; }
    int sellableQuantity() const { return m_nSellable; }
    void onSettingChanged(int kind, int value);
    bool isModifyMode() const { return isModifying(); }

    uicore::CComboBox* orderTypeList() const;
    uicore::CComboBox* validityList() const;
    uicore::CParameterCell* cell(int id) const;
    uicore::CRadioButton* radio(int id) const;
    QStringList orderTypeTexts() const;
    QList<int> validityCodes() const;
    // The shown text of a line's figure (327, 328, 326, 336, 337).
    QString tipText(int id) const;
    // The accounts whose portfolios are followed.
    QStringList followedAccounts() const;

    bool handleMsg(std::uint32_t msg, std::uint32_t w, std::uint32_t l, QString text, void* result) override;
    void retranslateUi() override;

signals:
    void sigBuySellVol(norva::pylon::data::IMessagePtr ayersTradeData);

public slots:
    void slotBuySellVol(norva::pylon::data::IMessagePtr ayersTradeData);

private:
    void followPortfolios();
    bool onInstrumentChosen(const QString& text);
    void fillOrderTypes(bool hongKong);
    void fillValidities(const QList<int>& codes);
    void onOrderTypeChanged(const QString& text, bool takeLast);
    void onValidityChanged();
    void onDirection(int id);
    void onRatio(int id);
    void onStep(int id, bool up);
    void onEdited(int id);
    void toggleSpread();
    void applyExchangeRange(uicore::CParameterCell* price, int exchange);
    void refreshPosition(const std::shared_ptr<norva::ayers_gateway::PortfolioRsp>& record);
    void applyRadioImages();
    double priceValue(bool* numeric) const;
    QString shownBuyingPower() const;
    void setTip(int id, const QString& text);

    COrderParamPage* m_pPage = nullptr;
    uicore::CPushButton* m_pSpreadButton = nullptr;
    bool m_bSpreadOn = false;
    bool m_bBuilt = false;
    QString m_strPendingCode;
    bool m_bPendingNotify = false;
    int m_nSellable = 0;
    QString m_strBuyingPower = QStringLiteral("--");
    std::map<std::string, datacenter::RecordHandle> m_portfolioHandles;
    std::shared_ptr<datacenter::CGuiRecordRelay> m_pRelay;
};

}  // namespace norva::pylon::ui
