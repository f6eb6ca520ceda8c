#pragma once

#include <QMap>
#include <QPoint>
#include <QString>
#include <QStringList>

#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "datacenter/data_sub.h"
#include "ui/common/hpf_data_table.h"
#include "ui/uiComponent/smartKeyboard/hpf_smart_keyboard_model.h"

namespace norva::pylon::datacenter {
class CContractData;
}
namespace norva::pylon::uicore {
class CLabel;
}

namespace norva::pylon::ui {

// The lines of a futures filter file: CR before LF dropped, every other character kept, empty
// lines left out. A missing, unreadable or oversized file gives none. Any thread.
QStringList readFutureFilterList(const QString& path);
// The deployed file: "FutureFilterConfig.txt" in the configuration folder.
QString futureFilterFilePath();

// The result list an operator drives. GUI thread.
class ISmartKeyboardWidget : public CHpfDataTable
{
    Q_OBJECT

public:
    ISmartKeyboardWidget(int id, std::string name, QWidget* parent);

    void setKeyboardModel(CHpfSmartKeyboardTableModel* model);
    CHpfSmartKeyboardTableModel* keyboardModel() const { return m_pKeyboardModel; }
    int id() const { return m_nId; }

    virtual void showAtPos(QPoint pos, QString text) = 0;
    // The rows of text, the first current, whether shown or not.
    virtual void search(const QString& text) = 0;
    virtual void moveByOffset(QPoint offset) = 0;
    virtual QString getCurrentCode();
    virtual QString getCurrentKey();
    virtual bool isValidCode(QString code) = 0;
    virtual void resetFilter() = 0;
    // The text the rows were last searched for.
    const QString& listedText() const { return m_strListedText; }

    // The rows listed: the search's, which never enter the framework's full list.
    int rowCount() const override;
    bool handleMsg(std::uint32_t code, std::uint32_t w, std::uint32_t l, QString text, void* data) override;

signals:
    void sigItemDoubleClicked(int nID, QString qsText);

protected:
    void setListedText(const QString& text) { m_strListedText = text; }

private:
    int m_nId;
    QString m_strListedText;
    CHpfSmartKeyboardTableModel* m_pKeyboardModel = nullptr;  // not owned
};

// The popup under a code entry: its own cache of every instrument of the contract data, less the
// futures and options the filter file names, refilled into the model on every filter run. A
// "QUpdate" with isUpdate set makes the cache rebuild at its next run. GUI thread; the cache is
// also read by the data center's callback thread, under the cache lock.
class CStockCodeSmartKeyboardWidget : public ISmartKeyboardWidget
{
    Q_OBJECT

public:
    static constexpr int kListHeight = 210;

    CStockCodeSmartKeyboardWidget(int marketKind, QWidget* parent);
    ~CStockCodeSmartKeyboardWidget() override;

    void setTraits(CHpfSmartKeyboarTraits* traits) { m_pTraits = traits; }
    void queryInstrumentInfo();
    void filter(const QString& text);
    SmartKeyboardInstrument getInstrumentInfo(const QString& key);
    int cacheSize();

    void showAtPos(QPoint pos, QString text) override;
    void search(const QString& text) override;
    void moveByOffset(QPoint offset) override;
    bool isValidCode(QString code) override;
    void resetFilter() override;
    void retranslateUi() override;

    // "SEHK00700".
    static QString cacheKeyOf(const norva::common::InstrumentInfo& instrument);
    // 0 "com_fut", 1 "com_hk", 2 "com_us", 3 "com_fx", 4 "com_opt".
    static int marketIconIndex(const SmartKeyboardInstrument& instrument);

public slots:
    void slotNewTradingDay(std::string day);

protected:
    // The list is a window of its own, which no panel's relabelling reaches: it relabels itself,
    // under whichever code box it stands.
    void changeEvent(QEvent* event) override;

private:
    // What a row needs, worked out once per build rather than at every keystroke.
    struct CacheEntry
    {
        SmartKeyboardInstrument instrument;
        SmartKeyboardTextsPtr texts;
        QString rowKey;
        int icon = 0;
    };
    // Shared with the update callback, which may outlive nothing: it holds it weakly.
    struct Cache
    {
        std::mutex mutex;
        QMap<QString, CacheEntry> entries;
        // The entries in key order, for the refill at every keystroke.
        std::vector<CacheEntry> ordered;
        std::atomic<unsigned> staleGeneration{0};
        unsigned builtGeneration = 0;
        bool built = false;
        // The icons of the entries are not in the list's image delegate yet.
        bool iconsStale = true;
    };

    void setListWidgetItem(const QString& text);
    // As high as its rows (one for the "nothing found" line), never above kListHeight.
    void fitHeightToRows(int count);
    void rebuildLocked(const datacenter::CContractData& contracts);
    void resizeEvent(QResizeEvent* event) override;

    std::shared_ptr<Cache> m_pCache;
    QStringList m_futureFilters;
    CHpfSmartKeyboarTraits* m_pTraits = nullptr;  // owned by the model
    std::shared_ptr<datacenter::CContractData> m_pContracts;
    datacenter::RecordHandle m_updateHandle;
    // Said over the empty list when a search finds nothing.
    uicore::CLabel* m_pEmptyText = nullptr;
};

}  // namespace norva::pylon::ui
