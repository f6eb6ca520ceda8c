#include "core/UiCore/Widgets/web_engine_context.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QOpenGLContext>
#include <QPointer>
#include <QSurfaceFormat>

#include "platform/thread_name.h"

#include <atomic>
#include <vector>

QT_BEGIN_NAMESPACE
// Exported by Qt GUI; the web engine sets its context through it too.
Q_GUI_EXPORT void qt_gl_set_global_share_context(QOpenGLContext* context);
QT_END_NAMESPACE

namespace norva::pylon::uicore {

namespace {

QOpenGLContext* g_deferred = nullptr;
std::atomic<bool> g_created{false};
std::vector<QPointer<QObject>>* g_beforeTeardown = nullptr;

void dropDeferred()
{
    if (QOpenGLContext::globalShareContext() == g_deferred) {
        qt_gl_set_global_share_context(nullptr);
    }
    delete g_deferred;
    g_deferred = nullptr;
}

void deleteLeftObjects()
{
    if (g_beforeTeardown == nullptr) {
        return;
    }
    for (const QPointer<QObject>& object : *g_beforeTeardown) {
        delete object.data();
    }
    delete g_beforeTeardown;
    g_beforeTeardown = nullptr;
}

}  // namespace

void deferWebEngineContext()
{
    if (g_deferred != nullptr || QCoreApplication::instance() != nullptr) {
        return;
    }
    // With a share context set, neither the engine nor the application creates one of its own.
    g_deferred = new QOpenGLContext;
    qt_gl_set_global_share_context(g_deferred);
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    // A window able to host GL children picks a GL visual as it is made, which loads the GL
    // driver; until a page needs GL the windows are plain raster ones.
    QCoreApplication::setAttribute(Qt::AA_ForceRasterWidgets);
    // Without a GPU the software GL driver starts two workers per core for what is a window's
    // compositing; two do it.
    if (!qEnvironmentVariableIsSet("LP_NUM_THREADS")) {
        qputenv("LP_NUM_THREADS", "2");
    }
}

void allowGlWindows()
{
    if (g_deferred != nullptr) {
        QCoreApplication::setAttribute(Qt::AA_ForceRasterWidgets, false);
    }
}

void prepareWebEngineContext()
{
    if (g_deferred == nullptr || g_created.load()) {
        return;
    }
    allowGlWindows();
    g_created = true;
    g_deferred->setScreen(QGuiApplication::primaryScreen());
    g_deferred->setFormat(QSurfaceFormat::defaultFormat());
    g_deferred->create();
    // The GL driver's workers start with the context and name none of theirs.
    norva::platform::nameUnnamedThreads("gl worker");
    qAddPostRoutine(dropDeferred);
}

bool webEngineContextCreated()
{
    return g_created.load();
}

void deleteBeforeWebEngineTeardown(QObject* object)
{
    if (g_beforeTeardown == nullptr) {
        g_beforeTeardown = new std::vector<QPointer<QObject>>;
        // Post routines run last added first: added after the engine's own (made with the first
        // page), this one runs before it.
        qAddPostRoutine(deleteLeftObjects);
    }
    g_beforeTeardown->emplace_back(object);
}

}  // namespace norva::pylon::uicore
