#pragma once

// One login or connection status as the tests record it from the facade's signals.

#include <ostream>
#include <string>

namespace bussiness_test {

struct Status
{
    int status;
    std::string text;
    bool operator==(const Status& other) const { return status == other.status && text == other.text; }
};

inline std::ostream& operator<<(std::ostream& out, const Status& s)
{
    return out << "{" << s.status << ", \"" << s.text << "\"}";
}

}  // namespace bussiness_test
