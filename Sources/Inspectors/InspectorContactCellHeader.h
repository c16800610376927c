#pragma once

#include "Canvas/WidgetDropZoneImage.h"
#include "Inspectors/InspectorContactCellView.h"

// An image header's row: a well that takes a dropped picture into the
// project, named by its content, and shows it; restoring the well's default
// removes the picture from the record. Every change redraws the page.
class InspectorContactCellHeader : public InspectorContactCellView,
                                   public WidgetDropZoneImageDataSource,
                                   public WidgetDropZoneImageDelegate {
    Q_OBJECT
public:
    explicit InspectorContactCellHeader(const QRectF& frame, QWidget* parent = nullptr);
    ~InspectorContactCellHeader() override;

    static double cellViewHeight() { return 140; }

    WidgetDropZoneImage* headerImage() const { return m_headerImage; }

    void refresh() override;

    Image imageWidgetDropZoneImage(WidgetDropZoneImage* well) override;
    void widgetDropZoneImage(WidgetDropZoneImage* well, const QString& imagePath) override;
    void deleteWidgetDropZone(WidgetDropZoneImage* well) override;

protected:
    QRectF deleteButtonFrame() const override;

private:
    WidgetDropZoneImage* m_headerImage = nullptr;
};
