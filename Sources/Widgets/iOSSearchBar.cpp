#include "Widgets/iOSSearchBar.h"

#include "Canvas/WidgetKeys.h"
#include "Widgets/iOSSearchBarView.h"

namespace {
namespace searchbar {

const QString kPlaceholder = QStringLiteral("Placeholder");

} // namespace searchbar
} // namespace

void iOSSearchBar::init()
{
    iOSView::init();
    setType(QStringLiteral("SearchBar"));
    auto* view = new iOSSearchBarView(QRectF(0, 0, 320, 44));
    view->setAutoresizingMask(View::MinXMargin | View::MinYMargin);
    setView(view);
}

void iOSSearchBar::initWithDictionary(const QVariantMap& dictionary)
{
    // The plain start: a search bar takes no identifier, mask or hidden flag.
    iOSView::init();
    setType(QStringLiteral("SearchBar"));
    auto* view = new iOSSearchBarView(WidgetKeys::frame(dictionary));
    view->setAutoresizingMask(View::MinXMargin | View::WidthSizable | View::MaxXMargin | View::MaxYMargin);
    setView(view);
    m_placeholder = dictionary.contains(searchbar::kPlaceholder) ? WidgetKeys::stringValue(dictionary, searchbar::kPlaceholder)
                                                      : QStringLiteral("This is a TextField");
    refresh();
}

QVariantMap iOSSearchBar::dictionary() const
{
    QVariantMap dictionary = iOSView::dictionary();
    if (!m_placeholder.isNull())
        dictionary.insert(searchbar::kPlaceholder, m_placeholder);
    dictionary.insert(QStringLiteral("style"), WidgetKeys::integer(m_style));
    return dictionary;
}

iOSSearchBarView* iOSSearchBar::searchBarView() const
{
    return qobject_cast<iOSSearchBarView*>(view());
}

void iOSSearchBar::refresh()
{
    if (iOSSearchBarView* view = searchBarView()) {
        view->setStyle(m_style);
        view->setPlaceholder(m_placeholder);
        view->setNeedsDisplay();
    }
}
