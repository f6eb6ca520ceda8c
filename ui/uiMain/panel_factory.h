#pragma once

#include <QString>
#include <QStringList>

#include <functional>

#include <Qt>

class QObject;
class QWidget;
struct QMetaObject;

namespace norva::pylon::ui {

class ITradeDockableWidget;

// Makes the panel of one key with its instance number, without parent.
using PanelConstructor = std::function<ITradeDockableWidget*(int instanceNumber)>;
// The same under a parent (null for none): the tab page a layout puts the new panel in, so that
// the built panel is not moved there.
using PanelMaker = std::function<ITradeDockableWidget*(int instanceNumber, QWidget* parent)>;

// The panel class of a key of the factory's table, registered by the subsystem that builds it;
// until then the key makes a placeholder panel. The factory wires a panel by the signatures of
// its signals and slots, so a class needs no wiring code of its own. An empty constructor puts
// the placeholder back. GUI thread.
void registerPanelClass(const QString& key, PanelConstructor constructor);
// The same for a class that makes its panels under the parent given.
void registerPanelMaker(const QString& key, PanelMaker maker);
// The eight keys in table order.
QStringList panelKeys();
// The next instance number of the key's class; -1 for a key outside the table.
int panelInstanceCounter(const QString& key);

// The links of the key's table row that the panel class (its meta-object) cannot take, each as
// "panelMethod <-> groupMethod"; empty when every link resolves on the class and the group. The
// test of each panel class asks it, so a renamed slot or signal is caught there.
QStringList unresolvedPanelLinks(const QString& key, const QMetaObject& panelClass);

// Connects the sender's signal to the receiver's slot or signal, found by name and by parameter
// types compared without their namespaces ("sigDataChange(IMessagePtr)" finds the signal however
// the class spelled the type). False, with a DEBUG line, when either side lacks it.
bool connectBySignature(QObject* sender, const char* signal, QObject* receiver, const char* method,
                        Qt::ConnectionType type = Qt::AutoConnection);

}  // namespace norva::pylon::ui
