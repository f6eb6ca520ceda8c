#include <QDate>
#include <QDir>
#include <memory>

#include "application/application.h"
#include "common/log/norva_log.h"
#include "common/log/norva_log_file_writer.h"
#include "configure/configure_mgr.h"
#include "core/UiCore/utils/app_path.h"
#include "core/UiCore/utils/format_utils.h"
#include "core/UiCore/utils/log_folder_prune.h"
#include "platform/crash_dump.h"

namespace norva::pylon::main {

namespace {

constexpr const char* kProgramVersion = "2.7.14";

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
    platform::installCrashHandlers((dataFolder + "dump/").toStdString());

    const QString logFolder = dataFolder + "log/";
    uicore::pruneLogFolder(logFolder);
    const QString dayFolder = logFolder + uicore::formatDateCompact(QDate::currentDate()) + "/";
    QDir().mkpath(dayFolder);

    const LogStartSettings settings = logStartSettings();
    const QString filePath = dayFolder + "norva_pylon_" + settings.m_strEnv.toLower() + ".log";
    auto writer = std::make_shared<logutils::NorvaLogFileWriter>(
        filePath.toStdString(), logutils::NorvaLogFileWriter::kDefaultSizeLimit);
    logutils::norva_logger::instance().initialize(writer, settings.m_nLevel);

    NLOG_INFO << "Norva_pylon start...";
    NLOG_INFO << "CurrentVersion:" << kProgramVersion << " env: " << settings.m_strEnv
              << " IsHkVersion= " << settings.m_bHkVersion;
}

}  // namespace norva::pylon::main
