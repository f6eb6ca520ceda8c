#pragma once

#include <cstdint>
#include <string>

namespace norva::pylon::datacenter {

// A company offered by a token reply; the login repeats with its uuid as company id.
struct ST_CompanyData
{
    std::uint16_t id = 0;
    std::string name;
    std::string code;
    std::string category;
    std::string uuid;
    std::string created_at;
    std::string updated_at;
};

}  // namespace norva::pylon::datacenter
