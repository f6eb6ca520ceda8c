#pragma once

#include <QString>

#include "ui/uiPannel/self/self_account_base.h"

namespace norva::pylon::ui {

// A market's summary until its own is built: the frame, the title bar and its title only. It
// takes the summary's place in the overview's tab (same base, same login-form id). GUI thread.
class CSelfAccountPlaceholder : public CSelfAccountBase
{
    Q_OBJECT

public:
    CSelfAccountPlaceholder(int loginFormId, int market, const char* title, QWidget* parent = nullptr,
                            CTradeLoginServices services = {});

    void showLoginForm(bool show) override { Q_UNUSED(show); }
    void onSettingChanged(int kind, int value) override
    {
        Q_UNUSED(kind);
        Q_UNUSED(value);
    }
    void setTradeInfoMarket(int market) override { Q_UNUSED(market); }
    void createLoggedInUI() override;
    void retranslateUi() override;
    bool handleMsg(std::uint32_t code, std::uint32_t w, std::uint32_t l, QString text, void* data) override;

private:
    const char* m_pTitleText;
};

}  // namespace norva::pylon::ui
