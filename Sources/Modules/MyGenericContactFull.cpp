#include "Modules/MyGenericContactFull.h"

#include "Canvas/WidgetKeys.h"
#include "Canvas/iOSSimpleView.h"
#include "Lists/iOSLayoutTable.h"
#include "Modules/ModuleContactFull.h"
#include "Widgets/iOSButtonContact.h"
#include "Widgets/iOSImageView.h"
#include "Widgets/iOSMapView.h"

namespace {

// The page always shows its background picture, scaled to fill.
constexpr qint32 kBackgroundImageMode = 3;
constexpr qint32 kScaleToFill = 2;
// Flexible left margin, width and top margin; the map also a flexible right margin.
constexpr int kImageHeaderMask = 11;
constexpr int kMapMask = 15;

QVariantMap frameItem(qint32 y, qint32 width, qint32 height)
{
    return {{QStringLiteral("FrameOriginX"), WidgetKeys::integer(0)},
            {QStringLiteral("FrameOriginY"), WidgetKeys::integer(y + 8)},
            {QStringLiteral("FrameSizeWidth"), WidgetKeys::integer(width)},
            {QStringLiteral("FrameSizeHeight"), WidgetKeys::integer(height)}};
}

}

void MyGenericContactFull::initWithModule(ModuleContactFull* module)
{
    m_module = module;
    setModuleUUID(module->UUID());
    setPageMain(createView(module->mainPageIdentifier()));
    fixBackground();
}

// The page always draws its background picture scaled to fill, whatever its
// settings say. Set as soon as the page exists or reads settings, not only at
// display, so that showing the page changes nothing that is saved.
void MyGenericContactFull::fixBackground()
{
    if (iOSSimpleView* root = pageRoot()) {
        root->setModeBackground(kBackgroundImageMode);
        root->setImageMode(kScaleToFill);
    }
}

QVariantMap MyGenericContactFull::settings() const
{
    const iOSSimpleView* root = pageRoot();
    return root ? root->settings() : QVariantMap();
}

void MyGenericContactFull::setSettings(const QVariantMap& settings)
{
    if (iOSSimpleView* root = pageRoot())
        root->setSettings(settings);
    fixBackground();
}

void MyGenericContactFull::refresh()
{
    MyGenericView::refresh();
    iOSSimpleView* root = pageRoot();
    if (!root)
        return;
    fixBackground();
    root->refresh();

    auto* layout = control<iOSLayoutTable>(QStringLiteral("Layout"));
    if (!layout || !layout->view())
        return;
    const qint32 width = static_cast<qint32>(layout->view()->bounds().width());
    layout->removeAllLayoutItems();
    qint32 y = 0;
    // A contact page without links yet shows sample ones, as a template's
    // other pages show sample content; they are not the module's.
    static const QVariantList samples{
        QVariantMap{{QStringLiteral("Type"), qint64(1)}, {QStringLiteral("Data"), QStringLiteral("+1 555 624 456")},
                    {QStringLiteral("ImageName"), QStringLiteral("PictoPhone")}},
        QVariantMap{{QStringLiteral("Type"), qint64(2)}, {QStringLiteral("Data"), QStringLiteral("contact@example.com")},
                    {QStringLiteral("ImageName"), QStringLiteral("PictoMail")}},
        QVariantMap{{QStringLiteral("Type"), qint64(3)}, {QStringLiteral("Data"), QStringLiteral("www.example.com")},
                    {QStringLiteral("ImageName"), QStringLiteral("PictoWeb")}},
    };
    for (const QVariant& entry : m_module->links().isEmpty() ? samples : m_module->links()) {
        const QVariantMap link = entry.toMap();
        const qint64 type = WidgetKeys::intValue(link, QStringLiteral("Type"));
        if (type == imageHeaderType) {
            QVariantMap item = frameItem(y, width, 140);
            if (link.contains(QStringLiteral("ImageName")))
                item.insert(QStringLiteral("ImageName"), link.value(QStringLiteral("ImageName")));
            item.insert(QStringLiteral("ImageMode"), WidgetKeys::integer(kScaleToFill));
            auto image = std::make_unique<iOSImageView>();
            image->initWithDictionary(item);
            image->setAutoresizingMask(kImageHeaderMask);
            layout->addLayoutItem(std::move(image));
            y += 156;
        } else if (type == mapType) {
            auto map = std::make_unique<iOSMapView>();
            map->initWithDictionary(frameItem(y, width, 140));
            map->setAutoresizingMask(kMapMask);
            // The map picker writes the place as texts; older records hold
            // numbers. Either reads as a float, 0 when absent.
            const MapCoordinate place{link.value(QStringLiteral("Latitude")).toFloat(),
                                      link.value(QStringLiteral("Longitude")).toFloat()};
            map->setPin(place, QString(), QString());
            layout->addLayoutItem(std::move(map));
            y += 156;
        } else {
            QVariantMap item = frameItem(y, width, 50);
            item.insert(QStringLiteral("Picto"), link.value(QStringLiteral("ImageName")).toString());
            item.insert(QStringLiteral("Title"), link.value(QStringLiteral("Data")).toString());
            item.insert(QStringLiteral("TextColor"), QStringLiteral("FFFFFF"));
            item.insert(QStringLiteral("BGColor"), QStringLiteral("000000"));
            item.insert(QStringLiteral("BGAlpha"), WidgetKeys::integer(20));
            auto button = std::make_unique<iOSButtonContact>();
            button->initWithDictionary(item);
            layout->addLayoutItem(std::move(button));
            y += 66;
        }
    }
    layout->refresh();
}
