/*
 * Makes an image header's row whose drop well uses this row as both its data source and its
 * delegate. The well reads the picture named by the record's "ImageName" entry, a drop stores the
 * copied picture's name there, and restoring the default removes the entry. Each change ends in
 * the delegate's updateLinks.
 */
#include "Inspectors/InspectorContactCellHeader.h"

#include "Inspectors/InspectorContactCellViewDelegate.h"
#include "Inspectors/ProjectImageCopy.h"

namespace {
namespace inspectorcontactcellheader {
const QString kImageName = QStringLiteral("ImageName");
} // namespace inspectorcontactcellheader
}

InspectorContactCellHeader::InspectorContactCellHeader(const QRectF& frame, QWidget* parent)
    : InspectorContactCellView(frame, parent)
{
    // Inset 48 on the left and 8 at the top and bottom, leaving 32 on the right for the delete
    // button; in a 140-high row the well is 124 high.
    m_headerImage = new WidgetDropZoneImage(QRectF(48, 8, frame.width() - 80, frame.height() - 16), this);
    m_headerImage->setObjectName(QStringLiteral("HeaderImage"));
    m_headerImage->setAutoresizingMask(View::MinXMargin | View::WidthSizable | View::MaxXMargin | View::MaxYMargin);
    m_headerImage->setDataSource(this);
    m_headerImage->setDelegate(this);
}

InspectorContactCellHeader::~InspectorContactCellHeader()
{
    // Unhooked so the well no longer calls back into this row once it is being destroyed.
    m_headerImage->setDataSource(nullptr);
    m_headerImage->setDelegate(nullptr);
}

QRectF InspectorContactCellHeader::deleteButtonFrame() const
{
    // 24×24, 6 from the right edge and centred vertically.
    return {bounds().width() - 30, (bounds().height() - 24) / 2, 24, 24};
}

void InspectorContactCellHeader::refresh()
{
    InspectorContactCellView::refresh();
    m_headerImage->refresh();
}

Image InspectorContactCellHeader::imageWidgetDropZoneImage(WidgetDropZoneImage*)
{
    return ProjectImageCopy::projectImage(m_linkItem.value(inspectorcontactcellheader::kImageName).toString());
}

void InspectorContactCellHeader::widgetDropZoneImage(WidgetDropZoneImage* well, const QString& imagePath)
{
    // Named by the picture's content; a copy that failed was explained to the
    // user and leaves the record as it was.
    const QString name = ProjectImageCopy::takeIntoWell(well, imagePath);
    // An empty name leaves the record untouched and does not notify the delegate.
    if (name.isEmpty())
        return;
    m_linkItem.insert(inspectorcontactcellheader::kImageName, name);
    if (delegate())
        delegate()->updateLinks(this);
}

void InspectorContactCellHeader::deleteWidgetDropZone(WidgetDropZoneImage* well)
{
    // The key is removed rather than emptied, so the data source has no name to load afterwards.
    m_linkItem.remove(inspectorcontactcellheader::kImageName);
    ProjectImageCopy::clearWell(well);
    if (delegate())
        delegate()->updateLinks(this);
}
