#pragma once

// Form bodies and queries of the authentication requests: every value percent-encoded, each byte
// other than letters, digits, "-", ".", "_" and "~" as "%XX" in upper-case hex.

#include <string>

#include <QByteArray>
#include <nlohmann/json.hpp>

namespace norva::pylon::auth::form {

inline std::string enc(const std::string& value)
{
    return QByteArray::fromStdString(value).toPercentEncoding().toStdString();
}

// The name part carries its own separator ("&username=").
inline std::string pair(const char* name, const std::string& value)
{
    return std::string(name) + enc(value);
}

inline std::string optionalPair(const char* name, const std::string& value)
{
    return value.empty() ? std::string() : pair(name, value);
}

inline const char* loginType(const std::string& name)
{
    return name.find('@') != std::string::npos ? "email" : "phone";
}

inline constexpr const char* kForm = "application/x-www-form-urlencoded";

// Absent, null, or an empty object or array.
inline bool isEmptyValue(const nlohmann::json& value)
{
    return value.is_null() || ((value.is_object() || value.is_array()) && value.empty());
}

// The member of an object, null when the value is no object or lacks it.
inline nlohmann::json member(const nlohmann::json& object, const char* name)
{
    if (!object.is_object()) {
        return nlohmann::json();
    }
    auto found = object.find(name);
    return found != object.end() ? *found : nlohmann::json();
}

}  // namespace norva::pylon::auth::form
