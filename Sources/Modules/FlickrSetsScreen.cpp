#include "Modules/FlickrSetsScreen.h"

#include "Canvas/iOSSimpleView.h"
#include "Feeds/FlickrManager.h"
#include "Modules/ModuleFlickr.h"

// The manager goes first: its deferred steps die with it.
FlickrSetsScreen::~FlickrSetsScreen() = default;

void FlickrSetsScreen::initWithPage(ModuleFlickr* module, const QString& pageIdentifier)
{
    m_module = module;
    if (module)
        setModuleUUID(module->UUID());
    setPageMain(createView(pageIdentifier));
}

QString FlickrSetsScreen::cachePath() const
{
    return m_module ? m_module->cachePath() : QString();
}

void FlickrSetsScreen::setSettings(const QVariantMap& settings)
{
    setPageSettings(settings);
    // The module's title from the start, as the first display would show it.
    if (m_module)
        showHeaderTitle(m_module->title());
}

void FlickrSetsScreen::refresh()
{
    MyGenericView::refresh();
    if (m_module)
        showHeaderTitle(m_module->title());
    refreshControl();
}

void FlickrSetsScreen::startDataManager()
{
    const QString account = m_module ? m_module->flickrAccountName() : QString();
    if (!m_flickrManager) {
        m_flickrManager = std::make_unique<FlickrManager>(account, cachePath());
        m_flickrManager->setDelegate(this);
    }
    m_flickrManager->getNSID(account);
}

void FlickrSetsScreen::dropDataManager()
{
    m_flickrManager.reset();
}

void FlickrSetsScreen::NSIDReceived(const QString& nsid)
{
    // An answer without a user id: the account text is tried as the id itself.
    if (m_flickrManager)
        m_flickrManager->getUserSets(!nsid.isNull() ? nsid : (m_module ? m_module->flickrAccountName() : QString()));
}

void FlickrSetsScreen::NSIDDidFail(const QString& description)
{
    refresh();
    if (m_module && m_module->waitsForASetting())
        refreshWithMissing(description);
    else
        refreshWithError(description);
}

void FlickrSetsScreen::userSetsDidFail(FlickrManager*, const Error& error)
{
    refresh();
    refreshWithFailure(error);
}

qint64 FlickrSetsScreen::numberOfSets() const
{
    return m_flickrManager ? m_flickrManager->numberOfSets() : 0;
}

QVariantMap FlickrSetsScreen::setAtIndex(qint64 index) const
{
    if (!m_flickrManager || index < 0 || index >= m_flickrManager->numberOfSets())
        return {};
    return m_flickrManager->setAtIndex(int(index));
}

QVariantMap FlickrSetsScreen::coverPhotoWithSetID(const QString& setID)
{
    return m_flickrManager ? m_flickrManager->itemImageAtIndex(0, setID) : QVariantMap();
}
