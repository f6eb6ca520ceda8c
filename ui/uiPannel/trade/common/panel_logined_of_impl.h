/*
 * Passes what the trade host asks of a logged-in panel on to the order ticket, the trade form, the
 * tab page and the result tip. CPanelConfirmedOf::createUI makes the tab page and the ticket, so
 * the other methods test those pointers and skip a part that does not stand yet. Messages run
 * through levels: CPanelConfirmedOf::handleMsg sees the order commands first,
 * CPanelLoginedOf::handleMsg then takes row double clicks and tab changes, and the rest goes to
 * CPanelLoginedBase.
 */
#pragma once

// The bodies of the logged-in panel templates; only a market's panel source includes this, with
// its ticket and tab page defined, and instantiates them.

#include <QHBoxLayout>

#include "common_msg_def.pb.h"
#include "core/UiCore/Skin/ui_res_mgr.h"
#include "core/UiCore/Widgets/msg_codes.h"
#include "ui/uiDialog/trade_confirm/trade_back_data_widget.h"
#include "ui/uiDialog/trade_confirm/trade_form_widget.h"
#include "ui/uiPannel/trade/common/panel_logined_of.h"

namespace norva::pylon::ui {

template <class Ticket, class TabPage>
void CPanelLoginedOf<Ticket, TabPage>::SetCode(std::shared_ptr<norva::common::InstrumentInfo> instrument)
{
    if (!instrument) {
        return;
    }
    // The ticket's code is the exchange's enum name with the instrument code directly behind it,
    // no separator: a name ABC and a code 700 give ABC700. The flag is false here but true for a
    // double-clicked row.
    if (m_pTicket != nullptr) {
        m_pTicket->setInstrumentCode(
            QString::fromStdString(norva::common::ExchangeType_Name(instrument->base().exchange())) +
                QString::fromStdString(instrument->base().instr_code()),
            false);
    }
    if (m_pForm != nullptr) {
        m_pForm->setMarketIcon(instrument->base().exchange(), instrument->proc().category_type());
    }
}

template <class Ticket, class TabPage>
data::IMessagePtr CPanelLoginedOf<Ticket, TabPage>::getCurrentInstrument()
{
    return m_pTicket != nullptr ? m_pTicket->getCurrentInstrument() : nullptr;
}

template <class Ticket, class TabPage>
bool CPanelLoginedOf<Ticket, TabPage>::reselectsPage(int orderType) const
{
    return orderType == 272 || orderType == 273;
}

template <class Ticket, class TabPage>
void CPanelLoginedOf<Ticket, TabPage>::showRowsForOrderType(int orderType)
{
    if (m_pTicket != nullptr) {
        m_pTicket->showRowsForOrderType(orderType);
    }
    // Page -1 selects the current main tab again instead of moving to another. Before the panel is
    // initialised, or for a type reselectsPage declines, only the ticket's rows change.
    if (reselectsPage(orderType) && m_pTabPage != nullptr && m_bInitialised) {
        m_pTabPage->setCurrentPage(-1);
    }
}

template <class Ticket, class TabPage>
void CPanelLoginedOf<Ticket, TabPage>::retranslateUi()
{
    if (m_pTicket != nullptr) {
        m_pTicket->retranslateUi();
    }
    if (m_pForm != nullptr) {
        m_pForm->retranslateUi();
    }
    if (m_pTabPage != nullptr) {
        m_pTabPage->retranslateUi();
    }
    if (m_pResult != nullptr) {
        m_pResult->retranslateUi();
        // A tip on screen is told again from the stored message, error and type, so that it is put
        // together anew after the language change; a hidden one is left alone.
        if (m_pResult->isVisible()) {
            slotTipMessage(m_pLastMessage, m_pLastError, m_nLastType);
        }
    }
}

template <class Ticket, class TabPage>
bool CPanelLoginedOf<Ticket, TabPage>::hasPages() const
{
    return m_pTabPage != nullptr;
}

template <class Ticket, class TabPage>
bool CPanelLoginedOf<Ticket, TabPage>::handleMsg(std::uint32_t code, std::uint32_t w, std::uint32_t l, QString text,
                                                 void* data)
{
    switch (code) {
    case uicore::msg::MsgRowDoubleClicked:
        // The text is the instrument key that the tab page's deliverChosen sends up. The message
        // is consumed even when the key is empty or there is no ticket.
        if (!text.isEmpty() && m_pTicket != nullptr) {
            m_pTicket->setInstrumentCode(text, true);
        }
        return true;
    case uicore::msg::MsgTabChanged:
        // Parameter 1 keeps what the ticket holds; any other value clears it, provided an account
        // is logged in.
        if (l != 1 && m_pTicket != nullptr && isAccountLoggedIn()) {
            resetTicket();
        }
        return true;
    default:
        return CPanelLoginedBase::handleMsg(code, w, l, text, data);
    }
}

template <class Ticket, class TabPage>
void CPanelConfirmedOf<Ticket, TabPage>::createUI()
{
    // The tab page doubles as the mark that the UI stands, so a second call builds nothing.
    // Members of the base need this-> throughout this class, because the base depends on the
    // template parameters and plain names are not looked up in it.
    if (this->m_pTabPage != nullptr) {
        return;
    }
    this->createMaskWidgets({0, 1, 2, 3});
    this->m_pTabPage = new TabPage(this, this->m_services);
    this->m_pTicket = createTicket();
    const int gap = uicore::CUIResMgr::getInstance()->size(QStringLiteral("size_trade_account_bar_width"));
    // Stretch 0 leaves spare width to the other parts of the row.
    this->createRow(this->m_pTabPage, gap)->addWidget(this->m_pTicket, 0);
}

template <class Ticket, class TabPage>
void CPanelConfirmedOf<Ticket, TabPage>::setPrice(const QString& price)
{
    if (this->m_pTicket != nullptr) {
        this->m_pTicket->setPrice(price);
    }
}

template <class Ticket, class TabPage>
bool CPanelConfirmedOf<Ticket, TabPage>::isOrderParamVisible()
{
    return this->m_pTicket != nullptr && this->m_pTicket->isVisible();
}

template <class Ticket, class TabPage>
void CPanelConfirmedOf<Ticket, TabPage>::setOrderParamVisible(bool visible)
{
    if (this->m_pTicket != nullptr) {
        this->m_pTicket->setVisible(visible);
    }
}

template <class Ticket, class TabPage>
void CPanelConfirmedOf<Ticket, TabPage>::showOrderHistory()
{
    if (this->m_pTabPage != nullptr) {
        // In a page built by CTradeGroupTabPage::buildTabs, main tab 0 is the positions, 1 the
        // orders group and 2 the history group.
        this->m_pTabPage->setCurrentPage(2);
    }
}

template <class Ticket, class TabPage>
void CPanelConfirmedOf<Ticket, TabPage>::settingDataChanged(int kind, int value)
{
    if (this->m_pTabPage != nullptr) {
        this->m_pTabPage->settingDataChanged(kind, value);
    }
    if (this->m_pTicket != nullptr) {
        this->m_pTicket->onSettingChanged(kind, value);
    }
}

template <class Ticket, class TabPage>
bool CPanelConfirmedOf<Ticket, TabPage>::handleMsg(std::uint32_t code, std::uint32_t w, std::uint32_t l,
                                                   QString text, void* data)
{
    switch (code) {
    case uicore::msg::MsgCommand:
        // The order of the tests matters: checkOrder runs only after the ticket's checkOrderParam
        // has returned false, and the form opens only when checkOrder returns true.
        if ((w == 272 || w == 273 || w == 310) && this->m_pTicket != nullptr && !this->m_pTicket->checkOrderParam() &&
            checkOrder()) {
            // Command 310 opens the form as 17; 272 and 273 both open it as 19.
            showConfirmForm(w == 310 ? 17 : 19);
        } else if (w == 309) {
            this->resetTicket();
        }
        // Commands are not consumed here: they go on to the base handler below, whether or not a
        // form was opened.
        break;
    case 5000020:
    case 5000021:
        // The row whose button was pressed, whatever row is current by now.
        if ((code == 5000020 && w == 17) || (code == 5000021 && w == 18)) {
            // The sender must put an IBaseHpfTableData pointer in data, since the cast from void*
            // checks nothing.
            startOrderCommand(static_cast<int>(w), static_cast<const uicore::IBaseHpfTableData*>(data));
        }
        // Consumed even when w does not fit the code, for example 5000020 with 18.
        return true;
    default:
        break;
    }
    return CPanelLoginedOf<Ticket, TabPage>::handleMsg(code, w, l, text, data);
}

}  // namespace norva::pylon::ui
