#include "Publish/CustomAppStoreImages.h"

#include "Design/WorkspaceLink.h"
#include "Platform/Localized.h"

#include <QFileInfo>
#include <QMessageBox>
#include <QPainter>
#include <QPointer>

namespace {

constexpr qreal kStep = CustomAppStoreImages::SlotWidth + CustomAppStoreImages::Margin;
constexpr qreal kRowStep = CustomAppStoreImages::SlotHeight + CustomAppStoreImages::Margin;

// The slots' frames at a width: left to right from x = 20, a new row when
// the next slot would pass the width.
QList<QRectF> slotFrames(qreal width)
{
    QList<QRectF> frames;
    qreal x = CustomAppStoreImages::Margin;
    qreal y = CustomAppStoreImages::Margin;
    for (int i = 0; i < CustomAppStoreImages::SlotCount; ++i) {
        if (x + CustomAppStoreImages::Margin + CustomAppStoreImages::SlotWidth > width && x > CustomAppStoreImages::Margin) {
            x = CustomAppStoreImages::Margin;
            y += kRowStep;
        }
        frames.append(QRectF(x, y, CustomAppStoreImages::SlotWidth, CustomAppStoreImages::SlotHeight));
        x += kStep;
    }
    return frames;
}

// A sheet on the main window; the application's own box when there is none.
void showSheet(const QString& message, const QString& informativeText, const QString& button)
{
    WorkspaceLink* main = WorkspaceLink::shared();
    auto* box = new QMessageBox(QMessageBox::Warning, QString(), message, QMessageBox::NoButton,
                                main ? main->window() : nullptr);
    box->setTextFormat(Qt::PlainText);
    box->setInformativeText(informativeText);
    box->addButton(button, QMessageBox::AcceptRole);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setWindowModality(main && main->window() ? Qt::WindowModal : Qt::ApplicationModal);
    box->open();
}

}

CustomAppStoreImages::CustomAppStoreImages(const QRectF& frame, QWidget* parent)
    : View(frame, parent)
    , m_alertPresenter(showSheet)
{
    for (int i = 0; i < SlotCount; ++i) {
        auto* well = new WidgetDropZoneImage(QRectF(0, 0, SlotWidth, SlotHeight));
        well->setDelegate(this);
        well->setDataSource(this);
        well->setIndex(i);
        addSubview(well);
        m_pageViews.append(well);
    }
    layoutSlots();
}

void CustomAppStoreImages::setImageSize(int width, int height)
{
    for (WidgetDropZoneImage* well : std::as_const(m_pageViews)) {
        well->setRequiredWidth(width);
        well->setRequiredHeight(height);
    }
}

void CustomAppStoreImages::refresh()
{
    for (WidgetDropZoneImage* well : std::as_const(m_pageViews))
        well->refresh();
}

qreal CustomAppStoreImages::heightForWidth(qreal width)
{
    return slotFrames(width).last().bottom() + Margin;
}

void CustomAppStoreImages::setFrame(const QRectF& frame)
{
    View::setFrame(frame);
    layoutSlots();
}

void CustomAppStoreImages::layoutSlots()
{
    const QList<QRectF> frames = slotFrames(bounds().width());
    for (int i = 0; i < m_pageViews.size(); ++i)
        if (m_pageViews.at(i)->frame() != frames.at(i))
            m_pageViews.at(i)->setFrame(frames.at(i));
}

void CustomAppStoreImages::drawRect(QPainter& painter, const QRectF&)
{
    painter.fillRect(bounds(), Qt::white);
}

Image CustomAppStoreImages::imageWidgetDropZoneImage(WidgetDropZoneImage* well)
{
    return m_dataSource ? m_dataSource->imageAtIndex(well->index()) : Image();
}

void CustomAppStoreImages::widgetDropZoneImage(WidgetDropZoneImage* well, const QString& imagePath)
{
    if (QFileInfo(imagePath).suffix().compare(QLatin1String("png"), Qt::CaseInsensitive) != 0) {
        refusePNG();
        return;
    }
    QPointer<WidgetDropZoneImage> slot(well);
    if (m_delegate)
        m_delegate->dropImagePath(imagePath, well->index());
    if (slot)
        slot->refresh();
}

void CustomAppStoreImages::fileFormatDoesNotMatch(WidgetDropZoneImage*)
{
    // A file that is no picture at all gets the same answer as one of another format.
    refusePNG();
}

void CustomAppStoreImages::refusePNG()
{
    if (m_alertPresenter)
        m_alertPresenter(Localized(QStringLiteral("You must provide a PNG file.")), QString(),
                         Localized(QStringLiteral("OK")));
}

void CustomAppStoreImages::sizeDoesNotMatch(WidgetDropZoneImage*)
{
    if (m_delegate)
        m_delegate->sizeDoesNotMatch(this);
}

void CustomAppStoreImages::deleteWidgetDropZone(WidgetDropZoneImage* well)
{
    QPointer<WidgetDropZoneImage> slot(well);
    if (m_delegate)
        m_delegate->deleteImageAtIndex(well->index());
    if (slot)
        slot->refresh();
}
