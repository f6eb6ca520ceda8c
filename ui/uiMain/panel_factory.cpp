/*
 * Holds the table of panel keys, each row with its class name, instance counter, registered maker
 * and signal links, and builds panels from it. CPanelGroup::createWidget looks the key up, calls
 * the maker or falls back to a placeholder, then connects the row's links by method signature.
 * Signatures are matched through Qt's meta-objects, so no header of a registered panel class is
 * needed here, but a renamed method shows up only at run time, in the log or through
 * unresolvedPanelLinks. The table is one static shared by all groups: registering a maker changes
 * what later calls build.
 */
#include "ui/uiMain/panel_factory.h"

#include <QMetaMethod>
#include <QVector>

#include "common/log/norva_log.h"
#include "common/utils/time_utils.h"
#include "core/UiCore/DockSystem/placeholder_panel.h"
#include "ui/uiMain/panel_group.h"
#include "ui/uiMain/panel_group_center.h"

namespace norva::pylon::ui {

namespace {

constexpr const char* kFunction = "createWidget";

// One connection: the panel's signal to a group slot or signal, or a group signal to a panel
// slot. Parameter types are compared without their namespaces, so a class may spell IMessagePtr
// either way.
struct PanelLink
{
    // True when the panel emits and the group receives; it also decides which of the two methods
    // must be a signal. The receiving side may itself be a signal: sigOrderHisClicked(int) of
    // "act" goes straight out as the group's signal of that name.
    bool fromPanel;
    const char* panelMethod;
    const char* groupMethod;
};

struct PanelKind
{
    PanelKind(const char* k, const char* name, bool timing, QVector<PanelLink> list)
        : key(k), className(name), timed(timing), links(std::move(list))
    {
    }

    const char* key;
    const char* className;
    bool timed;
    QVector<PanelLink> links;
    int counter = 0;  // never reset: instance numbers run across all groups
    PanelMaker constructor;
};

constexpr bool kOut = true;  // panel -> group
constexpr bool kIn = false;  // group -> panel

// Returned by non-const reference because registration and createWidget write into the rows. Rows
// are never added or removed, so a pointer from findKind stays valid even while a maker registers
// another key.
QVector<PanelKind>& panelTable()
{
    static QVector<PanelKind> table = {
        {"act", "CPanelSelf", true,
         {{kIn, "slotSettingDataChanged(int,int)", "sigSettingDataChanged(int,int)"},
          {kOut, "sigTypeChange(int)", "slotTypeChange(int)"},
          {kOut, "sigTradeModifyClicked(QString,void*)", "slotTradeModifyClicked(QString,void*)"},
          {kOut, "sigTradeCancelClicked(QString,void*)", "slotTradeCancelClicked(QString,void*)"},
          {kOut, "sigHoldTradeModefyClicked(QString,void*)", "slotHoldTradeModifyClicked(QString,void*)"},
          {kOut, "sigHoldTradeCancelClicked(QString,void*)", "slotHoldTradeCancelClicked(QString,void*)"},
          {kOut, "sigHoldTradeAllCancelClicked(QString,void*)", "sigHoldTradeAllCancelClicked(QString,void*)"},
          {kOut, "sigOrderHisClicked(int)", "sigOrderHisClicked(int)"},
          {kOut, "sigSelfTradeClicked(int)", "sigSelfTradeClicked(int)"},
          {kOut, "sigIPOSubClicked()", "sigIPOSubClicked()"},
          {kOut, "sigDataChange(IMessagePtr)", "slotDataChange(IMessagePtr)"}}},
        {"trade", "CPanelTrade", true,
         {{kOut, "sigTypeChange(int)", "slotTypeChange(int)"},
          {kIn, "slotInstrumentDataChange(IMessagePtr)", "sigDispatchInstrumentDataChange(IMessagePtr)"},
          {kIn, "slotSettingDataChanged(int,int)", "sigSettingDataChanged(int,int)"},
          {kIn, "slotPriceDataChange(QString)", "sigDispachPriceDataChange(QString)"},
          {kIn, "slotShowTradingPage(int)", "sigShowTradingPage(int)"},
          {kIn, "slotTradeModifyClicked(QString,void*)", "sigTradeModifyClicked(QString,void*)"},
          {kIn, "slotTradeCancelClicked(QString,void*)", "sigTradeCancelClicked(QString,void*)"},
          {kIn, "slotOrderHisClicked(int)", "sigOrderHisClicked(int)"},
          {kIn, "slotHoldTradeModifyClicked(QString,void*)", "sigHoldTradeModefyClicked(QString,void*)"},
          {kIn, "slotHoldTradeCancelClicked(QString,void*)", "sigHoldTradeCancelClicked(QString,void*)"},
          {kIn, "slotHoldTradeAllCancelClicked(QString,void*)", "sigHoldTradeAllCancelClicked(QString,void*)"},
          {kIn, "slotSelfTradeClicked(int)", "sigSelfTradeClicked(int)"},
          {kIn, "KeyChangeSLOT(int)", "sigKeyChange(int)"},
          {kIn, "slotChartReleaseWeb()", "sigTradeReleaseWeb()"},
          {kIn, "slotChartCreateWeb()", "sigTradeCreateWeb()"},
          {kOut, "sigDataChange(IMessagePtr)", "slotDataChange(IMessagePtr)"},
          {kOut, "sigGlobalEvent(int)", "sigGlobalEvent(int)"},
          {kOut, "sigDataChangePrice(QString)", "slotPriceDataChange(QString)"}}},
        {"quoterList", "CQuoteWidget", true,
         {{kOut, "sigDataChange(IMessagePtr)", "slotDataChange(IMessagePtr)"},
          {kOut, "sigTypeChange(int)", "slotTypeChange(int)"},
          {kOut, "sigShowTradingPage(int)", "sigShowTradingPage(int)"},
          {kIn, "slotSettingDataChanged(int,int)", "sigSettingDataChanged(int,int)"},
          {kIn, "slotIPOSubcription()", "sigIPOSubClicked()"},
          {kIn, "slotIPOReleaseWeb()", "sigIPOReleaseWeb()"},
          {kIn, "slotIPOCreateWeb()", "sigIPOCreateWeb()"}}},
        {"mt5Trade", "CMt5Panel", true, {}},
        {"customerCode", "CPanelQuoteOutline", true,
         {{kIn, "slotInstrumentDataChange(IMessagePtr)", "sigDispatchInstrumentDataChange(IMessagePtr)"},
          {kOut, "sigDataChange(IMessagePtr)", "slotDataChange(IMessagePtr)"},
          {kOut, "sigGlobalEvent(int)", "sigGlobalEvent(int)"},
          {kOut, "sigTypeChange(int)", "slotTypeChange(int)"},
          {kIn, "slotSettingDataChanged(int,int)", "sigSettingDataChanged(int,int)"},
          {kOut, "sigShowTradingPage(int)", "sigShowTradingPage(int)"}}},
        {"report", "CReportPageObj", true,
         {{kIn, "slotInstrumentDataChange(IMessagePtr)", "sigDispatchInstrumentDataChange(IMessagePtr)"},
          {kIn, "slotSettingDataChanged(int,int)", "sigSettingDataChanged(int,int)"},
          {kOut, "sigDataChange(QString)", "slotPriceDataChange(QString)"},
          {kOut, "sigDataChange(IMessagePtr)", "slotDataChange(IMessagePtr)"},
          {kOut, "sigShowTradingPage(int)", "sigShowTradingPage(int)"}}},
        {"mt5Mask", "CMaskPanel", true,
         {{kOut, "sigTypeChange(int)", "slotTypeChange(int)"},
          {kIn, "slotSettingDataChanged(int,int)", "sigSettingDataChanged(int,int)"}}},
        {"news", "CNewsInfoWidget", false,
         {{kOut, "sigTypeChange(int)", "slotTypeChange(int)"},
          {kOut, "sigDataChange(IMessagePtr)", "slotDataChange(IMessagePtr)"},
          {kIn, "slotReleaseWeb()", "sigNewsReleaseWeb()"},
          {kIn, "slotCreateWeb()", "sigNewsCreateWeb()"}}},
    };
    return table;
}

PanelKind* findKind(const QString& key)
{
    for (PanelKind& kind : panelTable()) {
        if (key == QLatin1String(kind.key)) {
            return &kind;
        }
    }
    return nullptr;
}

// Cuts everything up to the last "::", so "norva::pylon::data::IMessagePtr" and "IMessagePtr" both
// give "IMessagePtr", and "int" comes back as it is. Types of equal name in different namespaces
// count as the same.
QByteArray bareType(QByteArray type)
{
    const int colon = type.lastIndexOf("::");
    return colon < 0 ? type : type.mid(colon + 2);
}

// The index of the method of that name and bare parameter types; signals only when asked.
int findMethod(const QMetaObject* meta, const char* signature, bool signalOnly)
{
    const QByteArray text(signature);
    const int open = text.indexOf('(');
    const QByteArray name = text.left(open);
    // The length leaves out both brackets. For "sigTypeChange(int)" open is 13 and the size 18, so
    // mid(14, 3) gives "int".
    const QByteArray inside = text.mid(open + 1, text.size() - open - 2);
    QList<QByteArray> wanted;
    // An empty parameter list must skip the split: splitting an empty byte array gives one empty
    // entry, and "sigIPOSubClicked()" would then look for one parameter.
    if (!inside.isEmpty()) {
        for (const QByteArray& type : inside.split(',')) {
            // Nothing is trimmed, so a signature must have no blank after a comma: "(int,int)".
            wanted.append(bareType(type));
        }
    }
    // Walks inherited methods too and gives the absolute index that QMetaObject::connect expects.
    // The parameter types must be compared because a class may overload a name: "report" sends
    // both sigDataChange(QString) and sigDataChange(IMessagePtr).
    for (int i = 0; i < meta->methodCount(); ++i) {
        const QMetaMethod method = meta->method(i);
        if (method.name() != name || (signalOnly && method.methodType() != QMetaMethod::Signal) ||
            method.parameterCount() != wanted.size()) {
            continue;
        }
        const QList<QByteArray> types = method.parameterTypes();
        bool same = true;
        for (int p = 0; p < types.size() && same; ++p) {
            same = bareType(types.at(p)) == wanted.at(p);
        }
        if (same) {
            return i;
        }
    }
    return -1;
}

bool connectLink(CPanelGroup* group, QObject* panel, const PanelLink& link)
{
    return link.fromPanel ? connectBySignature(panel, link.panelMethod, group, link.groupMethod)
                          : connectBySignature(group, link.groupMethod, panel, link.panelMethod);
}

}  // namespace

// Checks what createWidget will need without building a panel: the sending side of a link must be
// a signal, the receiving side may be a slot or a signal. An unknown key gives one entry of its
// own, since an empty list would read as fully resolved.
QStringList unresolvedPanelLinks(const QString& key, const QMetaObject& panelClass)
{
    QStringList missing;
    const PanelKind* kind = findKind(key);
    if (kind == nullptr) {
        return {key + QStringLiteral(": no such panel key")};
    }
    const QMetaObject& group = CPanelGroup::staticMetaObject;
    for (const PanelLink& link : kind->links) {
        const bool resolved = link.fromPanel ? findMethod(&panelClass, link.panelMethod, true) >= 0 &&
                                                   findMethod(&group, link.groupMethod, false) >= 0
                                             : findMethod(&group, link.groupMethod, true) >= 0 &&
                                                   findMethod(&panelClass, link.panelMethod, false) >= 0;
        if (!resolved) {
            missing << QString::fromLatin1(link.panelMethod) + QStringLiteral(" <-> ") +
                           QString::fromLatin1(link.groupMethod);
        }
    }
    return missing;
}

// Resolves both sides first, then connects by index. Each signature is checked only against its
// own object, and connecting by index does not compare arguments, so the caller must pair equal
// parameter lists.
bool connectBySignature(QObject* sender, const char* signal, QObject* receiver, const char* method,
                        Qt::ConnectionType type)
{
    const int signalIndex = findMethod(sender->metaObject(), signal, true);
    const int methodIndex = findMethod(receiver->metaObject(), method, false);
    if (signalIndex < 0 || methodIndex < 0) {
        NLOG_FUNC(::norva::logutils::LEVEL_DEBUG, kFunction)
            << " " << (signalIndex < 0 ? sender : receiver)->metaObject()->className() << " has no "
            << (signalIndex < 0 ? signal : method);
        return false;
    }
    // With Qt::UniqueConnection a pair that is already connected also gives false, without a log
    // line; wireMainWindow passes that flag and ignores the result.
    return static_cast<bool>(QMetaObject::connect(sender, signalIndex, receiver, methodIndex, type));
}

void registerPanelClass(const QString& key, PanelConstructor constructor)
{
    PanelMaker maker;
    // An empty constructor must reach the table as an empty maker. Wrapped in the lambda it would
    // count as set, and createWidget would then call an empty std::function, which throws
    // std::bad_function_call.
    if (constructor) {
        maker = [constructor = std::move(constructor)](int instance, QWidget*) {
            return constructor(instance);
        };
    }
    registerPanelMaker(key, std::move(maker));
}

// A key outside the table is ignored without a log line. Placeholders already made for the key are
// not replaced; the new maker counts from the next createWidget on.
void registerPanelMaker(const QString& key, PanelMaker maker)
{
    if (PanelKind* kind = findKind(key)) {
        kind->constructor = std::move(maker);
    }
}

QStringList panelKeys()
{
    QStringList keys;
    for (const PanelKind& kind : panelTable()) {
        keys.append(QLatin1String(kind.key));
    }
    return keys;
}

int panelInstanceCounter(const QString& key)
{
    const PanelKind* kind = findKind(key);
    return kind ? kind->counter : -1;
}

// Builds and links one panel for acquireWidget, which pools it; an unknown key gives null. The
// trade type plays no part here, because acquireWidget sets it on the panel afterwards.
QObject* CPanelGroup::createWidget(const QString& key, MianNavTreeType tradeType, QWidget* parent)
{
    Q_UNUSED(tradeType);
    const double start = utils::GetTickCountMs();
    PanelKind* kind = findKind(key);
    if (kind == nullptr) {
        return nullptr;
    }
    // Taken before the maker runs, so a placeholder uses up a number as well. With "act" built
    // once in each of two groups, the panels get 0 and 1, not 0 twice.
    const int instance = kind->counter++;
    ITradeDockableWidget* panel = kind->constructor ? kind->constructor(instance, parent) : nullptr;
    const bool placeholder = panel == nullptr;
    if (placeholder) {
        panel = new CPlaceholderPanel(key, instance);
    }
    panel->setCopyDelegate(CPanelGroupCenter::getInstance());
    // Links are made once, when the panel is built; acquireWidget does not link a reused panel
    // again. A link that fails does not stop the remaining ones.
    for (const PanelLink& link : kind->links) {
        // A placeholder takes none; a built panel that misses one lost a slot or signal.
        if (!connectLink(this, panel, link) && !placeholder) {
            NLOG_FUNC(::norva::logutils::LEVEL_ERR, kFunction)
                << " " << kind->className << " is not linked: " << link.panelMethod << " <-> " << link.groupMethod;
        }
    }
    if (kind->timed) {
        NLOG_FUNC(::norva::logutils::LEVEL_DEBUG, kFunction)
            << " " << kind->className << " time = " << utils::GetTickCountMs() - start << "msec.";
    }
    return panel;
}

}  // namespace norva::pylon::ui
