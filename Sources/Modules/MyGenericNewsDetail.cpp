/*
 * Article page that steps through the module's articles from its tool bar. initWithModule builds
 * "PageNewsDetail" and installs a click filter on the bar's drawn view. A left click over the Back
 * or Next item calls showNeighbour. showNeighbour finds the shown article's place by comparing it
 * with each module item and shows the item one step away. Settings and theme go through
 * ArticleScreen first, then to the bar, whose settings sit under "ToolBar". forgetArticleNotHeld
 * and failedWithError clear m_item when the feed no longer holds the article or has failed.
 */
#include "Modules/MyGenericNewsDetail.h"

#include "App/OneModule.h"
#include "Canvas/iOSToolBar.h"
#include "Canvas/iOSToolBarItem.h"
#include "Canvas/iOSToolBarView.h"
#include "Modules/ArticleColors.h"
#include "Modules/SettingsValues.h"
#include "Widgets/iOSWebContent.h"

#include <QMouseEvent>

namespace {
namespace newsdetail {

const QString kToolBar = QStringLiteral("ToolBar");

// The tags of the tool bar's Back and Next items.
constexpr qint32 kBackTag = 0;
constexpr qint32 kNextTag = 1;

// Items take no clicks of their own: a click on one reaches the bar's view,
// where this finds the item under it and steps through the articles.
class ToolBarClicks : public QObject {
public:
    // Parented to the bar's view, so the view deletes the filter; the screen's destructor deletes
    // it first when the screen goes first.
    ToolBarClicks(iOSToolBar* bar, MyGenericNewsDetail* screen)
        : QObject(bar->barView())
        , m_bar(bar)
        , m_screen(screen)
    {
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Only button releases on the bar's own view are looked at; presses and every other event
        // pass through untouched.
        if (watched != parent() || event->type() != QEvent::MouseButtonRelease)
            return false;
        const auto* click = static_cast<QMouseEvent*>(event);
        if (click->button() != Qt::LeftButton)
            return false;
        // The first item whose view contains the click decides the outcome: Back or Next consumes
        // the click, and any other item lets it through.
        for (qsizetype i = 0; i < m_bar->nbOfToolBarItems(); ++i) {
            const iOSToolBarItem* item = m_bar->toolBarItemAtIndex(i);
            const QWidget* drawn = item ? item->view() : nullptr;
            if (!drawn || !drawn->geometry().contains(click->position().toPoint()))
                continue;
            if (item->tag() == kBackTag || item->tag() == kNextTag) {
                m_screen->showNeighbour(item->tag() == kBackTag ? -1 : 1);
                return true;
            }
            // An item other than Back or Next under the click leaves the event to the bar view.
            return false;
        }
        return false;
    }

private:
    iOSToolBar* m_bar; // the bar owns its view, which owns this
    MyGenericNewsDetail* m_screen; // deletes this when it goes
};

} // namespace newsdetail
}

MyGenericNewsDetail::~MyGenericNewsDetail()
{
    // The QPointer reads null once the view has deleted the filter, and deleting null does
    // nothing, so either owner may go first.
    delete m_toolBarClicks.data();
}

void MyGenericNewsDetail::initWithModule(OneModule* module)
{
    initWithPage(module, QStringLiteral("PageNewsDetail"));
    iOSToolBar* bar = toolBar();
    if (QWidget* drawn = bar ? bar->barView() : nullptr) {
        auto* clicks = new newsdetail::ToolBarClicks(bar, this);
        drawn->installEventFilter(clicks);
        m_toolBarClicks = clicks;
    }
}

iOSToolBar* MyGenericNewsDetail::toolBar() const
{
    return control<iOSToolBar>(QStringLiteral("Toolbar"));
}

QVariantMap MyGenericNewsDetail::settings() const
{
    QVariantMap dictionary = ArticleScreen::settings();
    if (const iOSToolBar* bar = toolBar())
        putWhenAny(dictionary, newsdetail::kToolBar, bar->settings());
    return dictionary;
}

void MyGenericNewsDetail::setSettings(const QVariantMap& settings)
{
    ArticleScreen::setSettings(settings);
    iOSToolBar* bar = toolBar();
    // Without a dictionary under "ToolBar", or without a bar, the bar keeps its settings as they
    // were.
    if (const auto own = SettingsValues::dictionary(settings, newsdetail::kToolBar); own && bar)
        bar->setSettings(*own);
}

void MyGenericNewsDetail::applyTheme(const QVariantMap& theme)
{
    ArticleScreen::applyTheme(theme);
    if (iOSToolBar* bar = toolBar())
        bar->setTheme(theme);
}

qint32 MyGenericNewsDetail::shownIndex() const
{
    const QVariantMap shown = shownItem();
    // With no module or no article shown, count is 0 and the search returns -1 at once. Otherwise
    // it walks the items from 0 and compares whole maps, so the first equal item wins. For
    // example, with 5 items where item 3 equals the shown one, the result is 3.
    const qint64 count = module() && !shown.isEmpty() ? module()->numberOfSourceItems() : 0;
    for (qint32 i = 0; i < count; ++i) {
        if (module()->itemSourceAtIndex(i) == shown)
            return i;
    }
    return -1;
}

void MyGenericNewsDetail::forgetArticleNotHeld()
{
    // shownIndex is only called when an article is set, so an empty page costs no search.
    if (!m_item.isEmpty() && shownIndex() < 0)
        m_item.clear();
}

void MyGenericNewsDetail::failedWithError(const Error& error)
{
    // The article is cleared first so the refresh draws an empty page; the failure is then drawn
    // over it.
    m_item.clear();
    refresh();
    refreshWithFeedFailure(error);
}

void MyGenericNewsDetail::showNeighbour(qint32 step)
{
    const qint32 shown = shownIndex();
    const qint32 next = shown + step;
    // shown < 0 covers both no article and one the module no longer holds. Example: at 0, Back
    // gives -1 and nothing happens; with 4 items, at 3, Next gives 4, equal to the count, and
    // nothing happens.
    if (shown < 0 || next < 0 || next >= module()->numberOfSourceItems())
        return;
    m_item = module()->itemSourceAtIndex(next);
    refresh();
}

QString MyGenericNewsDetail::cachePath() const
{
    return module() ? module()->cachePath() : QString();
}

void MyGenericNewsDetail::colorWebContent(iOSWebContent* web) const
{
    // The blog modules make this page too but have no article colours: their
    // page keeps the web content's own, as the post page does.
    const auto* colors = dynamic_cast<const ArticleColors*>(module());
    // Modules that are not ArticleColors give null here, and the web content keeps its own
    // colours.
    if (!colors)
        return;
    web->setHeaderTitleColor(colors->headerTitleColor());
    web->setHeaderBackgroundColor(colors->headerBackgroundColor());
    web->setContentTextColor(colors->contentTextColor());
    web->setContentBackgroundColor(colors->contentBackgroundColor());
}
