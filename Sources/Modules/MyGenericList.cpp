/*
 * Ties a module's list page to the module. initWithPage builds the page, makes this screen its
 * list's data source and watches the drawn list for row clicks. Counts and items pass straight
 * through to the module, and are empty without one. Settings nest the list's own under
 * "ListGenericSettings" beside the page's. Refresh retitles the header from the module and redraws
 * the list, and both a data arrival and a failure go through it.
 */
#include "Modules/MyGenericList.h"

#include "App/OneModule.h"
#include "Canvas/iOSSimpleView.h"
#include "Lists/iOSListBase.h"
#include "Lists/iOSListGeneric.h"
#include "Modules/ModuleNewsRSS.h"
#include "Platform/NotificationCenter.h"

std::shared_ptr<MyGenericList> MyGenericList::make(OneModule* module)
{
    std::shared_ptr<MyGenericList> screen(new MyGenericList);
    screen->initWithModule(module);
    return screen;
}

void MyGenericList::initWithModule(OneModule* module)
{
    initWithPage(module, QStringLiteral("PageGenericList"));
}

void MyGenericList::initWithPage(OneModule* module, const QString& pageIdentifier, const QString& listIdentifier)
{
    m_module = module;
    m_listIdentifier = listIdentifier;
    setPageMain(createView(pageIdentifier));
    if (iOSListBase* rows = list()) {
        // shared_from_this needs the screen already owned by a shared_ptr, as make() arranges
        // before calling in here.
        rows->setDataSource(shared_from_this());
        rows->setCachePath(module ? module->cachePath() : QString());
        // A clicked news row opens its article, as in the app.
        std::weak_ptr<MyGenericList> screen = weak_from_this();
        // The handler holds the screen weakly, so it neither keeps the screen alive nor reaches it
        // once destroyed; the observation is bound to the drawn view.
        if (View* drawn = rows->view())
            NotificationCenter::defaultCenter().addObserver(drawn, QStringLiteral("ListRowClicked"),
                                                            [screen](QObject*, const QVariantMap& info) {
                const std::shared_ptr<MyGenericList> self = screen.lock();
                // Only a news module handles clicks; for any other module, or once the screen or
                // module is gone, a click does nothing.
                auto* news = self ? dynamic_cast<ModuleNewsRSS*>(self->m_module.data()) : nullptr;
                if (!news)
                    return;
                // A missing or non-numeric "Index" reads as 0, the first row; an empty item is not
                // selected.
                const QVariantMap item = news->itemSourceAtIndex(info.value(QStringLiteral("Index")).toInt());
                if (!item.isEmpty())
                    news->didSelectItem(item);
            }, drawn);
    }
}

iOSListBase* MyGenericList::list() const
{
    // The identifier is "ListGeneric" unless a subclass passes another, such as a feed list's.
    return control<iOSListBase>(m_listIdentifier);
}

iOSListGeneric* MyGenericList::genericList() const
{
    return dynamic_cast<iOSListGeneric*>(list());
}

QVariantMap MyGenericList::settings() const
{
    QVariantMap dictionary = pageSettings();
    if (const iOSListBase* rows = list())
        putWhenAny(dictionary, QStringLiteral("ListGenericSettings"), rows->settings());
    return dictionary;
}

void MyGenericList::setSettings(const QVariantMap& settings)
{
    // The page settings are applied first, so the title set next overrides any title they carry.
    setPageSettings(settings);
    // The header shows the module's title from the start, as the first
    // display would, so the settings read back before and after it agree.
    if (m_module)
        showHeaderTitle(m_module->title());
}

void MyGenericList::setCellStyleClass(const QString& style)
{
    if (iOSListBase* rows = list()) {
        rows->setCellStyleClass(style);
        rows->refresh();
    }
}

void MyGenericList::refresh()
{
    MyGenericView::refresh();
    if (m_module)
        showHeaderTitle(m_module->title());
    if (iOSListBase* rows = list())
        rows->refresh();
}

void MyGenericList::startDataManager()
{
    if (m_module)
        m_module->startDataManager();
}

qint64 MyGenericList::numberOfSourceItems()
{
    return m_module ? m_module->numberOfSourceItems() : 0;
}

QVariantMap MyGenericList::itemSourceAtIndex(qint32 index)
{
    return m_module ? m_module->itemSourceAtIndex(index) : QVariantMap();
}

void MyGenericList::dataReceived(DataManager*)
{
    refresh();
}

void MyGenericList::showLoading(std::initializer_list<MyGenericList*> pages)
{
    // Null entries are skipped, so a caller may pass a page that was never built.
    for (MyGenericList* page : pages) {
        if (page)
            page->showLoading();
    }
}

void MyGenericList::failedWithError(const Error& error)
{
    // The rows follow the module, which holds only the failed address's items
    // as its cache had them: an earlier address's stories must not stay on
    // show under its message.
    refresh();
    refreshWithFeedFailure(error);
}
