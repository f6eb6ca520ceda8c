// Loaded into a running terminal by QT_QPA_GENERIC_PLUGINS=norvawidgettree: listens on the local
// socket NORVA_WIDGET_TREE_SOCKET names and answers each connection with the visible windows'
// widget tree as one JSON document, then closes it. Read on the GUI thread between events, so the
// tree is one consistent state. With NORVA_WIDGET_TREE_PAINTS=1 each widget also tells how many
// paint events it got since the start ("paints"): what repaints in a terminal at rest.
#include <QAbstractButton>
#include <QApplication>
#include <QCalendarWidget>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QGenericPlugin>
#include <QGraphicsOpacityEffect>
#include <QGroupBox>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QLocalServer>
#include <QLocalSocket>
#include <QMetaObject>
#include <QPlainTextEdit>
#include <QPointer>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTabBar>
#include <QTableView>
#include <QTextEdit>
#include <QTimer>
#include <QWidget>

namespace {

constexpr int kMaxText = 4000;

// Paint events per widget, counted on the GUI thread.
class CPaintCounter : public QObject
{
public:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && watched->isWidgetType()) {
            ++m_counts[watched];
        }
        return false;
    }
    int count(const QObject* widget) const { return m_counts.value(widget, 0); }

private:
    QHash<const QObject*, int> m_counts;
};

CPaintCounter* s_paints = nullptr;

QString clipped(const QString& text)
{
    return text.size() > kMaxText ? text.left(kMaxText) : text;
}

QJsonArray classChain(const QMetaObject* meta)
{
    QJsonArray chain;
    for (; meta != nullptr; meta = meta->superClass()) {
        chain.append(QString::fromLatin1(meta->className()));
    }
    return chain;
}

// Where a field's left-aligned text ends on the screen ("textEnd") and where the room its margins
// leave it ends ("roomEnd"): a text ending past either is cut or drawn under the field's buttons.
// Whatever its alignment, the text's width ("textWidth") and that room's ("roomWidth"): a wider
// text is cut.
void addTextExtent(const QLineEdit* edit, const QString& text, QJsonObject& node)
{
    if (text.isEmpty()) {
        return;
    }
    QStyleOptionFrame option;
    option.initFrom(edit);
    option.rect = edit->rect();
    option.lineWidth = edit->hasFrame() ? edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, edit) : 0;
    const QRect contents = edit->style()->subElementRect(QStyle::SE_LineEditContents, &option, edit);
    const QMargins margins = edit->textMargins();
    // The line edit draws its text 2 px inside what the margins leave.
    const int x = edit->mapToGlobal(QPoint(0, 0)).x();
    node.insert(QStringLiteral("textWidth"), edit->fontMetrics().horizontalAdvance(text));
    node.insert(QStringLiteral("roomWidth"), contents.width() - margins.left() - margins.right() - 4);
    if ((edit->alignment() & (Qt::AlignRight | Qt::AlignHCenter)) != 0) {
        return;
    }
    node.insert(QStringLiteral("textEnd"), x + contents.left() + margins.left() + 2 + edit->fontMetrics().horizontalAdvance(text));
    node.insert(QStringLiteral("roomEnd"), x + contents.right() + 1 - margins.right() - 2);
}

// What the widget shows as text. A masked field gives its placeholder only: a password never
// leaves the process.
void addTexts(const QWidget* widget, QJsonObject& node)
{
    QString text;
    if (const auto* edit = qobject_cast<const QLineEdit*>(widget)) {
        if (edit->echoMode() == QLineEdit::Normal) {
            text = edit->text();
        } else {
            node.insert(QStringLiteral("masked"), true);
            node.insert(QStringLiteral("length"), edit->text().size());
        }
        if (!edit->placeholderText().isEmpty()) {
            node.insert(QStringLiteral("placeholder"), edit->placeholderText());
        }
        // The names beside the text that a skin line edit paints itself.
        const QVariant units = edit->property("units");
        if (units.canConvert<QStringList>() && !units.toStringList().isEmpty()) {
            node.insert(QStringLiteral("units"), QJsonArray::fromStringList(units.toStringList()));
        }
        addTextExtent(edit, text, node);
    } else if (const auto* label = qobject_cast<const QLabel*>(widget)) {
        text = label->text();
    } else if (const auto* button = qobject_cast<const QAbstractButton*>(widget)) {
        text = button->text();
        if (button->isCheckable()) {
            node.insert(QStringLiteral("checked"), button->isChecked());
        }
    } else if (const auto* combo = qobject_cast<const QComboBox*>(widget)) {
        text = combo->currentText();
        QJsonArray items;
        for (int i = 0; i < combo->count(); ++i) {
            items.append(combo->itemText(i));
        }
        node.insert(QStringLiteral("items"), items);
    } else if (const auto* group = qobject_cast<const QGroupBox*>(widget)) {
        text = group->title();
    } else if (const auto* plain = qobject_cast<const QPlainTextEdit*>(widget)) {
        text = plain->toPlainText();
    } else if (const auto* rich = qobject_cast<const QTextEdit*>(widget)) {
        text = rich->toPlainText();
    } else if (const auto* tabs = qobject_cast<const QTabBar*>(widget)) {
        QJsonArray names;
        for (int i = 0; i < tabs->count(); ++i) {
            names.append(tabs->tabText(i));
        }
        node.insert(QStringLiteral("tabs"), names);
        // The width its tabs ask whole: a narrower bar cuts their texts.
        node.insert(QStringLiteral("hint"), tabs->sizeHint().width());
    } else {
        // Painted widgets of the skin keep their caption in a "text" property when they have one.
        const QVariant property = widget->property("text");
        if (property.canConvert<QString>()) {
            text = property.toString();
        }
    }
    // A window's title, or the caption a panel paints from its title.
    if (!widget->windowTitle().isEmpty()) {
        node.insert(QStringLiteral("title"), widget->windowTitle());
    }
    if (!text.isEmpty()) {
        node.insert(QStringLiteral("text"), clipped(text));
        // The width its text asks for: a label narrower than that paints its text cut.
        node.insert(QStringLiteral("hint"), widget->sizeHint().width());
    }
    if (!widget->toolTip().isEmpty()) {
        node.insert(QStringLiteral("tooltip"), clipped(widget->toolTip()));
    }
}

// A table of the skin answers visibleCellTexts(): the rows on screen; visibleTitles(): the
// column titles over those cells ("titles"); and visibleShownTexts(): the same as painted, a cut
// text ending in "...".
QJsonArray tableRows(QWidget* widget, const char* method)
{
    QVariantList rows;
    QJsonArray out;
    if (!QMetaObject::invokeMethod(widget, method, Qt::DirectConnection, Q_RETURN_ARG(QVariantList, rows))) {
        return out;
    }
    for (const QVariant& row : rows) {
        out.append(QJsonArray::fromStringList(row.toStringList()));
    }
    return out;
}

// A calendar grid: every day of the page it shows ("yyyy-MM-dd", its screen rectangle, whether
// the grid takes it: inside its minimum and maximum dates).
void addDays(QWidget* widget, QJsonObject& node)
{
    const auto* calendar = qobject_cast<const QCalendarWidget*>(widget);
    const QTableView* view = calendar != nullptr ? calendar->findChild<QTableView*>() : nullptr;
    if (view == nullptr || view->model() == nullptr) {
        return;
    }
    const QAbstractItemModel* model = view->model();
    const QDate first(calendar->yearShown(), calendar->monthShown(), 1);
    // The days run in order from the grid's first row: before the first "1" the month before,
    // after the second the month after.
    int ones = 0;
    const int headerRows = calendar->horizontalHeaderFormat() == QCalendarWidget::NoHorizontalHeader ? 0 : 1;
    const int headerColumns = calendar->verticalHeaderFormat() == QCalendarWidget::NoVerticalHeader ? 0 : 1;
    QJsonArray days;
    for (int row = headerRows; row < model->rowCount(); ++row) {
        for (int column = headerColumns; column < model->columnCount(); ++column) {
            const QModelIndex index = model->index(row, column);
            const int day = index.data().toInt();
            ones += day == 1 ? 1 : 0;
            const QDate month = ones == 0 ? first.addMonths(-1) : ones == 1 ? first : first.addMonths(1);
            const QDate date(month.year(), month.month(), day);
            const QRect r = view->visualRect(index);
            const QPoint at = view->viewport()->mapToGlobal(r.topLeft());
            days.append(QJsonArray{date.toString(QStringLiteral("yyyy-MM-dd")), at.x(), at.y(), r.width(),
                                   r.height(),
                                   date >= calendar->minimumDate() && date <= calendar->maximumDate()});
        }
    }
    node.insert(QStringLiteral("days"), days);
}

void addCells(QWidget* widget, QJsonObject& node)
{
    addDays(widget, node);
    if (widget->metaObject()->indexOfMethod("visibleCellTexts()") < 0) {
        return;
    }
    node.insert(QStringLiteral("cells"), tableRows(widget, "visibleCellTexts"));
    QStringList titles;
    if (widget->metaObject()->indexOfMethod("visibleTitles()") >= 0 &&
        QMetaObject::invokeMethod(widget, "visibleTitles", Qt::DirectConnection, Q_RETURN_ARG(QStringList, titles))) {
        node.insert(QStringLiteral("titles"), QJsonArray::fromStringList(titles));
    }
    if (widget->metaObject()->indexOfMethod("visibleShownTitles()") >= 0 &&
        QMetaObject::invokeMethod(widget, "visibleShownTitles", Qt::DirectConnection, Q_RETURN_ARG(QStringList, titles))) {
        node.insert(QStringLiteral("shownTitles"), QJsonArray::fromStringList(titles));
    }
    if (widget->metaObject()->indexOfMethod("visibleShownTexts()") >= 0) {
        node.insert(QStringLiteral("shown"), tableRows(widget, "visibleShownTexts"));
    }
    QStringList clipped;
    if (widget->metaObject()->indexOfMethod("clippedTitles()") >= 0 &&
        QMetaObject::invokeMethod(widget, "clippedTitles", Qt::DirectConnection,
                                  Q_RETURN_ARG(QStringList, clipped))) {
        node.insert(QStringLiteral("clippedTitles"), QJsonArray::fromStringList(clipped));
    }
}

// The widget and, when it is visible, its child widgets. A hidden widget is listed without its
// children: they cannot show either.
QJsonObject describe(QWidget* widget)
{
    QJsonObject node;
    const QMetaObject* meta = widget->metaObject();
    node.insert(QStringLiteral("class"), QString::fromLatin1(meta->className()));
    node.insert(QStringLiteral("classes"), classChain(meta));
    node.insert(QStringLiteral("object"), widget->objectName());
    const QPoint at = widget->mapToGlobal(QPoint(0, 0));
    node.insert(QStringLiteral("rect"), QJsonArray{at.x(), at.y(), widget->width(), widget->height()});
    // A skin tab page paints its own tab: where it lies and whether the page is the current one.
    const QVariant tab = widget->property("tabRect");
    if (tab.canConvert<QRect>() && tab.toRect().isValid()) {
        const QRect r = tab.toRect();
        const QPoint corner = widget->mapToGlobal(r.topLeft());
        node.insert(QStringLiteral("tab"), QJsonArray{corner.x(), corner.y(), r.width(), r.height()});
        node.insert(QStringLiteral("current"), widget->property("current").toBool());
        // A tab squeezed by its row paints its text cut.
        const QVariant shown = widget->property("shownText");
        if (shown.isValid()) {
            node.insert(QStringLiteral("shown"), shown.toString());
        }
    }
    const bool visible = widget->isVisible();
    node.insert(QStringLiteral("visible"), visible);
    node.insert(QStringLiteral("enabled"), widget->isEnabled());
    // A widget faded by an opacity effect (a scroll bar at rest) is drawn that opaque.
    if (const auto* fade = qobject_cast<const QGraphicsOpacityEffect*>(widget->graphicsEffect()); fade != nullptr && fade->isEnabled()) {
        node.insert(QStringLiteral("opacity"), fade->opacity());
    }
    if (s_paints != nullptr) {
        node.insert(QStringLiteral("paints"), s_paints->count(widget));
    }
    if (!visible) {
        return node;
    }
    addTexts(widget, node);
    addCells(widget, node);
    QJsonArray children;
    for (QObject* child : widget->children()) {
        auto* w = qobject_cast<QWidget*>(child);
        // Other windows (dialogs, menus) come in as top levels of their own.
        if (w != nullptr && !w->isWindow()) {
            children.append(describe(w));
        }
    }
    if (!children.isEmpty()) {
        node.insert(QStringLiteral("children"), children);
    }
    return node;
}

QByteArray treeDocument()
{
    QJsonArray windows;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window->isVisible()) {
            QJsonObject node = describe(window);
            node.insert(QStringLiteral("active"), window->isActiveWindow());
            windows.append(node);
        }
    }
    QJsonObject root;
    root.insert(QStringLiteral("pid"), static_cast<qint64>(QCoreApplication::applicationPid()));
    root.insert(QStringLiteral("windows"), windows);
    return QJsonDocument(root).toJson(QJsonDocument::Compact) + '\n';
}

class CWidgetTreeServer : public QObject
{
public:
    explicit CWidgetTreeServer(const QString& name)
        // Where QLocalServer puts the socket's file for this name.
        : m_strPath(name.startsWith(QLatin1Char('/')) ? name : QDir::tempPath() + QLatin1Char('/') + name)
    {
        connect(&m_server, &QLocalServer::newConnection, this, [this] {
            while (QLocalSocket* socket = m_server.nextPendingConnection()) {
                connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
                socket->write(qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr ? treeDocument()
                                                                                               : QByteArray("{}\n"));
                socket->disconnectFromServer();
            }
        });
        // A restarted terminal starts while the one before is still ending, and that one's server
        // takes the socket's file with it when it closes: listen again whenever the file is gone.
        // The folder is watched, not polled, so that a terminal at rest is not woken for it.
        connect(&m_watch, &QFileSystemWatcher::directoryChanged, this, [this, name] {
            if (!QFileInfo::exists(m_strPath)) {
                listen(name);
            }
        });
        // Started from the event loop: the plugin is made while the application is still being built.
        QTimer::singleShot(0, this, [this, name] {
            const QString folder = QFileInfo(m_strPath).absolutePath();
            if (!m_watch.addPath(folder)) {
                qWarning("widget tree: cannot watch %s", qPrintable(folder));
            }
            listen(name);
            if (qEnvironmentVariableIntValue("NORVA_WIDGET_TREE_PAINTS") == 1 && s_paints == nullptr) {
                s_paints = new CPaintCounter();
                s_paints->setParent(this);
                QCoreApplication::instance()->installEventFilter(s_paints);
            }
        });
    }

private:
    void listen(const QString& name)
    {
        m_server.close();
        QLocalServer::removeServer(name);
        m_server.setSocketOptions(QLocalServer::UserAccessOption);
        if (!m_server.listen(name)) {
            qWarning("widget tree: cannot listen on %s: %s", qPrintable(name), qPrintable(m_server.errorString()));
        }
    }

    const QString m_strPath;
    QLocalServer m_server;
    QFileSystemWatcher m_watch;
};

}  // namespace

class CWidgetTreePlugin : public QGenericPlugin
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QGenericPluginFactoryInterface_iid FILE "widget_tree.json")

public:
    QObject* create(const QString& key, const QString& parameters) override
    {
        Q_UNUSED(parameters);
        const QString name = qEnvironmentVariable("NORVA_WIDGET_TREE_SOCKET");
        if (key.compare(QLatin1String("norvawidgettree"), Qt::CaseInsensitive) != 0 || name.isEmpty()) {
            return nullptr;
        }
        return new CWidgetTreeServer(name);
    }
};

#include "widget_tree_plugin.moc"
