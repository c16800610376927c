#include "Platform/DeferredViewWork.h"

#include <QEvent>
#include <QHash>
#include <QObject>
#include <QSet>
#include <QWidget>

namespace {

// Both never destroyed: views may go after static objects at the program's end.
QHash<QWidget*, std::function<void()>>& deferredViewWorks()
{
    static auto* works = new QHash<QWidget*, std::function<void()>>;
    return *works;
}

// The views that have their watcher.
QSet<QWidget*>& deferredViewsWatched()
{
    static auto* watched = new QSet<QWidget*>;
    return *watched;
}

// Does a view's kept work when the view is shown (before it is painted), and
// forgets it when the view goes (as the view's child, it goes with it).
class DeferredWorkOnShow : public QObject {
public:
    explicit DeferredWorkOnShow(QWidget* view)
        : QObject(view)
        , m_view(view)
    {
    }
    ~DeferredWorkOnShow() override
    {
        deferredViewWorks().remove(m_view);
        deferredViewsWatched().remove(m_view);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show && watched->isWidgetType())
            DeferredViewWork::runNow(static_cast<QWidget*>(watched));
        return false;
    }

private:
    QWidget* m_view;
};

}

namespace DeferredViewWork {

void runWhenDrawn(QWidget* view, std::function<void()> work)
{
    if (!view || !work)
        return;
    if (view->isVisible()) {
        deferredViewWorks().remove(view);
        work();
        return;
    }
    auto& works = deferredViewWorks();
    if (!deferredViewsWatched().contains(view)) {
        deferredViewsWatched().insert(view);
        view->installEventFilter(new DeferredWorkOnShow(view));
    }
    works.insert(view, std::move(work));
}

void runNow(QWidget* view)
{
    auto& works = deferredViewWorks();
    auto found = works.find(view);
    if (found == works.end())
        return;
    // Taken out first: the work may ask for more work on the same view.
    std::function<void()> work = std::move(*found);
    works.erase(found);
    work();
}

void runUnder(QWidget* root)
{
    if (!root || deferredViewWorks().isEmpty())
        return;
    QList<QWidget*> inside;
    for (auto it = deferredViewWorks().cbegin(); it != deferredViewWorks().cend(); ++it)
        if (it.key() == root || root->isAncestorOf(it.key()))
            inside.append(it.key());
    for (QWidget* view : inside)
        runNow(view);
}

void cancel(QWidget* view)
{
    deferredViewWorks().remove(view);
}

}
