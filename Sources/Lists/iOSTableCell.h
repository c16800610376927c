#pragma once

#include "Canvas/iOSView.h"
#include "Lists/iOSTableCellView.h"
#include "Platform/Image.h"

#include <QColor>
#include <memory>

// The model of every table row: the content item it shows, the background
// and text colours its owner gives it, and its height, by which the tables
// stack it. Rows are made by their table or list (never by the canvas, but
// for the standard row), for one item, and refreshed once.
//
// A row style is a pair derived from this class and iOSTableCellView. Its
// initWithDictionary(item, width) starts with initRow<ItsView>(type, height,
// width), then reads its keys; its refresh() pushes its content to its view
// and ends with iOSTableCell::refresh(), which lays the view out.
class iOSTableCell : public iOSView {
public:
    using iOSView::initWithDictionary;
    // Type "ListCell", 44 high, a plain row view at (0, 0, width, 44) with
    // the mask 39. Reads nothing and does not refresh.
    void initWithDictionary(const QVariantMap& dictionary, qint32 cellWidth);

    // Background to the view, translucency, then the view's layout. The
    // hidden flag is not applied again.
    void refresh() override;

    // The row's view; null when there is none.
    iOSTableCellView* cellView() const { return qobject_cast<iOSTableCellView*>(view()); }

    const QVariantMap& contentItem() const { return m_contentItem; }
    void setContentItem(const QVariantMap& item) { m_contentItem = item; }
    // Kept for the row's owner; nothing here uses it.
    const std::shared_ptr<void>& delegate() const { return m_delegate; }
    void setDelegate(std::shared_ptr<void> delegate) { m_delegate = std::move(delegate); }
    qint32 style() const { return m_style; }
    void setStyle(qint32 style) { m_style = style; }
    qint32 accessory() const { return m_accessory; }
    void setAccessory(qint32 accessory) { m_accessory = accessory; }
    qint32 rowHeight() const { return m_rowHeight; }
    void setRowHeight(qint32 height) { m_rowHeight = height; }
    QString cachePath() const { return m_cachePath; }
    void setCachePath(const QString& path) { m_cachePath = path; }
    QString imagePath() const { return m_imagePath; }
    void setImagePath(const QString& path) { m_imagePath = path; }
    bool translucent() const { return m_translucent; }
    void setTranslucent(bool translucent) { m_translucent = translucent; }
    // As BackgroundContentView's mode: 0 white, 1 colour, 2 gradient, 3 picture, else nothing.
    qint32 modeBackground() const { return m_modeBackground; }
    void setModeBackground(qint32 mode) { m_modeBackground = mode; }
    QColor backgroundColor() const { return m_backgroundColor; }
    void setBackgroundColor(const QColor& color) { m_backgroundColor = color; }
    QColor gradientStartColor() const { return m_gradientStartColor; }
    void setGradientStartColor(const QColor& color) { m_gradientStartColor = color; }
    QColor gradientEndColor() const { return m_gradientEndColor; }
    void setGradientEndColor(const QColor& color) { m_gradientEndColor = color; }
    qint32 gradientDirection() const { return m_gradientDirection; }
    void setGradientDirection(qint32 direction) { m_gradientDirection = direction; }
    const Image& backgroundImage() const { return m_backgroundImage; }
    void setBackgroundImage(const Image& image) { m_backgroundImage = image; }
    // The colour a row style gives its texts; invalid when unset.
    QColor textColor() const { return m_textColor; }
    void setTextColor(const QColor& color) { m_textColor = color; }

protected:
    // The common start of every row style's initialiser: a plain control of
    // the given type and height whose view, a RowView at (0, 0, width,
    // height) with the mask 39, replaces the placeholder.
    template <class RowView>
    RowView* initRow(const QString& type, qint32 rowHeight, qint32 cellWidth)
    {
        init();
        setType(type);
        m_rowHeight = rowHeight;
        auto* rowView = new RowView(QRectF(0, 0, cellWidth, rowHeight));
        rowView->setAutoresizingMask(rowMask);
        setView(rowView);
        return rowView;
    }

private:
    // Flexible left, width, right and bottom margins: rows follow their list's width.
    static constexpr int rowMask = 39;

    QVariantMap m_contentItem;
    std::shared_ptr<void> m_delegate;
    qint32 m_style = 0;
    qint32 m_accessory = 0;
    qint32 m_rowHeight = 44;
    QString m_cachePath;
    QString m_imagePath;
    bool m_translucent = false;
    qint32 m_modeBackground = 0;
    QColor m_backgroundColor;
    QColor m_gradientStartColor;
    QColor m_gradientEndColor;
    qint32 m_gradientDirection = 0;
    Image m_backgroundImage;
    QColor m_textColor;
};
