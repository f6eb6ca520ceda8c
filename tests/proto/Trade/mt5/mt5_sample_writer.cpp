// Writes the sample MT5 messages, serialised by the C++ classes, into a folder for the Python
// decoder test: <name>.bin per sample.

#include "mt5_msg.pb.h"
#include "mt5_samples.h"

#include <fstream>
#include <iostream>
#include <string>

namespace {

// Binary mode keeps a 0x0A byte inside a message from becoming CR LF on Windows, and truncation
// drops what an earlier run left. A failed open makes the write fail too, so the one stream check
// at the end covers both.
bool writeFile(const std::string& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::cerr << "usage: " << argv[0] << " <output folder>\n";
        return 2;
    }
    const std::string dir = argv[1];
    // This sample starts as hand-written hex, so it is parsed and serialised again to get the
    // bytes the C++ class writes. Field 12 travels through as an unknown field and may land
    // elsewhere than in the input.
    norva::mt5::OrderModifyReq modify;
    if (!modify.ParseFromString(norva::mt5test::orderModifyWithField12())) {
        std::cerr << "OrderModifyReq sample does not parse\n";
        return 1;
    }
    const std::pair<const char*, std::string> samples[] = {
        {"login_carrier", norva::mt5test::loginCarrierSample().SerializeAsString()},
        {"session_lost_reply", norva::mt5test::sessionLostReplySample().SerializeAsString()},
        {"market_buy", norva::mt5test::marketBuySample().SerializeAsString()},
        {"closed_position_push", norva::mt5test::closedPositionPushSample().SerializeAsString()},
        {"order_modify_field12", modify.SerializeAsString()},
    };
    for (const auto& [name, bytes] : samples) {
        if (!writeFile(dir + "/" + name + ".bin", bytes)) {
            std::cerr << "cannot write " << dir << "/" << name << ".bin\n";
            return 1;
        }
    }
    return 0;
}
