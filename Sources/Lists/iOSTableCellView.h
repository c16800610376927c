#pragma once

#include "Canvas/iOSViewView.h"

#include <QPointer>
#include <QString>

#include "Canvas/BackgroundContentView.h"

// The drawing view of every table row. It makes the row's background (a
// BackgroundContentView over its bounds, behind whatever the row style adds),
// which the model's refresh() feeds with the row's background mode, colours
// and picture, so a list's cell colour and a menu's mode reach the screen.
//
// A row style's view makes its parts in its own constructor, after this one,
// and then calls layoutSubviews() itself: this constructor's layout runs the
// base's, which does nothing, so no style's layout ever sees missing parts
// from here. Tables call layoutSubviews() again once they have stacked rows.
class iOSTableCellView : public iOSViewView {
    Q_OBJECT
public:
    explicit iOSTableCellView(const QRectF& frame = QRectF());

    // Places the row's parts inside its bounds; the base has none to place.
    virtual void layoutSubviews() {}

    bool translucent() const { return m_translucent; }
    void setTranslucent(bool translucent) { m_translucent = translucent; }
    BackgroundContentView* backgroundContentView() const { return m_backgroundContentView; }
    // No row makes one; kept for the styles that size a content area.
    View* contentView() const { return m_contentView; }

    qint64 indentationLevel() const { return m_indentationLevel; }
    void setIndentationLevel(qint64 level) { m_indentationLevel = level; }
    qint32 accessoryType() const { return m_accessoryType; }
    void setAccessoryType(qint32 type) { m_accessoryType = type; }
    View* accessoryView() const { return m_accessoryView; }
    void setAccessoryView(View* view) { m_accessoryView = view; }
    qint32 editingAccessoryType() const { return m_editingAccessoryType; }
    void setEditingAccessoryType(qint32 type) { m_editingAccessoryType = type; }
    // Kept only: nothing draws a highlight, an editing state or a delete button.
    bool isHighlighted() const { return m_highlighted; }
    void setHighlighted(bool highlighted) { m_highlighted = highlighted; }
    bool isEditing() const { return m_editing; }
    void setEditing(bool editing) { m_editing = editing; }
    bool showingDeleteConfirmation() const { return false; }
    QString reuseIdentifier() const { return {}; }
    double indentationWidth() const { return m_indentationWidth; }
    void setIndentationWidth(double width) { m_indentationWidth = width; }
    // The layout a row style applies (the standard row's four styles).
    qint32 style() const { return m_style; }
    void setStyle(qint32 style) { m_style = style; }
    qint32 tableViewStyle() const { return m_tableViewStyle; }
    void setTableViewStyle(qint32 style) { m_tableViewStyle = style; }

protected:
    void setContentView(View* view) { m_contentView = view; }

private:
    bool m_translucent = false;
    QPointer<BackgroundContentView> m_backgroundContentView;
    QPointer<View> m_contentView;
    qint64 m_indentationLevel = 0;
    qint32 m_accessoryType = 0;
    QPointer<View> m_accessoryView;
    qint32 m_editingAccessoryType = 0;
    bool m_highlighted = false;
    bool m_editing = false;
    double m_indentationWidth = 0;
    qint32 m_style = 0;
    qint32 m_tableViewStyle = 0;
};
