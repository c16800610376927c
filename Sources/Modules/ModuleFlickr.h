#pragma once

#include "App/OneModule.h"

#include <memory>
#include <optional>

class MyGenericFlickrPhotoStream;
class MyGenericFlickrSets;
class MyGenericFlickrSets_2;

// The photos of a Flickr account: its photo sets as a list or as a grid of
// covers, or its photostream. The three screens exist all the time and each
// fetches with a manager of its own; the kind and the main page identifier
// choose which one is the module's page.
//
// Keys of the dictionary that it neither reads nor writes are kept and written back.
class ModuleFlickr : public OneModule {
public:
    ModuleFlickr();
    ~ModuleFlickr() override;

    QString identifier() const override { return QStringLiteral("ModuleFlickr"); }
    // Photostream: its page for every index. Sets: 0 the list or the grid of
    // the main page identifier, 1 the module's photo page.
    QString pageAtIndex(qint32 index) const override;
    // 1 for the grid of sets, else 0; setting another value does nothing.
    qint32 templateType() const override;
    void setTemplateType(qint32 type) override;
    // The main page identifier, then the theme again and a refresh.
    void setPageTemplate(const QString& pageIdentifier) override;

    QVariantMap settings() const override;
    // Reads the keys, makes the three screens and the photo page, and fetches.
    void setSettings(const QVariantMap& settings) override;

    // All three screens fetch, whatever the kind.
    void restartDataManager() override;
    // Drops the data managers, which cancels a fetch still on its way.
    void deleteModule() override;
    void refresh() override;
    void applyTheme(const QVariantMap& theme) override;

    // 0 the photo sets, any other value the photostream.
    virtual qint32 flickrType() const { return m_flickrType; }
    void setFlickrType(qint32 type) { m_flickrType = type; }
    QString flickrAccountName() const { return m_flickrAccountName; }
    void setFlickrAccountName(const QString& name) { m_flickrAccountName = name; }
    // The account shown by a new module: the outside-service settings' sample
    // account, a null text when none is set.
    static QString sampleAccount();
    // No account is set, or no key of the service: a lookup that failed for
    // that says what to set rather than what went wrong.
    bool waitsForASetting() const;

    MyGenericFlickrSets* genericPhotoSets() const { return m_genericPhotoSets.get(); }
    MyGenericFlickrSets_2* genericPhotoSets_2() const { return m_genericPhotoSets_2.get(); }
    MyGenericFlickrPhotoStream* genericPhotoStream() const { return m_genericPhotoStream.get(); }
    QString pagePhotoSetsDetails() const { return m_pagePhotoSetsDetails; }

private:
    qint32 m_flickrType = 0;
    QString m_flickrAccountName;
    QString m_pagePhotoSetsDetails;
    std::shared_ptr<MyGenericFlickrSets> m_genericPhotoSets;
    std::shared_ptr<MyGenericFlickrSets_2> m_genericPhotoSets_2;
    std::shared_ptr<MyGenericFlickrPhotoStream> m_genericPhotoStream;
    // The page settings as read, written back while their page does not exist.
    std::optional<QVariantMap> m_readViewSettings;
    std::optional<QVariantMap> m_readPhotosSetsSettings;
    QVariantMap m_carried;
};
