#pragma once

#include "common/msg/message_ptr.h"
#include "core/UiCore/DockSystem/dockable_widget.h"
#include "ui/uiDialog/account_login/trade_login_services.h"

namespace norva::pylon::uicore {
class CImageWidget;
}

namespace norva::pylon::ui {

class CTradeAccountLoginWidget;

// The "mt5Mask" panel: the forex account's login form centred on a masked background. A type
// switch asked by the form (5000011, the new type in l) goes to the panel group. GUI thread.
class CMaskPanel : public ITradeDockableWidget
{
    Q_OBJECT

public:
    explicit CMaskPanel(int instanceNumber, QWidget* parent = nullptr,
                        CTradeLoginServices services = CTradeLoginServices::fromCenter());
    ~CMaskPanel() override;

    void setParam(const QString& param) override { Q_UNUSED(param); }
    QString getParam() override { return QString(); }

    CTradeAccountLoginWidget* loginForm() const { return m_pLoginForm; }

    bool handleMsg(std::uint32_t code, std::uint32_t w, std::uint32_t l, QString text, void* data) override;
    void retranslateUi() override;

signals:
    void sigTypeChange(int type);

public slots:
    void slotSettingDataChanged(int type, int value);
    void slotInstrumentDataChange(norva::pylon::data::IMessagePtr dataPtr);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    uicore::CImageWidget* m_pBackground = nullptr;
    CTradeAccountLoginWidget* m_pLoginForm = nullptr;
};

}  // namespace norva::pylon::ui
