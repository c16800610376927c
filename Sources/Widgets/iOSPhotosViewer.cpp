#include "Widgets/iOSPhotosViewer.h"

#include "Extensions/GeometryFunctions.h"
#include "Widgets/iOSPhotosViewerView.h"

void iOSPhotosViewer::initWithDictionary(const QVariantMap& dictionary)
{
    iOSView::initWithDictionary(dictionary);
    auto* view = new iOSPhotosViewerView(RectFromFrameDictionary(dictionary));
    setView(view);
    setType(QStringLiteral("PhotosViewer"));
    view->setAutoresizingMask(View::MinXMargin | View::WidthSizable | View::MaxXMargin | View::HeightSizable
                              | View::MaxYMargin);
    refresh();
}

void iOSPhotosViewer::refresh()
{
    if (iOSPhotosViewerView* view = photosViewerView()) {
        view->setDataSource(this);
        view->setNeedsDisplay();
    }
}

iOSPhotosViewerView* iOSPhotosViewer::photosViewerView() const
{
    return qobject_cast<iOSPhotosViewerView*>(view());
}

qint32 iOSPhotosViewer::numberOfImages(iOSPhotosViewerView*)
{
    return numberOfImages();
}

Image iOSPhotosViewer::photoViewerView(iOSPhotosViewerView*, qint32 index)
{
    return imageAtIndex(index);
}

qint32 iOSPhotosViewer::numberOfImages()
{
    const auto source = m_dataSource.lock();
    return source ? source->numberOfImages() : 0;
}

Image iOSPhotosViewer::imageAtIndex(qint32 index)
{
    const auto source = m_dataSource.lock();
    return source ? source->imageAtIndex(index) : Image();
}
