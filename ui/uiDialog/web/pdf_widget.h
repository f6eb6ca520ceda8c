#pragma once

#include <QImage>
#include <QMap>
#include <QWidget>

#include <memory>

#include "core/UiCore/Widgets/common_dialog.h"

namespace norva::pylon::uicore {
class CScrollArea;
}

namespace norva::pylon::ui {

class CPdfDocument;

// The page column of the PDF view: each page in its place, one below the other (10 px apart,
// 10 px on the left, centred), drawn from images made only for the pages in and near the
// visible part; images further away are dropped. It takes the focus when clicked, and its keys
// (Up, Down, PageUp, PageDown, Home, End) move the scroll area it lies in. GUI thread.
class CPdfPageColumn : public QWidget
{
    Q_OBJECT

public:
    // Pages kept beyond each end of the visible ones.
    static constexpr int kMargin = 2;
    // Pixels of one Up or Down.
    static constexpr int kLineStep = 40;

    CPdfPageColumn(std::shared_ptr<CPdfDocument> document, QWidget* parent = nullptr);
    ~CPdfPageColumn() override;

    int pageCount() const;
    QRect pageRect(int page) const;
    // The page's image, made now when it is not held.
    QImage pageImage(int page);
    // The pages whose images are held.
    QList<int> heldPages() const { return m_images.keys(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    std::shared_ptr<CPdfDocument> m_document;
    QVector<int> m_tops;
    QMap<int, QImage> m_images;
};

// The PDF view: a dialog of its own with the page column in a scroll area; the column has the
// focus whenever the view is shown. GUI thread.
class CPdfWidget : public uicore::CCommonDialog
{
    Q_OBJECT

public:
    explicit CPdfWidget(QWidget* parent = nullptr);

    uicore::CScrollArea* scrollArea() const { return m_pScrollArea; }
    // Puts the document's pages in the view and sizes it: as wide as the first page + 55, 900 high.
    void setPdfPages(std::shared_ptr<CPdfDocument> document, const QString& title);
    CPdfPageColumn* column() const;

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    uicore::CScrollArea* m_pScrollArea;
};

}  // namespace norva::pylon::ui
