#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <map>
#include <memory>
#include <string>

#include "common/msg/message_ptr.h"
#include "datacenter/data_sub.h"
#include "ui/uiComponent/order_param_table/order_param_panel.h"

namespace norva::trade_gateway {
class PositionInfo;
}
namespace norva::pylon::datacenter {
class CGuiRecordRelay;
}
namespace norva::pylon::uicore {
class CComboBox;
class COrderTypeComboBox;
class CParameterCell;
class CPushButton;
}  // namespace norva::pylon::uicore

namespace norva::pylon::ui {

// The Hong Kong futures order ticket: contract, order type, trigger, price with the over-price
// spread, quantity, chase, gradient, position, validity and date, the best bid and ask, and the
// unlock, buy/sell and cancel/modify rows. The rows are built on the first activation of its tab;
// the order type decides which rows show, the contract the order types and the tick rules. It
// sends nothing: its buttons climb to the futures panel as command 5. GUI thread.
class COderParamPanelHKFutureLogined : public COrderParamPanel
{
    Q_OBJECT

public:
    static constexpr int kSpreadButton = 276;
    static constexpr int kBidCaption = 369;
    static constexpr int kBidCheck = 373;
    static constexpr int kAskCaption = 371;
    static constexpr int kFallingTrigger = 37;

    explicit COderParamPanelHKFutureLogined(int flag, QWidget* parent = nullptr);
    ~COderParamPanelHKFutureLogined() override;

    COrderParamPage* ticketPage() const { return m_pPage; }
    bool isBuilt() const { return m_bBuilt && m_bRowsBuilt; }
    bool isSpreadOn() const { return m_bSpreadOn; }
    // The rows, as the first activation of the tab builds them.
    void buildPage();

    void setPlaceOrderMode(bool placing);
    void showRowsForOrderType(int id);
    double lastQuotePrice() const;
    void onSettingChanged(int kind, int value);
    // Trigger at the price plus one tick, price as given.
    void setPriceFromText(const QString& price) { setPrice(price); }
    bool isModifyMode() const { return isModifying(); }
    void setCodeInputKind(int kind) { setCodeSearchFilter(kind); }

    uicore::COrderTypeComboBox* orderTypeList() const;
    uicore::CComboBox* validityList() const;
    uicore::CParameterCell* cell(int id) const;
    QStringList orderTypeTexts() const;
    QList<int> validityCodes() const;
    // The account whose positions steer the trailing stop; empty before any.
    const std::string& positionAccount() const { return m_strPositionAccount; }

    bool handleMsg(std::uint32_t msg, std::uint32_t w, std::uint32_t l, QString text, void* result) override;
    void retranslateUi() override;

signals:
    void sigPositionCountSub(norva::pylon::data::IMessagePtr messagePtr);

private:
    void slotPositionCountSub(norva::pylon::data::IMessagePtr messagePtr);
    bool onContractChosen(const QString& text);
    // For a main contract whose month is listed: the code entry takes that month. False for any
    // other instrument, which the ticket holds itself.
    bool holdTradedMonth(const InstrumentPtr& instrument);
    void rebuildOrderTypes();
    void onOrderTypeChanged(const QString& text);
    void setValidityChoices(const QList<int>& codes);
    void onValidityChanged(const QString& text);
    void toggleSpread();
    void snapToTick(int id);
    void clickToPrice(const QString& text);
    void updatePositionSide(const std::shared_ptr<norva::trade_gateway::PositionInfo>& record);
    void resetOrderDefaults();
    void setRowsEnabledForPlacing(bool placing);
    // The current futures account's positions; again when that account changed.
    void followPositions();
    int currentExchange() const;
    bool isLoggedIn() const;

    COrderParamPage* m_pPage = nullptr;
    uicore::CPushButton* m_pSpreadButton = nullptr;
    bool m_bSpreadOn = false;
    bool m_bBuilt = false;
    bool m_bRowsBuilt = false;
    std::map<int, std::map<std::string, datacenter::RecordHandle>> m_subHandleMap;
    std::string m_strPositionAccount;
    std::shared_ptr<datacenter::CGuiRecordRelay> m_pRelay;
};

}  // namespace norva::pylon::ui
