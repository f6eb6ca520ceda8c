#pragma once

#include <QPixmap>
#include <QString>

namespace norva::pylon::ui {

// The QR code of the text's UTF-8 bytes (version 2 or larger as the data needs, level L, 8-bit
// mode, letters kept as they are), dark modules black on white, one pixel per module scaled to the
// width without smoothing and without a quiet zone. Null for an empty text or when encoding fails.
// GUI thread (it makes a QPixmap).
QPixmap qrCodePixmap(const QString& text, int width);

// The same symbol as a one-pixel-per-module image (index 0 white, 1 black); null as above.
QImage qrCodeImage(const QString& text);

}  // namespace norva::pylon::ui
