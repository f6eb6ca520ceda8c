/*
 * Translates between the version 4 layout XML and a CUserConfig. load and save mirror each other
 * attribute by attribute, so a name changed in one has to change in the other. Both go down the
 * same levels: panel groups hold typed layouts, these hold windows, and a window holds at most one
 * dock tree, which ILayoutElement reads and writes. Loading looks elements up by tag at any depth,
 * so a tag used at one level must not turn up inside another, dock trees included. No state is
 * kept between calls.
 */
#include "configure/user/user_config_loader.h"

#include "configure/user/user_config.h"

namespace norva::pylon::user {

namespace {

// Elements are searched among all descendants, in document order.
QDomElement firstBelow(const QDomElement& parent, const QString& tag)
{
    // Gives a null element when the tag is absent. The whole tag must match, so a search for
    // "Layout" passes over "DefaultLayout" and "LayoutWindow".
    const QDomNodeList found = parent.elementsByTagName(tag);
    return found.isEmpty() ? QDomElement() : found.at(0).toElement();
}

QList<QDomElement> allBelow(const QDomElement& parent, const QString& tag)
{
    QList<QDomElement> result;
    const QDomNodeList found = parent.elementsByTagName(tag);
    for (int i = 0; i < found.size(); ++i) {
        result.append(found.at(i).toElement());
    }
    return result;
}

int intAttribute(const QDomElement& element, const QString& name, int missing)
{
    if (!element.hasAttribute(name)) {
        return missing;
    }
    // The fallback covers just an absent attribute. Text that is no integer gives 0 instead: with
    // a fallback of 1, an absent trade_type reads as 1 but "abc" as 0.
    return element.attribute(name).toInt();
}

bool flagAttribute(const QDomElement& element, const QString& name)
{
    // Any non-zero number is true; an absent attribute or a word such as "true" is false.
    return intAttribute(element, name, 0) != 0;
}

CLayoutWindow readWindow(const QDomElement& element)
{
    CLayoutWindow window;
    window.screenId = intAttribute(element, QStringLiteral("screen_id"), 0);
    window.isMain = flagAttribute(element, QStringLiteral("is_main"));
    window.maximized = flagAttribute(element, QStringLiteral("maximized"));
    window.rect = QRect();
    // Edges come before sizes because setLeft and setTop move one edge and keep the opposite one.
    // Left 100 and then width 800 gives right 899; the other way round the width would shrink to
    // 700.
    window.rect.setLeft(intAttribute(element, QStringLiteral("left"), 0));
    window.rect.setTop(intAttribute(element, QStringLiteral("top"), 0));
    window.rect.setWidth(intAttribute(element, QStringLiteral("width"), 0));
    window.rect.setHeight(intAttribute(element, QStringLiteral("height"), 0));
    const QDomNodeList children = element.childNodes();
    // A dock tree is read only when it is the sole child node. With no child, with several, or
    // with one that createFromElement refuses, root stays null; an XML comment counts as a child
    // too.
    if (children.size() == 1) {
        window.root = uicore::ILayoutElement::createFromElement(children.at(0).toElement());
    }
    return window;
}

QVector<CLayoutWindow> readWindows(const QDomElement& parent, const QString& tag)
{
    QVector<CLayoutWindow> windows;
    for (const QDomElement& element : allBelow(parent, tag)) {
        windows.append(readWindow(element));
    }
    return windows;
}

void readLayoutMap(const QDomElement& root, const QString& tag, QMap<int, PanelGroupConfig>& map)
{
    // Cleared first, so a document without this element leaves an empty map instead of groups from
    // an earlier load.
    map.clear();
    const QDomElement layout = firstBelow(root, tag);
    if (layout.isNull()) {
        return;
    }
    for (const QDomElement& groupElement : allBelow(layout, QStringLiteral("PanelGroup"))) {
        PanelGroupConfig group;
        group.id = intAttribute(groupElement, QStringLiteral("panelgroup_id"), 0);
        group.tradeType = intAttribute(groupElement, QStringLiteral("trade_type"), 1);
        group.lastTradeType = intAttribute(groupElement, QStringLiteral("last_trade_type"), 1);
        group.navtree = groupElement.attribute(QStringLiteral("navtree"));
        for (const QDomElement& typedElement : allBelow(groupElement, QStringLiteral("TypedLayout"))) {
            TypedLayoutConfig typed;
            typed.tradeType = intAttribute(typedElement, QStringLiteral("trade_type"), 0);
            typed.windows = readWindows(typedElement, QStringLiteral("LayoutWindow"));
            group.typedLayouts.insert(typed.tradeType, typed);
        }
        // insert replaces an entry with the same key, so of two groups with one id the later in
        // the file wins; the typed layouts above follow the same rule by trade type.
        map.insert(group.id, group);
    }
}

void writeWindow(const CLayoutWindow& window, const QString& tag, QDomElement& parent, QDomDocument& document)
{
    QDomElement element = document.createElement(tag);
    element.setAttribute(QStringLiteral("screen_id"), window.screenId);
    element.setAttribute(QStringLiteral("is_main"), window.isMain ? 1 : 0);
    element.setAttribute(QStringLiteral("maximized"), window.maximized ? 1 : 0);
    element.setAttribute(QStringLiteral("left"), window.rect.left());
    element.setAttribute(QStringLiteral("top"), window.rect.top());
    element.setAttribute(QStringLiteral("width"), window.rect.width());
    element.setAttribute(QStringLiteral("height"), window.rect.height());
    // The tree becomes the element's only child, the form readWindow expects; a null root leaves
    // the element childless and reads back as null.
    if (window.root != nullptr) {
        window.root->write(element, document);
    }
    parent.appendChild(element);
}

void writeLayoutMap(const QMap<int, PanelGroupConfig>& map, const QString& tag, QDomElement& root,
                    QDomDocument& document)
{
    QDomElement layout = document.createElement(tag);
    // The map keys are not written. Reading rebuilds them from id and tradeType, so these must
    // equal the keys: a group kept under 5 with id 0 would come back under 0.
    for (auto it = map.constBegin(); it != map.constEnd(); ++it) {
        const PanelGroupConfig& group = it.value();
        QDomElement groupElement = document.createElement(QStringLiteral("PanelGroup"));
        groupElement.setAttribute(QStringLiteral("panelgroup_id"), group.id);
        groupElement.setAttribute(QStringLiteral("trade_type"), group.tradeType);
        groupElement.setAttribute(QStringLiteral("last_trade_type"), group.lastTradeType);
        groupElement.setAttribute(QStringLiteral("navtree"), group.navtree);
        for (auto typed = group.typedLayouts.constBegin(); typed != group.typedLayouts.constEnd(); ++typed) {
            QDomElement typedElement = document.createElement(QStringLiteral("TypedLayout"));
            typedElement.setAttribute(QStringLiteral("trade_type"), typed.value().tradeType);
            for (const CLayoutWindow& window : typed.value().windows) {
                writeWindow(window, QStringLiteral("LayoutWindow"), typedElement, document);
            }
            groupElement.appendChild(typedElement);
        }
        layout.appendChild(groupElement);
    }
    root.appendChild(layout);
}

}  // namespace

void CUserConfigLoaderV4::load(const QDomElement& root, CUserConfig& config)
{
    const QDomElement global = firstBelow(root, QStringLiteral("Global"));
    // Without a Global element the settings keep their present values; with one, an absent flag
    // turns false, even where CUserConfig starts with true.
    if (!global.isNull()) {
        config.m_bUseNetTime = flagAttribute(global, QStringLiteral("usenettime"));
        config.m_bRemindAgreement = flagAttribute(global, QStringLiteral("remindagreement"));
        config.m_bEnableDockDrag = flagAttribute(global, QStringLiteral("enabledockdrag"));
        config.m_bDockHeaderAutoHide = flagAttribute(global, QStringLiteral("dockheaderautohide"));
        // Read as a 32-bit number: a value outside that range reads as 0.
        config.m_nLastRequestStockList = intAttribute(global, QStringLiteral("lastrequeststocklist"), 0);
        config.m_bConfirmOrder = flagAttribute(global, QStringLiteral("confirmOrder"));
        config.m_bConfirmCancel = flagAttribute(global, QStringLiteral("confirmCancel"));
        config.m_bConfirmClose = flagAttribute(global, QStringLiteral("confirmClose"));
    }
    readLayoutMap(root, QStringLiteral("DefaultLayout"), config.m_mapDefaultLayout);
    readLayoutMap(root, QStringLiteral("Layout"), config.m_mapLayout);
    // Needs the defaults read before it. The fallback is all or nothing: a single stored group is
    // enough to keep the default groups out of m_mapLayout.
    if (config.m_mapLayout.isEmpty()) {
        config.m_mapLayout = config.m_mapDefaultLayout;
    }
    // Cleared before the early return, so a file without templates gives an empty list.
    config.m_lstTemplates.clear();
    const QDomElement templates = firstBelow(root, QStringLiteral("LayoutTemplates"));
    if (templates.isNull()) {
        return;
    }
    for (const QDomElement& element : allBelow(templates, QStringLiteral("LayoutTemplate"))) {
        LayoutTemplateConfig layoutTemplate;
        layoutTemplate.name = element.attribute(QStringLiteral("name"));
        layoutTemplate.tradeType = intAttribute(element, QStringLiteral("trade_type"), 0);
        layoutTemplate.windows = readWindows(element, QStringLiteral("LayoutWindowTemplate"));
        config.m_lstTemplates.append(layoutTemplate);
    }
}

void CUserConfigLoaderV4::save(const CUserConfig& config, QDomElement& root, QDomDocument& document)
{
    QDomElement global = document.createElement(QStringLiteral("Global"));
    global.setAttribute(QStringLiteral("usenettime"), config.m_bUseNetTime ? 1 : 0);
    global.setAttribute(QStringLiteral("remindagreement"), config.m_bRemindAgreement ? 1 : 0);
    global.setAttribute(QStringLiteral("enabledockdrag"), config.m_bEnableDockDrag ? 1 : 0);
    global.setAttribute(QStringLiteral("dockheaderautohide"), config.m_bDockHeaderAutoHide ? 1 : 0);
    // The cast picks one setAttribute overload; where std::int64_t is long, the plain call would
    // be ambiguous.
    global.setAttribute(QStringLiteral("lastrequeststocklist"),
                        static_cast<qlonglong>(config.m_nLastRequestStockList));
    global.setAttribute(QStringLiteral("confirmOrder"), config.m_bConfirmOrder ? 1 : 0);
    global.setAttribute(QStringLiteral("confirmCancel"), config.m_bConfirmCancel ? 1 : 0);
    global.setAttribute(QStringLiteral("confirmClose"), config.m_bConfirmClose ? 1 : 0);
    root.appendChild(global);
    writeLayoutMap(config.m_mapDefaultLayout, QStringLiteral("DefaultLayout"), root, document);
    writeLayoutMap(config.m_mapLayout, QStringLiteral("Layout"), root, document);
    // Written even when there are no templates; list order is kept and equal names are not merged.
    QDomElement templates = document.createElement(QStringLiteral("LayoutTemplates"));
    for (const LayoutTemplateConfig& layoutTemplate : config.m_lstTemplates) {
        QDomElement element = document.createElement(QStringLiteral("LayoutTemplate"));
        element.setAttribute(QStringLiteral("name"), layoutTemplate.name);
        element.setAttribute(QStringLiteral("trade_type"), layoutTemplate.tradeType);
        for (const CLayoutWindow& window : layoutTemplate.windows) {
            writeWindow(window, QStringLiteral("LayoutWindowTemplate"), element, document);
        }
        templates.appendChild(element);
    }
    root.appendChild(templates);
}

}  // namespace norva::pylon::user
