// Saves or reads the saved-user list the way the terminal does (default folders, the desktop
// keyring, no stand-ins), in a process of its own. Usage: saved_users_probe save|load
// "save" adds a phone user with a remembered password and a QR-code user with its token;
// "load" prints "user <name> psw=<password> token=<token>" per entry. Both also save or read the
// layout file ("layout version=<n> usenettime=<0|1>"), and load saves it again as the close does.

#include <QCoreApplication>
#include <cstdio>
#include <cstring>

#include <QDir>

#include "common/utils/app_path.h"
#include "common/utils/encrypted_file.h"
#include "configure/user/user_config.h"
#include "configure/user_configure_item.h"

using norva::pylon::cfg::CSavedUser;
using norva::pylon::cfg::CUserConfigureItem;

int main(int argc, char** argv)
{
    if (argc < 2) {
        return 2;
    }
    QCoreApplication app(argc, argv);
    QCoreApplication::setOrganizationName("Norva Holdings Group");
    QCoreApplication::setApplicationName("NorvaPylon");
    // As the terminal's start-up: the sealed files guard the pass phrase.
    norva::pylon::utils::FileCipherSettings cipher;
    cipher.sealedFiles = QStringList{QDir(norva::pylon::uicore::appPath(1)).filePath(QLatin1String(CUserConfigureItem::kFileName)),
                          norva::pylon::user::CUserConfig().userFilePath()};
    norva::pylon::utils::configureFileCipher(cipher);
    norva::pylon::utils::setSealedFilesNotifier([] { std::fprintf(stderr, "told the user: files locked\n"); });
    CUserConfigureItem item;
    item.Init(std::string());
    norva::pylon::user::CUserConfig layout;
    if (std::strcmp(argv[1], "save") == 0) {
        CSavedUser phone;
        phone.type = "1";
        phone.namePre = "+852";
        phone.name = "85261234567";
        phone.psw = "Pw-Secret-7781";
        phone.autologin = "1";
        item.AddUser(phone);
        CSavedUser qr;
        qr.type = "3";
        qr.namePre = "QRcode";
        qr.name = "qr-778";
        qr.qrcodeUserID = "qr-778";
        qr.qrcodeRefreshToken = "Qr-Token-5513";
        item.AddUser(qr);
        layout.m_bUseNetTime = true;
        layout.save();
        std::printf("saved\n");
    } else {
        for (const CSavedUser& user : item.getUsers()) {
            std::printf("user %s psw=%s token=%s\n", user.name.toUtf8().constData(), user.psw.toUtf8().constData(),
                        user.qrcodeRefreshToken.toUtf8().constData());
        }
        layout.load(QString());
        std::printf("layout version=%d usenettime=%d\n", layout.m_nVersion, layout.m_bUseNetTime ? 1 : 0);
        layout.save();
        item.setLanguage(item.getLanguage());
    }
    std::fflush(stdout);
    return 0;
}
