#pragma once

#include <QHash>
#include <QString>
#include <QTabWidget>

namespace norva::pylon::uicore {

// The tab bar's companion: a tab widget whose tabs each carry a normal and a current skin image;
// the current tab shows its current image, every other tab its normal one, after every change of
// the current tab and every skin change. A tab given no images keeps its own icon. GUI thread.
class CTabWidget : public QTabWidget
{
    Q_OBJECT

public:
    explicit CTabWidget(QWidget* parent = nullptr);

    // The images follow the tab's page, wherever the tab moves; keys the skin lacks give an empty
    // icon. An index outside the tabs is ignored.
    void setTabImages(int index, const QString& normalKey, const QString& currentKey);
    // The keys of the tab at index, empty when it has none.
    QString normalImage(int index) const;
    QString currentImage(int index) const;
    // After a theme change: the icons read their images again.
    void updateSkin();

protected:
    void tabRemoved(int index) override;

private:
    struct CImages
    {
        QString normal;
        QString current;
    };

    void applyIcons();

    QHash<QWidget*, CImages> m_images;  // by the tab's page
};

}  // namespace norva::pylon::uicore
