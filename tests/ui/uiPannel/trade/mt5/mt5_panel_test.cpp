// The "mt5Trade" panel over a real web view and the shipped MT5 page: the page files it puts into
// the profiles folder, the page it loads at each refresh and the theme call, read back from the
// page's window.__log with runJavaScript. Runs under xvfb-run: the web engine needs a display.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QWebEnginePage>
#include <QWebEngineView>

#include <memory>

#include "bussiness/bussiness_center.h"
#include "client_msg_def.pb.h"
#include "common/utils/app_path.h"
#include "common_msg_def.pb.h"
#include "core/UiCore/Skin/ui_res_mgr.h"
#include "core/UiCore/utils/ui_paths.h"
#include "datacenter/account_data.h"
#include "datacenter/data_center.h"
#include "support/probe_skin.h"
#include "support/spin_until.h"
#include "ui/uiPannel/trade/mt5/mt5_panel.h"

namespace norva::pylon::ui {
namespace {

using test::spinUntil;

// Limit in milliseconds handed to the waits for a page load and for an entry in the page's log.
// Each evaluate() call inside such a wait has its own shorter limit.
constexpr int kWaitMs = 60000;

// A file that cannot be opened reads as empty bytes, just like an empty file.
QByteArray read(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// ASSERT_TRUE needs a function returning void, and its failure leaves only this function, not the
// calling test. The folder must exist already. The bytes are on disk once the QFile goes out of
// scope.
void write(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

class Mt5PanelTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        // The profiles folder lies below the data home; the path table is built on its first use.
        s_home = new QTemporaryDir;
        // Has to come before Init() and the first appPath() call; a path table built earlier would
        // point outside the temporary folder and SetUp would stop at its prefix check.
        qputenv("XDG_DATA_HOME", s_home->path().toUtf8());
        bussiness::CBussinessCenter::getInstance()->Init();
    }
    static void TearDownTestSuite()
    {
        delete s_home;
        s_home = nullptr;
    }

    void SetUp() override
    {
        ASSERT_TRUE(m_root.isValid());
        m_profiles = uicore::appPath(1);
        // Guards the next line, which deletes the folder with all its contents: a path outside the
        // temporary data home ends the set-up here.
        ASSERT_TRUE(m_profiles.startsWith(s_home->path())) << m_profiles.toStdString();
        // The data home is shared by the whole suite, and a panel keeps a page it finds in this
        // folder, so each test starts without one.
        QDir(m_profiles).removeRecursively();
        useFolder(m_root.path() + QStringLiteral("/app"));
        m_host.resize(800, 500);
        m_host.show();
    }
    void TearDown() override
    {
        // Tests that delete the panel themselves set m_panel to null, which makes this delete
        // harmless. Otherwise the panel goes here, before its parent m_host is destroyed.
        delete m_panel;
        m_panel = nullptr;
        // Undoes a theme loaded by a test, even when an assertion ended that test early.
        test::loadProbeSkin();
        // The business center is one instance for the whole process, so accounts added by one test
        // would otherwise still be there in the next.
        if (auto center = std::dynamic_pointer_cast<datacenter::CDataCenter>(
                bussiness::CBussinessCenter::getInstance()->getDataCenter())) {
            center->clearAccounts();
        }
    }

    // An application folder holding the shipped page under mt5/.
    void useFolder(const QString& folder)
    {
        // Remembered because themeEntry() builds the expected log entry from the folder in use at
        // the time it is called.
        m_folder = folder;
        ASSERT_TRUE(QDir().mkpath(folder + QStringLiteral("/mt5")));
        // QFile::copy does not overwrite, so a page left from an earlier call has to go first.
        QFile::remove(folder + QStringLiteral("/mt5/index.html"));
        ASSERT_TRUE(QFile::copy(QStringLiteral(NORVA_SOURCE_DIR "/assets/mt5/index.html"),
                                folder + QStringLiteral("/mt5/index.html")));
        uicore::setApplicationFolder(folder);
    }
    // The panel is a child of m_host, and m_panel holds just the latest one. Delete the old panel
    // before making another, or TearDown will not reach it.
    CMt5Panel* makePanel()
    {
        m_panel = new CMt5Panel(1, QString(), &m_host);
        m_panel->setGeometry(0, 0, 800, 500);
        m_panel->show();
        return m_panel;
    }
    // runJavaScript answers later through the event loop, so the call spins until the callback has
    // run. Without an answer the result stays an invalid QVariant, whose toString() is empty.
    QVariant evaluate(const QString& script)
    {
        bool done = false;
        QVariant result;
        m_panel->webView()->page()->runJavaScript(script, [&](const QVariant& value) {
            result = value;
            done = true;
        });
        spinUntil([&] { return done; }, 10000);
        return result;
    }
    // The page's log, each entry as its compact JSON text.
    QStringList pageLog()
    {
        // The log crosses over as one JSON string and is taken apart here. A page without
        // window.__log gives an empty list, as does a missing answer.
        QStringList entries;
        const QVariant text = evaluate(QStringLiteral("JSON.stringify(window.__log || [])"));
        for (const QJsonValue& entry : QJsonDocument::fromJson(text.toString().toUtf8()).array()) {
            // Going through QJsonObject sorts the keys, so the text comes out as call, folder,
            // theme whatever order the page used, and can be compared directly with themeEntry().
            entries.append(QString::fromUtf8(QJsonDocument(entry.toObject()).toJson(QJsonDocument::Compact)));
        }
        return entries;
    }
    QString themeEntry(const char* theme) const
    {
        const QJsonObject entry{{"call", "onThemesChanged"}, {"folder", m_folder}, {"theme", theme}};
        return QString::fromUtf8(QJsonDocument(entry).toJson(QJsonDocument::Compact));
    }
    // Waits for the signal only, which also arrives for a failed load; success is its bool
    // argument. The spy must be empty before the refresh, or an earlier load satisfies the wait at
    // once.
    bool loadedOnce(QSignalSpy& finished) { return spinUntil([&] { return !finished.isEmpty(); }, kWaitMs); }

    static QTemporaryDir* s_home;
    QTemporaryDir m_root;
    QString m_profiles;
    QString m_folder;
    QWidget m_host;
    CMt5Panel* m_panel = nullptr;
};

QTemporaryDir* Mt5PanelTest::s_home = nullptr;

TEST_F(Mt5PanelTest, ShowsNothingBeforeItsRefreshThenTheProfilesPage)
{
    makePanel();
    EXPECT_EQ(m_panel->panelFlags(), 512);
    // The QByteArray makes this a comparison of text rather than of two char pointers.
    EXPECT_EQ(m_panel->metaObject()->className(), QByteArray("norva::pylon::ui::CMt5Panel"));
    ASSERT_NE(m_panel->webView(), nullptr);
    EXPECT_TRUE(m_panel->webView()->url().isEmpty());
    EXPECT_EQ(read(m_profiles + "/index.html"), read(m_folder + "/mt5/index.html"));
    EXPECT_EQ(read(m_profiles + "/qwebchannel.js"), read(QStringLiteral(":/qtwebchannel/qwebchannel.js")));

    // The spy is attached before refresh() so that the signal cannot be missed.
    QSignalSpy finished(m_panel->webView(), &QWebEngineView::loadFinished);
    m_panel->refresh();
    ASSERT_TRUE(loadedOnce(finished));
    EXPECT_TRUE(finished.first().first().toBool());
    EXPECT_EQ(m_panel->webView()->url(), QUrl::fromLocalFile(m_profiles + "/index.html"));
    EXPECT_EQ(evaluate(QStringLiteral("document.body.dataset.page")).toString(), QStringLiteral("mt5"));
    // No channel, no object of the terminal in the page.
    EXPECT_EQ(evaluate(QStringLiteral("typeof qt")).toString(), QStringLiteral("undefined"));
    EXPECT_EQ(m_panel->webView()->page()->webChannel(), nullptr);
}

TEST_F(Mt5PanelTest, APageAlreadyInTheProfilesFolderStaysAndIsTheOneShown)
{
    // SetUp removed the folder and write() does not create one.
    ASSERT_TRUE(QDir().mkpath(m_profiles));
    const QByteArray deployed = "<!DOCTYPE html><html><body data-page=\"deployed\">"
                                "<script src=\"qwebchannel.js\"></script></body></html>";
    write(m_profiles + "/index.html", deployed);
    makePanel();
    EXPECT_EQ(read(m_profiles + "/index.html"), deployed);
    QSignalSpy finished(m_panel->webView(), &QWebEngineView::loadFinished);
    m_panel->refresh();
    ASSERT_TRUE(loadedOnce(finished));
    EXPECT_EQ(evaluate(QStringLiteral("document.body.dataset.page")).toString(), QStringLiteral("deployed"));
    // Its own script beside it loads; reading another local file from a script does not.
    EXPECT_EQ(evaluate(QStringLiteral("typeof QWebChannel")).toString(), QStringLiteral("function"));
    write(m_root.path() + "/secret.txt", "secret");
    // The request is synchronous (third argument false), so the script's value is the final
    // outcome: send() throws when the engine blocks the file, giving "refused", while a successful
    // read would give "read secret".
    const QString probe = QStringLiteral("(function () { try { var x = new XMLHttpRequest(); x.open('GET', %1, false);"
                                         " x.send(); return 'read ' + x.responseText; } catch (e) { return 'refused'; } })()")
                              .arg(QStringLiteral("'") + QUrl::fromLocalFile(m_root.path() + "/secret.txt").toString() +
                                   QStringLiteral("'"));
    EXPECT_EQ(evaluate(probe).toString(), QStringLiteral("refused"));
    // A second panel over the same folder must leave the deployed page alone too.
    delete m_panel;
    m_panel = nullptr;
    makePanel();
    EXPECT_EQ(read(m_profiles + "/index.html"), deployed);
}

TEST_F(Mt5PanelTest, TheWhiteSkinReachesTheShippedPageWithTheApplicationFolder)
{
    // The second and third names hold a single quote, and a backslash with a double quote. Such
    // characters could end or alter a quoted script string, so the folder has to arrive in the
    // page unchanged.
    for (const QString& name : {QStringLiteral("app"), QStringLiteral("a'b"), QStringLiteral("c\\\"d")}) {
        SCOPED_TRACE(name.toStdString());
        // Drops the page from the previous pass, so the new panel puts in the one from the new
        // application folder.
        QDir(m_profiles).removeRecursively();
        useFolder(m_root.path() + QLatin1Char('/') + name);
        makePanel();
        QSignalSpy finished(m_panel->webView(), &QWebEngineView::loadFinished);
        m_panel->refresh();
        ASSERT_TRUE(loadedOnce(finished));
        // The page loaded under the black skin is told so.
        ASSERT_TRUE(spinUntil([&] { return pageLog().contains(themeEntry("THEME_BLACK")); }, kWaitMs))
            << pageLog().join('\n').toStdString();

        uicore::CUIResMgr::getInstance()->loadTheme(1);
        m_panel->updateSkin();
        ASSERT_TRUE(spinUntil([&] { return pageLog().contains(themeEntry("THEME_WHITE")); }, kWaitMs))
            << pageLog().join('\n').toStdString();
        EXPECT_EQ(pageLog().last(), themeEntry("THEME_WHITE"));
        EXPECT_EQ(evaluate(QStringLiteral("document.body.className")).toString(), QStringLiteral("white"));
        EXPECT_EQ(m_panel->webView()->page()->backgroundColor(),
                  uicore::CUIResMgr::getInstance()->color(QStringLiteral("clr_bk")));

        // A reload keeps the skin: the new page is told the white theme again.
        finished.clear();
        m_panel->refresh();
        ASSERT_TRUE(loadedOnce(finished));
        // Compares the whole log: the reload starts a new window.__log, so a single white entry
        // also shows that black was not announced first.
        ASSERT_TRUE(spinUntil([&] { return pageLog() == QStringList{themeEntry("THEME_WHITE")}; }, kWaitMs))
            << pageLog().join('\n').toStdString();
        // The next pass expects the black entry first, so the probe skin has to be back before its
        // panel is made.
        test::loadProbeSkin();
        delete m_panel;
        m_panel = nullptr;
    }
}

TEST_F(Mt5PanelTest, EachRefreshReloadsAndNotesWhetherTheForexAccountStayed)
{
    auto center = std::dynamic_pointer_cast<datacenter::CDataCenter>(
        bussiness::CBussinessCenter::getInstance()->getDataCenter());
    ASSERT_TRUE(center);
    // Adds a forex account and makes it the current one, which is what the next refresh compares
    // with the number it noted.
    const auto addFx = [&](const char* number) {
        auto info = std::make_shared<datacenter::CAccountInfo>();
        info->set_tradeaccountnumber(number);
        info->set_type("FOREX");
        auto store = std::make_shared<datacenter::CAccountData>(100);
        store->setAccountInfo(info);
        center->addAccount(number, store);
        center->setCurrentFxAccount(std::string(number));
    };
    makePanel();
    QSignalSpy finished(m_panel->webView(), &QWebEngineView::loadFinished);
    const auto refreshed = [&] {
        // Forgets the previous load, so that loadedOnce() waits for the one started here.
        finished.clear();
        m_panel->refresh();
        return loadedOnce(finished);
    };
    // Without a forex account nothing is noted; the page loads all the same.
    ASSERT_TRUE(refreshed());
    EXPECT_TRUE(m_panel->currentTradeNum().isEmpty());
    EXPECT_FALSE(m_panel->isInited());
    addFx("M3001");
    ASSERT_TRUE(refreshed());
    EXPECT_EQ(m_panel->currentTradeNum(), QStringLiteral("M3001"));
    EXPECT_FALSE(m_panel->isInited());
    // isInited() turns true only when a refresh finds the number already noted: M3001 gives false,
    // M3001 again gives true, then M3002 gives false.
    ASSERT_TRUE(refreshed());
    EXPECT_TRUE(m_panel->isInited());
    addFx("M3002");
    ASSERT_TRUE(refreshed());
    EXPECT_EQ(m_panel->currentTradeNum(), QStringLiteral("M3002"));
    EXPECT_FALSE(m_panel->isInited());
    EXPECT_EQ(m_panel->webView()->url(), QUrl::fromLocalFile(m_profiles + "/index.html"));
}

TEST_F(Mt5PanelTest, KeepsTheLastInstrumentAndIgnoresOtherRecords)
{
    makePanel();
    auto instrument = std::make_shared<norva::common::InstrumentInfo>();
    instrument->mutable_base()->set_instr_code("EURUSD");
    m_panel->slotInstrumentDataChange(instrument);
    // Compares shared pointers, so the panel must hold this very object and not an equal copy.
    EXPECT_EQ(m_panel->instrument(), instrument);
    // A record of another type, a null record and a null code follow in turn; the one check at the
    // end covers all three.
    m_panel->slotInstrumentDataChange(std::make_shared<datacenter::CAccountInfo>());
    m_panel->slotInstrumentDataChange(nullptr);
    m_panel->SetCode(nullptr);
    EXPECT_EQ(m_panel->instrument(), instrument);
}

}  // namespace
}  // namespace norva::pylon::ui
