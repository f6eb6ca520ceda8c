/*
 * Loads the quote detail fields into lists keyed by product-type id, with the records in file
 * order, and returns copies on lookup. Init fills the hash through the callback it gives to
 * readProductTypeFile, one list for each call. getFieldList takes no lock, so Init must have
 * finished before other threads look anything up.
 */
#include "configure/quote_field_detail_configure_item.h"

#include <pugixml.hpp>

#include "configure/product_type_file.h"
#include "configure/xml_value.h"

namespace norva::pylon::cfg {

void CQuoteFieldDetailConfigureItem::Init(const std::string& appFolder)
{
    readProductTypeFile(appFolder + "/config/quote_field_detail.xml",
                        [this](const QString& id, const pugi::xml_node& type) {
                            QList<QuoteFieldItem> records;
                            for (pugi::xml_node node = type.first_child(); node; node = node.next_sibling()) {
                                if (node.type() != pugi::node_element) {
                                    continue;
                                }
                                QuoteFieldItem item;
                                const pugi::xml_attribute fieldId = node.attribute("field_id");
                                if (fieldId) {
                                    // A record without the attribute keeps the default of -1,
                                    // while one that has it starts from 0 before its text is
                                    // parsed.
                                    item.field_id = 0;
                                    parseXmlInt(fieldId.value(), item.field_id);
                                }
                                item.name_zh = QString::fromUtf8(node.attribute("name_zh").value());
                                item.name_tr = QString::fromUtf8(node.attribute("name_tr").value());
                                item.name_en = QString::fromUtf8(node.attribute("name_en").value());
                                records.append(item);
                            }
                            // Stored even when the list is empty, so a product type without
                            // records gives an empty list, whereas an unknown key gives no value.
                            m_mapFields.insert(id, records);
                        });
}

std::optional<QList<QuoteFieldItem>> CQuoteFieldDetailConfigureItem::getFieldList(const QString& key) const
{
    auto it = m_mapFields.constFind(key);
    if (it == m_mapFields.constEnd()) {
        return std::nullopt;
    }
    return *it;
}

}  // namespace norva::pylon::cfg
