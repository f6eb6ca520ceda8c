#pragma once

#include <QString>

#include <cstdint>

namespace norva::pylon::cfg {

// One default shortcut of the keyboard file.
struct ShortCutKeyItem
{
    QString field_id;  // the action id, decimal text
    QString name_zh;
    QString name_en;
    QString name_tr;
    QString value;  // the key text, for example "Ctrl+1" or "F5"

    bool operator==(const ShortCutKeyItem& other) const
    {
        return field_id == other.field_id && name_zh == other.name_zh && name_en == other.name_en &&
               name_tr == other.name_tr && value == other.value;
    }
};

// One detail field of the quote-field file.
struct QuoteFieldItem
{
    std::int32_t field_id = -1;
    QString name_zh;
    QString name_en;
    QString name_tr;
};

}  // namespace norva::pylon::cfg
