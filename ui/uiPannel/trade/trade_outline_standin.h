#pragma once

#include <QStringList>

#include <memory>

#include "common/msg/message_ptr.h"
#include "core/UiCore/Widgets/base_widget.h"
#include "ui/uiPannel/trade/trade_dock_parts.h"

namespace norva::pylon::ui {

// Stands in for the watch-list outline until it exists: a title and the instruments recently
// shown in the dock, newest first (at most 30). GUI thread.
class CQuoteOutlineStandIn : public uicore::CBaseWidget, public ITradeDockOutline
{
    Q_OBJECT

public:
    explicit CQuoteOutlineStandIn(QWidget* parent = nullptr);

    const QStringList& recentKeys() const { return m_recent; }

    QWidget* widget() override { return this; }
    void addRecentlyViewed(std::shared_ptr<norva::common::InstrumentInfo> instrument) override;
    void settingDataChanged(int type, int value) override;
    void timerTick(int timerId, int a, int b) override;

signals:
    void sigShowTradingPage(int i);
    void sigDataChange(norva::pylon::data::IMessagePtr dataPtr);
    void sigGlobalEvent(int event);
    void sigTypeChange(int type);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QStringList m_recent;
};

}  // namespace norva::pylon::ui
