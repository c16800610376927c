#include "Modules/MyGenericFlickrPhotoStream.h"

#include "Canvas/iOSSimpleView.h"
#include "Extensions/DownloadsManager.h"
#include "Feeds/FlickrPublicManager.h"
#include "Modules/ModuleFlickr.h"
#include "Platform/NotificationCenter.h"
#include "Widgets/iOSPhotosViewer.h"

std::shared_ptr<MyGenericFlickrPhotoStream> MyGenericFlickrPhotoStream::make(ModuleFlickr* module)
{
    std::shared_ptr<MyGenericFlickrPhotoStream> screen(new MyGenericFlickrPhotoStream);
    screen->m_module = module;
    if (module)
        screen->setModuleUUID(module->UUID());
    screen->setPageMain(createView(QStringLiteral("PagePhotos")));
    MyGenericFlickrPhotoStream* self = screen.get();
    NotificationCenter::defaultCenter().addObserver(&screen->m_observer, DownloadManagerItemReceivedNotification,
                                                    [self](QObject*, const QVariantMap&) { self->refresh(); });
    return screen;
}

// The manager goes first: its deferred steps die with it.
MyGenericFlickrPhotoStream::~MyGenericFlickrPhotoStream() = default;

QString MyGenericFlickrPhotoStream::cachePath() const
{
    return m_module ? m_module->cachePath() : QString();
}

void MyGenericFlickrPhotoStream::refresh()
{
    MyGenericView::refresh();
    if (iOSSimpleView* root = pageRoot(); root && m_module)
        root->setHeaderTitle(m_module->title());
    if (auto* viewer = control<iOSPhotosViewer>(QStringLiteral("PhotosViewer"))) {
        viewer->setDataSource(shared_from_this());
        viewer->refresh();
    }
}

void MyGenericFlickrPhotoStream::startDataManager()
{
    const QString account = m_module ? m_module->flickrAccountName() : QString();
    m_flickrManager = std::make_unique<FlickrPublicManager>(account, cachePath());
    m_flickrManager->setDelegate(this);
    if (account.isEmpty())
        return;
    m_flickrManager->getNSID(account);
}

void MyGenericFlickrPhotoStream::NSIDReceived(const QString& nsid)
{
    if (m_flickrManager)
        m_flickrManager->getUserPublicPhotos(!nsid.isNull() ? nsid : (m_module ? m_module->flickrAccountName() : QString()));
}

qint32 MyGenericFlickrPhotoStream::numberOfImages()
{
    return m_flickrManager ? m_flickrManager->numberOfPublicImages() : 0;
}

Image MyGenericFlickrPhotoStream::imageAtIndex(qint32 index)
{
    return m_flickrManager ? m_flickrManager->publicThumbnailAtIndex(index) : Image();
}
