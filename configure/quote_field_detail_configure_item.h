#pragma once

#include <QHash>
#include <QList>
#include <QString>

#include <optional>

#include "configure/configure_base.h"
#include "configure/field_records.h"

namespace norva::pylon::cfg {

// The detail-grid fields "config/quote_field_detail.xml" by product-type key. Filled once on the
// GUI thread at start-up, then only read (copies), from any thread.
class CQuoteFieldDetailConfigureItem : public ConfigureBase
{
public:
    void Init(const std::string& appFolder) override;
    // A copy of the records under the key; no value when the file has no such key.
    std::optional<QList<QuoteFieldItem>> getFieldList(const QString& key) const;

private:
    QHash<QString, QList<QuoteFieldItem>> m_mapFields;
};

}  // namespace norva::pylon::cfg
