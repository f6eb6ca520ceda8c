/*
 * Drives the basic settings page with real clicks and checks what reaches the settings file, the
 * user file, the autostart entry and the sigDataChanged signal. A click on a choice just collects
 * it; button 104 stores and announces the choices and leaves the page open, 102 does so and closes
 * it, and 103 closes it without storing. The fixture builds a fresh page with a signal spy for
 * each test, and the tests read the stored values back from outside the page.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSignalSpy>
#include <QTest>

#include <nlohmann/json.hpp>

#include "core/UiCore/Skin/ui_res_mgr.h"
#include "core/UiCore/Widgets/check_box.h"
#include "core/UiCore/Widgets/radio_button.h"
#include "platform/autostart.h"
#include "settings_test_support.h"
#include "ui/uiDialog/settings/settings_basic_widget.h"
#include "ui/uiDialog/settings/settings_page.h"
#include "ui/uiDialog/settings/settings_sidebar.h"

namespace norva::pylon::ui {
namespace {

using settings_test::clickWidget;

class SettingsBasicTest : public settings_test::SettingsFixture
{
protected:
    void SetUp() override
    {
        SettingsFixture::SetUp();
        m_page = std::make_unique<CSettingsPage>();
        m_spy = std::make_unique<QSignalSpy>(m_page.get(), &CSettingsPage::sigDataChanged);
        m_page->show();
        // Clicks are sent to real widgets, so the window has to be on screen before a test starts.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_page.get()));
    }
    void TearDown() override
    {
        // The spy goes before the page it listens to, and the page before the base fixture takes
        // down what the page works on.
        m_spy.reset();
        m_page.reset();
        // The resource manager is one object for the whole process. Without the reset, a test that
        // switched to language 1 would pass that language on to the tests after it.
        uicore::CUIResMgr::getInstance()->setLanguage(0);
        SettingsFixture::TearDown();
    }

    CSettingsBasicWidget* basic() const { return m_page->basicPage(); }
    void click(int id) { clickWidget(basic()->button(id)); }
    void clickRadio(int id) { clickWidget(basic()->radioButton(id)); }

    // Turns the recorded signals into pairs of setting id and value, in the order they were sent,
    // so that a test can compare the whole sequence and also catch an extra signal.
    std::vector<std::pair<int, int>> announced() const
    {
        std::vector<std::pair<int, int>> out;
        for (const auto& args : *m_spy) {
            out.emplace_back(args[0].toInt(), args[1].toInt());
        }
        return out;
    }

    std::unique_ptr<CSettingsPage> m_page;
    std::unique_ptr<QSignalSpy> m_spy;
};

TEST_F(SettingsBasicTest, GreenRiseAndApplyStoresAndAnnouncesItOnceAndStaysOpen)
{
    EXPECT_TRUE(basic()->radioButton(CSettingsBasicWidget::IdRedRise)->isChecked());
    EXPECT_FALSE(basic()->radioButton(CSettingsBasicWidget::IdEnglish)->isVisible());
    EXPECT_FALSE(basic()->radioButton(CSettingsBasicWidget::IdLightSkin)->isVisible());
    clickRadio(CSettingsBasicWidget::IdGreenRise);
    EXPECT_TRUE(announced().empty()) << "a click only collects";
    click(104);
    EXPECT_EQ(iniValue("Common", "upColor"), "1");
    EXPECT_EQ(announced(), (std::vector<std::pair<int, int>>{{5000006, 1}}));
    EXPECT_TRUE(m_page->isVisible());
    // A second 应用 announces the same value again.
    click(104);
    EXPECT_EQ(announced(), (std::vector<std::pair<int, int>>{{5000006, 1}, {5000006, 1}}));
}

TEST_F(SettingsBasicTest, TraditionalChineseAndOkSavesTheLanguageAnnouncesItAndCloses)
{
    clickRadio(CSettingsBasicWidget::IdTraditional);
    click(102);
    EXPECT_FALSE(m_page->isVisible());
    EXPECT_EQ(users()->getLanguage(), 1);
    // The user file is encrypted, so it is decrypted with OpenSSL and parsed here. With exceptions
    // turned off, broken text gives a discarded value, which the assertion below reports.
    const nlohmann::json saved =
        nlohmann::json::parse(config_test::decryptWithOpenssl(userFile()).toStdString(), nullptr, false);
    ASSERT_TRUE(saved.is_array() && !saved.empty()) << saved.dump();
    // The default of -1 is no language the test uses, so a missing key fails the check instead of
    // passing for a real value.
    EXPECT_EQ(saved[0].value("language", -1), 1);
    EXPECT_EQ(uicore::CUIResMgr::getInstance()->language(), 1);
    EXPECT_EQ(announced(), (std::vector<std::pair<int, int>>{{5000005, 1}}));
    EXPECT_EQ(iniValue("Common", "upColor"), "0") << "the colour was not chosen";
}

TEST_F(SettingsBasicTest, StartAtLoginWritesAValidEntryForThisProgramAndUncheckingRemovesIt)
{
    const QString program = QCoreApplication::applicationFilePath();
    // The entry is named after the program's file name up to its first dot.
    const QString entry = platform::autostartEntryPath(QFileInfo(program).fileName().section('.', 0, 0));
    // Asserted before the first click: the entry must lie in the test's own temporary directory,
    // so that the test does not write into the autostart folder of the person running it.
    ASSERT_TRUE(entry.startsWith(m_xdg->path())) << entry.toStdString();
    EXPECT_FALSE(QFile::exists(entry));
    clickWidget(basic()->checkBox(CSettingsBasicWidget::IdOpenLogin));
    EXPECT_FALSE(QFile::exists(entry)) << "a click only collects";
    click(104);
    ASSERT_TRUE(QFile::exists(entry));
    EXPECT_EQ(iniValue("Common", "openLogin"), "1");
    QProcess validate;
    validate.start(QStringLiteral("desktop-file-validate"), {entry});
    ASSERT_TRUE(validate.waitForFinished(30000));
    EXPECT_EQ(validate.exitCode(), 0) << validate.readAllStandardOutput().toStdString();
    // A second parser reads the entry and confirms that it starts this very program. Interpolation
    // is off because configparser would otherwise try to expand a percent sign in the Exec line.
    const QString text = config_test::runPython(
        "import configparser, sys\nc = configparser.ConfigParser(interpolation=None)\n"
        "c.read(sys.argv[1], encoding='utf-8')\nprint(c.get('Desktop Entry', 'Exec'))",
        {entry});
    EXPECT_TRUE(text.contains(program)) << text.toStdString();

    clickWidget(basic()->checkBox(CSettingsBasicWidget::IdOpenLogin));
    click(104);
    EXPECT_FALSE(QFile::exists(entry));
    EXPECT_EQ(iniValue("Common", "openLogin"), "0");
}

// Choices made before the page was left, or before 取消, are never stored later.
TEST_F(SettingsBasicTest, LeavingThePageOrCancellingDropsTheChoices)
{
    clickRadio(CSettingsBasicWidget::IdGreenRise);
    // Going to another page and back is what drops the collected choice. The button is then
    // pressed to prove that nothing of it was left to store.
    clickWidget(m_page->sidebar()->item(CSettingsPage::ItemDevices));
    clickWidget(m_page->sidebar()->item(CSettingsPage::ItemBasic));
    EXPECT_TRUE(basic()->radioButton(CSettingsBasicWidget::IdRedRise)->isChecked()) << "reloaded from the store";
    click(104);
    EXPECT_EQ(iniValue("Common", "upColor"), "0");

    clickRadio(CSettingsBasicWidget::IdGreenRise);
    click(103);
    EXPECT_FALSE(m_page->isVisible());
    // The same page object is shown again, so a choice that survived the cancel would be stored by
    // the OK press that follows.
    m_page->show();
    click(102);
    EXPECT_EQ(iniValue("Common", "upColor"), "0");
    // Covers the whole test: neither the apply after the reload nor the OK after the cancel had a
    // choice to announce.
    EXPECT_TRUE(announced().empty());
}

}  // namespace
}  // namespace norva::pylon::ui
