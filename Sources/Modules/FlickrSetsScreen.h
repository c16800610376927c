#pragma once

#include "Feeds/FlickrManager.h"
#include "Feeds/FlickrManagerDelegate.h"
#include "Modules/ModuleFlickr.h"
#include "Modules/MyGenericView.h"

#include <QPointer>
#include <memory>


// What the two photo-set screens of a Flickr module share: their own
// FlickrManager, made at the first start and kept (a later start looks the
// current account up again with it and keeps its cached sets), the sets and
// their cover photos asked by the page's control, and the chain's answers,
// which redraw the page.
class FlickrSetsScreen : public MyGenericView, public FlickrManagerDelegate {
public:
    ~FlickrSetsScreen() override;

    // The page's header title follows the module's title; the control asks again.
    void refresh() override;
    // Looks the module's current account up; the manager goes on to its sets.
    void startDataManager() override;
    void dropDataManager() override;
    QVariantMap settings() const override { return pageSettings(); }
    void setSettings(const QVariantMap& settings) override;

    // The first photo of the set, whose thumbnail is its cover.
    QVariantMap coverPhotoWithSetID(const QString& setID);

    void NSIDReceived(const QString& nsid) override;
    // The lookup or the list of sets failed: the reason is drawn over the page.
    void NSIDDidFail(const QString& description) override;
    void userSetsDidFail(FlickrManager*, const Error& error) override;
    void imagesInSetsReceived(FlickrManager*) override { refresh(); }

    ModuleFlickr* module() const { return m_module; }
    FlickrManager* flickrManager() const { return m_flickrManager.get(); }
    // The module's cache folder, shared by its three screens.
    QString cachePath() const;

protected:
    FlickrSetsScreen() = default;
    void initWithPage(ModuleFlickr* module, const QString& pageIdentifier);
    qint64 numberOfSets() const;
    QVariantMap setAtIndex(qint64 index) const;
    // The page's control that shows the sets.
    virtual void refreshControl() = 0;

    QPointer<ModuleFlickr> m_module;

private:
    std::unique_ptr<FlickrManager> m_flickrManager;
};
