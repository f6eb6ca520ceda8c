/*
 * Keeps a set of table pointers; inserting a registered one again changes nothing.
 */
#include "core/UiCore/Table/table_manager.h"

namespace norva::pylon::uicore {

void CTableManager::registerTable(QWidget* table)
{
    m_tables.insert(table);
}

void CTableManager::unregisterTable(QWidget* table)
{
    m_tables.remove(table);
}

}  // namespace norva::pylon::uicore
