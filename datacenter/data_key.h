#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace norva::pylon::tradecommon {

// Key of a stored record and of a subscription: the record class's message-type id and a key
// text. An empty key text in a subscription means every key of the type.
struct IDataKey
{
    std::int32_t m_nTypeId = 0;
    std::string m_strKey;

    IDataKey() = default;
    IDataKey(std::int32_t typeId, std::string key) : m_nTypeId(typeId), m_strKey(std::move(key)) {}

    // By type id (signed), then by key bytes as unsigned values, the shorter key first on a tie;
    // std::string's comparison is exactly that.
    friend bool operator<(const IDataKey& lhs, const IDataKey& rhs)
    {
        if (lhs.m_nTypeId != rhs.m_nTypeId) {
            return lhs.m_nTypeId < rhs.m_nTypeId;
        }
        return lhs.m_strKey < rhs.m_strKey;
    }
    friend bool operator==(const IDataKey& lhs, const IDataKey& rhs)
    {
        return lhs.m_nTypeId == rhs.m_nTypeId && lhs.m_strKey == rhs.m_strKey;
    }
};

// Trade-common record handed to the per-account subscriber tables.
class IData
{
public:
    virtual ~IData() = default;
};

using IDataPtr = std::shared_ptr<IData>;

}  // namespace norva::pylon::tradecommon
