#pragma once

#include <QColor>
#include <QImage>
#include <QString>
#include <QStringList>

namespace norva::test {

// An application folder with a test skin below "resource" (scheme files by make_schemes.py,
// strips by ImageMagick, translations by lrelease), made once per process; the resource manager
// has loaded its theme 0. GUI thread.
const QString& skinAppFolder();
QString skinResource(const QString& relative);

// Runs a program to its end; false on a start failure, a time-out or a non-zero exit.
bool runTool(const QString& program, const QStringList& arguments);

// A transparent canvas for drawing checks.
QImage canvas(int width, int height);

}  // namespace norva::test
