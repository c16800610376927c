#include "Feeds/PhotosDataManager.h"

PhotosDataManager::PhotosDataManager(QObject* parent)
    : QObject(parent)
{
}

void PhotosDataManager::start() {}

std::optional<QVariantMap> PhotosDataManager::photoAtIndex(int index) const
{
    if (index < 0 || index >= m_photos.size())
        return std::nullopt;
    return m_photos.at(index).toMap();
}

void PhotosDataManager::dataReceived()
{
    tellDataReceived();
}

void PhotosDataManager::tellDataReceived()
{
    if (PhotosDataManagerDelegate* d = delegate())
        d->dataReceived(this);
}

void PhotosDataManager::dataManagerFailed(const Error& error)
{
    if (PhotosDataManagerDelegate* d = delegate())
        d->dataManager(this, error);
}
