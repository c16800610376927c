#include "Modules/PhotosViewerScreen.h"

#include "App/OneModule.h"
#include "Canvas/iOSSimpleView.h"
#include "Extensions/DownloadsManager.h"
#include "Platform/NotificationCenter.h"
#include "Widgets/iOSPhotosViewer.h"

void PhotosViewerScreen::initWithPage(OneModule* module, const QString& pageIdentifier)
{
    ModuleScreen::initWithPage(module, pageIdentifier);
    NotificationCenter::defaultCenter().addObserver(&m_observer, DownloadManagerItemReceivedNotification,
                                                    [this](QObject*, const QVariantMap&) { refresh(); });
}

void PhotosViewerScreen::setSettings(const QVariantMap& settings)
{
    ModuleScreen::setSettings(settings);
    // The module's title from the start, as the first display would show it.
    if (photosModule())
        showHeaderTitle(photosModule()->title());
}

void PhotosViewerScreen::refresh()
{
    MyGenericView::refresh();
    if (photosModule())
        showHeaderTitle(photosModule()->title());
    if (auto* viewer = control<iOSPhotosViewer>(QStringLiteral("PhotosViewer"))) {
        viewer->setDataSource(std::static_pointer_cast<PhotosViewerScreen>(shared_from_this()));
        // Only marks the viewer for drawing: the downloads of one turn of the
        // event loop make one redraw.
        viewer->refresh();
    }
}
