#include "platform/adapters.h"

#include <arpa/inet.h>

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>

namespace {

using norva::platform::AdapterInfo;

// A virtual adapter unless device is set (then backed by a device, its address permanent when
// assignType is 0).
AdapterInfo adapter(const char* name, unsigned index, bool loopback, std::vector<std::uint8_t> hardware,
                    bool device = false, int assignType = -1)
{
    AdapterInfo info;
    info.name = name;
    info.index = index;
    info.loopback = loopback;
    info.hardware = std::move(hardware);
    info.hasDevice = device;
    info.addrAssignType = assignType;
    return info;
}

std::string readSysText(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return std::string();
    }
    return file.readAll().trimmed().toStdString();
}

std::string colonHex(const std::vector<std::uint8_t>& bytes)
{
    std::string text;
    char part[4];
    for (size_t i = 0; i < bytes.size(); ++i) {
        std::snprintf(part, sizeof(part), i == 0 ? "%02x" : ":%02x", bytes[i]);
        text += part;
    }
    return text;
}

TEST(FirstAdapter, PicksFirstNonLoopbackWithAnAddress)
{
    struct Row
    {
        const char* name;
        std::vector<AdapterInfo> adapters;
        const char* expected;  // null: none qualifies
    };
    const std::vector<std::uint8_t> mac = {0x00, 0x1A, 0x2B, 0x3C, 0x4D, 0x5E};
    const std::vector<std::uint8_t> zero(6, 0);
    const Row rows[] = {
        {"loopback_skipped", {adapter("lo", 1, true, zero), adapter("eth0", 2, false, mac)}, "eth0"},
        {"loopback_with_address_skipped",
         {adapter("lo", 1, true, mac), adapter("eth0", 2, false, mac)},
         "eth0"},
        {"zero_address_skipped", {adapter("tun0", 2, false, zero), adapter("eth1", 3, false, mac)}, "eth1"},
        {"no_address_skipped", {adapter("wg0", 2, false, {}), adapter("eth1", 3, false, mac)}, "eth1"},
        {"first_of_several", {adapter("eth0", 2, false, mac), adapter("eth1", 3, false, mac)}, "eth0"},
        {"none", {adapter("lo", 1, true, zero), adapter("tun0", 2, false, zero)}, nullptr},
        {"deviceWithPermanentAddressBeforeAVirtualOne",
         {adapter("ifb0", 2, false, mac), adapter("eth0", 3, false, mac, true, 0)},
         "eth0"},
        {"randomAddressOnADeviceIsNotPreferred",
         {adapter("ifb0", 2, false, mac), adapter("wlan0", 3, false, mac, true, 1)},
         "ifb0"},
        {"deviceWithoutAnAddressSkipped",
         {adapter("ifb0", 2, false, mac), adapter("eth0", 3, false, zero, true, 0)},
         "ifb0"},
        {"loopbackDeviceSkipped", {adapter("lo", 1, true, mac, true, 0), adapter("eth1", 3, false, mac)}, "eth1"},
        {"empty", {}, nullptr},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const AdapterInfo* picked = norva::platform::firstAdapter(row.adapters);
        if (row.expected == nullptr) {
            EXPECT_EQ(picked, nullptr);
        } else {
            ASSERT_NE(picked, nullptr);
            EXPECT_EQ(picked->name, row.expected);
        }
    }
}

// The list agrees with what the kernel shows under /sys/class/net.
TEST(ListAdapters, MatchesSysClassNet)
{
    std::vector<AdapterInfo> adapters;
    ASSERT_TRUE(norva::platform::listAdapters(adapters));
    const QStringList names =
        QDir(QStringLiteral("/sys/class/net")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    ASSERT_FALSE(adapters.empty());
    unsigned lastIndex = 0;
    for (const AdapterInfo& info : adapters) {
        SCOPED_TRACE(info.name);
        EXPECT_TRUE(names.contains(QString::fromStdString(info.name)));
        const QString sys = QStringLiteral("/sys/class/net/") + QString::fromStdString(info.name);
        EXPECT_EQ(std::to_string(info.index), readSysText(sys + "/ifindex"));
        EXPECT_GE(info.index, lastIndex);
        lastIndex = info.index;
        if (!info.hardware.empty()) {
            EXPECT_EQ(colonHex(info.hardware), readSysText(sys + "/address"));
        }
        EXPECT_EQ(info.hasDevice, QDir(sys + "/device").exists());
        EXPECT_EQ(std::to_string(info.addrAssignType), readSysText(sys + "/addr_assign_type"));
    }
}

TEST(LocalIpv4, IsADottedAddressAndNotLoopbackWhenTheMachineHasOne)
{
    std::string address;
    ASSERT_EQ(norva::platform::localIpv4(address), 0);
    in_addr parsed{};
    ASSERT_EQ(inet_pton(AF_INET, address.c_str(), &parsed), 1) << address;

    std::vector<AdapterInfo> adapters;
    ASSERT_TRUE(norva::platform::listAdapters(adapters));
    bool hasOther = false;
    for (const AdapterInfo& info : adapters) {
        for (const std::string& ip : info.ipv4) {
            hasOther = hasOther || (!info.loopback && ip.rfind("127.", 0) != 0);
        }
    }
    if (hasOther) {
        EXPECT_NE(address.rfind("127.", 0), 0u) << address;
    }
}

TEST(HostName, MatchesTheKernel)
{
    std::string name;
    ASSERT_TRUE(norva::platform::hostName(name));
    EXPECT_EQ(name, readSysText(QStringLiteral("/proc/sys/kernel/hostname")));
}

}  // namespace
