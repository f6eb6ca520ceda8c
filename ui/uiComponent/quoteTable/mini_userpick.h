#pragma once

#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ui/uiComponent/quoteTable/watch_list_support.h"

class QAction;

namespace norva::pylon::datacenter {
class CCustomCode;
}  // namespace norva::pylon::datacenter

namespace norva::pylon::ui {

// What a mini watch-list reaches outside the UI; the business center's when unset (tests set
// their own). The trade clients and the middle-office client are reached by their signals' names.
struct MiniUserPickServices
{
    std::function<std::shared_ptr<oms::ITradeStatusClient>()> tradeStatusClient;
    std::function<std::shared_ptr<QObject>()> zhongTaiTradeClient;
    std::function<std::shared_ptr<QObject>()> omsTradeClient;
    std::function<std::shared_ptr<QObject>()> middleOfficeClient;
    std::function<void(const norva::common::InstrumentInfo&)> delCustomCode;
};

// GUI thread, before any list is made.
void setMiniUserPickServices(MiniUserPickServices services);

}  // namespace norva::pylon::ui

// One compact watch-list of the outline's watch-list tab: the user's watch-list entries of one
// market kind (0 all but forex, 1 Hong Kong, 2 US, 3 futures, 5 options, 6 forex), newest first,
// two lines a row. Only the rows on screen keep live quotes; US rows show the pre-market or
// post-market figure under the intraday one; held instruments and delayed Hong Kong quotes carry
// badges. GUI thread.
class CMiniUserPick : public norva::pylon::ui::watchlist::CWatchListBase
{
    Q_OBJECT

public:
    CMiniUserPick(int kind, QWidget* parent);
    ~CMiniUserPick() override;

    void InitNameData();
    void setCategory(const QString& title);
    // The owner's once-a-second tick.
    void updateVisibleRows();
    void retranslateUi() override;

    // Parts the owner and tests look at.
    int category() const { return m_nCategory; }
    const std::vector<int>& exchanges() const { return m_vecExchanges; }
    QAction* delAction() const { return m_pDelAction; }
    QAction* quickTradeAction() const { return m_pQuickTradeAction; }
    int usSubscriberId() const { return m_nUsSubscriberId; }
    bool acceptsInstrument(const InstrumentPtr& instrument) const;
    // Row key: exchange number followed by the code ("1500700").
    static QString rowKey(const norva::common::InstrumentInfo& instrument);
    static QString rowKey(std::int64_t exchange, const std::string& code);

signals:
    void sigUserPickData(IMessagePtr priceData);
    void sigCategoryChange();

public slots:
    void slotPushUserPickData(IMessagePtr priceData);
    void slotPushUserPosData(IMessagePtr priceData);
    void slotDelCustomCode();
    void slotQuickTradeAct();
    void slotTabbarChanged(QString title);

protected:
    std::shared_ptr<norva::pylon::datacenter::CUserData> quoteUser() const override { return m_userData; }
    // The extended sessions go under the US id, so each id releases only what it subscribed.
    int subscriberFor(int session) const override { return session == 0 ? m_nSubscriberId : m_nUsSubscriberId; }
    void deliverQuote(const IMessagePtr& record) override { emit sigUserPickData(record); }

private:
    void switchColumns();
    void applyCustomCode(const std::shared_ptr<norva::pylon::datacenter::CCustomCode>& record);
    void removeCodeRow(const std::shared_ptr<norva::pylon::ui::CHpfCustomCodeData>& row);
    void unsubscribeCode(const InstrumentPtr& instrument, int session);
    void pushQuote(const IMessagePtr& record);
    // The current row's instrument; null without a current row inside the table.
    InstrumentPtr currentInstrument() const;

    int m_nCategory = 0;
    std::vector<int> m_vecExchanges;
    QAction* m_pDelAction = nullptr;
    QAction* m_pQuickTradeAction = nullptr;
    std::shared_ptr<norva::pylon::datacenter::CUserData> m_userData;
    int m_nUsSubscriberId = -1;
};
