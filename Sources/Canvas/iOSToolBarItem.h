#pragma once

#include "Canvas/iOSView.h"

class iOSToolBar;
class iOSToolBarItemView;

// One item of a tool bar: an icon (a project picture) with a small title.
// The bar places it; its "Sticky" and "Tag" are only kept and written back.
class iOSToolBarItem : public iOSView {
public:
    // (0, 0, 32, 32) whatever the point.
    static QRectF defaultFrameWithLocation(const QPointF& location);

    // The plain base initialiser (no shared key, frame or "UUID"), a 32 x 32
    // view with the mask 9, "Title", "ImageName", "Sticky", "Tag".
    void initWithDictionary(const QVariantMap& dictionary) override;
    // The base's with "Sticky" and "Tag", and "ImageName" and "Title" when set.
    QVariantMap dictionary() const override;
    // Its bar first (which lays out every item), then its icon and title.
    void refresh() override;

    QString title() const { return m_title; }
    // A null title is ignored.
    void setTitle(const QString& title);
    QString imageName() const { return m_imageName; }
    void setImage(const QString& imageName) { m_imageName = imageName; }
    // The project picture named by imageName.
    Image systemImage() const;
    bool sticky() const { return m_sticky; }
    void setSticky(bool sticky) { m_sticky = sticky; }
    qint32 tag() const { return m_tag; }
    void setTag(qint32 tag) { m_tag = tag; }
    // The bar that took the item; held without ownership.
    iOSToolBar* toolBar() const { return m_toolBar; }
    void setToolBar(iOSToolBar* toolBar) { m_toolBar = toolBar; }

    iOSToolBarItemView* itemView() const;

private:
    QString m_title;
    QString m_imageName;
    bool m_sticky = false;
    qint32 m_tag = 0;
    iOSToolBar* m_toolBar = nullptr;
};
