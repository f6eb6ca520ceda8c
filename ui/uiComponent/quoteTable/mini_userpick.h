#pragma once

#include <QList>
#include <QSet>
#include <QString>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "bussiness/services/login_status.h"
#include "core/UiCore/Widgets/base_widget.h"
#include "datacenter/data_sub.h"
#include "quote_type_def.pb.h"
#include "ui/uiComponent/quoteTable/watch_list_support.h"
#include "ui/uiPannel/quote/panel_quoter_base.h"

class QAction;

namespace google::protobuf {
class Message;
}  // namespace google::protobuf
namespace norva::common {
class InstrumentInfo;
}  // namespace norva::common
namespace norva::mt5 {
class PositionRsp;
}  // namespace norva::mt5
namespace norva::pylon::datacenter {
class CCustomCode;
class CGuiRecordRelay;
class CUserData;
}  // namespace norva::pylon::datacenter
namespace norva::pylon::oms {
class ITradeStatusClient;
}  // namespace norva::pylon::oms

namespace norva::pylon::ui {
class CBaseTableColumnMultiRowDelegate;
class CHpfCustomCodeData;
class CHpfCustomCodeModel;
class CMiniPriceDataTable;
class CSelectWidget;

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
class CMiniUserPick : public norva::pylon::uicore::CBaseWidget
{
    Q_OBJECT

public:
    using IMessagePtr = std::shared_ptr<google::protobuf::Message>;
    using InstrumentPtr = std::shared_ptr<norva::common::InstrumentInfo>;

    CMiniUserPick(int kind, QWidget* parent);
    ~CMiniUserPick() override;

    void InitNameData();
    void setCategory(const QString& title);
    void settingDataChanged(int kind, int value);
    // The owner's once-a-second tick.
    void updateVisibleRows();

    using norva::pylon::uicore::CBaseWidget::updateSkin;
    void updateSkin(int a, int b) override;
    void updateSkin() override;
    void retranslateUi() override;
    bool setActive(bool on, bool force = false) override;
    bool handleMsg(std::uint32_t code, std::uint32_t w, std::uint32_t l, QString text, void* data) override;

    // Parts the owner and tests look at.
    int kind() const { return m_nKind; }
    int category() const { return m_nCategory; }
    const std::vector<int>& exchanges() const { return m_vecExchanges; }
    norva::pylon::ui::CMiniPriceDataTable* table() const { return m_pTable; }
    norva::pylon::ui::CHpfCustomCodeModel* model() const { return m_pModel; }
    norva::pylon::ui::CSelectWidget* selectWidget() const { return m_pSelectWidget; }
    norva::pylon::ui::CBaseTableColumnMultiRowDelegate* columnDelegate(int column) const;
    QAction* delAction() const { return m_pDelAction; }
    QAction* quickTradeAction() const { return m_pQuickTradeAction; }
    int subscriberId() const { return m_nSubscriberId; }
    int usSubscriberId() const { return m_nUsSubscriberId; }
    int sessionType() const { return m_sessType; }
    const norva::pylon::ui::SubscribedRowMap& visibleRows() const { return m_visibleRows; }
    // The data-store subscriptions held: type id -> key -> handle.
    const std::map<int, std::map<std::string, norva::pylon::datacenter::RecordHandle>>& dataSubscriptions() const
    {
        return m_subHandles;
    }
    bool acceptsInstrument(const InstrumentPtr& instrument) const;
    // The clock of the visible-row pass; the program's millisecond clock unless set.
    void setClock(std::function<double()> clock) { m_clock = std::move(clock); }
    // Row key: exchange number followed by the code ("1500700").
    static QString rowKey(const norva::common::InstrumentInfo& instrument);
    static QString rowKey(std::int64_t exchange, const std::string& code);

signals:
    void sigUserPickData(IMessagePtr priceData);
    void sigUserPosData(IMessagePtr priceData);
    void sigDataChange(IMessagePtr instrument);
    void sigCategoryChange();

public slots:
    void slotPushUserPickData(IMessagePtr priceData);
    void slotPushUserPosData(IMessagePtr priceData);
    void slotDelCustomCode();
    void slotQuickTradeAct();
    void slotTabbarChanged(QString title);
    void slotPostionSub(norva::pylon::bussiness::EInitAccStatus status, QString description);
    void slotUsStockSessionType(norva::quote::SessionType sessType);
    void slotUpdateCountUI();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void switchColumns();
    void applyChangeColumn(int item);
    void applyCustomCode(const std::shared_ptr<norva::pylon::datacenter::CCustomCode>& record);
    void removeCodeRow(const std::shared_ptr<norva::pylon::ui::CHpfCustomCodeData>& row);
    void pushCachedQuotes(const InstrumentPtr& instrument);
    void subscribeQuotes(const QList<InstrumentPtr>& instruments, bool subscribe, int session);
    void unsubscribeCode(const InstrumentPtr& instrument, int session);
    // Session rows first (US instruments during an extended session), then the intraday session.
    void subscribeInstruments(const QList<InstrumentPtr>& instruments, bool subscribe);
    void pushQuote(const IMessagePtr& record);
    void ClearStockSessionData();
    void repaintRows();
    InstrumentPtr rowInstrumentAt(int viewIndex) const;
    double currentTime() const;
    QList<InstrumentPtr> usRowInstruments() const;
    // Position marks.
    void applyPositionRecord(const IMessagePtr& record);

    int m_nKind = 0;
    int m_nCategory = 0;
    std::vector<int> m_vecExchanges;
    norva::pylon::ui::CMiniPriceDataTable* m_pTable = nullptr;
    norva::pylon::ui::CHpfCustomCodeModel* m_pModel = nullptr;
    norva::pylon::ui::CSelectWidget* m_pSelectWidget = nullptr;
    QAction* m_pDelAction = nullptr;
    QAction* m_pQuickTradeAction = nullptr;
    std::shared_ptr<norva::pylon::datacenter::CUserData> m_userData;
    std::map<int, std::map<std::string, norva::pylon::datacenter::RecordHandle>> m_subHandles;
    std::shared_ptr<norva::pylon::datacenter::CGuiRecordRelay> m_pRelay;
    std::shared_ptr<norva::pylon::datacenter::CGuiRecordRelay> m_pPositionRelay;
    int m_nSubscriberId = -1;
    int m_nUsSubscriberId = -1;
    std::shared_ptr<norva::pylon::oms::ITradeStatusClient> m_tradeStatusClient;
    int m_sessType = 0;
    norva::pylon::ui::SubscribedRowMap m_visibleRows;
    bool m_bDeactivated = false;
    std::shared_ptr<QObject> m_zhongTaiClient;
    std::shared_ptr<QObject> m_omsTrdClient;
    std::shared_ptr<QObject> m_middleOffice;
    norva::pylon::ui::watchlist::CPositionMarks m_marks;
    std::function<double()> m_clock;
};
