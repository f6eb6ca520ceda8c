#include "bussiness/zhongtai/zhong_tai_json.h"

#include "common/log/norva_log.h"

namespace norva::pylon::zhongtai::json_read {

namespace {

// A reply nests a few levels deep; a deeper one is not walked further (no reader goes there).
constexpr int kMaxDepth = 16;
// The cuts of one reply named one by one; the others only counted.
constexpr int kNamedCuts = 3;

struct Cutter
{
    std::size_t limit;
    const std::string& what;
    int cuts = 0;

    void walk(json& value, const std::string& place, int depth)
    {
        if (depth > kMaxDepth) {
            return;
        }
        if (value.is_array()) {
            if (value.size() > limit) {
                if (cuts < kNamedCuts) {
                    NLOG_ERR << what << ": the list " << (place.empty() ? "(the reply)" : place) << " holds "
                             << value.size() << " elements, more than " << limit << "; the rest is dropped";
                }
                ++cuts;
                value.erase(value.begin() + static_cast<std::ptrdiff_t>(limit), value.end());
            }
            const std::string inner = place + "[]";
            for (json& element : value) {
                walk(element, inner, depth + 1);
            }
        } else if (value.is_object()) {
            for (auto it = value.begin(); it != value.end(); ++it) {
                walk(it.value(), place.empty() ? it.key() : place + "." + it.key(), depth + 1);
            }
        }
    }
};

}  // namespace

int boundLists(json& doc, std::size_t limit, const std::string& what)
{
    Cutter cutter{limit, what};
    cutter.walk(doc, std::string(), 0);
    if (cutter.cuts > kNamedCuts) {
        NLOG_ERR << what << ": " << cutter.cuts << " lists cut to " << limit << " elements in all";
    }
    return cutter.cuts;
}

}  // namespace norva::pylon::zhongtai::json_read
