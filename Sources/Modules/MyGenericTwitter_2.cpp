/*
 * Shows the tweet list under a profile header. refresh draws the list through the base, then finds
 * the header controls by fixed identifier paths and fills them from the module's last profile:
 * picture, mobile banner, name and three counts. The name and account colours, and the "@" account
 * line, are applied with or without a profile. setSettings reads only the dictionary nested under
 * "TwitterSettings".
 */
#include "Modules/MyGenericTwitter_2.h"

#include "Canvas/iOSSimpleView.h"
#include "Lists/iOSListGeneric.h"
#include "Modules/ModuleTwitter.h"
#include "Modules/SettingsValues.h"
#include "Widgets/iOSImageView.h"
#include "Widgets/iOSLabel.h"
#include "Widgets/iOSUserBadge.h"

#include <cmath>

std::shared_ptr<MyGenericTwitter_2> MyGenericTwitter_2::make(ModuleTwitter* module)
{
    std::shared_ptr<MyGenericTwitter_2> screen(new MyGenericTwitter_2);
    screen->initWithModule(module);
    return screen;
}

void MyGenericTwitter_2::initWithModule(OneModule* module)
{
    initWithTwitterPage(module, QStringLiteral("PageTwitter_2"));
}

iOSView* MyGenericTwitter_2::headerControl(std::initializer_list<const char*> path) const
{
    // The walk starts at the page root, and a null at any step returns null, so a part of the path
    // missing from the template only skips that control.
    iOSView* found = pageRoot();
    for (const char* identifier : path) {
        if (!found)
            return nullptr;
        found = found->viewWithIdentifier(QString::fromLatin1(identifier));
    }
    return found;
}

QString MyGenericTwitter_2::mobileBannerURL(const QString& bannerURL)
{
    // Appended as text: a path-joining helper would fold the "//" after the scheme.
    return bannerURL + (bannerURL.endsWith(QLatin1Char('/')) ? QStringLiteral("mobile") : QStringLiteral("/mobile"));
}

QString MyGenericTwitter_2::countText(const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::Double: {
        const double number = value.toDouble();
        // JSON numbers may come as reals: 1234.0 is shown "1234".
        if (std::trunc(number) == number && std::fabs(number) < 1e15)
            return QString::number(qint64(number));
        // A fractional or very large real keeps QString::number's default form: 2.5 gives "2.5"
        // and 1e16 gives "1e+16".
        return QString::number(number);
    }
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::QString:
        return value.toString();
    // A missing key gives an invalid QVariant, which lands here along with booleans, so the label
    // gets an empty text.
    default:
        return {};
    }
}

void MyGenericTwitter_2::refresh()
{
    MyGenericTwitter::refresh();
    const ModuleTwitter* module = twitterModule();
    // Without a Twitter module the header keeps what it showed.
    if (!module)
        return;
    auto* badge = dynamic_cast<iOSUserBadge*>(headerControl({"TwitterHeader", "View_1", "TwitterUserBadge"}));
    auto* banner = dynamic_cast<iOSImageView*>(headerControl({"TwitterHeader", "View_1", "TwitterUserBanner"}));
    auto* account = dynamic_cast<iOSLabel*>(headerControl({"TwitterHeader", "View_1", "TwitterUserAccount"}));
    auto* name = dynamic_cast<iOSLabel*>(headerControl({"TwitterHeader", "View_1", "TwitterUserDescription"}));

    // Without a profile, the picture, banner, counts and name text are all left unchanged.
    if (const std::optional<QVariantMap>& profile = module->userInfos()) {
        const QString picture = SettingsValues::text(*profile, QStringLiteral("profile_image_url"));
        if (badge && !picture.isEmpty()) {
            badge->setCachePath(module->cachePath());
            badge->startLoadingDistantImageWithUrl(picture);
        }
        const QString bannerURL = SettingsValues::text(*profile, QStringLiteral("profile_banner_url"));
        if (banner && !bannerURL.isEmpty()) {
            banner->setCachePath(module->cachePath());
            banner->startLoadingDistantImageWithUrl(mobileBannerURL(bannerURL));
        }
        // counts and keys line up by index: i = 0 puts "statuses_count" in "Label_Tweets", i = 1
        // puts "followers_count" in "Label_Followers", and i = 2 puts "friends_count" in
        // "Label_Following". The loop bound of 3 must match both arrays.
        const std::pair<const char*, const char*> counts[] = {{"View_2", "Label_Tweets"},
                                                              {"View_3", "Label_Followers"},
                                                              {"View_4", "Label_Following"}};
        const char* keys[] = {"statuses_count", "followers_count", "friends_count"};
        for (int i = 0; i < 3; ++i) {
            // The count labels live under "TwitterTab", not under "TwitterHeader".
            if (auto* label = dynamic_cast<iOSLabel*>(headerControl({"TwitterTab", counts[i].first, counts[i].second}))) {
                label->setTitle(countText(profile->value(QString::fromLatin1(keys[i]))));
                label->refresh();
            }
        }
        if (name)
            name->setTitle(SettingsValues::text(*profile, QStringLiteral("name")));
    }
    // The name label takes the header text colour even when no profile has arrived.
    if (name) {
        name->setTextColor(module->headerTextColor());
        name->refresh();
    }
    if (account) {
        // The typed account, with or without its profile: not the template's placeholder.
        if (!module->twitterAccount().isEmpty())
            account->setTitle(QLatin1Char('@') + module->twitterAccount());
        account->setTextColor(module->headerAccountTextColor());
        account->refresh();
    }
}

void MyGenericTwitter_2::setSettings(const QVariantMap& settings)
{
    const std::optional<QVariantMap> own = SettingsValues::dictionary(settings, QStringLiteral("TwitterSettings"));
    // Settings without a "TwitterSettings" dictionary change nothing, so the page keeps its
    // settings.
    if (!own)
        return;
    setPageSettings(*own);
    // The list's settings are applied only when the nested dictionary exists and the page has a
    // list.
    if (const auto listSettings = SettingsValues::dictionary(*own, QStringLiteral("ListGenericSettings")))
        if (iOSListBase* rows = list())
            rows->setSettings(*listSettings);
}
