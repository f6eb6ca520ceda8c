#pragma once

#include <QList>
#include <QString>

#include <list>
#include <memory>
#include <string>
#include <vector>

#include "bussiness/localData/task_base.h"
#include "ui/uiComponent/quoteTable/watch_list_support.h"

namespace norva::pylon::local {
class CQTaskQueueCore;
}  // namespace norva::pylon::local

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
class CRecentlyViewed : public norva::pylon::ui::watchlist::CWatchListBase
{
    Q_OBJECT

public:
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
    void retranslateUi() override;

    // Parts the owner and tests look at.
    const std::list<std::string>& storedKeys() const { return m_keys; }
    bool isLoaded() const { return m_bLoaded; }
    // The tasks handed to the worker, latest last (their done flags tell when they ran).
    const QList<std::shared_ptr<CPersistTask>>& persistTasks() const { return m_tasks; }
    // Whether the list owns a worker thread (the all-markets list only).
    bool hasWorker() const { return m_pWorker != nullptr; }

signals:
    void sigUpdateData(IMessagePtr priceData);
    void sigUserPickData(IMessagePtr priceData);
    void sigUpdateTradeStatus(std::string productCode, int status);

public slots:
    void slotUpdateData(IMessagePtr priceData);
    void slotPushUserPosData(IMessagePtr priceData);

protected:
    std::shared_ptr<norva::pylon::datacenter::CUserData> quoteUser() const override;
    void deliverQuote(const IMessagePtr& record) override { emit sigUpdateData(record); }

private:
    bool acceptsStored(const InstrumentPtr& instrument) const;
    void loadStored(bool withDefault);
    void unsubscribeQuotes(const InstrumentPtr& instrument);

    std::list<std::string> m_keys;
    bool m_bLoaded = false;
    int m_nUpColor = 0;
    // Only the all-markets list stores, so only it has a worker.
    std::unique_ptr<norva::pylon::local::CQTaskQueueCore> m_pWorker;
    QList<std::shared_ptr<CPersistTask>> m_tasks;
};
