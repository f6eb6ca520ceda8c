#pragma once

// The web engine's shared GL context. Left to itself the engine creates it while the application
// is built, and with it the GL driver and its renderer threads, for a program that may never show
// a page. deferWebEngineContext puts an empty context in its place; prepareWebEngineContext
// creates it right before the first page is loaded. Windows made in between are plain raster ones
// (a window able to host GL children loads the GL driver as it is made) until allowGlWindows, or
// the first page, lifts that: a window that will host pages must be made after. Unless the
// environment names a Qt Quick backend, the pages composite in software and no GL context, GL
// window or GL driver is ever made.

class QObject;

namespace norva::pylon::uicore {

// Main thread, before the QApplication is built.
void deferWebEngineContext();
// GUI thread: windows made from now on can host web views. Nothing when none was deferred.
void allowGlWindows();
// GUI thread: before a web view gets its first page. Creates the deferred context once and
// allows GL windows; does nothing when none was deferred (the engine made its own).
void prepareWebEngineContext();
// Any thread: whether web pages composite with GL, which then recomposites the window they are
// in at each of its repaints (false once deferWebEngineContext chose software).
bool webPagesUseGl();
// Any thread: whether the first page was prepared for (false also when none was deferred).
bool webEngineContextCreated();
// GUI thread, after the object's first page exists: deletes the object, if still alive, before the
// engine tears down at the application's end. A page outliving its profile crashes there, which an
// object living for the whole process (a singleton's view) would otherwise do.
void deleteBeforeWebEngineTeardown(QObject* object);
// GUI thread, once the event loop has ended and before the application is destroyed: deletes every
// web page still alive (a view stays, without its page). The application's end releases the
// pages' profile, which warns of, and then trips over, a page still alive. Returns how many.
int deleteLeftWebPages();

}  // namespace norva::pylon::uicore
