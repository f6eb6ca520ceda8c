#pragma once

// The trade shell on the real data center and trade clients (the trade-login fixture's), with the
// message box answered by its caption and the account bar's and widget's messages recorded.

#include <QAbstractButton>
#include <QTest>

#include "core/UiCore/Skin/ui_res_mgr.h"
#include "core/UiCore/Widgets/combo_box.h"
#include "core/UiCore/Widgets/labels.h"
#include "core/UiCore/Widgets/layout_widgets.h"
#include "core/UiCore/Widgets/message_box.h"
#include "core/UiCore/Widgets/push_button.h"
#include "support/recording_host.h"
#include "ui/uiDialog/account_login/trade_login_fixture.h"

namespace trade_shell_test {

using namespace trade_login_test;
namespace uicore = norva::pylon::uicore;

// The next message box: its text, answered with the button of that caption (first when empty).
struct CBoxAnswer
{
    QString text;
    QStringList captions;
    bool seen = false;
    void arm(QObject* context, const QString& caption = QString())
    {
        seen = false;
        whenReady(context, [] { return modal<uicore::CMessageBox>() != nullptr; }, [this, caption] {
            auto* box = modal<uicore::CMessageBox>();
            text = box->textWidget()->text();
            captions.clear();
            uicore::CMediumNormalButton* chosen = box->buttons().first();
            for (uicore::CMediumNormalButton* button : box->buttons()) {
                captions.append(button->text());
                if (button->text() == caption) {
                    chosen = button;
                }
            }
            seen = true;
            chosen->click();
        });
    }
};

// The accounts of the tests: stock 12345678 open, futures A and B on the OMS link, a forex account
// and a closed stock one.
inline const std::vector<CAccountRow>& shellAccounts()
{
    static const std::vector<CAccountRow> rows = {
        {"12345678", "STOCK", "SECURITIES_CASH", "OPEN"},
        {"F1001", "FUTURES", "FUTURES_MARGIN", "OPEN", true, true},
        {"F9999", "FUTURES", "FUTURES_MARGIN", "OPEN", true, true},
        {"M3001", "FOREX", "MT5", "OPEN"},
        {"S0000", "STOCK", "SECURITIES_CASH", "CLOSE"},
    };
    return rows;
}

inline void click(QAbstractButton* button)
{
    QTest::mouseClick(button, Qt::LeftButton);
}

}  // namespace trade_shell_test
