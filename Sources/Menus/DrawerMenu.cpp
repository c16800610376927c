#include "Menus/DrawerMenu.h"

#include "App/OneProject.h"
#include "Canvas/BasicView.h"
#include "Canvas/CanvasProject.h"
#include "Canvas/DisplayController.h"
#include "Canvas/WidgetKeys.h"
#include "Extensions/ColorExtensions.h"
#include "Extensions/OVImageView.h"
#include "Lists/iOSTableCell.h"
#include "Lists/iOSTableViewHeader.h"

namespace {

const char* keyName(int setting)
{
    static const char* const names[] = {"HeaderTitle", "HeaderColor", "HeaderTextColor",   "HeaderImageName",
                                        "FooterImageName", "TintColor", "TextColor", "SelectedTintColor",
                                        "SelectedTextColor"};
    return names[setting];
}

} // namespace

QColor DrawerMenu::rgb(int red, int green, int blue)
{
    return ColorExtensions::colorWithRed(red / 255.0, green / 255.0, blue / 255.0, 1);
}

DrawerMenu::~DrawerMenu()
{
    // The list shows the child items list itself: let go of it before the rows go.
    if (m_tableView)
        m_tableView->setCells(nullptr);
}

QColor* DrawerMenu::colorField(Setting setting)
{
    return const_cast<QColor*>(std::as_const(*this).colorField(setting));
}

const QColor* DrawerMenu::colorField(Setting setting) const
{
    switch (setting) {
    case Setting::HeaderColor: return &m_headerColor;
    case Setting::HeaderTextColor: return &m_headerTextColor;
    case Setting::TintColor: return &m_tintColor;
    case Setting::TextColor: return &m_textColor;
    case Setting::SelectedTintColor: return &m_selectedTintColor;
    case Setting::SelectedTextColor: return &m_selectedTextColor;
    default: return nullptr;
    }
}

QString* DrawerMenu::textField(Setting setting)
{
    return const_cast<QString*>(std::as_const(*this).textField(setting));
}

const QString* DrawerMenu::textField(Setting setting) const
{
    switch (setting) {
    case Setting::HeaderTitle: return &m_headerTitle;
    case Setting::HeaderImageName: return &m_headerImageName;
    case Setting::FooterImageName: return &m_footerImageName;
    default: return nullptr;
    }
}

void DrawerMenu::readSettings(const QVariantMap& d, Settings keys)
{
    for (const Setting setting : keys) {
        const QString key = QLatin1String(keyName(int(setting)));
        const bool present = d.contains(key);
        if (QColor* color = colorField(setting)) {
            *color = present ? ColorExtensions::colorWithHexString(WidgetKeys::stringValue(d, key)) : defaultFor(setting);
        } else if (QString* text = textField(setting)) {
            if (present)
                *text = WidgetKeys::stringValue(d, key);
            else if (setting == Setting::HeaderTitle)
                *text = QStringLiteral("Home");
        }
    }
}

QVariantMap DrawerMenu::settings() const
{
    QVariantMap s;
    for (const Setting setting : writtenSettings()) {
        const QString key = QLatin1String(keyName(int(setting)));
        if (const QColor* color = colorField(setting); color && color->isValid())
            s.insert(key, ColorExtensions::hexStringFromColor(*color));
        else if (const QString* text = textField(setting); text && !text->isNull())
            s.insert(key, *text);
    }
    return s;
}

void DrawerMenu::setSettings(const QVariantMap& s)
{
    readSettings(s, settingsOrder());
    refresh();
}

QVariantMap DrawerMenu::dictionary() const
{
    QVariantMap d = iOSView::dictionary();
    d.insert(settings());
    return d;
}

void DrawerMenu::dropRows()
{
    // The others first: the list takes the views of all it shows off.
    const QList<iOSView*> held = items();
    for (iOSView* item : held)
        if (!dynamic_cast<iOSTableCell*>(item))
            m_released.push_back(removeItem(item));
    if (m_tableView)
        m_tableView->setCells(nullptr);
    const QList<iOSView*> rows = items();
    for (iOSView* row : rows)
        removeItem(row);
}

void DrawerMenu::refresh()
{
    iOSTableViewView* list = m_tableView.data();
    if (!list)
        return;
    prepareList(*list);
    const double width = list->frame().width();
    dropRows();

    const bool picture = !m_headerImageName.isNull();
    auto* band = new iOSTableViewHeader(QRectF(0, 0, width, picture ? 200 : 43));
    if (picture) {
        // The project's picture of that name only, fitted into the band.
        auto* image = new OVImageView(QRectF(20, 20, band->frame().width() - 20, 160));
        image->setImageMode(2);
        image->setNewImage(CanvasProject::imageWithName(m_headerImageName));
        band->addSubview(image);
    } else {
        dressTitleBand(*band);
        if (NSLabel* title = band->titleLabel()) {
            title->setTextColor(m_headerTextColor);
            title->setText(m_headerTitle.toUpper());
        }
        band->layoutSubviews();
    }

    for (qsizetype p = 2; p < m_modules.size(); ++p) {
        const OneModule* module = m_modules.at(p).get();
        if (!module || !module->active())
            continue;
        // A module lacking a title or UUID gives an item without that key.
        QVariantMap item{{QStringLiteral("Active"), true}};
        const std::pair<const char*, QString> keys[] = {
            {"identifier", module->identifier()}, {"UUID", module->UUID()}, {"Title", module->title()}};
        for (const auto& [key, value] : keys)
            if (!value.isNull())
                item.insert(QLatin1String(key), value);
        addItem(makeRow(item, qint32(width)));
    }
    list->setHeader(band);
    list->setCells(&items());

    setViewAtIndex(0);
    if (iOSViewView* drawn = view())
        drawn->setNeedsDisplay();
    didRefresh();
}

void DrawerMenu::setViewAtIndex(qint32 index)
{
    if (index < 0 || index + 2 >= m_modules.size())
        return;
    const OneModule* module = m_modules.at(index + 2).get();
    const QString page = module ? module->firstPageOn(DisplayController::sharedController()->deviceModel() == 10) : QString();
    const OneProject* project = CanvasProject::project();
    const BasicView* screen = project && !page.isEmpty() ? project->basicViewForUUID(page) : nullptr;
    DrawerContentView* content = m_contentView.data();
    if (!content)
        return;
    if (const QList<View*> subviews = content->subviews(); !subviews.isEmpty())
        subviews.first()->removeFromSuperview();
    content->setImage(screen ? screen->generateImage() : Image());
    content->setNeedsDisplay();
    didShowPage();
}
