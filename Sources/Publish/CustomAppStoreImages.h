#pragma once

#include "Canvas/WidgetDropZoneImage.h"
#include "Platform/Image.h"
#include "Platform/View.h"

#include <QList>
#include <QPointer>
#include <functional>

class CustomAppStoreImages;

// Gives the screenshot a slot shows.
class CustomAppStoreImagesDataSource {
public:
    virtual ~CustomAppStoreImagesDataSource() = default;
    virtual Image imageAtIndex(int index) = 0;
};

// Told what the user did to a slot.
class CustomAppStoreImagesDelegate {
public:
    virtual ~CustomAppStoreImagesDelegate() = default;
    virtual void sizeDoesNotMatch(CustomAppStoreImages* view) = 0;
    // A PNG file (by its name) of the required size was dropped on the slot.
    virtual void dropImagePath(const QString& path, int index) = 0;
    // The slot's "Restore default".
    virtual void deleteImageAtIndex(int index) = 0;
};

// The five screenshot slots of one device type, side by side: drop wells of
// 160 x 260 points, 20 points apart, starting a new row when the next would
// pass the view's width. Only files named ".png" are taken; every slot must be
// of the size set with setImageSize().
class CustomAppStoreImages : public View, private WidgetDropZoneImageDelegate, private WidgetDropZoneImageDataSource {
    Q_OBJECT
public:
    static constexpr int SlotCount = 5;
    static constexpr qreal SlotWidth = 160;
    static constexpr qreal SlotHeight = 260;
    static constexpr qreal Margin = 20;

    // A message box with one button (message, informative text, button).
    using AlertPresenter = std::function<void(const QString& message, const QString& informativeText, const QString& button)>;

    explicit CustomAppStoreImages(const QRectF& frame = QRectF(), QWidget* parent = nullptr);

    // The required size of every slot's picture, in pixels.
    void setImageSize(int width, int height);
    // Every slot asks again for its picture.
    void refresh();

    CustomAppStoreImagesDelegate* delegate() const { return m_delegate; }
    void setDelegate(CustomAppStoreImagesDelegate* delegate) { m_delegate = delegate; }
    CustomAppStoreImagesDataSource* dataSource() const { return m_dataSource; }
    void setDataSource(CustomAppStoreImagesDataSource* dataSource) { m_dataSource = dataSource; }
    // How the refusal of a file that is not a PNG is shown; a sheet on the
    // main window by default.
    void setAlertPresenter(AlertPresenter presenter) { m_alertPresenter = std::move(presenter); }

    // The slots in index order.
    const QList<WidgetDropZoneImage*>& pageViews() const { return m_pageViews; }
    // The height that shows every row of slots at a width.
    static qreal heightForWidth(qreal width);

    void setFrame(const QRectF& frame) override;

protected:
    void drawRect(QPainter& painter, const QRectF& rect) override;

private:
    void layoutSlots();
    void refusePNG();
    Image imageWidgetDropZoneImage(WidgetDropZoneImage* well) override;
    void widgetDropZoneImage(WidgetDropZoneImage* well, const QString& imagePath) override;
    void fileFormatDoesNotMatch(WidgetDropZoneImage* well) override;
    void sizeDoesNotMatch(WidgetDropZoneImage* well) override;
    void deleteWidgetDropZone(WidgetDropZoneImage* well) override;

    QList<WidgetDropZoneImage*> m_pageViews;
    CustomAppStoreImagesDelegate* m_delegate = nullptr;
    CustomAppStoreImagesDataSource* m_dataSource = nullptr;
    AlertPresenter m_alertPresenter;
};
