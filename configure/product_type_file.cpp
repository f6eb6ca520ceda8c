/*
 * Parses an XML file and passes each element with an id under Root/ProductTypes to the caller's
 * callback. The failures are found before the first call to add, so a false result means no
 * records were delivered. The document lives only as long as the call, so add must copy what it
 * needs and not keep the node.
 */
#include "configure/product_type_file.h"

#include <QFileInfo>

#include <pugixml.hpp>

#include "common/log/norva_log.h"
#include "configure/load_warnings.h"

namespace norva::pylon::cfg {

bool readProductTypeFile(const std::string& path,
                         const std::function<void(const QString& id, const pugi::xml_node& type)>& add)
{
    const QString qPath = QString::fromStdString(path);
    if (!QFileInfo(qPath).isFile()) {
        CFG_LOAD_WARN << "configuration file " << path << " is missing; no records";
        return false;
    }
    pugi::xml_document doc;
    // load_file opens a narrow path in the system's encoding, hence the conversion from UTF-8.
    const pugi::xml_parse_result parsed = doc.load_file(qPath.toLocal8Bit().constData());
    if (!parsed) {
        CFG_LOAD_WARN << "configuration file " << path << " is malformed at offset "
                  << static_cast<long long>(parsed.offset) << ": " << parsed.description();
        return false;
    }
    const pugi::xml_node types = doc.child("Root").child("ProductTypes");
    if (!types) {
        CFG_LOAD_WARN << "configuration file " << path << " has no Root/ProductTypes; no records";
        return false;
    }
    for (pugi::xml_node type = types.first_child(); type; type = type.next_sibling()) {
        const pugi::xml_attribute id = type.attribute("id");
        if (type.type() != pugi::node_element || !id) {
            continue;
        }
        add(QString::fromUtf8(id.value()), type);
    }
    return true;
}

}  // namespace norva::pylon::cfg
