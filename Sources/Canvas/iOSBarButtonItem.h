#pragma once

#include "Canvas/iOSView.h"

#include <QColor>
#include <QStringList>

class iOSBarButtonItemView;

// A button of the simulated navigation bar: the back button on the left, or
// the right button, either a system button chosen by its type (0 to 22) or a
// custom one (type 99) with its own title and project picture. The item makes
// itself without a dictionary and adds no keys to the base's.
class iOSBarButtonItem : public iOSView {
public:
    static constexpr qint32 customType = 99;

    // (x, y, 60, 31).
    static QRectF defaultFrameWithLocation(const QPointF& location);
    // Titles and resource picture names of the system types, indexed by type;
    // an empty text means none.
    static const QStringList& titleWithType();
    static const QStringList& imageNameWithType();
    // 0 to 22 and 99. Types come from project files, so every lookup checks.
    static bool isValidType(qint32 type);

    // The base's, with an iOSBarButtonItemView of (0, 0, 60, 30).
    void init() override;
    // Title and icon by type to the view, then type and tint; an unknown type
    // shows no title and no icon.
    void refresh() override;

    // Passed to the view; no redraw.
    void setBackButton(bool backButton);
    bool isBackButton() const { return m_backButton; }
    // Type 99: the project picture imageName; a system type: its resource
    // picture; nothing for the types without one and unknown types.
    Image systemImage() const;

    QString title() const { return m_title; }
    void setTitle(const QString& title) { m_title = title; }
    qint32 buttonType() const { return m_buttonType; }
    void setButtonType(qint32 type) { m_buttonType = type; }
    QString imageName() const { return m_imageName; }
    void setImageName(const QString& name) { m_imageName = name; }
    QColor tintColor() const { return m_tintColor; }
    void setTintColor(const QColor& color) { m_tintColor = color; }

    iOSBarButtonItemView* itemView() const;

private:
    bool m_backButton = false;
    QString m_imageName;
    qint32 m_buttonType = 0;
    QString m_title;
    QColor m_tintColor;
};
