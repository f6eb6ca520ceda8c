/*
 * Stateless helpers that turn an order's outcome into a global popup, bring the pending orders
 * forward, or answer a yes/no question about an account or an order. Warnings and tips share one
 * timeout.
 */
#include "ui/uiPannel/trade/common/order_road.h"

#include <QCoreApplication>

#include "core/UiCore/Widgets/global_message_dialog.h"
#include "datacenter/account_data.h"

namespace norva::pylon::ui::order_road {

namespace {

constexpr int kPopupSeconds = 8;

}  // namespace

// A null account and an account without info both count as logged out.
bool isLoggedIn(const std::shared_ptr<datacenter::CAccountData>& account)
{
    const auto info = account ? account->getAccountInfo() : nullptr;
    return info && info->is_login();
}

void showPendingPage(CTradeGroupTabPage* tabs)
{
    if (tabs != nullptr) {
        // From the outside in: main tab 1, then its sub page 0, then the pending view there.
        tabs->setCurrentPage(1);
        tabs->setOrderSubPage(0);
        tabs->showPendingPage();
    }
}

void popupWarning(const QString& title, const QString& text, QWidget* parent)
{
    uicore::CGlobalMessageDialog::showMessage(title, QString(), text, QStringLiteral("img_global_msg_dialog_warning"),
                                              kPopupSeconds, -1, false, parent);
}

void popupTip(const QString& title, const QString& detail, const QString& heading, const QString& icon,
              const Rows& rows, QWidget* parent)
{
    // Rows win over detail: when there are rows, detail is not shown at all.
    if (rows.isEmpty()) {
        uicore::CGlobalMessageDialog::showMessage(title, detail, heading, icon, kPopupSeconds, -1, false, parent);
    } else {
        uicore::CGlobalMessageDialog::showTipMessage(title, rows, heading, icon, kPopupSeconds, -1, false, parent);
    }
}

// Hands pending back unchanged, so a caller can stop on false knowing the user has been told.
bool stillWaiting(bool pending, bool modify, QWidget* parent)
{
    if (!pending) {
        popupWarning(QCoreApplication::translate("norva::pylon::ui::order_road", "消息提示"),
                     modify ? QCoreApplication::translate("norva::pylon::ui::order_road", "订单已成交，改单失败")
                            : QCoreApplication::translate("norva::pylon::ui::order_road", "订单已成交，撤单失败"),
                     parent);
    }
    return pending;
}

}  // namespace norva::pylon::ui::order_road
