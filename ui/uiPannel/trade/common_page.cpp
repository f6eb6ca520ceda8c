/*
 * Puts off building a trade page until its first activation with the UI ready, or a direct call to
 * ensureSetUp, then has the nearest ITradePageHost above fit itself again.
 */
#include "ui/uiPannel/trade/common_page.h"

#include "core/UiCore/Widgets/msg_codes.h"

namespace {

std::function<bool()>& uiReadyCheck()
{
    static std::function<bool()> check;
    return check;
}

}  // namespace

CCommonPage::CCommonPage(QWidget* parent)
    : norva::pylon::uicore::CBaseWidget(QStringLiteral("xub_trd_common_page"), false, parent)
{
}

void CCommonPage::ensureSetUp()
{
    if (m_bSetUp) {
        return;
    }
    // Set before setupUi, so a call back in from there returns at once instead of building twice.
    m_bSetUp = true;
    setupUi();
    for (QWidget* above = parentWidget(); above != nullptr; above = above->parentWidget()) {
        if (auto* host = dynamic_cast<ITradePageHost*>(above)) {
            host->fitToPages();
            break;
        }
    }
}

bool CCommonPage::handleMsg(std::uint32_t code, std::uint32_t w, std::uint32_t l, QString text, void* data)
{
    // An activation that comes too early goes to the base, and a later one can still build the
    // page.
    if (code == norva::pylon::uicore::msg::MsgFocusIn && !m_bSetUp && uiReady()) {
        ensureSetUp();
        return true;
    }
    return CBaseWidget::handleMsg(code, w, l, text, data);
}

void CCommonPage::setUiReady(std::function<bool()> ready)
{
    uiReadyCheck() = std::move(ready);
}

bool CCommonPage::uiReady()
{
    const auto& check = uiReadyCheck();
    return !check || check();
}
