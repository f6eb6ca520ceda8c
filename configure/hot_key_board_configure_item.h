#pragma once

#include <QHash>
#include <QList>
#include <QString>

#include <optional>

#include "configure/configure_base.h"
#include "configure/field_records.h"

namespace norva::pylon::cfg {

// The default keyboard shortcuts "config/sys_keyBoard_config.xml" by product-type key. Filled
// once on the GUI thread at start-up, then only read (copies), from any thread.
class CHotKeyBoardConfigureItem : public ConfigureBase
{
public:
    void Init(const std::string& appFolder) override;
    // A copy of the records under the key; no value when the file has no such key.
    std::optional<QList<ShortCutKeyItem>> getFieldList(const QString& key) const;

private:
    QHash<QString, QList<ShortCutKeyItem>> m_mapFields;
};

}  // namespace norva::pylon::cfg
