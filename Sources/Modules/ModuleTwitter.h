#pragma once

#include "App/OneModule.h"
#include "Feeds/TwitterManagerDelegate.h"

#include <QColor>
#include <memory>
#include <optional>

class MyGenericTwitter;
class MyGenericTwitterDetail;
class MyGenericTwitter_2;
class TwitterManager;

// The tweets of one account, fetched through the maker's relay, as a plain
// list ("PageTwitter") or under the account's profile ("PageTwitter_2").
// Both list screens, a tweet screen and the module's own tweet page are made
// at every load, whichever layout is chosen; the module owns the manager and
// answers both lists' rows. A fetch asks for the profile first and for the
// tweets once the profile has answered, so the header shows before the list.
//
// Publishing refuses a module without an account, or with the maker's own.
//
// Keys of the dictionary that it neither reads nor writes are kept and written back.
class ModuleTwitter : public OneModule, public TwitterManagerDelegate {
public:
    ModuleTwitter();
    ~ModuleTwitter() override;

    QString identifier() const override { return QStringLiteral("ModuleTwitter"); }
    QString defaultPage() const override { return QStringLiteral("PageTwitter"); }
    // 0 the list page of the layout (nothing for an unknown layout), 1 the
    // module's tweet page.
    QString pageAtIndex(qint32 index) const override;
    // 0 for "PageTwitter", 1 for any other layout.
    qint32 templateType() const override;
    // 0 and 1 choose the layout; another value does nothing.
    void setTemplateType(qint32 type) override;
    // The main page identifier, then the theme again and a refresh.
    void setPageTemplate(const QString& pageIdentifier) override;

    QVariantMap settings() const override;
    // Reads the keys, makes the screens and the tweet page, and fetches.
    void setSettings(const QVariantMap& settings) override;

    // Empties the tweets and asks for the profile of the current account; the
    // tweets follow its answer when there is an account.
    void restartDataManager() override;
    // Drops the data managers, which cancels a fetch still on its way.
    void deleteModule() override;
    // Both list screens.
    void refresh() override;
    void applyTheme(const QVariantMap& theme) override;

    // Refused: no account, or the maker's own in any letter case (nothing is trimmed).
    bool isModuleOK() const override;
    QString moduleErrorMessage() const override;
    QString moduleWarningMessage() const override;

    // The tweets as rows: the author's picture, name and screen name, the text and the date.
    qint64 numberOfSourceItems() const override;
    QVariantMap itemSourceAtIndex(qint32 index) const override;

    // TwitterManagerDelegate
    using TwitterManagerDelegate::twitterManager;
    void dataReceived(TwitterManager* manager) override;
    void twitterManager(TwitterManager* manager, const QString& failedWithMessage) override;
    void twitterManager(TwitterManager* manager, const QVariantMap& userInfosReceived) override;
    void twitterManagerUserInfosDidFailWithMessage(TwitterManager* manager, const QString& message) override;
    // Drawn over both list pages until their next refresh; the tweets are
    // not asked for again until the next restart.
    void twitterManager(TwitterManager* manager, const Error& failedWithError) override;

    // The account's screen name, without "@".
    QString twitterAccount() const { return m_twitterAccount; }
    void setTwitterAccount(const QString& account) { m_twitterAccount = account; }
    QColor headerTextColor() const { return m_headerTextColor; }
    void setHeaderTextColor(const QColor& color) { m_headerTextColor = color; }
    QColor headerAccountTextColor() const { return m_headerAccountTextColor; }
    void setHeaderAccountTextColor(const QColor& color) { m_headerAccountTextColor = color; }
    // The last profile received, kept in memory only; none before the first.
    const std::optional<QVariantMap>& userInfos() const { return m_userInfos; }
    QString pageDetails() const { return m_pageDetails; }

    TwitterManager* twitterManager() const { return m_twitterManager.get(); }
    MyGenericTwitter* genericTwitter() const { return m_genericTwitter.get(); }
    MyGenericTwitter_2* genericTwitter_2() const { return m_genericTwitter_2.get(); }
    MyGenericTwitterDetail* genericTwitterDetail() const { return m_genericTwitterDetail.get(); }

private:
    void startTweetsWhenAccount();
    void showFailure(const QString& message);
    // Without an account name the pages say where to enter one.
    void sayWhenNoAccount();

    QString m_twitterAccount;
    QColor m_headerTextColor;
    QColor m_headerAccountTextColor;
    std::optional<QVariantMap> m_userInfos;
    QString m_pageDetails;
    std::unique_ptr<TwitterManager> m_twitterManager;
    std::shared_ptr<MyGenericTwitter> m_genericTwitter;
    std::shared_ptr<MyGenericTwitter_2> m_genericTwitter_2;
    std::unique_ptr<MyGenericTwitterDetail> m_genericTwitterDetail;
    QVariantMap m_carried;
};
