/*
 * Exercises LogLine, a record that stores streamed arguments as typed bytes behind a fixed-size
 * header and turns them into text when format() is called. The first tests pin the printed form:
 * header fields, milliseconds, level names and the look of each argument type. The later ones
 * measure the stored record through size(), capacity() and isOnHeap(), then cover moves and
 * deferred arguments that hold a shared object until printing. Times and zone are fixed so that
 * the expected text does not depend on the machine. formatted() and test::argumentsOf() lead from
 * a record to the text that is compared.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <ctime>

#include <QRegularExpression>
#include <QString>

#include <cstdint>
#include <functional>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "common/log/norva_log.h"
#include "log_test_support.h"

namespace norva::logutils {
namespace {

// 2024-03-05 10:00:00.007 in Hong Kong (the tests run with TZ=Asia/Hong_Kong).
constexpr std::uint64_t kTenOClockPlus7Ms = 1709604000007ULL;

// Local time is read in Hong Kong whatever the environment of the test run says.
class CHongKongTime : public testing::Environment
{
public:
    // The 1 replaces a TZ that is already set, and tzset() makes the C library take up the new
    // value. Without them the 10:00 expectations would follow the zone of the machine.
    void SetUp() override
    {
        ::setenv("TZ", "Asia/Hong_Kong", 1);
        ::tzset();
    }
};
// Registered while globals are initialised, so SetUp() runs ahead of the first test. GoogleTest
// takes ownership of the object and deletes it; nothing here may do so.
const testing::Environment* const g_hongKongTime = testing::AddGlobalTestEnvironment(new CHongKongTime);

// Formatting leaves the record as it was, so a test may call this more than once on one line and
// get the same text, provided no deferred object changed in between.
std::string formatted(const LogLine& line)
{
    std::ostringstream text;
    line.format(text);
    return text.str();
}

TEST(LogLineFormat, LineMatchesTheFileFormat)
{
    LogLine line(kTenOClockPlus7Ms, LEVEL_WARN, "network/net/tcp_client.cpp", "connect", 123);
    line << "host " << std::string("10.0.0.1") << ':' << 8080;
    const std::string text = formatted(line);

    // Captures in order: date and time, milliseconds, level, process id, thread number, file,
    // function, line, text. \A and \z tie the pattern to the whole output, and since the dot does
    // not match a line break, the record must be one line with exactly one \n at its end.
    const QRegularExpression lineFormat(QStringLiteral(
        R"(\A\[(\d{4}-\d{2}-\d{2} \d{2}:\d{2}:\d{2})\.(\d{3})\]\[([A-Z]+)\]\[(\d+)\]\[(\d+)\])"
        R"(\[([^:\]]+):([^:\]]+):(\d+)\]:(.*)\n\z)"));
    const QRegularExpressionMatch match = lineFormat.match(QString::fromStdString(text));
    ASSERT_TRUE(match.hasMatch()) << text;
    EXPECT_EQ(match.captured(1), "2024-03-05 10:00:00");
    EXPECT_EQ(match.captured(2), "007");
    EXPECT_EQ(match.captured(3), "WARN");
    EXPECT_EQ(match.captured(4).toULongLong(), static_cast<qulonglong>(::getpid()));
    // The thread number cannot be known beforehand, so it is enough that it is not zero.
    EXPECT_NE(match.captured(5), "0");
    EXPECT_EQ(match.captured(6), "network/net/tcp_client.cpp");
    EXPECT_EQ(match.captured(7), "connect");
    EXPECT_EQ(match.captured(8), "123");
    EXPECT_EQ(match.captured(9), "host 10.0.0.1:8080");
}

TEST(LogLineFormat, MillisecondsAreThreeDigits)
{
    struct Row
    {
        const char* name;
        std::uint64_t offsetMs;
        const char* expected;
    };
    // The closing bracket belongs to each expected text, so a fourth digit after the milliseconds
    // would fail the search.
    const Row rows[] = {
        {"zero", 0, "10:00:00.000]"},          {"seven", 7, "10:00:00.007]"},
        {"fifty", 50, "10:00:00.050]"},        {"last_of_second", 999, "10:00:00.999]"},
        {"next_second", 1005, "10:00:01.005]"}, {"nineteen_and_six", 19006, "10:00:19.006]"},
    };
    for (const Row& row : rows) {
        // Taking off the 7 gives exactly 10:00:00.000 as the base. Offset 1005 then has to carry
        // into the seconds: 10:00:01.005.
        LogLine line(kTenOClockPlus7Ms - 7 + row.offsetMs, LEVEL_INFO, "f.cpp", "fn", 1);
        EXPECT_NE(formatted(line).find(row.expected), std::string::npos)
            << row.name << ": " << formatted(line);
    }
}

TEST(LogLineFormat, LevelNames)
{
    struct Row
    {
        int level;
        const char* name;
    };
    // 0 to 8 have names of their own. The neighbours on both sides, 9 and -1, and the largest
    // 8-bit value, 127, must give KNOWN and not read outside the names.
    const Row rows[] = {{0, "STDERR"}, {1, "EMERG"}, {2, "ALERT"},  {3, "CRIT"},
                        {4, "ERR"},    {5, "WARN"},  {6, "NOTICE"}, {7, "INFO"},
                        {8, "DEBUG"},  {9, "KNOWN"}, {-1, "KNOWN"}, {127, "KNOWN"}};
    for (const Row& row : rows) {
        LogLine line(kTenOClockPlus7Ms, static_cast<std::int8_t>(row.level), "f.cpp", "fn", 1);
        EXPECT_NE(formatted(line).find(std::string("][") + row.name + "]["), std::string::npos) << row.level;
    }
}

TEST(LogLineFormat, ArgumentsAsWritten)
{
    // Static, so that the captureless lambda below may name it and the pointer held by the record
    // is still valid when the line is formatted.
    static const char kLiteral[] = "kept literal";
    struct Row
    {
        const char* name;
        std::function<void(LogLine&)> append;
        std::string expected;
    };
    // Each lambda streams with the exact static type under test, because that type selects the
    // overload. The 16-bit rows must print as numbers while the three char types print as
    // characters. The smallest int is written as -2147483647 - 1 because 2147483648 does not fit
    // an int.
    const Row rows[] = {
        {"double_fixed", [](LogLine& l) { l << 2.0; }, "2.000000"},
        {"double_fraction", [](LogLine& l) { l << 1.5; }, "1.500000"},
        {"float_fixed", [](LogLine& l) { l << 2.0f; }, "2.000000"},
        {"bool_true", [](LogLine& l) { l << true; }, "1"},
        {"bool_false", [](LogLine& l) { l << false; }, "0"},
        {"int16_number", [](LogLine& l) { l << static_cast<std::int16_t>(-7); }, "-7"},
        {"uint16_number", [](LogLine& l) { l << static_cast<std::uint16_t>(65535); }, "65535"},
        {"int32", [](LogLine& l) { l << -2147483647 - 1; }, "-2147483648"},
        {"uint32", [](LogLine& l) { l << 4294967295u; }, "4294967295"},
        {"int64_min", [](LogLine& l) { l << std::numeric_limits<std::int64_t>::min(); },
         "-9223372036854775808"},
        {"uint64_max", [](LogLine& l) { l << std::numeric_limits<std::uint64_t>::max(); },
         "18446744073709551615"},
        {"long_long", [](LogLine& l) { l << -5LL; }, "-5"},
        {"size_t", [](LogLine& l) { l << std::size_t{42}; }, "42"},
        {"chars",
         [](LogLine& l) { l << 'a' << static_cast<signed char>('b') << static_cast<unsigned char>('c'); },
         "abc"},
        {"std_string", [](LogLine& l) { l << std::string("text"); }, "text"},
        {"string_view", [](LogLine& l) { l << std::string_view("view"); }, "view"},
        {"qstring_utf8", [](LogLine& l) { l << QString::fromUtf8("已超时"); }, "已超时"},
        {"literal_pointer", [](LogLine& l) { l << literal_text{kLiteral}; }, "kept literal"},
        {"no_separator", [](LogLine& l) { l << "a" << 1 << "b" << 2.5; }, "a1b2.500000"},
    };
    for (const Row& row : rows) {
        LogLine line(kTenOClockPlus7Ms, LEVEL_INFO, "f.cpp", "fn", 1);
        row.append(line);
        EXPECT_EQ(test::argumentsOf(formatted(line)), row.expected) << row.name;
    }
}

TEST(LogLineRecord, EmptyAndNullTextsAddNothing)
{
    // A typed variable is needed: a bare nullptr has its own type and would not select the const
    // char* overload.
    const char* nullText = nullptr;
    struct Row
    {
        const char* name;
        std::function<void(LogLine&)> append;
    };
    const Row rows[] = {
        {"null_pointer", [&](LogLine& l) { l << nullText; }},
        {"empty_literal", [](LogLine& l) { l << ""; }},
        {"empty_string", [](LogLine& l) { l << std::string(); }},
        {"empty_qstring", [](LogLine& l) { l << QString(); }},
        {"null_literal_text", [](LogLine& l) { l << literal_text{nullptr}; }},
    };
    for (const Row& row : rows) {
        LogLine line(kTenOClockPlus7Ms, LEVEL_INFO, "f.cpp", "fn", 1);
        row.append(line);
        // Not even a type byte may be stored, so the size stays that of the bare header.
        EXPECT_EQ(line.size(), LogLine::kHeaderSize) << row.name;
    }
}

TEST(LogLineRecord, ValueBytesAreOneTypeByteAndTheValue)
{
    LogLine line(kTenOClockPlus7Ms, LEVEL_INFO, "f.cpp", "fn", 1);
    line << true << 'x' << std::uint32_t{1} << std::uint64_t{1} << std::int32_t{1} << std::int64_t{1} << 1.0
         << 1.0f << std::int16_t{1} << std::uint16_t{1} << literal_text{"x"} << "abc";
    // One term per streamed value, in streaming order. The literal_text counts 8 because its
    // pointer is stored and not its characters, while "abc" counts 4 for three characters and the
    // closing zero. The sum is 54; with 12 type bytes and the 41-byte header the record has 107
    // bytes, well inside the 224 inline ones.
    const std::size_t values = 1 + 1 + 4 + 8 + 4 + 8 + 8 + 4 + 2 + 2 + 8 + 4;
    EXPECT_EQ(line.size(), LogLine::kHeaderSize + 12 + values);
    EXPECT_FALSE(line.isOnHeap());
    EXPECT_EQ(line.capacity(), LogLine::kInlineSize);
}

TEST(LogLineRecord, GrowsOntoTheHeap)
{
    struct Row
    {
        const char* name;
        std::size_t argumentBytes;  // one text argument: type byte, characters, zero
        bool onHeap;
        std::size_t capacity;
    };
    // 183 argument bytes fill the inline 224 to the last byte. 41 + 300 = 341 no longer fits, and
    // the first heap block is 512, not twice 224. 41 + 1000 = 1041 is over 512 as well, so exactly
    // that much is taken.
    const Row rows[] = {
        {"fits_inline", LogLine::kInlineSize - LogLine::kHeaderSize, false, 224},
        {"first_growth_512", 300, true, 512},
        {"large_exact", 1000, true, LogLine::kHeaderSize + 1000},
    };
    for (const Row& row : rows) {
        LogLine line(kTenOClockPlus7Ms, LEVEL_INFO, "f.cpp", "fn", 1);
        // Two of the argument bytes are the type byte and the closing zero; the rest are
        // characters.
        const std::string text(row.argumentBytes - 2, 'x');
        line << text;
        EXPECT_EQ(line.size(), LogLine::kHeaderSize + row.argumentBytes) << row.name;
        EXPECT_EQ(line.isOnHeap(), row.onHeap) << row.name;
        EXPECT_EQ(line.capacity(), row.capacity) << row.name;
        EXPECT_EQ(test::argumentsOf(formatted(line)), text) << row.name;
    }
}

TEST(LogLineRecord, HeapDoublesThenTakesWhatIsNeeded)
{
    LogLine line(kTenOClockPlus7Ms, LEVEL_INFO, "f.cpp", "fn", 1);
    line << std::string(300, 'a');  // 512
    line << std::string(300, 'b');  // 41 + 302 + 302 = 645 -> 1024
    EXPECT_EQ(line.capacity(), 1024u);
    // Doubling 1024 gives 2048, still short of 3647, so the capacity becomes the exact need.
    line << std::string(3000, 'c');  // 645 + 3002 = 3647 -> needed
    EXPECT_EQ(line.capacity(), 3647u);
    EXPECT_EQ(test::argumentsOf(formatted(line)),
              std::string(300, 'a') + std::string(300, 'b') + std::string(3000, 'c'));
}

TEST(LogLineRecord, MoveKeepsTheRecord)
{
    struct Row
    {
        const char* name;
        std::size_t textSize;
    };
    // 20 characters stay in the inline buffer, 600 force a heap block, so both ways of handing
    // over the bytes are run.
    const Row rows[] = {{"inline", 20}, {"heap", 600}};
    for (const Row& row : rows) {
        LogLine line(kTenOClockPlus7Ms, LEVEL_ERR, "f.cpp", "fn", 9);
        line << std::string(row.textSize, 'q') << 5;
        // Taken before the move, since the source no longer holds the arguments afterwards.
        const std::string before = formatted(line);
        LogLine moved(std::move(line));
        EXPECT_EQ(formatted(moved), before) << row.name;
        EXPECT_EQ(moved.level(), LEVEL_ERR) << row.name;
        EXPECT_EQ(moved.timeMs(), kTenOClockPlus7Ms) << row.name;
    }
}

// A deferred argument keeps its object and prints it when the line is formatted.
deferred_text deferredNumber(std::shared_ptr<int> number)
{
    // The printer receives the object as an untyped pointer, so its cast must name the same type
    // as the shared_ptr stored beside it.
    return {std::move(number),
            [](const void* object, std::string& out) { out = "n=" + std::to_string(*static_cast<const int*>(object)); }};
}

TEST(LogLineRecord, DeferredTextIsPrintedWhenFormattedAndKeepsItsObject)
{
    auto number = std::make_shared<int>(7);
    // Watches the object without owning it, which shows when the last owner lets go.
    std::weak_ptr<int> watch = number;
    LogLine line(kTenOClockPlus7Ms, LEVEL_INFO, "f.cpp", "fn", 9);
    line << "a " << deferredNumber(number) << " b";
    *number = 8;  // printed as it is when formatted
    // From here on the record is the sole owner, so the object lives exactly as long as the line
    // that carries it.
    number.reset();
    EXPECT_FALSE(watch.expired());
    LogLine moved(std::move(line));
    EXPECT_EQ(test::argumentsOf(formatted(moved)), "a n=8 b");
    // A moved-from line can still be formatted and has no arguments left.
    EXPECT_EQ(test::argumentsOf(formatted(line)), "");
    {
        // The move takes the object out of moved, and the end of this block destroys its new
        // owner. Had moved kept a reference, watch would not expire.
        LogLine gone(std::move(moved));
    }
    EXPECT_TRUE(watch.expired());
}

TEST(LogLineRecord, DeferredTextsBeyondTheKeptOnesArePrintedAtOnce)
{
    std::vector<std::shared_ptr<int>> numbers;
    LogLine line(kTenOClockPlus7Ms, LEVEL_INFO, "f.cpp", "fn", 9);
    // The expected text below rests on kKeptObjects being 2: numbers 0 and 1 are kept and show 10
    // and 11, numbers 2 and 3 are printed while streaming and miss the later += 10. Another limit
    // needs another expected text.
    for (int i = 0; i < static_cast<int>(LogLine::kKeptObjects) + 2; ++i) {
        numbers.push_back(std::make_shared<int>(i));
        line << deferredNumber(numbers.back()) << " ";
    }
    // Neither a missing object nor a missing printer may add text, even with the kept places used
    // up.
    line << deferredNumber(nullptr) << deferred_text{std::make_shared<int>(1), nullptr};  // nothing
    for (auto& number : numbers) {
        *number += 10;
    }
    // The kept ones show the later values, the others what they held when streamed.
    EXPECT_EQ(test::argumentsOf(formatted(line)), "n=10 n=11 n=2 n=3 ");
}

}  // namespace
}  // namespace norva::logutils
