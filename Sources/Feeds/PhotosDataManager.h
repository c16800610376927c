#pragma once

#include "Feeds/DelegateReference.h"
#include "Feeds/PhotosDataManagerDelegate.h"

#include <QObject>
#include <QVariantList>
#include <QVariantMap>
#include <optional>

// The base of the photo feeds: a list of photo dictionaries and a delegate.
class PhotosDataManager : public QObject {
    Q_OBJECT
public:
    explicit PhotosDataManager(QObject* parent = nullptr);

    // The feeds fetch through operations of their own.
    virtual void start();

    int numberOfPhotos() const { return int(m_photos.size()); }
    // Nothing outside the list.
    std::optional<QVariantMap> photoAtIndex(int index) const;

    QVariantList photos() const { return m_photos; }
    void setPhotos(const QVariantList& photos) { m_photos = photos; }

    PhotosDataManagerDelegate* delegate() const { return m_delegate.get(); }
    void setDelegate(PhotosDataManagerDelegate* delegate) { m_delegate.set(delegate); }

    // A fetch ended well: the delegate hears of it.
    virtual void dataReceived();
    // A fetch failed: the delegate hears the error.
    void dataManagerFailed(const Error& error);

protected:
    // Tell the delegate, when it is still there.
    void tellDataReceived();

    QVariantList m_photos;

private:
    DelegateReference<PhotosDataManagerDelegate> m_delegate;
};
