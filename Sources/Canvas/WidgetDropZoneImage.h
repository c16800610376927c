#pragma once

#include "Platform/View.h"

#include <QColor>
#include <QStringList>

class QMenu;
class WidgetDropZoneImage;

// Gives the picture a well shows.
class WidgetDropZoneImageDataSource {
public:
    virtual ~WidgetDropZoneImageDataSource() = default;
    virtual Image imageWidgetDropZoneImage(WidgetDropZoneImage*) { return {}; }
};

// Told about what happens to a well. Every operation is optional; without
// checkFileFormat() every picture passes the format check.
class WidgetDropZoneImageDelegate {
public:
    virtual ~WidgetDropZoneImageDelegate() = default;
    virtual bool checkFileFormat(WidgetDropZoneImage*, const QString& filename) { return true; }
    virtual void fileFormatDoesNotMatch(WidgetDropZoneImage*) {}
    virtual void sizeDoesNotMatch(WidgetDropZoneImage*) {}
    // The file is accepted: the owner copies it into the project and stores its name.
    virtual void widgetDropZoneImage(WidgetDropZoneImage*, const QString& imagePath) {}
    // The user chose "Restore default".
    virtual void deleteWidgetDropZone(WidgetDropZoneImage*) {}
};

// A well onto which the user drags a picture file: it takes the first file of
// the drag, checks it against the size its owner requires and hands the path
// to its delegate, which copies the file into the project. It shows the
// owner's current picture, fitted and centred, or a dashed frame with a photo
// glyph and a caption (made smaller when it would not fit the well's width). Right click or Ctrl-click offers "Restore default".
//
// The required size is in points: pixels, halved for a "@2x" file name; the
// resolution written in the file does not count. A file that cannot be read
// (gone, or a folder) is refused by the well itself, which tells the user
// why; the owner keeps its picture. A file that does not decode
// as a picture is refused as a wrong format before any size check, so an
// owner is only ever handed pictures. A photograph larger than the app ever
// needs (past 4096 pixels on a side) is handed over as a copy scaled to that,
// of the same name and, where it can be written, the same format: no reader
// of the project meets the full one.
//
// The delegate and data source are not owned and must outlive the well or be
// cleared. y grows upwards.
class WidgetDropZoneImage : public View {
    Q_OBJECT
public:
    explicit WidgetDropZoneImage(const QRectF& frame = QRectF(), QWidget* parent = nullptr);

    bool isFlipped() const override { return false; }

    // Takes the image from the data source and redraws.
    void refresh();
    // Recorded only; a disabled well draws and takes drops as an enabled one.
    // (Named apart from QWidget::setEnabled, which would refuse drops.)
    void setWidgetEnabled(bool enabled);
    bool widgetEnabled() const { return m_widgetEnabled; }

    // A new menu "Restore default" with the one item of that name.
    QMenu* contextualMenu();
    // Forgets imageName and tells the delegate. The picture shown stays until
    // the owner refreshes the well.
    void deleteImage();

    // A drop of these file paths (only the first counts). Always true: the
    // drop is never shown as refused.
    bool performDragOperation(const QStringList& filenames);

    WidgetDropZoneImageDelegate* delegate() const { return m_delegate; }
    void setDelegate(WidgetDropZoneImageDelegate* delegate) { m_delegate = delegate; }
    WidgetDropZoneImageDataSource* dataSource() const { return m_dataSource; }
    void setDataSource(WidgetDropZoneImageDataSource* dataSource) { m_dataSource = dataSource; }
    QString imageName() const { return m_imageName; }
    void setImageName(const QString& name) { m_imageName = name; }
    const Image& image() const { return m_image; }
    void setImage(const Image& image) { m_image = image; }
    QColor backgroundColor() const { return m_backgroundColor; }
    void setBackgroundColor(const QColor& color) { m_backgroundColor = color; }
    QString title() const { return m_title; }
    void setTitle(const QString& title) { m_title = title; }
    qint32 index() const { return m_index; }
    void setIndex(qint32 index) { m_index = index; }
    qint32 iconSize() const { return m_iconSize; }
    void setIconSize(qint32 size) { m_iconSize = size; }
    qint32 fontSize() const { return m_fontSize; }
    void setFontSize(qint32 size) { m_fontSize = size; }
    // The required picture size in points; -1 in either means any size.
    // (Named apart from QWidget::width() and height(), the well's own size.)
    qint32 requiredWidth() const { return m_width; }
    void setRequiredWidth(qint32 width) { m_width = width; }
    qint32 requiredHeight() const { return m_height; }
    void setRequiredHeight(qint32 height) { m_height = height; }
    qint32 showImage() const { return m_showImage; }
    void setShowImage(qint32 show) { m_showImage = show; }
    double dash_1() const { return m_dash1; }
    void setDash_1(double length) { m_dash1 = length; }
    double dash_2() const { return m_dash2; }
    void setDash_2(double length) { m_dash2 = length; }
    double dash_width() const { return m_dashWidth; }
    void setDash_width(double width) { m_dashWidth = width; }

protected:
    void drawRect(QPainter& painter, const QRectF& rect) override;
    void mousePressEvent(QMouseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void popUpContextMenu(const QPoint& globalPosition);

    bool m_widgetEnabled = true;
    WidgetDropZoneImageDelegate* m_delegate = nullptr;
    WidgetDropZoneImageDataSource* m_dataSource = nullptr;
    QString m_imageName;
    Image m_image;
    // The picture made at the size it is drawn, kept while neither it nor
    // that size changes: every drawing scaled the whole picture down anew.
    Image m_fitted;
    qint64 m_fittedFrom = 0;
    QColor m_backgroundColor = QColor(240, 240, 240);
    QString m_title;
    qint32 m_index = 0;
    qint32 m_iconSize = 64;
    qint32 m_fontSize = 14;
    qint32 m_width = -1;
    qint32 m_height = -1;
    qint32 m_showImage = 1;
    double m_dash1 = 10;
    double m_dash2 = 5;
    double m_dashWidth = 1;
};
