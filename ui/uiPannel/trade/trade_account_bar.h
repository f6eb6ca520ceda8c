#pragma once

#include <QStringList>

#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "bussiness/services/login_status.h"
#include "common/msg/message_ptr.h"
#include "core/UiCore/Widgets/labels.h"
#include "datacenter/data_sub.h"
#include "ui/uiDialog/account_login/trade_login_services.h"

namespace norva::pylon::uicore {
class CAccountComboBox;
class CLabel;
class CPushButton;
class CSimpleTextWidget;
}

namespace norva::pylon::ui {

class ITradeAccountSummary;

// The trading widget's account column: every trade account of the data center in a selector
// (stock, futures, forex; open ones first), the padlocks of the current account, its type and
// status, and the summary of its kind. A pick makes the account the data center's current one,
// asks its client for its data and tells the parents its kind (5000031, 5000012); the padlocks
// and the hide button become commands (5, 271 / 296 / 300) for the parents. GUI thread, except
// slotLoginStatus (any thread).
class CTradeAccountBar : public uicore::CBaseBorderWidget
{
    Q_OBJECT

public:
    static constexpr int kSelectorId = 304;
    static constexpr int kUnlockId = 271;
    static constexpr int kLockId = 296;
    static constexpr int kHideId = 300;
    static constexpr int kLockPauseMs = 3000;
    static constexpr int kSwitchPauseMs = 200;

    explicit CTradeAccountBar(QWidget* parent = nullptr, CTradeLoginServices services = {});
    ~CTradeAccountBar() override;

    void createUI();
    void retranslateUi() override;
    // The type label's text and the whole account number.
    QStringList getAccountTexts() const;
    void syncEditText();
    void selectAccountFor(int category, int exchange);
    void applyCurrentAccount();
    void setBarVisible(bool visible);
    void setLoginButtons(bool notLoggedIn);
    void clearCollapsed();
    void settingDataChanged(int kind, int value);
    void onAccountIndexChanged(int index);
    bool handleMsg(std::uint32_t code, std::uint32_t w, std::uint32_t l, QString text, void* data) override;

    uicore::CAccountComboBox* selector() const { return m_pSelector; }
    uicore::CPushButton* unlockButton() const { return m_pUnlock; }
    uicore::CPushButton* lockButton() const { return m_pLock; }
    uicore::CPushButton* hideButton() const { return m_pHide; }
    ITradeAccountSummary* summary(int kind) const;
    int currentIndex() const { return m_nCurrentIndex; }
    QString currentNumber() const { return m_strCurrentNumber; }
    bool isCollapsed() const { return m_bCollapsed; }
    QString typeText() const;
    QString statusText() const;

signals:
    void sigUpdateData(norva::pylon::data::IMessagePtr messagePtr);
    void sigLogIn(bool bSuccess);
    // An account of the kind logged out or dropped.
    void sigSessionChanged(int kind);

public slots:
    // Any thread: subscribes and emits only.
    void slotLoginStatus(norva::pylon::bussiness::EInitAccStatus status, QString description);
    void slotLogIn(bool bSuccess);
    void slotUpdateData(norva::pylon::data::IMessagePtr messagePtr);
    void slotSetBtnEnable();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void subscribeStockAccount(const std::string& number, const QString& slowName);
    void applyIndex(int index, const QString& number, const QString& kind);
    void selectSilently(int index);
    bool isFuturesOnOms() const;

    CTradeLoginServices m_services;
    uicore::CAccountComboBox* m_pSelector = nullptr;
    uicore::CPushButton* m_pUnlock = nullptr;
    uicore::CPushButton* m_pLock = nullptr;
    uicore::CPushButton* m_pHide = nullptr;
    std::mutex m_handleMutex;  // the clients' threads and the GUI thread store handles
    std::map<int, std::map<std::string, datacenter::RecordHandle>> m_handles;
    bool m_bCollapsed = false;
    ITradeAccountSummary* m_pFutureSummary = nullptr;
    ITradeAccountSummary* m_pStockSummary = nullptr;
    ITradeAccountSummary* m_pMt5Summary = nullptr;
    uicore::CLabel* m_pCaption = nullptr;
    uicore::CLabel* m_pType = nullptr;
    uicore::CLabel* m_pSeparator = nullptr;
    uicore::CLabel* m_pStatus = nullptr;
    int m_nCurrentIndex = -1;
    QString m_strCurrentNumber;
    int m_nStockExchange = -1;
    uicore::CSimpleTextWidget* m_pTitle = nullptr;
    int m_nPendingIndex = -1;  // a confirmed switch waiting for its pause
};

}  // namespace norva::pylon::ui
