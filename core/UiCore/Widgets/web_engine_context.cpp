#include "core/UiCore/Widgets/web_engine_context.h"

#include <algorithm>

#include <QApplication>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QOpenGLContext>
#include <QPointer>
#include <QQuickRenderControl>
#include <QSurfaceFormat>
#include <QWidget>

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
bool g_software = false;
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
    // The pages are drawn by the engine's own raster compositor into the widget's backing store:
    // no GL driver (the software one alone keeps some 50 MB resident), no GL window and no GL
    // composition of the whole window for a repaint beside a page. The engine reads the choice
    // from the environment; a set variable (even empty, Qt Quick's default) is the user's.
    if (!qEnvironmentVariableIsSet("QT_QUICK_BACKEND") && !qEnvironmentVariableIsSet("QMLSCENE_DEVICE")) {
        qputenv("QT_QUICK_BACKEND", "software");
    }
    const QByteArray backend = qgetenv("QT_QUICK_BACKEND");
    g_software = backend == "software" || backend == "softwarecontext" ||
                 (backend.isEmpty() && qgetenv("QMLSCENE_DEVICE") == "softwarecontext");
    // Even then the engine's surface factory asks the windowing system for a GL configuration at
    // its start, which loads the driver; with no GL integration it asks nothing.
    if (g_software && !qEnvironmentVariableIsSet("QT_XCB_GL_INTEGRATION")) {
        qputenv("QT_XCB_GL_INTEGRATION", "none");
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
    if (g_deferred != nullptr && !g_software) {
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
    // A view's widget is a Qt Quick one, whose shared scene graph context Qt Quick deletes at
    // the end by a post routine added as the first such widget is made. Post routines run last
    // added first: made after the engine's, it would go before the engine deletes a page still
    // left, and that page's widget would crash on it. Made here, before any page, it goes after.
    delete new QQuickRenderControl;
    if (g_software) {
        // The engine finds no valid GL context and composites in software.
        return;
    }
    g_deferred->setScreen(QGuiApplication::primaryScreen());
    g_deferred->setFormat(QSurfaceFormat::defaultFormat());
    g_deferred->create();
    // The GL driver's workers start with the context and name none of theirs.
    norva::platform::nameUnnamedThreads("gl worker");
    qAddPostRoutine(dropDeferred);
}

bool webPagesUseGl()
{
    return !g_software;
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
    // Objects gone since need no place: a download item is added per download.
    g_beforeTeardown->erase(std::remove_if(g_beforeTeardown->begin(), g_beforeTeardown->end(),
                                           [](const QPointer<QObject>& kept) { return kept.isNull(); }),
                            g_beforeTeardown->end());
    g_beforeTeardown->emplace_back(object);
}

int deleteLeftWebPages()
{
    // A page is a child of its view, of the widget that made it, or of the application; found by
    // its class name, so that this library needs no web engine.
    std::vector<QPointer<QObject>> pages;
    const auto collect = [&pages](const QObject* owner) {
        for (QObject* child : owner->children()) {
            if (child->inherits("QWebEnginePage")) {
                pages.emplace_back(child);
            }
        }
    };
    if (QCoreApplication* app = QCoreApplication::instance()) {
        collect(app);
    }
    for (const QWidget* widget : QApplication::allWidgets()) {
        collect(widget);
    }
    int deleted = 0;
    for (const QPointer<QObject>& page : pages) {
        // A page may own another (its developer tools), gone with it.
        if (!page.isNull()) {
            delete page.data();
            ++deleted;
        }
    }
    return deleted;
}

}  // namespace norva::pylon::uicore
