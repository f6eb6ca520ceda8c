#pragma once

#include <QList>
#include <QString>

#include <functional>
#include <list>
#include <map>
#include <memory>
#include <string>

#include "bussiness/localData/task_base.h"
#include "bussiness/services/login_status.h"
#include "core/UiCore/Widgets/base_widget.h"
#include "datacenter/data_sub.h"
#include "quote_type_def.pb.h"
#include "ui/uiComponent/quoteTable/watch_list_support.h"
#include "ui/uiPannel/quote/panel_quoter_base.h"

namespace google::protobuf {
class Message;
}  // namespace google::protobuf
namespace norva::common {
class InstrumentInfo;
}  // namespace norva::common
namespace norva::pylon::datacenter {
class CGuiRecordRelay;
class CUserData;
}  // namespace norva::pylon::datacenter
namespace norva::pylon::local {
class CQTaskQueueCore;
}  // namespace norva::pylon::local
namespace norva::pylon::oms {
class ITradeStatusClient;
}  // namespace norva::pylon::oms
namespace norva::pylon::ui {
class CBaseTableColumnMultiRowDelegate;
class CHpfCustomCodeData;
class CHpfCustomCodeModel;
class CMiniPriceDataTable;
class CSelectWidget;
}  // namespace norva::pylon::ui

// Writes one copy of the all-markets list's entry keys to the user's settings ("RecentlyView",
// "Item0".. oldest first). Made on the GUI thread, run on the list's worker thread.
class CPersistTask : public norva::pylon::local::CQTaskBase
{
    Q_OBJECT

public:
    explicit CPersistTask(std::list<std::string> keys);
    ~CPersistTask() override;

    // The worker's thread.
    void doTask() override;
    const std::list<std::string>& keys() const { return m_keys; }
    // The thread that ran the task; read once it is finished.
    Qt::HANDLE ranOn() const { return m_ranOn; }

private:
    std::list<std::string> m_keys;
    Qt::HANDLE m_ranOn = nullptr;
};

// One recently viewed list of the outline's "最近浏览" tab: the instruments the user opened, newest
// on top, of one kind (0 all markets, 1 Hong Kong, 2 US, 3 futures, 4 options, 5 forex). The
// all-markets list keeps 30 and is the one that stores them (on its own worker thread); every
// list shows at its start the stored entries of its kind. Only the rows on screen keep live
// quotes; US rows show the extended session under the intraday figure; held instruments and
// delayed quotes carry badges. GUI thread.
class CRecentlyViewed : public norva::pylon::uicore::CBaseWidget
{
    Q_OBJECT

public:
    using IMessagePtr = std::shared_ptr<google::protobuf::Message>;
    using InstrumentPtr = std::shared_ptr<norva::common::InstrumentInfo>;

    static constexpr int kMaxRows = 30;

    CRecentlyViewed(QWidget* parent, int kind);
    ~CRecentlyViewed() override;

    void AddData(InstrumentPtr instrument);
    // Once: the stored entries of the list's kind (the default "HKFE_HSImain" without any).
    void loadRecentlyView();
    // The stored entries again after the instrument tables changed (no default, nothing stored).
    void reloadRecentlyView();
    static bool isNonUsExchange(int exchange);
    void settingDataChanged(int kind, int value);
    // The owner's once-a-second tick.
    void updateVisibleRows();
    void updateVisibleSubscription(double now);

    using norva::pylon::uicore::CBaseWidget::updateSkin;
    void updateSkin(int a, int b) override;
    void updateSkin() override;
    void retranslateUi() override;
    bool setActive(bool on, bool force = false) override;
    bool handleMsg(std::uint32_t code, std::uint32_t w, std::uint32_t l, QString text, void* data) override;

    // Parts the owner and tests look at.
    int kind() const { return m_nKind; }
    norva::pylon::ui::CMiniPriceDataTable* table() const { return m_pTable; }
    norva::pylon::ui::CHpfCustomCodeModel* model() const { return m_pModel; }
    norva::pylon::ui::CSelectWidget* selectWidget() const { return m_pSelectWidget; }
    norva::pylon::ui::CBaseTableColumnMultiRowDelegate* columnDelegate(int column) const;
    const std::list<std::string>& storedKeys() const { return m_keys; }
    bool isLoaded() const { return m_bLoaded; }
    int subscriberId() const { return m_nSubscriberId; }
    int sessionType() const { return m_sessType; }
    const norva::pylon::ui::SubscribedRowMap& visibleRows() const { return m_visibleRows; }
    const std::map<int, std::map<std::string, norva::pylon::datacenter::RecordHandle>>& dataSubscriptions() const
    {
        return m_subHandles;
    }
    // The tasks handed to the worker, latest last (their done flags tell when they ran).
    const QList<std::shared_ptr<CPersistTask>>& persistTasks() const { return m_tasks; }
    // Whether the list owns a worker thread (the all-markets list only).
    bool hasWorker() const { return m_pWorker != nullptr; }
    // The clock of the visible-row pass; the program's millisecond clock unless set.
    void setClock(std::function<double()> clock) { m_clock = std::move(clock); }

signals:
    void sigUpdateData(IMessagePtr priceData);
    void sigDataChange(IMessagePtr instrument);
    void sigUserPickData(IMessagePtr priceData);
    void sigUserPosData(IMessagePtr priceData);
    void sigUpdateTradeStatus(std::string productCode, int status);

public slots:
    void slotUpdateData(IMessagePtr priceData);
    void slotPushUserPosData(IMessagePtr priceData);
    void slotPostionSub(norva::pylon::bussiness::EInitAccStatus status, QString description);
    void slotUsStockSessionType(norva::quote::SessionType sessType);
    void slotUpdateCountUI();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    bool acceptsStored(const InstrumentPtr& instrument) const;
    void loadStored(bool withDefault);
    void applyChangeColumn(int item);
    void subscribeRowIndexes(const QList<InstrumentPtr>& instruments, bool subscribe);
    void subscribeQuotes(const QList<InstrumentPtr>& instruments, bool subscribe, int session);
    void unsubscribeQuotes(const InstrumentPtr& instrument);
    void pushCachedQuotes(const InstrumentPtr& instrument);
    void clearSessionLines();
    void repaintRows();
    InstrumentPtr rowInstrument(int viewIndex) const;
    std::vector<InstrumentPtr> rowInstruments() const;
    double currentTime() const;
    void applyPositionRecord(const IMessagePtr& record);

    norva::pylon::ui::CMiniPriceDataTable* m_pTable = nullptr;
    norva::pylon::ui::CHpfCustomCodeModel* m_pModel = nullptr;
    std::map<int, std::map<std::string, norva::pylon::datacenter::RecordHandle>> m_subHandles;
    norva::pylon::ui::SubscribedRowMap m_visibleRows;
    norva::pylon::ui::CSelectWidget* m_pSelectWidget = nullptr;
    std::list<std::string> m_keys;
    bool m_bLoaded = false;
    int m_nUpColor = 0;
    int m_nSubscriberId = -1;
    std::shared_ptr<QObject> m_zhongTaiClient;
    std::shared_ptr<QObject> m_omsTrdClient;
    std::shared_ptr<QObject> m_middleOffice;
    int m_sessType = 0;
    // Only the all-markets list stores, so only it has a worker.
    std::unique_ptr<norva::pylon::local::CQTaskQueueCore> m_pWorker;
    QList<std::shared_ptr<CPersistTask>> m_tasks;
    bool m_bInactive = false;
    int m_nKind = 0;
    norva::pylon::ui::watchlist::CPositionMarks m_marks;
    std::shared_ptr<norva::pylon::oms::ITradeStatusClient> m_tradeStatusClient;
    std::shared_ptr<norva::pylon::datacenter::CGuiRecordRelay> m_pRelay;
    std::shared_ptr<norva::pylon::datacenter::CGuiRecordRelay> m_pPositionRelay;
    std::function<double()> m_clock;
};
