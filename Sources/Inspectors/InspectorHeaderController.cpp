/*
 * Lets the user drop a picture onto the header band of the selected page and clear it again. The
 * controller is both the drop zone's delegate and its data source: setItem keeps the header and
 * refreshes the zone, which reads the header's picture back through imageWidgetDropZoneImage. A
 * drop copies the file into the project through ProjectImageCopy, stores the returned name on the
 * header, redraws it and posts UpdateCanvas; clearing empties the well and the header's name.
 * Unlike the other inspectors it keeps its own shared pointer, made on first use by
 * sharedController.
 */
#include "Inspectors/InspectorHeaderController.h"

#include "Canvas/iOSScreenHeader.h"
#include "Inspectors/InspectorAlert.h"
#include "Inspectors/InspectorLayout.h"
#include "Inspectors/ProjectImageCopy.h"
#include "Platform/Localized.h"
#include "Platform/NotificationCenter.h"

namespace {
namespace inspectorheader {

QPointer<InspectorHeaderController>& shared()
{
    // A QPointer, so it turns null when the instance is destroyed and the next sharedController
    // call makes a new one.
    static QPointer<InspectorHeaderController> instance;
    return instance;
}

} // namespace inspectorheader
}

InspectorHeaderController::InspectorHeaderController()
{
    // The layout "InspectorHeader": the picture well in the band's proportions.
    m_view = InspectorLayout::body(160);
    m_view->setObjectName(QStringLiteral("InspectorHeader"));
    InspectorLayout::label(Localized(QStringLiteral("INSPECTOR_HEADER_IMAGE")), QRect(16, 12, 200, 20), m_view);
    // The well is 228 by 84, the band's proportions.
    m_oCustomImage = new WidgetDropZoneImage(QRectF(16, 38, 228, 84));
    m_oCustomImage->setObjectName(QStringLiteral("HeaderImageWell"));
    m_oCustomImage->setIconSize(32);
    m_oCustomImage->setFontSize(11);
    m_view->addSubview(m_oCustomImage);
    InspectorLayout::info(Localized(QStringLiteral("INSPECTOR_HEADER_IMAGE_INFO")), QRect(16, 128, 228, 28), m_view);

    // Set here too, so a controller built directly also becomes the shared one.
    inspectorheader::shared() = this;
    // Wired after the well is built, so the zone reads its picture through this controller from
    // its first refresh.
    m_oCustomImage->setDelegate(this);
    m_oCustomImage->setDataSource(this);
}

InspectorHeaderController::~InspectorHeaderController()
{
    // Unhooks the well before the body that holds it is deleted, so it keeps no pointer to this
    // controller.
    if (m_oCustomImage) {
        m_oCustomImage->setDelegate(nullptr);
        m_oCustomImage->setDataSource(nullptr);
    }
    delete m_view;
}

InspectorHeaderController* InspectorHeaderController::sharedController()
{
    if (!inspectorheader::shared())
        inspectorheader::shared() = new InspectorHeaderController; // kept for the whole run
    return inspectorheader::shared();
}

QWidget* InspectorHeaderController::view() const
{
    return m_view;
}

void InspectorHeaderController::setItem(iOSScreenHeader* header)
{
    m_currentItem = header;
    // Makes the well ask imageWidgetDropZoneImage again, now for the new header.
    m_oCustomImage->refresh();
}

Image InspectorHeaderController::imageWidgetDropZoneImage(WidgetDropZoneImage*)
{
    const iOSScreenHeader* header = m_currentItem.get();
    // No header, or a header without a picture in the project, shows an empty well.
    return header ? ProjectImageCopy::projectImage(header->imageName()) : Image();
}

void InspectorHeaderController::widgetDropZoneImage(WidgetDropZoneImage* zone, const QString& imagePath)
{
    iOSScreenHeader* header = m_currentItem.get();
    if (!header)
        return;
    const QString name = ProjectImageCopy::takeIntoWell(zone, imagePath);
    // An empty name means the copy did not happen, and the header keeps its old picture.
    if (name.isEmpty())
        return;
    header->setImageName(name);
    header->refresh();
    NotificationCenter::defaultCenter().post(QStringLiteral("UpdateCanvas"), this);
}

void InspectorHeaderController::deleteWidgetDropZone(WidgetDropZoneImage* zone)
{
    // The well is cleared even when no header is selected.
    ProjectImageCopy::clearWell(zone);
    if (iOSScreenHeader* header = m_currentItem.get()) {
        header->setImageName(QString());
        header->refresh();
    }
}

void InspectorHeaderController::fileFormatDoesNotMatch(WidgetDropZoneImage*)
{
    // The dropped file was not a picture; nothing else changes.
    showInspectorAlert(Localized(QStringLiteral("INSPECTOR_NOT_A_PICTURE")));
}
