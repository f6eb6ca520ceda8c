/*
 * Strips the slashes on both sides of the seam before adding one, so "x//" and "//a" give "x/a",
 * while a base of "//" shrinks to "/".
 */
#include "configure/url_join.h"

namespace norva::pylon::cfg {

std::string joinUrl(std::string_view base, std::string_view path)
{
    while (!path.empty() && path.front() == '/') {
        path.remove_prefix(1);
    }
    if (base.empty()) {
        return std::string(path);
    }
    while (base.size() > 1 && base.back() == '/') {
        base.remove_suffix(1);
    }
    std::string joined(base);
    if (joined.back() != '/') {
        joined += '/';
    }
    joined += path;
    return joined;
}

}  // namespace norva::pylon::cfg
