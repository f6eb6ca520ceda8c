// Damaged scheme files beside the executable fall back key by key to the shipped skin compiled
// into the program, with one WARN naming the file.

#include <gtest/gtest.h>

#include <QDomDocument>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <cstring>
#include <functional>

#include "common/log/log_test_support.h"
#include "core/UiCore/Skin/skin_fixture.h"
#include "core/UiCore/Skin/skin_schemes.h"
#include "core/UiCore/Skin/ui_res_mgr.h"

namespace norva::pylon::uicore {
namespace {

// Paths starting with ":/" name Qt resources inside the program, so these two can be read whatever
// lies on disk.
const QString kShippedColors = QStringLiteral(":/norva_default_skin/theme/metro_black/color.xml");
const QString kShippedSizes = QStringLiteral(":/norva_default_skin/font/default/size.xml");

// Gives empty bytes when the resource cannot be opened; the tests assert on that before they
// damage anything.
QByteArray shipped(const QString& path)
{
    test::skinAppFolder();  // the resource manager, which registers the compiled-in skin
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Names of the root's direct children with this tag, in file order. Text that does not parse
// leaves the document without a root, so the loop ends at once and the list is empty.
QStringList keysOf(const QByteArray& xml, const QString& tag)
{
    QDomDocument document;
    document.setContent(xml);
    QStringList keys;
    for (QDomElement e = document.documentElement().firstChildElement(tag); !e.isNull(); e = e.nextSiblingElement(tag)) {
        keys << e.attribute(QStringLiteral("name"));
    }
    return keys;
}

// One way to spoil a good file. Each row is run against both the colour and the size file.
struct DamageRow
{
    const char* name;
    std::function<QByteArray(const QByteArray&)> damage;
    int mostChanged;  // keys that may read another value than the shipped one (a flipped digit)
};

// googletest finds this by the type's namespace and prints the row's name instead of its raw
// bytes.
void PrintTo(const DamageRow& row, std::ostream* os)
{
    *os << row.name;
}

// Changes the middle byte and keeps the length. XOR with a non-zero value always gives another
// byte, for example '0' (0x30) becomes 'j' (0x6a). The input must not be empty.
QByteArray flipped(const QByteArray& good)
{
    QByteArray bytes = good;
    bytes[bytes.size() / 2] = static_cast<char>(bytes[bytes.size() / 2] ^ 0x5a);
    return bytes;
}

// Cuts from the opening tag through its closing tag. The space after the tag keeps "<color " from
// matching a longer name such as "<colors>". The 3 stands for "</" and ">": "</color>" is 5 + 3 =
// 8 bytes. If no such entry exists, both searches give -1 and remove() leaves the bytes alone.
QByteArray withoutFirstEntry(const QByteArray& good, const char* tag)
{
    QByteArray bytes = good;
    const int start = bytes.indexOf(QByteArray("<") + tag + " ");
    const int end = bytes.indexOf(QByteArray("</") + tag + ">", start);
    return bytes.remove(start, end - start + static_cast<int>(std::strlen(tag)) + 3);
}

const DamageRow kRows[] = {
    {"empty", [](const QByteArray&) { return QByteArray(); }, 0},
    {"cut", [](const QByteArray& good) { return good.left(good.size() / 2); }, 0},
    {"flipped", flipped, 1},
    {"key_missing_color", [](const QByteArray& good) { return withoutFirstEntry(good, "color"); }, 0},
    {"key_missing_size", [](const QByteArray& good) { return withoutFirstEntry(good, "size"); }, 0},
};

class DamagedSkinTest : public ::testing::TestWithParam<DamageRow>
{
protected:
    // The QFile closes as it goes out of scope, so the bytes are on disk before the caller loads
    // the returned path.
    QString write(const QString& name, const QByteArray& bytes)
    {
        const QString path = m_dir.filePath(name);
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(bytes);
        return path;
    }

    // The WARN lines naming the file that the load wrote.
    int warningsDuring(const QString& path, const std::function<void()>& load)
    {
        // Held by shared_ptr here too, so the lines can still be read after the logger has been
        // shut down.
        auto writer = std::make_shared<logutils::test::CMemoryWriter>();
        logutils::norva_logger::instance().initialize(writer, logutils::LEVEL_WARN);
        load();
        logutils::norva_logger::instance().shutdown();
        int count = 0;
        // A line counts when it has both the level and this path, so warnings about other files do
        // not disturb the result.
        for (const std::string& line : writer->lines()) {
            count += line.find("[WARN]") != std::string::npos &&
                             line.find("skin file " + path.toStdString()) != std::string::npos
                         ? 1
                         : 0;
        }
        return count;
    }

    // googletest builds a new fixture for each test, so each row writes into a folder of its own,
    // removed afterwards.
    QTemporaryDir m_dir;
};

TEST_P(DamagedSkinTest, ColoursFallBackToTheShippedSkinWithOneWarning)
{
    const QByteArray good = shipped(kShippedColors);
    ASSERT_FALSE(good.isEmpty());
    // Taken from the good bytes, so a key that the damage removed is still asked for below.
    const QStringList keys = keysOf(good, "color");
    ASSERT_GT(keys.size(), 20);
    CColorMgr reference;
    reference.load(kShippedColors);

    const QByteArray damaged = GetParam().damage(good);
    const QString path = write("color.xml", damaged);
    CColorMgr colours;
    // The second path is the fallback. The reference above was loaded from that file alone, so a
    // key filled from it compares equal.
    const int warnings = warningsDuring(path, [&] { colours.load(path, kShippedColors); });
    int changed = 0;
    for (const QString& key : keys) {
        EXPECT_TRUE(colours.color(key).isValid()) << key.toStdString();
        changed += colours.color(key) != reference.color(key) ? 1 : 0;
    }
    EXPECT_LE(changed, GetParam().mostChanged);
    // A flipped byte may leave a readable value (then nothing to warn of), never more than one WARN.
    if (GetParam().mostChanged > 0) {
        EXPECT_LE(warnings, 1);
    } else {
        // A row may not touch this file: key_missing_size finds no size entry to cut from a file
        // that has none, the bytes stay equal and no warning is due.
        EXPECT_EQ(warnings, damaged == good ? 0 : 1);
    }
}

TEST_P(DamagedSkinTest, SizesFallBackToTheShippedSkinWithOneWarning)
{
    const QByteArray good = shipped(kShippedSizes);
    ASSERT_FALSE(good.isEmpty());
    const QStringList keys = keysOf(good, "size");
    ASSERT_GT(keys.size(), 10);
    CSizeMgr reference;
    reference.load(kShippedSizes);

    const QByteArray damaged = GetParam().damage(good);
    const QString path = write("size.xml", damaged);
    CSizeMgr sizes;
    const int warnings = warningsDuring(path, [&] { sizes.load(path, kShippedSizes); });
    int changed = 0;
    for (const QString& key : keys) {
        changed += sizes.size(key) != reference.size(key) ? 1 : 0;
    }
    EXPECT_LE(changed, GetParam().mostChanged);
    // The bars' own sizes are there whatever the damage.
    for (const char* key : {"siz_side_bar_width", "siz_status_bar_height"}) {
        // A bar key that the shipped file does not list is passed over.
        if (keys.contains(key)) {
            EXPECT_GT(sizes.size(key), 0) << key;
        }
    }
    // A flipped byte may leave a readable value (then nothing to warn of), never more than one WARN.
    if (GetParam().mostChanged > 0) {
        EXPECT_LE(warnings, 1);
    } else {
        // As with the colours, a row whose tag does not occur leaves the file whole and must stay
        // silent.
        EXPECT_EQ(warnings, damaged == good ? 0 : 1);
    }
}

// The row names become part of the test names, so they have to be unique and use only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Rows, DamagedSkinTest, ::testing::ValuesIn(kRows),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace norva::pylon::uicore
