#include "Feeds/FiveHundredspxManager.h"

#include "Feeds/DataManagerKeys.h"
#include "Feeds/PhotoFiles.h"
#include "Feeds/ServiceRequest.h"
#include "Platform/OutsideServices.h"

using Setting = OutsideServices::Setting;

FiveHundredspxManager::FiveHundredspxManager(const QString& cachePath, QObject* parent)
    : PhotosDataManager(parent)
    , m_cachePath(cachePath)
{
}

void FiveHundredspxManager::getUserFeed(const QString& userName)
{
    Error whyNot;
    std::optional<HTTPRequest> request;
    const std::optional<QUrl> url = OutsideServices::url(Setting::FiveHundredPxEndpoint, "/v1/photos", &whyNot);
    const std::optional<QString> key =
        url ? OutsideServices::require(Setting::FiveHundredPxConsumerKey, &whyNot) : std::nullopt;
    if (key && userName.isEmpty()) {
        whyNot = ServiceRequest::noAccount();
    } else if (key) {
        request.emplace();
        request->url = *url;
        request->query = {{"feature", "user"}, {"username", userName}, {"consumer_key", *key}};
    }
    ServiceRequest::send(this, request, whyNot, [this](const QVariant& document, const std::optional<Error>& error) {
        if (error) {
            dataManagerFailed(*error);
            return;
        }
        m_photos.clear();
        for (const QVariant& element : document.toMap().value("photos").toList()) {
            const QVariantMap found = element.toMap();
            QVariantMap photo;
            if (found.contains("image_url"))
                photo.insert(DataManagerItemImage, found.value("image_url"));
            m_photos.append(photo);
        }
        PhotoFiles::queueMissing(m_photos, DataManagerItemImage, m_cachePath);
        dataReceived();
    });
}

Image FiveHundredspxManager::imageAtIndex(int index) const
{
    const std::optional<QVariantMap> photo = photoAtIndex(index);
    return photo ? PhotoFiles::imageForURL(m_cachePath, photo->value(DataManagerItemImage).toString()) : Image();
}

Image FiveHundredspxManager::thumbnailAtIndex(int index) const
{
    const std::optional<QVariantMap> photo = photoAtIndex(index);
    return photo ? PhotoFiles::thumbnailForURL(m_cachePath, photo->value(DataManagerItemImage).toString()) : Image();
}
