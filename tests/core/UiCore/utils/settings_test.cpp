/*
 * Checks the cached settings store and the text conversions it is used with. The settings tests
 * work on an ini file in a temporary folder and compare what the object answers with the raw bytes
 * on disk, which shows what is cached and what is written. The file is read once, at construction,
 * while setValue and remove reach the disk at once. The conversion tests use fixed bytes and the
 * iconv program as an independent source of GBK.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>

#include "core/UiCore/utils/settings.h"
#include "core/UiCore/utils/text_convert.h"
#include "core/UiCore/utils/ui_paths.h"

namespace norva::pylon::uicore {
namespace {

class SettingsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        m_path = m_dir.path() + "/setting.ini";
    }

    void writeFile(const QByteArray& text)
    {
        QFile file(m_path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // The file is closed when it goes out of scope, so a reader that follows sees the whole
        // text.
        file.write(text);
    }

    QByteArray readFile() const
    {
        QFile file(m_path);
        // A file that does not exist reads as empty, which the test of the cached default relies
        // on.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    QTemporaryDir m_dir;
    QString m_path;
};

TEST_F(SettingsTest, FirstDefaultIsCached)
{
    CSettings settings(m_path.toStdString());
    EXPECT_EQ(settings.value("Common", "missing", 5).toInt(), 5);
    // The first call stored its default of 5, so the 7 given here has no effect.
    EXPECT_EQ(settings.value("Common", "missing", 7).toInt(), 5);
    EXPECT_TRUE(settings.contains("Common", "missing"));  // cached
    EXPECT_FALSE(readFile().contains("missing"));         // but never written
}

TEST_F(SettingsTest, LoadsTheFileWholeAtConstruction)
{
    writeFile("[Common]\nskin=1\n[RecentlyView]\nItem0=00700\n");
    CSettings settings(m_path.toStdString());
    writeFile("[Common]\nskin=2\nupColor=1\n");  // another process changes the file
    // The default of -1 would show a lost key, and 2 would show that the file was read again.
    EXPECT_EQ(settings.value("Common", "skin", -1).toInt(), 1);
    // The new file no longer has this section, so the answer can only come from memory.
    EXPECT_EQ(settings.value("RecentlyView", "Item0").toString(), "00700");
}

TEST_F(SettingsTest, SetValueWritesThroughAsUtf8)
{
    {
        CSettings settings(m_path.toStdString());
        settings.setValue("RecentlyView", "Item0", QString::fromUtf8("腾讯控股"));
        settings.setValue("Common", "upColor", 1);
        // Read while the settings object is still alive, so the write cannot have waited for its
        // destructor. The text must be there as plain UTF-8, not as escapes.
        EXPECT_TRUE(readFile().contains(QString::fromUtf8("腾讯控股").toUtf8()));
    }
    // A second object has no cache from the first, so these values come from the file.
    CSettings reopened(m_path.toStdString());
    EXPECT_EQ(reopened.value("RecentlyView", "Item0").toString(), QString::fromUtf8("腾讯控股"));
    EXPECT_EQ(reopened.value("Common", "upColor").toInt(), 1);
}

TEST_F(SettingsTest, RemoveDropsCacheAndFile)
{
    writeFile("[RecentlyView]\nItem0=a\nItem1=b\n");
    CSettings settings(m_path.toStdString());
    settings.remove("RecentlyView", "Item1");
    EXPECT_FALSE(settings.contains("RecentlyView", "Item1"));
    EXPECT_FALSE(readFile().contains("Item1"));
    EXPECT_EQ(settings.keys("RecentlyView"), QStringList{"Item0"});
}

TEST_F(SettingsTest, MissingFileGivesDefaults)
{
    // The folder is missing too, not just the file.
    CSettings settings((m_dir.path() + "/none/setting.ini").toStdString());
    EXPECT_EQ(settings.value("Common", "skin", 3).toInt(), 3);
}

struct TextRow
{
    const char* name;
    // A std::string, because one row carries a zero byte that a plain pointer would lose.
    std::string bytes;
    const char* expected;
};

class ToQStringTest : public ::testing::TestWithParam<TextRow>
{
};

TEST_P(ToQStringTest, Decodes)
{
    EXPECT_EQ(toQString(GetParam().bytes).toStdString(), GetParam().expected);
}

// The length of 5 keeps the bytes after the zero in the input. The result ends before it: ab, not
// abcd.
INSTANTIATE_TEST_SUITE_P(Rows, ToQStringTest,
                         ::testing::Values(TextRow{"Utf8", "价格", "价格"},
                                           TextRow{"Ascii", "price", "price"},
                                           TextRow{"StopsAtZero", std::string("ab\0cd", 5), "ab"},
                                           TextRow{"Empty", "", ""}),
                         [](const auto& info) { return std::string(info.param.name); });

// The GBK bytes come from iconv, not from the codec under test.
QByteArray iconvToGbk(const QString& text)
{
    QProcess iconv;
    iconv.start(QStringLiteral("iconv"), {QStringLiteral("-f"), QStringLiteral("UTF-8"), QStringLiteral("-t"), QStringLiteral("GBK")});
    iconv.write(text.toUtf8());
    // iconv reads until its input ends, so without this it would not finish and the wait would
    // time out.
    iconv.closeWriteChannel();
    // ASSERT cannot be used in a function that returns a value. After a failure the caller gets
    // whatever was printed so far.
    EXPECT_TRUE(iconv.waitForFinished(10000));
    return iconv.readAllStandardOutput();
}

TEST(NarrowText, GbkBytesDecodeAsChinese)
{
    const QByteArray gbk = iconvToGbk(QStringLiteral("价格"));
    // Makes sure iconv gave the expected bytes before the decoders are judged by them.
    ASSERT_EQ(gbk, QByteArray("\xbc\xdb\xb8\xf1"));
    EXPECT_EQ(toQString(gbk.toStdString()), QStringLiteral("价格"));
    EXPECT_EQ(ansiToWide(gbk.constData()), std::u16string(u"价格"));
    EXPECT_EQ(wideToUtf8(u"价格"), std::string("价格"));
    // Goes from GBK through 16-bit text to UTF-8, so both conversions must agree.
    EXPECT_EQ(wideToUtf8(ansiToWide(iconvToGbk(QStringLiteral("恒生指数")).constData()).c_str()), std::string("恒生指数"));
    // A null pointer gives an empty text in both directions.
    EXPECT_TRUE(ansiToWide(nullptr).empty());
    EXPECT_TRUE(wideToUtf8(nullptr).empty());
}


// True needs at least one multi-byte character, so plain ASCII is refused although it is valid
// UTF-8. The last row matters most to toQString, which must tell GBK from UTF-8.
TEST(IsUtf8, RejectsMalformedAndPlainAscii)
{
    EXPECT_TRUE(isUtf8("价"));
    EXPECT_FALSE(isUtf8("abc"));
    EXPECT_FALSE(isUtf8("\xe4\xbb"));          // cut short
    EXPECT_FALSE(isUtf8("\xc0\xaf"));          // overlong
    EXPECT_FALSE(isUtf8("\xed\xa0\x80"));      // surrogate
    EXPECT_FALSE(isUtf8("\xbc\xdb\xb8\xf1"));  // GBK bytes of 价格
}

}  // namespace
}  // namespace norva::pylon::uicore
