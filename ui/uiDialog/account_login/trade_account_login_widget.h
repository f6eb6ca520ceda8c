#pragma once

#include "ui/uiDialog/account_login/trade_login_form_base.h"

namespace norva::pylon::uicore {
class CAccountComboBox;
class CSimpleTextWidget;
}

namespace norva::pylon::ui {

// The framed form with which the user logs one of their trade accounts in: the accounts of the
// form's market kind in a list (each "type  number  status", its data "number  type key"), the
// trade password and "登录". The panels that need a logged-in account lay it over themselves:
// the panel-group window (999, kind 2), the safety page, the IPO page, the account overview.
// marketKind: 0 futures, 1 securities, 2 forex (MT5), other all markets. GUI thread.
class CTradeAccountLoginWidget : public CTradeLoginFormBase
{
    Q_OBJECT

public:
    CTradeAccountLoginWidget(int id, int marketKind, QWidget* parent = nullptr,
                             CTradeLoginServices services = CTradeLoginServices::fromCenter());

    void setCurrentAccountIndex(int index);
    QString getCurrentAccount() const override;
    // The type key of the chosen entry ("FUTURES_MARGIN", "MT5", ...).
    QString getCurrentAccountType() const;
    bool isMt5Account() const { return getCurrentAccountType() == QLatin1String("MT5"); }
    int heightForTip(int labelHeight) const override;

    void retranslateUi() override;

    uicore::CAccountComboBox* accountBox() const { return m_pAccountBox; }
    uicore::CSimpleTextWidget* noAccountText() const { return m_pNoAccount; }
    QLabel* titleLabel() const { return m_pTitle; }

    // The entry texts of an account: "type  number  status", the edit text "type  number" and
    // the data "number  type key".
    static QString entryText(const datacenter::CAccountInfo& info);
    static QString entryData(const datacenter::CAccountInfo& info);
    static QString editTextOf(const QString& entryText, bool trimmed);

protected:
    QString currentAccountTypeKey() const override { return getCurrentAccountType(); }

private:
    void fillAccountList();
    void showEditText(bool trimmed);

    QLabel* m_pTitle;
    QLabel* m_pAccountLabel;
    uicore::CAccountComboBox* m_pAccountBox;
    uicore::CSimpleTextWidget* m_pNoAccount;
    uicore::CLineEdit* m_pAccountField;
    QLabel* m_pPasswordLabel;
    uicore::CLabel* m_pLogo;
    bool m_bFilled = false;
};

}  // namespace norva::pylon::ui
