#include "Modules/MyGenericFlickrPhotoStream.h"

#include "Feeds/FlickrPublicManager.h"
#include "Modules/ModuleFlickr.h"

std::shared_ptr<MyGenericFlickrPhotoStream> MyGenericFlickrPhotoStream::make(ModuleFlickr* module)
{
    std::shared_ptr<MyGenericFlickrPhotoStream> screen(new MyGenericFlickrPhotoStream);
    screen->initWithPage(module, QStringLiteral("PagePhotos"));
    return screen;
}

// The manager goes first: its deferred steps die with it.
MyGenericFlickrPhotoStream::~MyGenericFlickrPhotoStream() = default;

void MyGenericFlickrPhotoStream::startDataManager()
{
    const QString account = module() ? module()->flickrAccountName() : QString();
    m_flickrManager = std::make_unique<FlickrPublicManager>(account, cachePath());
    m_flickrManager->setDelegate(this);
    // Without an account nothing is sent: the lookup fails at once and the
    // page asks for the account (or for the service's key, when that is missing too).
    m_flickrManager->getNSID(account);
}

void MyGenericFlickrPhotoStream::dropDataManager()
{
    m_flickrManager.reset();
}

void MyGenericFlickrPhotoStream::NSIDReceived(const QString& nsid)
{
    if (m_flickrManager)
        m_flickrManager->getUserPublicPhotos(!nsid.isNull() ? nsid : (module() ? module()->flickrAccountName() : QString()));
}

qint32 MyGenericFlickrPhotoStream::numberOfImages()
{
    return m_flickrManager ? m_flickrManager->numberOfPublicImages() : 0;
}

Image MyGenericFlickrPhotoStream::imageAtIndex(qint32 index)
{
    return m_flickrManager ? m_flickrManager->publicThumbnailAtIndex(index) : Image();
}
