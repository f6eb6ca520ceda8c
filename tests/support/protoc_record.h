#pragma once

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

namespace norva::test {

// The record of a text as protoc encodes it against the quote schemas, the way the server writes
// it. Needs NORVA_PROTOC (the build's protoc) and NORVA_SOURCE_DIR.
template <class Record>
std::shared_ptr<Record> protocRecord(const std::string& text)
{
    // Tests of one binary may run in processes of their own, side by side.
    static int s_count = 0;
    const std::string base =
        ::testing::TempDir() + "protoc_record_" + std::to_string(getpid()) + "_" + std::to_string(++s_count);
    std::ofstream(base + ".txt") << text;
    const std::string command = std::string("'") + NORVA_PROTOC + "' -I'" + NORVA_SOURCE_DIR +
                                "/proto/quote' --encode=" + Record::descriptor()->full_name() +
                                " base_msg_def.proto common_msg_def.proto quote_msg_def.proto < '" + base +
                                ".txt' > '" + base + ".bin'";
    EXPECT_EQ(std::system(command.c_str()), 0) << text;
    std::ifstream in(base + ".bin", std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::remove((base + ".txt").c_str());
    std::remove((base + ".bin").c_str());
    auto record = std::make_shared<Record>();
    EXPECT_TRUE(record->ParseFromString(bytes)) << text;
    return record;
}

}  // namespace norva::test
