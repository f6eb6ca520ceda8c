/*
 * Loads the default shortcuts into a hash keyed by product-type id and hands out copies of the
 * lists. Init gives readProductTypeFile a callback, which runs for each product type that has an
 * id and builds that type's list from its child elements. When the file can't be read the callback
 * doesn't run, so the hash stays as it was.
 */
#include "configure/hot_key_board_configure_item.h"

#include <pugixml.hpp>

#include "configure/product_type_file.h"

namespace norva::pylon::cfg {

void CHotKeyBoardConfigureItem::Init(const std::string& appFolder)
{
    readProductTypeFile(appFolder + "/config/sys_keyBoard_config.xml",
                        [this](const QString& id, const pugi::xml_node& type) {
                            QList<ShortCutKeyItem> records;
                            for (pugi::xml_node node = type.first_child(); node; node = node.next_sibling()) {
                                if (node.type() != pugi::node_element) {
                                    continue;
                                }
                                ShortCutKeyItem item;
                                // pugixml gives "" for a missing attribute, so an incomplete
                                // record is kept with empty text.
                                item.field_id = QString::fromUtf8(node.attribute("field_id").value());
                                item.name_zh = QString::fromUtf8(node.attribute("name_zh").value());
                                item.name_tr = QString::fromUtf8(node.attribute("name_tr").value());
                                item.name_en = QString::fromUtf8(node.attribute("name_en").value());
                                item.value = QString::fromUtf8(node.attribute("value").value());
                                records.append(item);
                            }
                            // insert replaces the value of an existing key: if an id occurs twice,
                            // the later list wins.
                            m_mapFields.insert(id, records);
                        });
}

std::optional<QList<ShortCutKeyItem>> CHotKeyBoardConfigureItem::getFieldList(const QString& key) const
{
    auto it = m_mapFields.constFind(key);
    if (it == m_mapFields.constEnd()) {
        return std::nullopt;
    }
    return *it;
}

}  // namespace norva::pylon::cfg
