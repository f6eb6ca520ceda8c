#include "common/utils/device_info.h"

#include <arpa/inet.h>
#include <unistd.h>

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <cstring>

namespace {

using namespace norva::pylon::utils;

QString sysText(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromLatin1(file.readAll().trimmed()) : QString();
}

// The device's adapter as the kernel lists it: lowest ifindex, not loopback, non-zero address,
// one backed by a device with a permanent address (addr_assign_type 0) before any other.
QString firstAdapterFromSys()
{
    QString best[2];
    int bestIndex[2] = {-1, -1};
    const QStringList names =
        QDir(QStringLiteral("/sys/class/net")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString& name : names) {
        const QString base = QStringLiteral("/sys/class/net/") + name;
        const QString address = sysText(base + "/address").remove(':').toUpper();
        const bool loopback = sysText(base + "/type") == QLatin1String("772");
        const int index = sysText(base + "/ifindex").toInt();
        if (loopback || address.size() != 12 || address == QLatin1String("000000000000")) {
            continue;
        }
        const bool permanentDevice =
            QDir(base + "/device").exists() && sysText(base + "/addr_assign_type") == QLatin1String("0");
        for (int rank = permanentDevice ? 0 : 1; rank < 2; ++rank) {
            if (bestIndex[rank] < 0 || index < bestIndex[rank]) {
                bestIndex[rank] = index;
                best[rank] = address;
            }
        }
    }
    return best[0].isEmpty() ? best[1] : best[0];
}

TEST(MacAddress, FormatsTwelveUpperCaseDigits)
{
    const std::uint8_t mac[] = {0x00, 0x1A, 0x2B, 0x3C, 0x4D, 0x5E};
    EXPECT_EQ(formatMacAddress(mac, 6), "001A2B3C4D5E");
    const std::uint8_t longer[] = {0xab, 0xcd, 0xef, 0x01, 0x02, 0x03, 0x04, 0x05};
    EXPECT_EQ(formatMacAddress(longer, 8), "ABCDEF010203");
    EXPECT_EQ(formatMacAddress(longer, 2), "ABCD00000000");
}

TEST(MacAddress, FirstAdapterMatchesTheKernel)
{
    const QString expected = firstAdapterFromSys();
    char buf[16] = {0};
    if (expected.isEmpty()) {
        EXPECT_EQ(GetMacAddress(buf, sizeof(buf), nullptr), -1);
        GTEST_SKIP() << "no adapter with a hardware address";
    }
    ASSERT_EQ(GetMacAddress(buf, sizeof(buf), nullptr), 0);
    EXPECT_EQ(QString::fromLatin1(buf), expected);
    char again[16] = {0};
    ASSERT_EQ(GetMacAddress(again, sizeof(again), ""), 0);
    EXPECT_STREQ(again, buf);
}

TEST(MacAddress, UnknownAdapterOrSmallBufferLeavesTheBufferAlone)
{
    char buf[16];
    std::memset(buf, 'z', sizeof(buf));
    EXPECT_EQ(GetMacAddress(buf, sizeof(buf), "no-such-adapter0"), 0);
    EXPECT_EQ(buf[0], 'z');
    EXPECT_EQ(GetMacAddress(buf, 12, nullptr), -1);
    EXPECT_EQ(buf[0], 'z');
    EXPECT_EQ(GetMacAddress(nullptr, 16, nullptr), -1);
}

TEST(LocalIp, WritesADottedAddressThatFits)
{
    char buf[100];
    std::memset(buf, 'z', sizeof(buf));
    ASSERT_EQ(GetLocalIp(buf, sizeof(buf), ""), 0);
    in_addr parsed{};
    EXPECT_EQ(inet_pton(AF_INET, buf, &parsed), 1) << buf;

    char tiny[4];
    std::memset(tiny, 'z', sizeof(tiny));
    EXPECT_EQ(GetLocalIp(tiny, sizeof(tiny), nullptr), -1);
    EXPECT_EQ(tiny[0], 'z');
}

TEST(HostName, IsTheMachineName)
{
    char name[256] = {0};
    ASSERT_EQ(::gethostname(name, sizeof(name) - 1), 0);
    EXPECT_EQ(GetLocalHostName(), name);
}

}  // namespace
