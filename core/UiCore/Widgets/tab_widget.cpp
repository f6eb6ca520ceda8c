/*
 * Holds a pair of image keys per page widget and turns them into tab icons in one pass,
 * applyIcons, run after new images, a change of the current tab or a skin update; removing a tab
 * prunes the pairs.
 */
#include "core/UiCore/Widgets/tab_widget.h"

#include <QIcon>

#include "core/UiCore/Skin/ui_res_mgr.h"

namespace norva::pylon::uicore {

CTabWidget::CTabWidget(QWidget* parent) : QTabWidget(parent)
{
    connect(this, &QTabWidget::currentChanged, this, [this](int) { applyIcons(); });
}

void CTabWidget::setTabImages(int index, const QString& normalKey, const QString& currentKey)
{
    QWidget* page = widget(index);
    if (page == nullptr) {
        return;
    }
    m_images.insert(page, CImages{normalKey, currentKey});
    applyIcons();
}

QString CTabWidget::normalImage(int index) const
{
    // An index outside the tabs gives a null page, which setTabImages never stores, so the lookup
    // yields empty keys.
    return m_images.value(widget(index)).normal;
}

QString CTabWidget::currentImage(int index) const
{
    return m_images.value(widget(index)).current;
}

void CTabWidget::updateSkin()
{
    applyIcons();
}

void CTabWidget::tabRemoved(int index)
{
    QTabWidget::tabRemoved(index);
    // The page may live on elsewhere: only pages still shown keep their images.
    for (auto it = m_images.begin(); it != m_images.end();) {
        // erase already returns the next entry; advancing in the loop header too would skip one or
        // run past the end.
        it = indexOf(it.key()) < 0 ? m_images.erase(it) : std::next(it);
    }
}

void CTabWidget::applyIcons()
{
    CUIResMgr* skin = CUIResMgr::getInstance();
    const int current = currentIndex();
    for (int i = 0; i < count(); ++i) {
        const auto it = m_images.constFind(widget(i));
        if (it == m_images.constEnd()) {
            continue;
        }
        setTabIcon(i, QIcon(skin->pixmap(i == current ? it->current : it->normal)));
    }
}

}  // namespace norva::pylon::uicore
