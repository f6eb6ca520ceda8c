#pragma once

#include <QMap>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>

#include <array>
#include <climits>
#include <memory>
#include <mutex>
#include <vector>

#include "core/UiCore/Widgets/msg_deliver.h"

class QMouseEvent;
class QPainter;

namespace norva::pylon::uicore {

class CNStateImage;
class CNStateJiuGongImage;

// Content of one table column that is not plain text, kept per row key so it follows the row
// through sorting and filtering. Painting, the mouse and the setters run on the GUI thread; the row
// model calls keyText, keyInt, keyDouble, keyTexts and keyFilterText under its own lock from any
// feeder thread. So a delegate guards its per-key state with its own mutex, takes it only after the
// model's lock (order: model, then delegate) and never calls the model or delivers a message while
// holding it.
class CBaseTableColumnWidgetDelegate : public CMsgDeliver
{
public:
    CBaseTableColumnWidgetDelegate(int columnId, CMsgDeliver* next);
    ~CBaseTableColumnWidgetDelegate() override;

    // The column that takes the delegate becomes its next deliverer. GUI thread.
    using CMsgDeliver::setNextDeliver;
    int columnId() const { return m_nColumnId; }

    virtual void clearRows();
    virtual QSize sizeHint(int row) const;
    virtual int idealWidth() const;
    // Value sources for sorting and filtering by row key; any thread, must not call the model.
    virtual QString keyText(const QString& rowKey) const = 0;
    virtual int keyInt(const QString& rowKey) const;
    virtual double keyDouble(const QString& rowKey) const;
    virtual QStringList keyTexts(const QString& rowKey) const;
    virtual void paint(const QString& rowKey, const QRect& cell, QPainter* painter, bool selected) = 0;
    virtual void mouseMove(const QString& rowKey, const QRect& cell, QMouseEvent* event);
    virtual void mousePress(const QString& rowKey, const QRect& cell, QMouseEvent* event);
    virtual void mouseRelease(const QString& rowKey, const QRect& cell, QMouseEvent* event);
    virtual QString keyFilterText(const QString& rowKey) const;
    // True: a repaint request of the sorted column's delegate makes the panel sort again.
    virtual bool refreshesSort() const;
    virtual void requestRepaint();
    virtual void setFontKey(const QString& key);
    virtual QString fontKey() const;
    virtual int textWidth(const QString& text) const;

protected:
    // Delivers code 52 (column id); call without the delegate's mutex held.
    void deliverRepaint();

private:
    int m_nColumnId;
    QString m_strFontKey;
};

struct ST_ImageInfo
{
    bool visible = false;
    int imageIndex = 0;
    QRect paintedRect;
};

// One of several n-state images per row key, centred in the cell.
class CBaseTableColumnImgDelegate : public CBaseTableColumnWidgetDelegate
{
public:
    CBaseTableColumnImgDelegate(int columnId, CMsgDeliver* next);
    ~CBaseTableColumnImgDelegate() override;

    void setImages(const QStringList& keys, int stateCount);
    void setImageIndex(const QString& rowKey, int index);
    void setImageVisible(const QString& rowKey, bool visible);
    // A copy of the row's state (defaults when it has none).
    ST_ImageInfo imageInfo(const QString& rowKey) const;

    void clearRows() override;
    QString keyText(const QString& rowKey) const override;
    void paint(const QString& rowKey, const QRect& cell, QPainter* painter, bool selected) override;
    void requestRepaint() override;

private:
    // Creates the row's state when missing; a changed value asks for a repaint.
    template <class T>
    void setRowState(const QString& rowKey, T ST_ImageInfo::*member, T value);

    std::vector<std::unique_ptr<CNStateImage>> m_images;
    mutable std::mutex m_mutex;  // guards m_rows
    QMap<QString, ST_ImageInfo> m_rows;
};

struct ST_ButtonInfo
{
    int id = 0;
    QString text;
    bool visible = true;
    bool enabled = true;
    int state = 0;  // 0 normal, 1 hover, 2 pressed, 3 disabled
    int style = 1;  // 0 to 3, the style image
    QRect paintedRect;
};

struct ST_ButtonSpec
{
    int id = 0;
    QString text;
    int style = 1;
};

// A row of small buttons per row key (modify and cancel of a pending order); a click needs the
// press and the release on the same button of the same row and is delivered as code 193.
class CBaseTableColumnMultiButtonsDelegate : public CBaseTableColumnWidgetDelegate
{
public:
    using ButtonMap = QMap<QString, std::vector<ST_ButtonInfo>>;

    CBaseTableColumnMultiButtonsDelegate(int columnId, CMsgDeliver* next);
    ~CBaseTableColumnMultiButtonsDelegate() override;

    void setButtons(const QString& rowKey, const QList<ST_ButtonSpec>& wantedButtons);
    void setButtonEnabled(const QString& rowKey, int buttonId, bool enabled);
    void setButtonVisible(const QString& rowKey, int buttonId, bool visible);
    void setRowButtonsVisible(const QString& rowKey, bool visible);
    // Styles 0 to 3; any other style changes nothing.
    void setButtonImage(int style, const QString& key, int stateCount, int x1, int x2, int y1, int y2);
    void setButtonSpacing(int pixels);
    void setShowTips(bool show);
    // The map itself, for owners that edit buttons directly. GUI thread, and only while no feeder
    // can reach the delegate through the model (the base key operations never read it).
    ButtonMap& buttonMap() { return m_buttons; }
    // A copy of one row's buttons.
    std::vector<ST_ButtonInfo> buttons(const QString& rowKey) const;
    int widestRow() const;

    void clearRows() override;
    QSize sizeHint(int row) const override;
    int idealWidth() const override;
    QString keyText(const QString& rowKey) const override;
    void paint(const QString& rowKey, const QRect& cell, QPainter* painter, bool selected) override;
    void mouseMove(const QString& rowKey, const QRect& cell, QMouseEvent* event) override;
    void mousePress(const QString& rowKey, const QRect& cell, QMouseEvent* event) override;
    void mouseRelease(const QString& rowKey, const QRect& cell, QMouseEvent* event) override;
    void requestRepaint() override;

private:
    bool shown(const ST_ButtonInfo& button) const;
    int buttonWidth(const ST_ButtonInfo& button) const;
    // The summed width of the shown buttons, and their number.
    int shownWidths(const std::vector<ST_ButtonInfo>& row, int* count) const;
    int rowTotal(const std::vector<ST_ButtonInfo>& row) const;
    int gap() const { return m_nSpacing + 5; }

    std::array<std::unique_ptr<CNStateJiuGongImage>, 4> m_styles;
    mutable std::mutex m_mutex;  // guards everything below
    QString m_strPressedKey;
    int m_nPressedId = INT_MAX;
    QString m_strHoverKey;
    int m_nHoverId = INT_MAX;
    ButtonMap m_buttons;
    int m_nWidestRow = 0;
    int m_nSpacing = 0;
    bool m_bShowTips = false;
};

}  // namespace norva::pylon::uicore
