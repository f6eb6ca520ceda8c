#pragma once

#include <string>

namespace norva::pylon::cfg {

// A configuration item backed by a file below the application folder.
class ConfigureBase
{
public:
    virtual ~ConfigureBase() = default;
    // Loads the item's file from below the application folder (UTF-8). GUI thread, once.
    virtual void Init(const std::string& appFolder) = 0;
};

}  // namespace norva::pylon::cfg
