// Writes the sample records, serialised by the C++ classes, into a folder for the Python decoder
// test: <name>.bin per sample.

#include "client_samples.h"

#include <fstream>
#include <iostream>
#include <string>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::cerr << "usage: " << argv[0] << " <output folder>\n";
        return 2;
    }
    const std::pair<const char*, std::string> samples[] = {
        {"forex_account", norva::clienttest::forexAccountSample().SerializeAsString()},
        {"sub_market", norva::clienttest::subMarketSample().SerializeAsString()},
        {"notice", norva::clienttest::noticeSample().SerializeAsString()},
        {"option_snapshot", norva::clienttest::optionSnapshotSample().SerializeAsString()},
    };
    for (const auto& [name, bytes] : samples) {
        const std::string path = std::string(argv[1]) + "/" + name + ".bin";
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        if (!out) {
            std::cerr << "cannot write " << path << "\n";
            return 1;
        }
    }
    return 0;
}
