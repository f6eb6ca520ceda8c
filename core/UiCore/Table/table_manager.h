#pragma once

#include <QObject>
#include <QSet>

#include "configure/singleton_template.h"

class QWidget;

namespace norva::pylon::uicore {

// The tables that exist: each registers when it is built and unregisters when it goes. Nothing
// reads the set; it records the tables. getInstance from any thread, the rest on the GUI thread.
class CTableManager : public QObject, public norva::utility::CSingleTonTemplate<CTableManager>
{
public:
    void registerTable(QWidget* table);
    void unregisterTable(QWidget* table);
    const QSet<QWidget*>& tables() const { return m_tables; }

private:
    friend class norva::utility::CSingleTonTemplate<CTableManager>;
    CTableManager() = default;

    QSet<QWidget*> m_tables;  // not owned
};

}  // namespace norva::pylon::uicore
