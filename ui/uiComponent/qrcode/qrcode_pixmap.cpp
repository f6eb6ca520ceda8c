/*
 * Encodes text with libqrencode into an image of one pixel per module, then enlarges that image to
 * a pixmap of the asked width. A failure travels as a null image, which qrCodePixmap turns into a
 * null pixmap.
 */
#include "ui/uiComponent/qrcode/qrcode_pixmap.h"

#include <QImage>

#include <memory>

#include <qrencode.h>

namespace norva::pylon::ui {

namespace {

constexpr int kMinVersion = 2;

// The symbol is allocated by libqrencode, so it has to go back through QRcode_free and not through
// delete.
struct QrFree
{
    void operator()(QRcode* code) const { QRcode_free(code); }
};

}  // namespace

QImage qrCodeImage(const QString& text)
{
    if (text.isEmpty()) {
        return QImage();
    }
    const QByteArray bytes = text.toUtf8();
    // Case-sensitive: an address inside the code must keep its letters.
    const std::unique_ptr<QRcode, QrFree> code(
        QRcode_encodeString(bytes.constData(), kMinVersion, QR_ECLEVEL_L, QR_MODE_8, 1));
    if (!code || code->width <= 0) {
        return QImage();
    }
    const int size = code->width;
    QImage image(size, size, QImage::Format_Indexed8);
    image.setColorCount(3);
    image.setColor(0, qRgb(255, 255, 255));
    image.setColor(1, qRgb(0, 0, 0));
    image.setColor(2, qRgb(0, 0, 0));
    image.fill(0);
    const unsigned char* module = code->data;
    // The module bytes are packed row after row, while image rows are padded to four bytes. So
    // module runs straight on and line is fetched anew: a 25-module row fills 28 bytes.
    for (int y = 0; y < size; ++y) {
        uchar* line = image.scanLine(y);
        for (int x = 0; x < size; ++x, ++module) {
            // The other bits mark function patterns; only the lowest says dark.
            line[x] = (*module & 1U) != 0 ? 1 : 0;
        }
    }
    return image;
}

QPixmap qrCodePixmap(const QString& text, int width)
{
    const QImage image = qrCodeImage(text);
    if (image.isNull() || width <= 0) {
        return QPixmap();
    }
    return QPixmap::fromImage(image.scaled(width, width, Qt::KeepAspectRatio, Qt::FastTransformation));
}

}  // namespace norva::pylon::ui
