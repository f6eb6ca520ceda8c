// The QR image against the qrencode command line's module matrix and zbarimg's decoding.

#include <gtest/gtest.h>

#include <QImage>
#include <QProcess>

#include "support/zbar_decode.h"
#include "ui/uiComponent/qrcode/qrcode_pixmap.h"

namespace {

using norva::pylon::ui::qrCodeImage;
using norva::pylon::ui::qrCodePixmap;

// Runs a command to its end and hands back its standard output. A timeout of 30 seconds or a
// non-zero exit is recorded through EXPECT, so the caller still gets whatever output there was and
// carries on.
QByteArray run(const QString& program, const QStringList& args)
{
    QProcess process;
    process.start(program, args);
    EXPECT_TRUE(process.waitForFinished(30000)) << program.toStdString();
    EXPECT_EQ(process.exitCode(), 0) << program.toStdString() << ": " << process.readAllStandardError().toStdString();
    return process.readAllStandardOutput();
}

// qrencode's ASCII art: two characters a module, "##" dark.
QVector<QVector<bool>> qrencodeMatrix(const QString& text)
{
    // With the margin set to 0 there is no quiet zone, so a row and column of this output are
    // directly the module's y and x in the image under test.
    const QByteArray out =
        run("qrencode", {"-l", "L", "-v", "2", "-8", "-m", "0", "-t", "ASCII", "-o", "-", text});
    QVector<QVector<bool>> rows;
    for (const QByteArray& line : out.split('\n')) {
        // The text ends in a newline, so split() yields an empty last piece; keeping it would add
        // a false row. A light row is made of spaces and is not empty.
        if (line.isEmpty()) {
            continue;
        }
        QVector<bool> row;
        // Steps over pairs and reads the first character of the pair, so 50 characters give 25
        // modules. The i + 1 bound leaves out a lone trailing character.
        for (int i = 0; i + 1 < line.size(); i += 2) {
            row.push_back(line[i] == '#');
        }
        rows.push_back(row);
    }
    return rows;
}

bool isDark(const QImage& image, int x, int y)
{
    return qGray(image.pixel(x, y)) < 128;
}

TEST(QrCodePixmapTest, EmptyTextGivesANullPixmap)
{
    EXPECT_TRUE(qrCodePixmap(QString(), 144).isNull());
    EXPECT_TRUE(qrCodeImage(QString()).isNull());
    EXPECT_TRUE(qrCodePixmap("abc", 0).isNull());
}

TEST(QrCodePixmapTest, ModulesEqualTheCommandLineEncoderAndScaleWithoutSmoothing)
{
    for (const QString& text : {QStringLiteral("abc"), QStringLiteral("https://qr.test/l?c=abc"),
                               QStringLiteral("扫码登录 ABC abc")}) {
        const QVector<QVector<bool>> matrix = qrencodeMatrix(text);
        const QImage modules = qrCodeImage(text);
        // The sizes are asserted before the loops index both sides, so a mismatch stops the test
        // instead of reading outside the matrix.
        ASSERT_EQ(modules.width(), matrix.size()) << text.toStdString();
        ASSERT_EQ(modules.height(), modules.width());
        for (int y = 0; y < matrix.size(); ++y) {
            ASSERT_EQ(matrix[y].size(), modules.width());
            for (int x = 0; x < matrix[y].size(); ++x) {
                ASSERT_EQ(isDark(modules, x, y), matrix[y][x]) << text.toStdString() << " at " << x << "," << y;
            }
        }
        // Scaled by an integer factor, every pixel is its module's colour: nothing blurred.
        const int width = modules.width() * 5;
        // For 25 modules this asks for 125 pixels.
        const QImage scaled = qrCodePixmap(text, width).toImage();
        ASSERT_EQ(scaled.size(), QSize(width, width));
        for (int y = 0; y < width; ++y) {
            for (int x = 0; x < width; ++x) {
                const QRgb pixel = scaled.pixel(x, y);
                ASSERT_TRUE(pixel == qRgb(0, 0, 0) || pixel == qRgb(255, 255, 255));
                // Integer division leads a pixel back to its module: x = 7 gives column 1, which
                // covers pixels 5 to 9.
                ASSERT_EQ(isDark(scaled, x, y), matrix[y / 5][x / 5]);
            }
        }
    }
    // A version 2 symbol has 17 + 4 * 2 = 25 modules a side. Three letters would also fit version
    // 1 with 21, so this pins the lower limit on the version.
    EXPECT_EQ(qrCodeImage("abc").width(), 25);  // version 2 for a short text
}

TEST(QrCodePixmapTest, DecodesToTheTextWithItsCaseKept)
{
    for (const QString& text : {QStringLiteral("https://qr.test/l?c=abc"), QStringLiteral("HTTPS://Qr.Test/L?c=AbC"),
                               QStringLiteral("https://qr.test/") + QString(100, QLatin1Char('x'))}) {
        // 144 is no multiple of 25 modules (5.76 pixels each), so the decoder here reads a symbol
        // at a fractional scale, unlike the exact factor of 5 above.
        const QPixmap pixmap = qrCodePixmap(text, 144);
        ASSERT_FALSE(pixmap.isNull());
        EXPECT_EQ(pixmap.size(), QSize(144, 144));
        EXPECT_EQ(norva::test::decodeQrCode(pixmap), text);
    }
}

TEST(QrCodePixmapTest, TooLongATextGivesANullPixmap)
{
    // Beyond version 40 at level L in 8-bit mode (2953 bytes).
    EXPECT_TRUE(qrCodePixmap(QString(3000, 'a'), 144).isNull());
}

}  // namespace
