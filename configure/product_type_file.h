#pragma once

#include <QHash>
#include <QList>
#include <QString>

#include <functional>
#include <string>

namespace pugi {
class xml_node;
}

namespace norva::pylon::cfg {

// Reads a file of records grouped by product type (Root / ProductTypes / <type id="..."> /
// <record .../>) and calls add for each product type with its record elements in document order.
// False, with a WARN line, when the file is missing, unreadable or malformed, or lacks Root or
// ProductTypes.
bool readProductTypeFile(const std::string& path,
                         const std::function<void(const QString& id, const pugi::xml_node& type)>& add);

}  // namespace norva::pylon::cfg
