/*
 * Runs a video feed module with two list screens, a plain one and one with a header; the list
 * header type picks which one is shown. setSettings() reads the base keys, the header type and the
 * account under the kind's own key. It then makes both screens anew with the same list settings
 * and restarts the feed manager. The manager is made by the kind on first start and reports
 * through dataReceived or dataManager, which feed both screens. Unread keys are kept and written
 * back by settings().
 */
#include "Modules/VideoModule.h"

#include "Canvas/WidgetKeys.h"
#include "Feeds/VideoFeedManager.h"
#include "Feeds/ServiceRequest.h"
#include "Modules/MyGenericList.h"
#include "Modules/MyGenericListWithHeader.h"
#include "Modules/ScreenSettings.h"
#include "Modules/SettingsValues.h"

namespace {
namespace videomodule {

const QString kListHeaderType = QStringLiteral("ListHeaderType");
const QString kVideosSettings = QStringLiteral("VideosSettings");
const QString kPlainList = QStringLiteral("PageGenericList");
const QString kListWithHeader = QStringLiteral("PageGenericListWithHeader");

} // namespace videomodule
}

VideoModule::VideoModule(Kind kind)
    : m_kind(std::move(kind))
{
}

// The screens and the manager go before the module they point back to.
VideoModule::~VideoModule() = default;

MyGenericList* VideoModule::shownList() const
{
    // Any non-zero header type shows the list with header; 0 shows the plain list.
    return m_listHeaderType != 0 ? m_genericVideoWithHeader.get() : m_genericVideo.get();
}

QString VideoModule::pageAtIndex(qint32 index) const
{
    // Index 0 always gives the shown list; other indexes do so only for kinds that set
    // everyIndexIsTheList.
    if (index != 0 && !m_kind.everyIndexIsTheList)
        return {};
    const MyGenericList* shown = shownList();
    return shown ? shown->pageMain() : QString();
}

QVariantMap VideoModule::settings() const
{
    QVariantMap dictionary = m_carried;
    dictionary.insert(OneModule::settings());
    dictionary.insert(videomodule::kListHeaderType, WidgetKeys::integer(m_listHeaderType));
    if (!m_accountName.isNull())
        dictionary.insert(m_kind.accountKey, m_accountName);
    // Only the plain list's settings are written; both lists were given the same ones at load.
    ScreenSettings::put(dictionary, videomodule::kVideosSettings, m_genericVideo ? m_genericVideo->settings() : QVariantMap(),
                        m_readVideosSettings);
    return dictionary;
}

void VideoModule::setSettings(const QVariantMap& settings)
{
    OneModule::setSettings(settings);
    m_carried = settings;
    for (const QString& key : baseKeys())
        m_carried.remove(key);
    // The keys this module reads itself are dropped too, so settings() writes its current values
    // for them rather than the ones read.
    for (const QString& key : {videomodule::kListHeaderType, videomodule::kVideosSettings, m_kind.accountKey})
        m_carried.remove(key);

    // Set at each load to the plain list unless the header type is 1, whatever main page the
    // dictionary named.
    setMainPageIdentifier(videomodule::kPlainList);
    if (cellClass().isEmpty())
        OneModule::setCellClass(QStringLiteral("TableCellVideo_1"));
    m_listHeaderType = SettingsValues::integer(settings, videomodule::kListHeaderType);
    if (m_listHeaderType == 1)
        setMainPageIdentifier(videomodule::kListWithHeader);
    m_accountName = SettingsValues::text(settings, m_kind.accountKey);

    // Both screens are made again at each load, dropping the ones before. Both get the read list
    // settings, or an empty map when none were read.
    m_genericVideo = MyGenericList::make(this);
    m_genericVideoWithHeader = MyGenericListWithHeader::make(this);
    m_readVideosSettings = SettingsValues::dictionary(settings, videomodule::kVideosSettings);
    for (MyGenericList* list : {m_genericVideo.get(), static_cast<MyGenericList*>(m_genericVideoWithHeader.get())}) {
        list->setSettings(m_readVideosSettings.value_or(QVariantMap()));
        list->setCellStyleClass(cellClass());
    }
    restartDataManager();
}

void VideoModule::setAccountName(const QString& accountName)
{
    m_accountName = accountName;
    restartDataManager();
}

void VideoModule::setPageHeaderType(qint32 type)
{
    m_listHeaderType = type;
    // Types other than 0 and 1 are kept but change no page template.
    if (type == 0)
        setPageTemplate(videomodule::kPlainList);
    else if (type == 1)
        setPageTemplate(videomodule::kListWithHeader);
}

void VideoModule::setPageTemplate(const QString& pageIdentifier)
{
    setMainPageIdentifier(pageIdentifier);
    // Re-applying the current theme gives the newly chosen page that theme before it is redrawn.
    applyTheme(theme());
    refresh();
}

void VideoModule::setCellClass(const QString& cellClass)
{
    OneModule::setCellClass(cellClass);
    if (m_genericVideo)
        m_genericVideo->setCellStyleClass(this->cellClass());
    if (m_genericVideoWithHeader)
        m_genericVideoWithHeader->setCellStyleClass(this->cellClass());
}

void VideoModule::refresh()
{
    if (MyGenericList* shown = shownList())
        shown->refresh();
}

void VideoModule::deleteModule()
{
    m_manager.reset();
}

void VideoModule::startDataManager()
{
    if (isDeleted())
        return;
    if (!m_manager) {
        // The kind makes the manager once, with the account and cache path of that moment. Later
        // starts only update its account, reset it and fetch again.
        m_manager = m_kind.makeManager(m_accountName, cachePath());
        m_manager->setDelegate(this);
    }
    m_manager->setAccountName(m_accountName);
    m_manager->reset();
    m_manager->start();
    // Until the answer, the pages say so rather than draw the earlier
    // account's videos. Without an account nothing is asked.
    if (!m_accountName.trimmed().isEmpty())
        MyGenericList::showLoading({m_genericVideo.get(), m_genericVideoWithHeader.get()});
}

qint64 VideoModule::numberOfSourceItems() const
{
    return m_manager ? m_manager->numberOfItemsInDataManager() : 0;
}

QVariantMap VideoModule::itemSourceAtIndex(qint32 index) const
{
    return m_manager ? m_manager->itemSourceAtIndex(index).value_or(QVariantMap()) : QVariantMap();
}

void VideoModule::applyTheme(const QVariantMap& theme)
{
    if (m_genericVideo)
        m_genericVideo->applyTheme(theme);
    if (m_genericVideoWithHeader)
        m_genericVideoWithHeader->applyTheme(theme);
    setTheme(theme);
}

void VideoModule::dataReceived(DataManager*)
{
    refresh();
    // The list page not shown is refreshed when it is chosen; it is loading no more.
    if (MyGenericList* hidden = m_listHeaderType != 0 ? m_genericVideo.get() : m_genericVideoWithHeader.get())
        hidden->refreshWithError(QString());
}

void VideoModule::dataManager(DataManager*, const Error& failure)
{
    // The feed's address is made from the account: a feed not found is an account not found.
    const Error error = failure.domain == QLatin1String("HTTP") && failure.code == 404
        ? ServiceRequest::accountNotFound(m_accountName)
        : failure;
    if (m_genericVideo)
        m_genericVideo->failedWithError(error);
    if (m_genericVideoWithHeader)
        m_genericVideoWithHeader->failedWithError(error);
}
