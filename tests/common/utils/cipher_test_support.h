#pragma once

// Independent tools for checking the encrypted file format: key and IV derived in Python from
// EVP_BytesToKey's definition, and the openssl command line for the cipher itself.

#include <QByteArray>
#include <QFile>
#include <QString>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace cipher_test {

struct KeyIv
{
    std::string key;  // hex
    std::string iv;   // hex
};

inline KeyIv deriveKeyIv(const QByteArray& phrase)
{
    const std::string command = std::string("/usr/bin/python3 '") + NORVA_SOURCE_DIR +
                                "/tests/common/utils/evp_bytes_to_key.py' '" + phrase.toHex().toStdString() +
                                "'";
    KeyIv result;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (pipe == nullptr) {
        return result;
    }
    char key[80] = {0};
    char iv[40] = {0};
    if (std::fscanf(pipe, "%79s %39s", key, iv) == 2) {
        result.key = key;
        result.iv = iv;
    }
    ::pclose(pipe);
    return result;
}

inline QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

inline bool writeAll(const QString& path, const QByteArray& data)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(data) == data.size();
}

// Runs `openssl enc` (decrypt or encrypt) over a file into another.
inline bool opensslEnc(bool decrypt, const KeyIv& k, const QString& in, const QString& out)
{
    const std::string command = std::string("openssl enc ") + (decrypt ? "-d" : "-e") + " -aes-256-cfb -K " +
                                k.key + " -iv " + k.iv + " -in '" + QFile::encodeName(in).toStdString() +
                                "' -out '" + QFile::encodeName(out).toStdString() + "'";
    return std::system(command.c_str()) == 0;
}

}  // namespace cipher_test
