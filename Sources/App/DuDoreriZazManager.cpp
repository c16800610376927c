#include "App/DuDoreriZazManager.h"

#include "Canvas/WidgetKeys.h"

namespace {

// The menu pages' backgrounds: one picture of the application's resources,
// fitted by ImageMode 2 over the whole page.
QVariantMap menuBackground(const QString& image, bool centred)
{
    QVariantMap settings{{QStringLiteral("ModeBackground"), WidgetKeys::integer(3)},
                         {QStringLiteral("ImageMode"), WidgetKeys::integer(2)},
                         {QStringLiteral("ImageName"), image},
                         {QStringLiteral("ImageNameRetina"), image},
                         {QStringLiteral("ImageNamePhone5"), image}};
    if (centred)
        settings.insert(QStringLiteral("VerticalAlignment"), WidgetKeys::integer(1));
    return settings;
}

}

QVariantList DuDoreriZazManager::defaultModules()
{
    const QVariantMap splash{{QStringLiteral("identifier"), QStringLiteral("ModuleSplashscreen")},
                             {QStringLiteral("UUID"), QStringLiteral("UUID-SplashScreen")},
                             {QStringLiteral("Title"), QStringLiteral("Splashscreen")},
                             {QStringLiteral("ImageName"), QStringLiteral("FeatureSplashscreen.png")},
                             {QStringLiteral("Active"), true},
                             {QStringLiteral("RegularSplashscreen"), QStringLiteral("Default.png")},
                             {QStringLiteral("RetinaSplashscreen"), QStringLiteral("Default@2x.png")},
                             {QStringLiteral("IPhone5Splashscreen"), QStringLiteral("Default-568h@2x.png")},
                             {QStringLiteral("RegularIcon"), QStringLiteral("FeatureSplashscreen.png")},
                             {QStringLiteral("RetinaIcon"), QStringLiteral("FeatureSplashscreen.png")}};
    const QVariantMap menu{{QStringLiteral("identifier"), QStringLiteral("ModuleMenu")},
                           {QStringLiteral("UUID"), QStringLiteral("UUID-Menu")},
                           {QStringLiteral("Title"), QStringLiteral("Menu")},
                           {QStringLiteral("ImageName"), QStringLiteral("FeatureMenu.png")},
                           {QStringLiteral("Active"), true},
                           {QStringLiteral("SideBarSettings"), QVariantMap()},
                           {QStringLiteral("MenuListSettings"), menuBackground(QStringLiteral("46998536_32x411.png"), false)},
                           {QStringLiteral("MenuButtonsSettings"), menuBackground(QStringLiteral("50433328_320x411.png"), true)}};
    // A news feed of the present RSS kind (the old news kind no longer
    // exists and would silently drop the module). It starts without a feed
    // address: the user gives one in the feed inspector.
    const QVariantMap news{{QStringLiteral("identifier"), QStringLiteral("ModuleNewsRSS")},
                           {QStringLiteral("UUID"), QStringLiteral("UUID-PageNews")},
                           {QStringLiteral("Title"), QStringLiteral("News")},
                           {QStringLiteral("ImageName"), QStringLiteral("FeatureNews.png")},
                           {QStringLiteral("Active"), true},
                           {QStringLiteral("MainPageIdentifier"), QStringLiteral("PageGenericList")}};
    const QVariantMap twitter{{QStringLiteral("identifier"), QStringLiteral("ModuleTwitter")},
                              {QStringLiteral("UUID"), QStringLiteral("UUID-PageTwitter")},
                              {QStringLiteral("Title"), QStringLiteral("Twitter")},
                              {QStringLiteral("ImageName"), QStringLiteral("FeatureTwitter.png")},
                              {QStringLiteral("Active"), true},
                              {QStringLiteral("MainPageIdentifier"), QStringLiteral("PageTwitter_2")},
                              {QStringLiteral("TwitterAccount"), QStringLiteral("orvalis")}};
    return {splash, menu, news, twitter};
}

void DuDoreriZazManager::setDefaultFeatures()
{
    for (const QVariant& module : defaultModules())
        addModule(module.toMap());
    applyTheme();
    updateMenus();
}
