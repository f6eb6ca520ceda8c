/*
 * Sets up crash dumps and the daily log file when the application object starts. initLog makes the
 * folders, names the file through logFileEnv, gives the logger its writer and level, and only then
 * writes the start lines. The level and the environment come from the system configuration, so
 * that must be loaded before initLog runs.
 */
#include <QDate>
#include <QDir>
#include <memory>

#include "application/application.h"
#include "common/log/norva_log.h"
#include "common/log/norva_log_file_writer.h"
#include "common/utils/app_path.h"
#include "common/utils/program_version.h"
#include "configure/configure_mgr.h"
#include "configure/load_warnings.h"
#include "core/UiCore/utils/format_utils.h"
#include "core/UiCore/utils/log_folder_prune.h"
#include "platform/crash_dump.h"

namespace norva::pylon::main {

namespace {

// What the log start-up takes from the system configuration.
struct LogStartSettings
{
    QString m_strEnv;
    int m_nLevel;
    bool m_bHkVersion;
};

// The system configuration is loaded before the log starts.
LogStartSettings logStartSettings()
{
    const cfg::CSystemConfigureItem* system = cfg::CConfigureMgr::getInstance()->getSystemItem();
    return {QString::fromStdString(system->getEnv()), system->getLogLevel(), system->getHkVersion()};
}

}  // namespace

void CApplication::initLog()
{
    const QString dataFolder = uicore::appPath(0);
    // Comes first, so that a crash in the steps below already meets the handlers.
    platform::installCrashHandlers((dataFolder + "dump/").toStdString());

    const QString logFolder = dataFolder + "log/";
    uicore::pruneLogFolder(logFolder);
    const QString dayFolder = logFolder + uicore::formatDateCompact(QDate::currentDate()) + "/";
    // mkpath makes the missing parent folders too and succeeds when the day's folder exists, as on
    // a second start the same day.
    QDir().mkpath(dayFolder);

    const LogStartSettings settings = logStartSettings();
    const QString fileEnv = logFileEnv(settings.m_strEnv);
    const QString filePath = dayFolder + "norva_pylon_" + fileEnv + ".log";
    auto writer = std::make_shared<logutils::NorvaLogFileWriter>(
        filePath.toStdString(), logutils::NorvaLogFileWriter::kDefaultSizeLimit);
    logutils::norva_logger::instance().initialize(writer, settings.m_nLevel);

    NLOG_INFO << "Norva_pylon start...";
    // The configured text may hold anything; the line shows what named the file.
    const QString shownEnv = fileEnv == settings.m_strEnv.toLower() ? settings.m_strEnv : fileEnv;
    NLOG_INFO << "CurrentVersion:" << utils::programVersion() << " env: " << shownEnv
              << " IsHkVersion= " << settings.m_bHkVersion;
    // Lower-casing alone is no reason to warn: "Prod" names the file "prod" and passes, while "my
    // env" becomes "myenv" and is reported.
    if (fileEnv != settings.m_strEnv.toLower()) {
        CFG_LOAD_WARN << "env \"" << settings.m_strEnv << "\" can't name the log file; " << fileEnv
                      << " used";
    }
}

QString logFileEnv(const QString& env)
{
    QString name;
    // Dropping everything else keeps path separators and dots out of the file name: "Test/2.b"
    // gives "test2b", and "../" leaves nothing, so the shipped name is used.
    for (const QChar c : env) {
        const ushort u = c.unicode();
        const bool allowed = (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') ||
                             u == '_' || u == '-';
        if (allowed) {
            name += c.toLower();
        }
    }
    return name.isEmpty() ? QString::fromLatin1(cfg::CSystemConfigureItem::kShippedEnv).toLower() : name;
}

}  // namespace norva::pylon::main
