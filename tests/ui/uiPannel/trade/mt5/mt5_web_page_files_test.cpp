// The MT5 web page's files and its theme call.
#include <gtest/gtest.h>

#include <QFile>
#include <QJSEngine>
#include <QTemporaryDir>
#include <QWebChannel>

#include "ui/uiPannel/trade/mt5/mt5_web_page_files.h"

namespace norva::pylon::ui {
namespace {

// Runs installMt5PageFiles on real files in temporary folders and mt5ThemeScript in a real script
// engine. The installer gets an application folder, whose mt5/index.html is the source page, and a
// profiles folder where the page and the channel script must end up. The theme script is judged by
// the arguments that reach a stubbed onThemesChanged, not by its text.
void write(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    // A failed ASSERT returns from this helper only; the calling test carries on.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

QByteArray read(const QString& path)
{
    QFile file(path);
    // A file that cannot be opened reads the same as an empty one, so a caller that compares two
    // reads must first check that one is not empty.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TEST(Mt5WebPageFiles, CopiesTheShippedPageOnceAndKeepsAnExistingOne)
{
    // The channel script is a resource of the web channel library, there only once the library is
    // loaded: the terminal loads it for its page, a test binary only when it uses it.
    const QWebChannel channelLibrary;
    QTemporaryDir root;
    const QString app = root.filePath(QStringLiteral("app"));
    const QString profiles = root.filePath(QStringLiteral("data/profiles"));
    ASSERT_TRUE(QDir().mkpath(app + "/mt5"));
    // Only app/mt5 is created here; data/profiles does not exist yet, so the install must make
    // that path itself.
    write(app + "/mt5/index.html", "shipped");
    ASSERT_TRUE(installMt5PageFiles(app, profiles));
    EXPECT_EQ(read(profiles + "/index.html"), QByteArray("shipped"));
    const QByteArray channel = read(QStringLiteral(":/qtwebchannel/qwebchannel.js"));
    ASSERT_FALSE(channel.isEmpty());
    EXPECT_EQ(read(profiles + "/qwebchannel.js"), channel);
    // The shipped page is readable by all and the resource read-only; the copies are the user's alone.
    QFile::setPermissions(app + "/mt5/index.html", QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                      QFileDevice::ReadGroup | QFileDevice::ReadOther);
    const QFileDevice::Permissions own = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
    const QFileDevice::Permissions owners = own | QFileDevice::ExeOwner;
    const QFileDevice::Permissions others = QFileDevice::ReadGroup | QFileDevice::WriteGroup |
                                            QFileDevice::ExeGroup | QFileDevice::ReadOther |
                                            QFileDevice::WriteOther | QFileDevice::ExeOther;
    for (const QString& name : {QStringLiteral("/index.html"), QStringLiteral("/qwebchannel.js")}) {
        // Existing copies are kept, so they must go before the next install can create new ones
        // from the more widely readable sources.
        QFile::remove(profiles + name);
    }
    ASSERT_TRUE(installMt5PageFiles(app, profiles));
    for (const QString& name : {QStringLiteral("/index.html"), QStringLiteral("/qwebchannel.js")}) {
        // The mask drops the ReadUser and WriteUser flags, which Qt may report beside the owner
        // flags and which would break the equality.
        EXPECT_EQ(QFile::permissions(profiles + name) & (owners | others), own) << name.toStdString();
    }

    // Three different contents show which file won: had the install overwritten the page, it would
    // read "newer".
    write(profiles + "/index.html", "deployed");
    write(profiles + "/qwebchannel.js", "own channel");
    write(app + "/mt5/index.html", "newer");
    ASSERT_TRUE(installMt5PageFiles(app, profiles));
    EXPECT_EQ(read(profiles + "/index.html"), QByteArray("deployed"));
    EXPECT_EQ(read(profiles + "/qwebchannel.js"), QByteArray("own channel"));
}

TEST(Mt5WebPageFiles, WithoutAShippedPageThereIsNone)
{
    QTemporaryDir root;
    // The root is empty, so app/mt5/index.html is missing and the install must report false.
    EXPECT_FALSE(installMt5PageFiles(root.filePath("app"), root.filePath("profiles")));
}

TEST(Mt5WebPageFiles, TheThemeCallKeepsAnyFolderNameAsText)
{
    // Each folder would break a naively quoted literal or test its encoding: in the third, an
    // unescaped quote would end the string and let alert(1) run.
    const struct {
        int theme;
        QString folder;
        const char* name;
    } cases[] = {{1, QStringLiteral("/opt/norva"), "THEME_WHITE"},
                 {0, QStringLiteral("/home/u/a'b"), "THEME_BLACK"},
                 {1, QStringLiteral("C:\\x\"); alert(1); (\""), "THEME_WHITE"},
                 {1, QStringLiteral("/tmp/行情\n"), "THEME_WHITE"}};
    for (const auto& c : cases) {
        // A new engine for each case keeps got and alerted from carrying over.
        QJSEngine engine;
        engine.evaluate(QStringLiteral("var got = []; var alerted = false;"
                                       "function alert() { alerted = true; }"
                                       "function onThemesChanged(a, b) { got = [a, b]; }"));
        const QJSValue result = engine.evaluate(mt5ThemeScript(c.theme, c.folder));
        ASSERT_FALSE(result.isError()) << result.toString().toStdString();
        // Had the script never called onThemesChanged, got would stay empty and this would read
        // "undefined".
        EXPECT_EQ(engine.evaluate("got[0]").toString(), QString::fromLatin1(c.name));
        EXPECT_EQ(engine.evaluate("got[1]").toString(), c.folder);
        EXPECT_FALSE(engine.evaluate("alerted").toBool());
    }
}

}  // namespace
}  // namespace norva::pylon::ui
