/*
 * Shows a titled, otherwise empty summary, without lock or refresh button, and marks itself built
 * on the first message with code 0 that arrives once the UI is ready.
 */
#include "ui/uiPannel/self/self_account_placeholder.h"

#include <QCoreApplication>

#include "ui/uiPannel/trade/common_page.h"

namespace norva::pylon::ui {

// The title pointer is kept, not copied, so the text must outlive the widget; it stays
// untranslated so that retranslateUi can look it up again.
CSelfAccountPlaceholder::CSelfAccountPlaceholder(int loginFormId, int market, const char* title, QWidget* parent,
                                                 CTradeLoginServices services)
    : CSelfAccountBase(loginFormId, market, parent, std::move(services)), m_pTitleText(title)
{
    setObjectName(QStringLiteral("self_summary_placeholder"));
    setLockVisible(false);
    setRefreshVisible(false);
    CSelfAccountPlaceholder::retranslateUi();
}

void CSelfAccountPlaceholder::createLoggedInUI()
{
    setBuilt();
    retranslateUi();
}

void CSelfAccountPlaceholder::retranslateUi()
{
    setTitle(QCoreApplication::translate("CPanelSelf", m_pTitleText));
}

bool CSelfAccountPlaceholder::handleMsg(std::uint32_t code, std::uint32_t w, std::uint32_t l, QString text, void* data)
{
    if (code == 0 && !isBuilt() && CCommonPage::uiReady()) {
        createLoggedInUI();
    }
    return CSelfAccountBase::handleMsg(code, w, l, std::move(text), data);
}

}  // namespace norva::pylon::ui
