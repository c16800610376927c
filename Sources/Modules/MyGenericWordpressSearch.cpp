/*
 * Shows a WordPress manager's posts in the page's "ListNews" list, with this screen as the list's
 * source. start() makes the page from the stored main page identifier, gives the list its row
 * style and cache folder, then starts fetching. refresh() and setCellStyleClass() push the row
 * style to the list again. Without a manager the list has no rows; a manager given through
 * setWpManager reports back to this screen.
 */
#include "Modules/MyGenericWordpressSearch.h"

#include "Feeds/WordpressManager.h"
#include "Lists/iOSListGeneric.h"
#include "Platform/AppFolders.h"
#include "Platform/PathComponent.h"

#include <QDir>
#include <QFileInfo>

MyGenericWordpressSearch::MyGenericWordpressSearch() = default;

MyGenericWordpressSearch::~MyGenericWordpressSearch() = default;

iOSListGeneric* MyGenericWordpressSearch::list() const
{
    return control<iOSListGeneric>(QStringLiteral("ListNews"));
}

void MyGenericWordpressSearch::start()
{
    setPageMain(createView(m_mainPageIdentifier));
    if (iOSListGeneric* rows = list()) {
        rows->setCellStyleClass(m_cellClass);
        rows->setCachePath(cachePath());
        // The list holds its source weakly, so the screen must already be owned by a shared_ptr
        // when start() runs.
        rows->setDataSource(shared_from_this());
    }
    startDataManager();
}

void MyGenericWordpressSearch::refresh()
{
    MyGenericView::refresh();
    if (iOSListGeneric* rows = list()) {
        rows->setCellStyleClass(m_cellClass);
        rows->refresh();
    }
}

void MyGenericWordpressSearch::setCellStyleClass(const QString& style)
{
    m_cellClass = style;
    if (iOSListGeneric* rows = list()) {
        rows->setCellStyleClass(style);
        rows->refresh();
    }
}

QVariantMap MyGenericWordpressSearch::settings() const
{
    QVariantMap dictionary = pageSettings();
    if (const iOSListGeneric* rows = list())
        putWhenAny(dictionary, QStringLiteral("ListGenericSettings"), rows->settings());
    return dictionary;
}

void MyGenericWordpressSearch::setSettings(const QVariantMap& settings)
{
    setPageSettings(settings);
}

qint64 MyGenericWordpressSearch::numberOfSourceItems()
{
    return m_wpManager ? m_wpManager->numberOfItemsInDataManager() : 0;
}

QVariantMap MyGenericWordpressSearch::itemSourceAtIndex(qint32 index)
{
    // A row the manager cannot give reads as an empty map.
    return m_wpManager ? m_wpManager->itemSourceAtIndex(index).value_or(QVariantMap()) : QVariantMap();
}

void MyGenericWordpressSearch::setWpManager(std::unique_ptr<WordpressManager> manager)
{
    m_wpManager = std::move(manager);
    if (m_wpManager)
        m_wpManager->setDelegate(this);
}

void MyGenericWordpressSearch::dataManager(DataManager*, const Error& error)
{
    // Passes the failure to the base along with a table pairing three error codes with messages.
    refreshWithFailure(error, {{-1002, "Unsupported URL. Please check your settings."},
                              {-1009, "Your Internet connection appears to be offline."},
                              {-1011, "Request failed. Please check the RSS URL you provided in the settings."}});
}

QString MyGenericWordpressSearch::cachePath() const
{
    const QString folder = PathComponent::child(AppFolders::imagesPath(), moduleUUID());
    // An empty path is returned without making anything; the path is returned even if mkpath
    // fails.
    if (!folder.isEmpty() && !QFileInfo::exists(folder))
        QDir().mkpath(folder);
    return folder;
}
