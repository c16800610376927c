#pragma once

#include "Canvas/WidgetDropZoneImage.h"
#include "Inspectors/ControlPointer.h"

#include <QObject>
#include <QPointer>

class View;
class iOSScreenHeader;

// The picture of a page's header band (the "ScreenHeader" control of the
// information and quick-links pages). A dropped picture of any kind is copied
// into the project's images under the MD5 of its bytes (see
// ProjectImageCopy.h) and named on the header, which is redrawn at once.
// Restoring the default clears the header's picture name; the file stays.
class InspectorHeaderController : public QObject,
                                  public WidgetDropZoneImageDelegate,
                                  public WidgetDropZoneImageDataSource {
public:
    InspectorHeaderController();
    ~InspectorHeaderController() override;

    // The instance made last that is still alive.
    static InspectorHeaderController* sharedController();

    QWidget* view() const;
    WidgetDropZoneImage* dropView() const { return m_oCustomImage; }

    void setItem(iOSScreenHeader* header);
    iOSScreenHeader* currentItem() const { return m_currentItem.get(); }

    Image imageWidgetDropZoneImage(WidgetDropZoneImage* zone) override;
    void widgetDropZoneImage(WidgetDropZoneImage* zone, const QString& imagePath) override;
    void deleteWidgetDropZone(WidgetDropZoneImage* zone) override;
    void fileFormatDoesNotMatch(WidgetDropZoneImage* zone) override;

private:
    QPointer<View> m_view;
    WidgetDropZoneImage* m_oCustomImage = nullptr;
    ControlPointer<iOSScreenHeader> m_currentItem;
};
