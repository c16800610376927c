/*
 * Holds one Twitter account's settings and screens and serves as the delegate of its
 * TwitterManager. setSettings reads the keys, builds both list screens, the tweet screen and the
 * tweet page, then restartDataManager resets the manager and asks for the profile. The profile's
 * answer, or its failure, calls startTweetsWhenAccount, which starts the tweet fetch. Each manager
 * callback refreshes both list screens or hands them a failure, and the screens read rows back
 * through numberOfSourceItems and itemSourceAtIndex. Keys the module does not own are kept in
 * m_carried and written back by settings().
 */
#include "Modules/ModuleTwitter.h"

#include <QPointer>

#include "Extensions/ColorExtensions.h"
#include "Feeds/DataManagerKeys.h"
#include "Feeds/TwitterManager.h"
#include "Modules/CarriedSettings.h"
#include "Modules/MyGenericTwitter.h"
#include "Modules/MyGenericTwitterDetail.h"
#include "Modules/MyGenericTwitter_2.h"
#include "Modules/SettingsValues.h"
#include "Platform/Localized.h"
#include "Platform/Log.h"
#include "WebServices/ServiceEndpoints.h"

namespace {
namespace moduletwitter {

const QString kPageDetails = QStringLiteral("PageDetails");
const QString kTwitterAccount = QStringLiteral("TwitterAccount");
const QString kHeaderTextColor = QStringLiteral("HeaderTextColor");
const QString kHeaderAccountTextColor = QStringLiteral("HeaderAccountTextColor");
const QString kPlainList = QStringLiteral("PageTwitter");
const QString kListWithProfile = QStringLiteral("PageTwitter_2");

// Dark greys, so the name and account read on the light header of a new module.
QColor defaultHeaderTextColor()
{
    // A component of 20/255, about 0.08, for the account's name.
    return ColorExtensions::grayColorWithComponent(20.0 / 255.0);
}

QColor defaultHeaderAccountTextColor()
{
    // A component of 50/255, about 0.2, a slightly lighter grey for the screen name under it.
    return ColorExtensions::grayColorWithComponent(50.0 / 255.0);
}

bool isMakersAccount(const QString& account)
{
    // Lowercased but not trimmed, so a name with a leading space does not match.
    return account.toLower() == QLatin1String("orvalis");
}

} // namespace moduletwitter
}

ModuleTwitter::ModuleTwitter() = default;

// The manager and the screens go before the module they point back to.
ModuleTwitter::~ModuleTwitter() = default;

QString ModuleTwitter::pageAtIndex(qint32 index) const
{
    // Index 1 is the tweet page whatever the layout; any index other than 0 and 1 gives nothing.
    if (index == 1)
        return m_pageDetails;
    if (index != 0)
        return {};
    // Index 0 follows the chosen layout, and is empty while that layout's screen has not been
    // made.
    if (mainPageIdentifier() == moduletwitter::kPlainList)
        return m_genericTwitter ? m_genericTwitter->pageMain() : QString();
    if (mainPageIdentifier() == moduletwitter::kListWithProfile)
        return m_genericTwitter_2 ? m_genericTwitter_2->pageMain() : QString();
    return {};
}

qint32 ModuleTwitter::templateType() const
{
    // Any identifier other than the plain list, an empty one included, counts as 1.
    return mainPageIdentifier() == moduletwitter::kPlainList ? 0 : 1;
}

void ModuleTwitter::setTemplateType(qint32 type)
{
    if (type == 0)
        setPageTemplate(moduletwitter::kPlainList);
    else if (type == 1)
        setPageTemplate(moduletwitter::kListWithProfile);
}

void ModuleTwitter::setPageTemplate(const QString& pageIdentifier)
{
    setMainPageIdentifier(pageIdentifier);
    // The module's current theme goes to every screen again, then both lists are redrawn.
    applyTheme(theme());
    refresh();
}

QVariantMap ModuleTwitter::settings() const
{
    // The carried keys go in first, so base and module keys inserted after them win.
    QVariantMap dictionary = m_carried;
    dictionary.insert(OneModule::settings());
    // Written even when empty, so the key is present in every dictionary.
    dictionary.insert(moduletwitter::kPageDetails, m_pageDetails);
    // A null account is left out; an empty, non-null one is written.
    if (!m_twitterAccount.isNull())
        dictionary.insert(moduletwitter::kTwitterAccount, m_twitterAccount);
    // An invalid colour is left out; a valid one is written as a hex string.
    if (m_headerTextColor.isValid())
        dictionary.insert(moduletwitter::kHeaderTextColor, ColorExtensions::hexStringFromColor(m_headerTextColor));
    if (m_headerAccountTextColor.isValid())
        dictionary.insert(moduletwitter::kHeaderAccountTextColor, ColorExtensions::hexStringFromColor(m_headerAccountTextColor));
    return dictionary;
}

void ModuleTwitter::setSettings(const QVariantMap& settings)
{
    OneModule::setSettings(settings);
    m_carried = carriedSettings(settings, {moduletwitter::kPageDetails, moduletwitter::kTwitterAccount, moduletwitter::kHeaderTextColor, moduletwitter::kHeaderAccountTextColor});
    if (mainPageIdentifier().isEmpty())
        setMainPageIdentifier(defaultPage());
    // Only a present key changes the account; without it the account keeps the value it had before
    // this load.
    if (settings.contains(moduletwitter::kTwitterAccount))
        m_twitterAccount = SettingsValues::text(settings, moduletwitter::kTwitterAccount);
    // Absent colours fall back to the dark greys above.
    m_headerTextColor = SettingsValues::color(settings, moduletwitter::kHeaderTextColor, moduletwitter::defaultHeaderTextColor());
    m_headerAccountTextColor = SettingsValues::color(settings, moduletwitter::kHeaderAccountTextColor, moduletwitter::defaultHeaderAccountTextColor());

    // Each load makes new screens and a new tweet page; the earlier ones are released as these
    // pointers are replaced.
    m_genericTwitter = MyGenericTwitter::make(this);
    m_genericTwitter_2 = MyGenericTwitter_2::make(this);
    m_genericTwitterDetail = std::make_unique<MyGenericTwitterDetail>();
    m_genericTwitterDetail->initWithModule(this);
    m_pageDetails = createView(QStringLiteral("PageTwitterDetail"));
    // The fetch comes last, once the screens exist for the callbacks to draw on.
    restartDataManager();
}

void ModuleTwitter::restartDataManager()
{
    // The manager is made once, at the first restart; later restarts reuse it and only change its
    // account.
    if (!m_twitterManager) {
        m_twitterManager = std::make_unique<TwitterManager>(m_twitterAccount, cachePath());
        m_twitterManager->setDelegate(this);
    }
    m_twitterManager->setAccountName(m_twitterAccount);
    // Reset before the new request, so tweets of an earlier account do not stay in the list.
    m_twitterManager->reset();
    // The profile's header names the account now: its profile may never come.
    if (m_genericTwitter_2)
        m_genericTwitter_2->refresh();
    // Only the profile is asked for here; the tweets start from its answer or failure.
    m_twitterManager->userInfo(m_twitterAccount);
    sayWhenNoAccount();
}

void ModuleTwitter::startTweetsWhenAccount()
{
    // A null account name, or no manager yet, means no tweet fetch.
    if (!m_twitterAccount.isNull() && m_twitterManager)
        m_twitterManager->start();
}

void ModuleTwitter::refresh()
{
    if (m_genericTwitter)
        m_genericTwitter->refresh();
    if (m_genericTwitter_2)
        m_genericTwitter_2->refresh();
    // The missing-account message is evaluated again after the redraw.
    sayWhenNoAccount();
}

void ModuleTwitter::sayWhenNoAccount()
{
    // The screens call the lambda later; through the QPointer it returns nothing once the module
    // is gone instead of reading a deleted object, and it shows the message only if the account is
    // still empty at that time.
    QPointer<ModuleTwitter> module(this);
    const auto missing = [module] {
        return module && module->m_twitterAccount.isEmpty() ? Localized("ModuleNeedsTwitterAccount") : QString();
    };
    if (m_genericTwitter)
        m_genericTwitter->refreshWithMissingLater(this, missing);
    if (m_genericTwitter_2)
        m_genericTwitter_2->refreshWithMissingLater(this, missing);
}

void ModuleTwitter::applyTheme(const QVariantMap& theme)
{
    if (m_genericTwitter)
        m_genericTwitter->applyTheme(theme);
    if (m_genericTwitter_2)
        m_genericTwitter_2->applyTheme(theme);
    if (m_genericTwitterDetail)
        m_genericTwitterDetail->applyTheme(theme);
    // The screens take the theme first, then the module records it.
    setTheme(theme);
}

bool ModuleTwitter::isModuleOK() const
{
    return !moduletwitter::isMakersAccount(m_twitterAccount) && !m_twitterAccount.isEmpty();
}

QString ModuleTwitter::moduleErrorMessage() const
{
    // Only an empty account is an error; the maker's account gets a warning instead.
    return m_twitterAccount.isEmpty() ? Localized(QStringLiteral("You need to provide an Twitter account in your Twitter module"))
                                      : QString();
}

QString ModuleTwitter::moduleWarningMessage() const
{
    return moduletwitter::isMakersAccount(m_twitterAccount)
        ? Localized(QStringLiteral("You cannot use Orvalis Twitter account in your app. You should use yours instead."))
        : QString();
}

qint64 ModuleTwitter::numberOfSourceItems() const
{
    // No rows before the first restart has made the manager.
    return m_twitterManager ? qint64(m_twitterManager->numberOfTweets()) : 0;
}

QVariantMap ModuleTwitter::itemSourceAtIndex(qint32 index) const
{
    // No manager, or no tweet at that index, gives an empty row.
    const std::optional<OVFeedTwitter> tweet = m_twitterManager ? m_twitterManager->tweetAtIndex(index) : std::nullopt;
    if (!tweet)
        return {};
    QVariantMap item;
    // Absent values leave the key out, so a row never holds a placeholder for missing data.
    const auto put = [&item](const QString& key, const std::optional<QString>& value) {
        if (value)
            item.insert(key, *value);
    };
    put(DataManagerItemImage, tweet->authorImageURLPath());
    put(QStringLiteral("name"), tweet->authorName());
    put(QStringLiteral("screen_name"), tweet->authorScreenName());
    put(DataManagerItemTitle, tweet->title());
    // An invalid date is left out of the row.
    if (tweet->creationDate().isValid())
        item.insert(DataManagerItemPubDate, tweet->creationDate());
    return item;
}

void ModuleTwitter::dataReceived(TwitterManager*)
{
    refresh();
}

void ModuleTwitter::twitterManager(TwitterManager*, const QVariantMap& userInfosReceived)
{
    // Replaces any earlier profile; the redraw shows the header before the tweet fetch starts.
    m_userInfos = userInfosReceived;
    refresh();
    startTweetsWhenAccount();
}

void ModuleTwitter::twitterManagerUserInfosDidFailWithMessage(TwitterManager*, const QString&)
{
    // A failed profile still lets the tweets be fetched.
    startTweetsWhenAccount();
}

void ModuleTwitter::twitterManager(TwitterManager*, const QString& failedWithMessage)
{
    // The relay's texts are the web client's ("getTweetsDidFail failed[: its
    // message]"): they go to the log, and the page says it for a person.
    logLine(QStringLiteral("Tweets not loaded: ") + failedWithMessage);
    // "getTweetsDidFail failed: quota " gives "quota"; "getTweetsDidFail failed" with no colon
    // gives an empty message and so the unreached text.
    static const QString refused = QStringLiteral("getTweetsDidFail failed: ");
    const QString relayMessage = failedWithMessage.startsWith(refused) ? failedWithMessage.mid(refused.size()).trimmed()
                                                                       : QString();
    showFailure(relayMessage.isEmpty()
                    ? Localized("TwitterRelayUnreached").arg(ServiceEndpoints::unreachedText(ServiceEndpoints::Server::Store))
                    : Localized("TwitterRelayRefused").arg(relayMessage));
}

void ModuleTwitter::twitterManager(TwitterManager*, const Error& failedWithError)
{
    // Both list screens get the error, whichever layout is shown.
    if (m_genericTwitter)
        m_genericTwitter->failedWithError(failedWithError);
    if (m_genericTwitter_2)
        m_genericTwitter_2->failedWithError(failedWithError);
}

void ModuleTwitter::showFailure(const QString& message)
{
    if (m_genericTwitter)
        m_genericTwitter->refreshWithError(message);
    if (m_genericTwitter_2)
        m_genericTwitter_2->refreshWithError(message);
}

void ModuleTwitter::deleteModule()
{
    // Only the manager goes; the screens and pages stay with the module.
    m_twitterManager.reset();
}
