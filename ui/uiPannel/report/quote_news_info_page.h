#pragma once

#include <QList>
#include <QString>

#include <memory>
#include <string>

#include "core/UiCore/Widgets/labels.h"
#include "datacenter/data_sub.h"

class QVBoxLayout;

namespace norva::pylon::datacenter {
class CGuiRecordRelay;
}
namespace norva::pylon::uicore {
class CLabel;
}

namespace norva::pylon::ui {

class CNewsInfoItem;

// The "资讯" tab of the stock page: the headlines of its instrument's news page, as the middle
// office filed it in the global store under the instrument's key; a double-click asks for the
// article (210 with the list's kind and the article's address). GUI thread.
class CQuoteNewsInfoPage : public uicore::CImageWidget
{
    Q_OBJECT

public:
    static constexpr std::uint32_t kOpenNews = 210;

    CQuoteNewsInfoPage(int kind, QWidget* parent = nullptr);
    ~CQuoteNewsInfoPage() override;

    // The instrument key ("SEHK_00700") whose news the list shows; the stored page comes at once.
    void setInstrumentKey(const std::string& key);
    const std::string& instrumentKey() const { return m_strKey; }
    const QList<CNewsInfoItem*>& items() const { return m_listItems; }
    QWidget* content() const { return m_pContent; }
    // A query for key went out: a list that has no page of it yet says it waits.
    void queryStarted(const std::string& key);
    // The end of a query for key: a failure keeps the rows and says so over them, until the
    // next page of that instrument comes.
    void queryDone(const std::string& key, int result);
    uicore::CLabel* failureLine() const { return m_pFailure; }
    uicore::CLabel* waitingLine() const { return m_pWaiting; }

signals:
    void sigNewsInfo(std::shared_ptr<google::protobuf::Message> dataPtr);

private slots:
    void slotNewsInfo(std::shared_ptr<google::protobuf::Message> dataPtr);
    void slotItemClicked();
    void slotItemDoubleClicked(QString qsRealtime_uri);

private:
    QList<CNewsInfoItem*> m_listItems;
    uicore::CBaseWidget* m_pContent = nullptr;
    QVBoxLayout* m_pContentLayout = nullptr;
    uicore::CLabel* m_pFailure = nullptr;
    uicore::CLabel* m_pWaiting = nullptr;
    // A page of the shown instrument has come since it was set.
    bool m_bHasPage = false;
    datacenter::RecordHandle m_handle;
    std::shared_ptr<datacenter::CGuiRecordRelay> m_pRelay;
    std::string m_strKey;
    int m_nKind;
};

}  // namespace norva::pylon::ui
