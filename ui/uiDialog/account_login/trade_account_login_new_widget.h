#pragma once

#include <QStringList>

#include "ui/uiDialog/account_login/trade_login_form_base.h"

namespace norva::pylon::uicore {
class CSimpleTextWidget;
}

namespace norva::pylon::ui {

// The login form the trade panel lays over its pages for the account chosen in its account bar:
// one given account ("caption:  number"), the trade password and a first-login hint. Routing and
// the forex test go by the account's record, never by its translated caption. GUI thread.
class CTradeAccountLoginNewWidget : public CTradeLoginFormBase
{
    Q_OBJECT

public:
    CTradeAccountLoginNewWidget(int id, int marketKind, QWidget* parent = nullptr,
                                CTradeLoginServices services = CTradeLoginServices::fromCenter());

    // (caption, account number, ...); fewer than two texts change nothing.
    void setAccount(const QStringList& texts);
    QString getCurrentAccount() const override;
    // The part before the two blanks, with its colon.
    QString getAccountCaption() const;
    int heightForTip(int labelHeight) const override;

    void retranslateUi() override;

    uicore::CSimpleTextWidget* accountLine() const { return m_pAccountLine; }
    QLabel* hintTitle() const { return m_pHintTitle; }
    QLabel* hintText() const { return m_pHintText; }

protected:
    QString currentAccountTypeKey() const override;

private:
    uicore::CSimpleTextWidget* m_pAccountLine;
    QLabel* m_pHintTitle;
    QLabel* m_pHintText;
};

}  // namespace norva::pylon::ui
