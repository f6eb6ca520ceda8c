#pragma once

#include <QPointer>
#include <QString>

#include <memory>

#include "common/msg/message_ptr.h"
#include "common_msg_def.pb.h"
#include "core/UiCore/DockSystem/dockable_widget.h"

namespace norva::pylon::ui {

class CQuotePageWidget;

// The "report" panel: the single-instrument page of a panel group. It follows the instrument
// chosen anywhere in its group, picks a default on its first activation (the first known
// watch-list entry, else the first known recently viewed one, else "HKFE_HSImain") and announces
// it to the group, relays its children's price texts, instrument keys, trading-page requests and
// news windows, and passes colours, language, activation and the tick to its page. Nothing of its
// own is saved in the layout. GUI thread.
class CReportPageObj : public ITradeDockableWidget
{
    Q_OBJECT

public:
    explicit CReportPageObj(int constructionNumber, QWidget* parent = nullptr);
    ~CReportPageObj() override;

    bool SetCode(const std::shared_ptr<norva::common::InstrumentInfo>& instrument);
    void createWeb();
    void releaseWeb();
    void setSessionType(int sessionType);

    void setParam(const QString& param) override { Q_UNUSED(param); }
    QString getParam() override { return QString(); }
    void refresh() override;
    void deactivate();
    void onTimerTick(int timerId) override;
    void timerTick(int timerId) { onTimerTick(timerId); }
    bool setActive(bool on, bool force = false) override;
    bool handleMsg(std::uint32_t code, std::uint32_t w, std::uint32_t l, QString text, void* data) override;

    CQuotePageWidget* quotePage() const { return m_pQuotePage; }
    bool codeSet() const { return m_bCodeSet; }
    // The news detail window opened last (a CNewsInfoDialg), or null.
    QWidget* newsDialog() const { return m_pNewsDlg; }

signals:
    void sigDataChange(QString text);
    void sigDataChange(norva::pylon::data::IMessagePtr dataPtr);
    void sigShowTradingPage(int i);

public slots:
    void slotInstrumentDataChange(norva::pylon::data::IMessagePtr dataPtr);
    void slotSettingDataChanged(int type, int value);

private:
    std::shared_ptr<norva::common::InstrumentInfo> defaultInstrument() const;

    bool m_bCodeSet = false;
    CQuotePageWidget* m_pQuotePage = nullptr;
    QPointer<QWidget> m_pNewsDlg;
};

}  // namespace norva::pylon::ui
