#pragma once

// What a phone's scanner reads from an image: ImageMagick gives it a white border (the light margin
// the screen gives the code) and zbarimg decodes it.

#include <QPixmap>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>

namespace norva::test {

// The decoded text, or an empty one when nothing could be read.
inline QString decodeQrCode(const QPixmap& pixmap)
{
    QTemporaryDir dir;
    const QString plain = dir.filePath("code.png");
    const QString framed = dir.filePath("framed.png");
    if (!pixmap.save(plain)) {
        return QString();
    }
    QProcess convert;
    convert.start("convert", {plain, "-bordercolor", "white", "-border", "20", framed});
    if (!convert.waitForFinished(30000) || convert.exitCode() != 0) {
        return QString();
    }
    QProcess zbar;
    zbar.start("zbarimg", {"--raw", "-q", framed});
    if (!zbar.waitForFinished(30000) || zbar.exitCode() != 0) {
        return QString();
    }
    return QString::fromUtf8(zbar.readAllStandardOutput()).trimmed();
}

}  // namespace norva::test
