#pragma once

#include <QStringList>

#include <memory>

#include "common/msg/message_ptr.h"
#include "core/UiCore/DockSystem/dockable_widget.h"
#include "ui/uiPannel/trade/trade_dock_parts.h"

namespace norva::pylon::uicore {
class CCustomSellOrBuyWidget;
}

namespace norva::pylon::ui {

// Stands in for the chart panel until it exists: the panel key "chart", a dark face naming the
// instrument, and the one-click order pad floating at its top left, whose halves climb to the
// trade dock. It offers the chart panel's operations; those that steer web pages only note their
// calls ("setIntervalByKey 3"), which tests read. GUI thread.
class CChartPanelPlaceholder : public ITradeDockableWidget, public ITradeDockChart
{
    Q_OBJECT

public:
    CChartPanelPlaceholder(int tradeType, const QString& baseName, int unused, QWidget* parent = nullptr);

    const QStringList& calls() const { return m_calls; }
    uicore::CCustomSellOrBuyWidget* orderPad() const { return m_pPad; }

    QWidget* widget() override { return this; }
    void SetCode(std::shared_ptr<norva::common::InstrumentInfo> instrument) override;
    void setIntervalByKey(int key) override;
    void SetIntraday(int type) override;
    void createWeb() override;
    void releaseWeb() override;
    void ChangeUpColor(int mode, bool force) override;
    double orderQuantity() override;
    void retranslate() override;

    void setParam(const QString& param) override { Q_UNUSED(param); }
    QString getParam() override { return QString(); }

signals:
    // Declared for the host, which forwards it; never emitted here.
    void sigDataChange(norva::pylon::data::IMessagePtr dataPtr);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_strBaseName;
    QString m_strSymbol;
    QStringList m_calls;
    uicore::CCustomSellOrBuyWidget* m_pPad;
};

}  // namespace norva::pylon::ui
