/*
 * Keeps the layout configuration in memory and moves it to and from disk. load takes the first
 * readable source in the order user file, shared file, default file, checks the version and hands
 * the document element to CUserConfigLoaderV4; save goes the other way and writes just the user
 * file. load sets m_bLocked from the state of the file cipher and save holds back on it, so load
 * has to run before save. m_strUserFolder has to be set before either, as it decides the user
 * file's path. CUserManager creates the configuration object without loading it.
 */
#include "configure/user/user_config.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <memory>

#include "common/log/norva_log.h"
#include "common/utils/encrypted_file.h"
#include "common/utils/singleton_t.h"
#include "configure/user/user_config_loader.h"
#include "core/UiCore/utils/text_convert.h"
#include "core/UiCore/utils/ui_paths.h"

namespace norva::pylon::user {

namespace {

const QString kUserFileName = QStringLiteral("Config.xml");

bool isXmlText(const std::string& text)
{
    // The parsed document is thrown away: this is the content check handed to readEncryptedFile,
    // and readConfigDocument parses the text again afterwards.
    QDomDocument probe;
    return probe.setContent(QByteArray::fromStdString(text));
}

// The document of a plain or encrypted layout file; false when it is neither.
bool readConfigDocument(const QString& path, QDomDocument& document)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        NLOG_WARN << "can't open the layout file " << path << ": " << file.errorString();
        return false;
    }
    QString error;
    int line = 0;
    // Plain XML is tried first, so an unencrypted layout loads as well; the parse error is kept
    // for the message in case decryption fails too.
    if (document.setContent(&file, &error, &line)) {
        return true;
    }
    file.close();
    std::string plain;
    if (!norva::pylon::utils::readEncryptedFile(path.toStdString(), plain, isXmlText)) {
        NLOG_WARN << "the layout file " << path << " is neither XML (" << error << ", line " << line
                  << ") nor encrypted XML";
        return false;
    }
    return document.setContent(uicore::toQString(plain));
}

int documentVersion(const QDomDocument& document)
{
    // Descendants of any depth count, and the first in document order is used. A missing element
    // or attribute, or text that is no number, gives 0, which never equals kFileVersion.
    const QDomNodeList versions =
        document.documentElement().elementsByTagName(QStringLiteral("ConfigVersion"));
    if (versions.isEmpty()) {
        return 0;
    }
    const QDomElement version = versions.at(0).toElement();
    return version.hasAttribute(QStringLiteral("version_id"))
               ? version.attribute(QStringLiteral("version_id")).toInt()
               : 0;
}

}  // namespace

CUserConfig::CUserConfig() = default;

QString CUserConfig::userFilePath() const
{
    return QDir::toNativeSeparators(QDir(uicore::userPath(m_strUserFolder)).filePath(kUserFileName));
}

QString CUserConfig::sharedFilePath()
{
    return QDir::toNativeSeparators(QDir(uicore::installedUsersPath()).filePath(kUserFileName));
}

QString CUserConfig::defaultFilePath()
{
    return QDir::toNativeSeparators(QDir(uicore::configPath()).filePath(QStringLiteral("clientConfig.xml")));
}

void CUserConfig::load(const QString& userFolder)
{
    Q_UNUSED(userFolder);  // one layout per user of the computer, in that user's data folder
    const QString userFile = userFilePath();
    QDomDocument document;
    // -1 stands for no file read at all, 0 for one without a version; both end in the warning
    // below instead of the loader.
    int version = -1;
    QString path = userFile;
    // A failed read further down is taken for a sealed file when the cipher is not ready and for
    // damage when it is, so this has to be known first.
    m_bLocked = !norva::pylon::utils::fileCipherReady();
    if (QFile::exists(userFile)) {
        if (readConfigDocument(userFile, document)) {
            version = documentVersion(document);
        } else if (m_bLocked) {
            // Not damage: its key is away for this run. The file keeps the layout for the next one.
            NLOG_WARN << "the layout file " << userFile << " is sealed with a key that can't be read now (keyring "
                         "away): the default layout in this run, and nothing is saved over the file";
            norva::pylon::utils::noteSealedFilesLocked();
            path = QString();
        } else {
            // Keep the damaged file for inspection and start from the shipped layout.
            const QString aside = norva::pylon::utils::damagedCopyPath(userFile);
            if (QFile::rename(userFile, aside)) {
                NLOG_WARN << "damaged layout file moved aside to " << aside;
            } else {
                NLOG_WARN << "can't move the damaged layout file " << userFile << " aside";
            }
            path = QString();
        }
    } else {
        path = QString();
    }
    if (path.isEmpty()) {
        // The installation's files are shared by every user: read, never moved or rewritten.
        for (const QString& shipped : {sharedFilePath(), defaultFilePath()}) {
            // Each candidate starts from an empty document, whatever a failed read before left in
            // it.
            document = QDomDocument();
            if (QFile::exists(shipped) && readConfigDocument(shipped, document)) {
                path = shipped;
                version = documentVersion(document);
                break;
            }
        }
    }
    if (version == kFileVersion) {
        CUserConfigLoaderV4().load(document.documentElement(), *this);
    } else {
        NLOG_WARN << "layout file " << path << " has version " << version << "; nothing of it is used";
    }
    m_nVersion = version;
}

void CUserConfig::save()
{
    QDomDocument document;
    document.appendChild(document.createProcessingInstruction(
        QStringLiteral("xml"), QStringLiteral("version=\"1.0\" encoding=\"utf-8\"")));
    QDomElement root = document.createElement(QStringLiteral("LDUserConfigFile"));
    document.appendChild(root);
    QDomElement version = document.createElement(QStringLiteral("ConfigVersion"));
    // The writer produces version 4, whatever the file read before held.
    version.setAttribute(QStringLiteral("version_id"), kFileVersion);
    root.appendChild(version);
    CUserConfigLoaderV4().save(*this, root, document);

    const QByteArray text = document.toString(4).toUtf8();
    const QString path = userFilePath();
    if (m_bLocked) {
        NLOG_INFO << "layout not saved to " << path << ": its key can't be read in this run";
        return;
    }
    // The folder may not exist yet, on a first save for instance.
    QDir().mkpath(QFileInfo(path).absolutePath());
    if (!norva::pylon::utils::writeEncryptedFile(path.toStdString(), text.toStdString())) {
        NLOG_WARN << "can't write the layout file " << path;
    }
}

void CUserConfig::resetGroupFromDefault(int groupId, int tradeType)
{
    // Without a default for this group nothing changes, and no empty entry appears in m_mapLayout.
    auto defaultGroup = m_mapDefaultLayout.constFind(groupId);
    if (defaultGroup == m_mapDefaultLayout.constEnd()) {
        return;
    }
    // operator[] adds the group when it has no layout yet. Just the layout of tradeType is
    // replaced below; those of other trade types, lastTradeType and navtree stay.
    PanelGroupConfig& group = m_mapLayout[groupId];
    group.id = groupId;
    group.tradeType = tradeType;
    auto typed = defaultGroup->typedLayouts.constFind(tradeType);
    if (typed != defaultGroup->typedLayouts.constEnd()) {
        group.typedLayouts[tradeType] = *typed;
    } else {
        // The default group lacks this trade type, so the group gets a layout with no windows in
        // place of the one it may have had.
        TypedLayoutConfig empty;
        empty.tradeType = tradeType;
        group.typedLayouts[tradeType] = empty;
    }
}

CUserManager::CUserManager() = default;

CUserManager::~CUserManager()
{
    delete m_pCurConfig;
}

void CUserManager::initConfigs()
{
    // Later calls keep the existing object, so pointers handed out by currentConfig are not
    // invalidated by them.
    if (m_bConfigsCreated) {
        return;
    }
    m_pCurConfig = new CUserConfig();
    m_bConfigsCreated = true;
}

void CUserManager::slot_saveConfig()
{
    if (m_pCurConfig != nullptr) {
        m_pCurConfig->save();
    }
}

CUserConfig* GetCurrentUserConfig()
{
    return norva::pylon::utils::CSingletonT<CUserManager>::getInstance()->currentConfig();
}

}  // namespace norva::pylon::user
