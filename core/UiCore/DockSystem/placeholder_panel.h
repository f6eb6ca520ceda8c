#pragma once

#include "core/UiCore/DockSystem/dockable_widget.h"

namespace norva::pylon::ui {

// Stands in for a panel class that is not built yet: shows its key's title in the middle of its
// area and keeps the parameter text it was given, so a stored layout survives a round trip.
// GUI thread.
class CPlaceholderPanel : public ITradeDockableWidget
{
    Q_OBJECT

public:
    CPlaceholderPanel(const QString& key, int instanceNumber, QWidget* parent = nullptr);

    void setParam(const QString& param) override { m_strParam = param; }
    QString getParam() override { return m_strParam; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_strParam;
};

}  // namespace norva::pylon::ui
