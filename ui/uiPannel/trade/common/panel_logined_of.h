#pragma once

#include <memory>

#include "ui/uiPannel/trade/common/panel_logined_base.h"

namespace norva::pylon::uicore {
class IBaseHpfTableData;
}

namespace norva::pylon::ui {

// The logged-in panel of one market's ticket and tab page: what the trading widget asks goes to
// them. The bodies are in panel_logined_of_impl.h, instantiated by each market's panel. GUI thread.
template <class Ticket, class TabPage>
class CPanelLoginedOf : public CPanelLoginedBase
{
public:
    TabPage* tabPage() const { return m_pTabPage; }
    Ticket* ticket() const { return m_pTicket; }

    // The ticket takes the instrument's key, the form its market's icon.
    void SetCode(std::shared_ptr<norva::common::InstrumentInfo> instrument) override;
    data::IMessagePtr getCurrentInstrument() override;
    void showRowsForOrderType(int orderType) override;
    // The ticket, the form, the tab page and the result view, which shows its tip again.
    void retranslateUi() override;

    // A double-clicked row's instrument into the ticket (41); a tab change away from the orders
    // resets the ticket while the account is logged in (56).
    bool handleMsg(std::uint32_t code, std::uint32_t w, std::uint32_t l, QString text, void* data) override;

protected:
    using CPanelLoginedBase::CPanelLoginedBase;

    bool hasPages() const override;
    // True for the order-type ids after which the tab page selects its current page again.
    virtual bool reselectsPage(int orderType) const;

    TabPage* m_pTabPage = nullptr;
    Ticket* m_pTicket = nullptr;
};

// The logged-in panel whose ticket orders all go through the confirmation form first (futures,
// stocks): the tab page beside the ticket; buy, sell and modify (272, 273, 310) are shown in the
// form on the mask once the ticket and the market's checks pass, 309 goes back to a new order; the
// pending page's modify (5000020, w 17) and cancel (5000021, w 18) start with the row they carry.
// Failures and the order pushes come back as the result view. GUI thread.
template <class Ticket, class TabPage>
class CPanelConfirmedOf : public CPanelLoginedOf<Ticket, TabPage>
{
public:
    void createUI() override;
    void setPrice(const QString& price) override;
    bool isOrderParamVisible() override;
    void setOrderParamVisible(bool visible) override;
    // The tab page's third main tab, the history group.
    void showOrderHistory() override;
    void settingDataChanged(int kind, int value) override;

    bool handleMsg(std::uint32_t code, std::uint32_t w, std::uint32_t l, QString text, void* data) override;

    // False after telling the user why the ticket's order may not go out.
    virtual bool checkOrder() = 0;

protected:
    using CPanelLoginedOf<Ticket, TabPage>::CPanelLoginedOf;

    // The ticket, a child of the panel.
    virtual Ticket* createTicket() = 0;
    // The form with the ticket's order for that action (17 modify, 19 place), on the mask.
    virtual void showConfirmForm(int action) = 0;
    // A working order's modify (17) or cancel (18) from a pending row; its record when row is none.
    virtual void startOrderCommand(int action, const uicore::IBaseHpfTableData* row) = 0;
};

}  // namespace norva::pylon::ui
