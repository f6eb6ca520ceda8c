#pragma once

#include <gtest/gtest.h>

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QList>
#include <QTemporaryDir>

namespace norva::test {

// The program's path table is built once per process, so the whole suite shares one set of folders
// (home, data, config and temporary below one temporary root) that is in place before the first
// appPath call, and the application object kind 5 needs.
class CAppFoldersTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        s_root = new QTemporaryDir();
        ASSERT_TRUE(s_root->isValid());
        const QString root = s_root->path();
        QDir(root).mkpath("tmp");
        for (const char* name : kVariables) {
            s_saved.append(qgetenv(name));
        }
        qputenv("HOME", QFile::encodeName(root + "/home"));
        qputenv("XDG_DATA_HOME", QFile::encodeName(root + "/data"));
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(root + "/config"));
        qputenv("TMPDIR", QFile::encodeName(root + "/tmp"));
        QCoreApplication::setOrganizationName("Norva Holdings Group");
        QCoreApplication::setApplicationName("NorvaPylon");
        static int argc = 1;
        static char arg0[] = "app_folders_test";
        static char* argv[] = {arg0, nullptr};
        s_app = new QCoreApplication(argc, argv);
    }

    static void TearDownTestSuite()
    {
        delete s_app;
        delete s_root;
        for (int i = 0; i < s_saved.size(); ++i) {
            if (s_saved[i].isNull()) {
                qunsetenv(kVariables[i]);
            } else {
                qputenv(kVariables[i], s_saved[i]);
            }
        }
        s_saved.clear();
    }

    static QString root() { return s_root->path(); }

    static constexpr const char* kVariables[] = {"HOME", "XDG_DATA_HOME", "XDG_CONFIG_HOME", "TMPDIR"};
    inline static QTemporaryDir* s_root = nullptr;
    inline static QCoreApplication* s_app = nullptr;
    inline static QList<QByteArray> s_saved;
};

}  // namespace norva::test
