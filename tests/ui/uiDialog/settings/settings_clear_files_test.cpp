#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <unistd.h>

#include "common/log/norva_log_file_writer.h"
#include "common/utils/app_path.h"
#include "core/UiCore/Widgets/check_box.h"
#include "settings_test_support.h"
#include "ui/uiDialog/settings/clear_folder.h"
#include "ui/uiDialog/settings/settings_clear_cache_widget.h"
#include "ui/uiDialog/settings/settings_page.h"
#include "ui/uiDialog/settings/settings_sidebar.h"

namespace norva::pylon::ui {
namespace {

using settings_test::clickWidget;
using uicore::CMessageBox;

bool touch(const QString& path)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write("x") == 1;
}

QStringList entriesOf(const QString& folder)
{
    QStringList names;
    QDirIterator it(folder, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        names << QDir(folder).relativeFilePath(it.next());
    }
    names.sort();
    return names;
}

// A folder whose entries can't be removed, even by root: immutable while the test runs.
class CLockedFolder
{
public:
    explicit CLockedFolder(QString path) : m_path(std::move(path))
    {
        QFile::setPermissions(m_path, QFile::ReadOwner | QFile::ExeOwner);
        if (::geteuid() == 0) {
            m_bImmutable = QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("+i"), m_path}) == 0;
        }
    }
    ~CLockedFolder()
    {
        if (m_bImmutable) {
            QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("-i"), m_path});
        }
        QFile::setPermissions(m_path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    bool locked() const { return ::geteuid() != 0 || m_bImmutable; }

private:
    QString m_path;
    bool m_bImmutable = false;
};

class SettingsClearFilesTest : public settings_test::SettingsFixture
{
protected:
    void SetUp() override
    {
        SettingsFixture::SetUp();
        m_data = uicore::appPath(0);
        QDir(m_data + "download").removeRecursively();
        QDir(m_data + "log").removeRecursively();
        m_page = std::make_unique<CSettingsPage>();
        m_page->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_page.get()));
        clickWidget(m_page->sidebar()->item(CSettingsPage::ItemClearFiles));
    }
    void TearDown() override
    {
        m_page.reset();
        SettingsFixture::TearDown();
    }
    CSettingsClearCacheWidget* clear() const { return m_page->clearFilesPage(); }

    QString m_data;
    std::unique_ptr<CSettingsPage> m_page;
};

TEST_F(SettingsClearFilesTest, ClearsFilesFoldersAndLinksButKeepsHiddenAndOpenFilesAndNamesWhatStayed)
{
    const QString download = m_data + "download/";
    const QString log = m_data + "log/";
    QTemporaryDir outside;
    ASSERT_TRUE(touch(outside.path() + "/target.txt"));
    for (const char* name : {"a.pdf", "sub/b.pdf", "sub/deeper/c.pdf", ".hidden"}) {
        ASSERT_TRUE(touch(download + name));
    }
    ASSERT_TRUE(QFile::link(outside.path(), download + "outside_link"));
    ASSERT_TRUE(touch(log + "20261201/norva_pylon_pro.log"));
    ASSERT_TRUE(touch(log + "locked/kept.log"));
    // The log file the program writes into now.
    QDir().mkpath(log + "20261228");
    logutils::NorvaLogFileWriter writer((log + "20261228/norva_pylon_pro.log").toStdString());
    ASSERT_EQ(writer.open(), 0);
    ASSERT_TRUE(touch(log + "20261228/norva_pylon_pro.log_1"));
    CLockedFolder locked(log + "locked");
    ASSERT_TRUE(locked.locked());

    settings_test::CBoxAnswerer answers({CMessageBox::Ok});
    clickWidget(clear()->clearButton());
    writer.close();

    EXPECT_EQ(entriesOf(download), QStringList{".hidden"});
    EXPECT_TRUE(QFile::exists(outside.path() + "/target.txt")) << "a link goes, never what it points at";
    EXPECT_EQ(entriesOf(log), (QStringList{"20261228", "20261228/norva_pylon_pro.log", "locked", "locked/kept.log"}));
    ASSERT_EQ(answers.seen().size(), 2u);
    EXPECT_EQ(answers.seen()[0].text, "清理后不可恢复，确定要清理文件吗？");
    EXPECT_EQ(answers.seen()[0].title, "提示");
    EXPECT_TRUE(answers.seen()[1].text.startsWith("以下文件未能清理：")) << answers.seen()[1].text.toStdString();
    EXPECT_TRUE(answers.seen()[1].text.contains("locked/kept.log")) << answers.seen()[1].text.toStdString();
    EXPECT_FALSE(answers.seen()[1].text.contains("20261228")) << "the open log is kept on purpose";
}

TEST_F(SettingsClearFilesTest, NothingCheckedOnlyHintsAndCancelOrOnlyLogsLeaveTheRest)
{
    const QString download = m_data + "download/";
    const QString log = m_data + "log/";
    ASSERT_TRUE(touch(download + "a.pdf"));
    ASSERT_TRUE(touch(log + "old/one.log"));
    clickWidget(clear()->downloadsBox());
    clickWidget(clear()->logsBox());
    {
        settings_test::CBoxAnswerer answers({CMessageBox::Ok});
        clickWidget(clear()->clearButton());
        ASSERT_EQ(answers.seen().size(), 1u);
        EXPECT_EQ(answers.seen()[0].text, "请至少勾选一项要清理的文件");
    }
    clickWidget(clear()->logsBox());
    {
        settings_test::CBoxAnswerer answers({CMessageBox::Cancel});
        clickWidget(clear()->clearButton());
        EXPECT_EQ(answers.seen().size(), 1u);
        EXPECT_EQ(entriesOf(log), (QStringList{"old", "old/one.log"}));
    }
    for (int run = 0; run < 2; ++run) {
        settings_test::CBoxAnswerer answers({CMessageBox::Ok});
        clickWidget(clear()->clearButton());
        ASSERT_EQ(answers.seen().size(), 2u);
        EXPECT_EQ(answers.seen()[1].text, "清理成功") << "run " << run;
    }
    EXPECT_TRUE(entriesOf(log).isEmpty());
    EXPECT_EQ(entriesOf(download), QStringList{"a.pdf"});
    // The page's boxes keep their state while the dialog lives.
    m_page->hide();
    m_page->show();
    EXPECT_FALSE(clear()->downloadsBox()->isChecked());
    EXPECT_TRUE(clear()->logsBox()->isChecked());
}

// The folder itself given as a link is never walked: it would empty what it points at.
TEST(ClearFolderTest, AFolderThatIsALinkIsLeftAlone)
{
    QTemporaryDir root;
    QTemporaryDir elsewhere;
    ASSERT_TRUE(touch(elsewhere.path() + "/precious.txt"));
    ASSERT_TRUE(QFile::link(elsewhere.path(), root.path() + "/download"));
    const QStringList failures = clearFolderContents(root.path() + "/download", {});
    EXPECT_EQ(failures, QStringList{root.path() + "/download"});
    EXPECT_TRUE(QFile::exists(elsewhere.path() + "/precious.txt"));
    EXPECT_TRUE(clearFolderContents(root.path() + "/missing", {}).isEmpty());
}

}  // namespace
}  // namespace norva::pylon::ui
