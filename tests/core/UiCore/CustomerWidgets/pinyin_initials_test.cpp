#include <gtest/gtest.h>

#include <QProcess>
#include <QStringList>
#include <QThread>

#include <atomic>
#include <thread>
#include <vector>

#include "core/UiCore/CustomerWidgets/pinyin_initials.h"
#include "support/python_lines.h"

using namespace norva::pylon::uicore;

namespace {

QByteArray fromHex(const char* hex)
{
    return QByteArray::fromHex(hex);
}

QByteArray initials(const QByteArray& text, int language = 0)
{
    const QList<QByteArray> strings = getPinyinInitials(text, language);
    return strings.isEmpty() ? QByteArray("<none>") : strings.join('|');
}

// The GBK bytes of each line, by python's codec, so the fixtures do not come from the code under test.
QList<QByteArray> pythonGbk(const QStringList& texts)
{
    QList<QByteArray> hexLines = norva::test::pythonLines(
        "import sys\nfor line in sys.stdin.read().split('\\n'):\n    print(line.encode('gbk').hex())\n",
        texts.join('\n').toUtf8());
    QList<QByteArray> bytes;
    for (int i = 0; i < texts.size() && i < hexLines.size(); ++i) {
        bytes.append(QByteArray::fromHex(hexLines.at(i)));
    }
    return bytes;
}

}  // namespace

TEST(PinyinInitials, CodesOfTheLetterTable)
{
    struct Case
    {
        const char* name;
        const char* hex;
        const char* expected;
    };
    const Case cases[] = {
        {"zhong guo", "d6d0b9fa", "ZG"},
        {"he inside X", "d0d0", "H"},
        {"just before he", "d0cf", "X"},
        {"first level-1 code", "b0a1", "A"},
        {"last level-1 code", "d7f9", "Z"},
        {"after level 1", "d7fa", "<none>"},
        {"level 2", "d8a1", "<none>"},
        {"level 2 between letters", "d6d0d8a1b9fa", "ZG"},
        {"full-width small a", "a3e1", "A"},
        {"full-width small z", "a3fa", "Z"},
        {"full-width capital M", "a3cd", "M"},
        {"full-width five", "a3b5", "5"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(initials(fromHex(c.hex)), QByteArray(c.expected)) << c.name;
    }
}

TEST(PinyinInitials, AsciiAndSkippedBytes)
{
    struct Case
    {
        const char* text;
        const char* expected;
    };
    const Case cases[] = {
        {"ab c-d", "ABCD"},
        {"x*", "X*"},
        {"A1(b)_2", "A1B2"},
        {" -()_", "<none>"},
        {"", "<none>"},
        // A sign outside the five skipped ones starts a two-byte character with the next byte.
        {"a.bc", "AC"},
        {"a/", "A"},
        // A lone last byte that would start a pair is not read past.
        {"x.", "X"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(initials(QByteArray(c.text)), QByteArray(c.expected)) << c.text;
    }
    EXPECT_EQ(initials(fromHex("d6d0")), QByteArray("Z"));
    EXPECT_EQ(initials(QByteArray("ab") + char(0xD6)), QByteArray("AB"));
}

TEST(PinyinInitials, GbkOfPythonMatchesOurConversion)
{
    const QStringList texts = {QStringLiteral("中国"), QStringLiteral("腾讯控股"), QStringLiteral("恒生指数ETF"),
                               QStringLiteral("ａ５")};
    const QList<QByteArray> gbk = pythonGbk(texts);
    ASSERT_EQ(gbk.size(), texts.size()) << "python3 gave no GBK bytes";
    for (int i = 0; i < texts.size(); ++i) {
        EXPECT_EQ(toPinyinLocal8Bit(texts.at(i)), gbk.at(i)) << texts.at(i).toStdString();
    }
    EXPECT_EQ(initials(gbk.at(0)), QByteArray("ZG"));
    EXPECT_EQ(initials(gbk.at(1)), QByteArray("TXKG"));
    EXPECT_EQ(initials(gbk.at(2)), QByteArray("HSZSETF"));
    EXPECT_EQ(initials(gbk.at(3)), QByteArray("A5"));
    // A character outside GBK is skipped instead of pairing with the next byte.
    EXPECT_EQ(initials(toPinyinLocal8Bit(QStringLiteral("中\u0E01国"))), QByteArray("ZG"));
    EXPECT_EQ(initials(toPinyinLocal8Bit(QString::fromUtf8("\xF0\x9F\x98\x80中国"))), QByteArray("ZG"));
}

TEST(PinyinInitials, Matching)
{
    // Initials AZGB: 阿 中 国 北.
    const QByteArray text = toPinyinLocal8Bit(QStringLiteral("阿中国北"));
    ASSERT_EQ(initials(text), QByteArray("AZGB"));
    EXPECT_TRUE(matchPinyinInitials(text, "ZG", 0));
    EXPECT_FALSE(matchPinyinInitials(text, "zg", 0));
    EXPECT_TRUE(matchPinyinInitials(text, "", 0));
    EXPECT_FALSE(matchPinyinInitials(text, "GZ", 0));
    // A text of skipped characters only gives no initials: false even for the empty keyword.
    EXPECT_FALSE(matchPinyinInitials(" -_", "", 0));
    EXPECT_FALSE(matchPinyinInitials("", "", 0));
}

TEST(PinyinInitials, TraditionalNamesUnderLanguageOne)
{
    const QStringList names = {QStringLiteral("騰訊"), QStringLiteral("滙豐控股"), QStringLiteral("長江實業"),
                               QStringLiteral("國泰航空")};
    for (const QString& name : names) {
        // The opencc command line is the reference for the simplified form.
        QProcess opencc;
        opencc.start(QStringLiteral("opencc"), {QStringLiteral("-c"), QStringLiteral("t2s.json")});
        ASSERT_TRUE(opencc.waitForStarted(10000)) << "opencc is not installed";
        opencc.write(name.toUtf8());
        opencc.closeWriteChannel();
        ASSERT_TRUE(opencc.waitForFinished(30000));
        const QString simplified = QString::fromUtf8(opencc.readAllStandardOutput()).trimmed();
        ASSERT_FALSE(simplified.isEmpty());
        const QByteArray traditional = toPinyinLocal8Bit(name);
        EXPECT_EQ(initials(traditional, 1), initials(toPinyinLocal8Bit(simplified), 0)) << name.toStdString();
        EXPECT_NE(initials(traditional, 1), QByteArray("<none>")) << name.toStdString();
    }
    const QByteArray tengxun = toPinyinLocal8Bit(QStringLiteral("騰訊"));
    EXPECT_EQ(initials(tengxun, 1), QByteArray("TX"));
    // Under simplified Chinese only the codes are read: 騰 lies outside the table, while 訊's GBK
    // extension code falls inside the range of Y.
    EXPECT_EQ(initials(tengxun, 0), QByteArray("Y"));
    EXPECT_TRUE(matchPinyinInitials(tengxun, "TX", 1));
}

TEST(PinyinInitials, ManyThreadsShareTheCache)
{
    const QByteArray text = toPinyinLocal8Bit(QStringLiteral("中国ａ騰訊"));
    std::atomic<int> wrong{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&, t] {
            for (int i = 0; i < 200; ++i) {
                const QByteArray expected = (t % 2 == 0) ? QByteArray("ZGAY") : QByteArray("ZGATX");
                if (initials(text, t % 2) != expected) {
                    ++wrong;
                }
            }
        });
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
    EXPECT_EQ(wrong.load(), 0);
}
