#pragma once

#include <memory>

#include "common/msg/message_ptr.h"
#include "core/UiCore/DockSystem/dockable_widget.h"

namespace norva::pylon::ui {

class CTradingWidget;

// The "trade" panel until the full trade dock exists: the trading widget alone, filling the panel,
// with the group's instrument, clicked prices and settings changes passed to it. GUI thread.
class CTradeDockHost : public ITradeDockableWidget
{
    Q_OBJECT

public:
    explicit CTradeDockHost(int instanceNumber, QWidget* parent = nullptr);

    CTradingWidget* tradingWidget() const { return m_pTrading; }

    void setParam(const QString& param) override { m_strParam = param; }
    QString getParam() override { return m_strParam; }

signals:
    void sigDataChange(norva::pylon::data::IMessagePtr instrument);

public slots:
    void slotInstrumentDataChange(norva::pylon::data::IMessagePtr instrument);
    void slotPriceDataChange(QString price);
    void slotSettingDataChanged(int kind, int value);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    CTradingWidget* m_pTrading;
    QString m_strParam;
};

}  // namespace norva::pylon::ui
